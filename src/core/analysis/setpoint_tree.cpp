#include "core/analysis/setpoint_tree.h"

#include <algorithm>
#include <map>

#include "core/analysis/tree_embedded.h"
#include "core/model/family_map.h"
#include "core/text/number_text.h"

namespace lumo::analysis {
namespace {

constexpr int kIndentStep = 2;

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool readInt(std::string_view s, int& out) {
    const auto value = text::wholeNumber<int>(s);
    if (value) out = *value;
    return value.has_value();
}

// "(G,P) text" -> group, parameter and text; false when the line holds no cell.
bool readCell(std::string_view line, int& group, int& parameter, std::string_view& text, std::string& why) {
    if (line.empty() || line.front() != '(') return false;
    const auto close = line.find(')');
    const auto comma = line.find(',');
    if (close == std::string_view::npos || comma == std::string_view::npos || comma > close) {
        why = "a cell is written (G,P)";
        return true;
    }
    if (!readInt(line.substr(1, comma - 1), group) || !readInt(line.substr(comma + 1, close - comma - 1), parameter)) {
        why = "bad number in the cell";
        return true;
    }
    if (group < -1 || group >= model::kGroups || parameter < -1 || parameter >= model::kParamsPerGroup) {
        why = "cell out of range (group -1..71, parameter -1..42)";
        return true;
    }
    text = line.substr(close + 1);
    if (text.empty() || text.front() != ' ') {
        why = "a blank separates the cell from the text";
        return true;
    }
    text.remove_prefix(1);
    if (text.empty()) why = "a node needs a text";
    return true;
}

struct Stored {
    std::map<std::string, SetpointTree, std::less<>> trees;
    std::string errors;
};

const Stored& stored() {
    static const Stored s = [] {
        Stored out;
        for (std::size_t i = 0; i < tree_embedded::kFileCount; ++i) {
            const auto& f = tree_embedded::kFiles[i];
            std::string name = f.name;
            if (name.size() > 4 && name.ends_with(".txt")) name.resize(name.size() - 4);
            auto tree = parseTree(name, std::string_view(reinterpret_cast<const char*>(f.data), f.size));
            if (tree) out.trees.emplace(name, std::move(tree).value());
            else out.errors += tree.text() + "\n";
        }
        return out;
    }();
    return s;
}

void walk(const std::vector<TreeNode>& nodes, int level, const std::function<void(const TreeNode&, int)>& visit) {
    for (const TreeNode& n : nodes) {
        visit(n, level);
        walk(n.children, level + 1, visit);
    }
}

}  // namespace

Result<SetpointTree> parseTree(std::string_view name, std::string_view text) {
    SetpointTree tree;
    tree.name = std::string(name);
    // The chain of the last node opened at each level.
    std::vector<std::vector<TreeNode>*> open{&tree.roots};
    int lineNo = 0;
    auto fail = [&](const std::string& why) -> Result<SetpointTree> {
        return Outcome::failure(Fault::BadFormat, std::string(name) + ":" + std::to_string(lineNo) + ": " + why);
    };
    // An editor may have put a byte-order mark in front.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = trimRight(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNo;
        std::size_t indent = 0;
        while (indent < line.size() && line[indent] == ' ') ++indent;
        if (indent < line.size() && line[indent] == '\t') return fail("indent with blanks, not tabs");
        line.remove_prefix(indent);
        if (line.empty() || line.front() == '#') continue;
        if (indent % kIndentStep != 0) return fail("indent is a multiple of 2 blanks");
        const std::size_t level = indent / kIndentStep;
        if (level >= open.size()) return fail("a node is at most one level below the node before it");
        TreeNode node;
        std::string why;
        std::string_view nodeText = line;
        if (readCell(line, node.group, node.parameter, nodeText, why) && !why.empty()) return fail(why);
        node.text = std::string(nodeText);
        open.resize(level + 1);
        open[level]->push_back(std::move(node));
        open.push_back(&open[level]->back().children);
    }
    return tree;
}

const SetpointTree* storedTree(std::string_view name) {
    const auto& trees = stored().trees;
    const auto it = trees.find(name);
    return it == trees.end() ? nullptr : &it->second;
}

std::vector<std::string> storedTreeNames() {
    std::vector<std::string> names;
    for (const auto& [name, tree] : stored().trees) names.push_back(name);
    return names;
}

std::string storedTreeErrors() { return stored().errors; }

std::string treeNameForVersion(int version) {
    if (version < 0 || version > 0xFFFF) return {};
    const auto v = static_cast<std::uint16_t>(version);
    const auto family = model::familyOf(v);
    if (!family) return {};
    if (*family == 1424) {
        if (v == 1427 || v == 1429 || v == 1431) return "TreeView1427";
        if (v == 1428 || v == 1430 || v == 1432 || v == 1433) return "TreeView1428";
    }
    return "TreeView" + std::to_string(*family);
}

std::optional<SetpointTree> shownTree(int version, const model::ParamTable& table) {
    const std::string name = treeNameForVersion(version);
    if (name.empty()) return std::nullopt;
    const SetpointTree* tree = storedTree(name);
    if (!tree) return std::nullopt;
    SetpointTree shown = *tree;
    applyVersionEdits(version, table, shown);
    const auto family = model::familyOf(static_cast<std::uint16_t>(version));
    if (family && (*family == 1403 || model::is13xx(*family) || model::is12xx(*family))) replaceProductWord(shown);
    return shown;
}

std::vector<NodeAt> displayOrder(const SetpointTree& tree) {
    std::vector<NodeAt> out;
    forEachNode(tree, [&](const TreeNode& n, int level) { out.push_back({&n, level}); });
    return out;
}

void forEachNode(const SetpointTree& tree, const std::function<void(const TreeNode&, int level)>& visit) {
    walk(tree.roots, 0, visit);
}

std::size_t nodeCount(const SetpointTree& tree) {
    std::size_t n = 0;
    forEachNode(tree, [&](const TreeNode&, int) { ++n; });
    return n;
}

int deepestLevel(const SetpointTree& tree) {
    int deepest = -1;
    forEachNode(tree, [&](const TreeNode&, int level) { deepest = std::max(deepest, level); });
    return deepest;
}

}  // namespace lumo::analysis
