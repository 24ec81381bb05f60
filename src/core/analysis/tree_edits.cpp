// The version edits of the stored setpoint trees. A tree is shared by several versions of
// a family whose tables differ (rows removed, cells moved, units changed); each version
// rewrites its copy of the tree as the firmware presents the settings. The edits walk the
// nodes in display order; a deletion restarts the walk at the first node, so every edit
// that is not a deletion must give the same result when a node is visited again (the
// processed mark keeps the nodes an edit built itself from being edited twice).
#include <functional>

#include "core/analysis/setpoint_tree.h"
#include "core/model/family_map.h"

namespace lumo::analysis {
namespace {

enum class Step { Keep, Delete };
using Visitor = std::function<Step(TreeNode&)>;

// True when a node was deleted (the caller restarts).
bool visitList(std::vector<TreeNode>& nodes, const Visitor& visit) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (visit(nodes[i]) == Step::Delete) {
            nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
        if (visitList(nodes[i].children, visit)) return true;
    }
    return false;
}

void walkEdits(SetpointTree& tree, const Visitor& visit) {
    while (visitList(tree.roots, visit)) {
    }
}

bool is(const TreeNode& n, int group, int parameter) { return n.group == group && n.parameter == parameter; }
bool isIn(const TreeNode& n, int group, int first, int last) {
    return n.group == group && n.parameter >= first && n.parameter <= last;
}
bool headingIs(const TreeNode& n, std::string_view text) { return isHeading(n) && n.text == text; }

void retarget(TreeNode& n, int group, int parameter, std::string text, bool mark = false) {
    n.group = group;
    n.parameter = parameter;
    n.text = std::move(text);
    if (mark) n.processed = true;
}

// The text up to and including its first ",", then `suffix` ("073 Автозапуск, сек" with
// " мин" gives "073 Автозапуск, мин"). A text without a comma keeps all of itself and
// gets the comma, so that no name is ever lost.
std::string keepToComma(const std::string& text, std::string_view suffix) {
    const auto comma = text.find(',');
    std::string out = comma == std::string::npos ? text + "," : text.substr(0, comma + 1);
    out += suffix;
    return out;
}

bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// A parameter node without a unit in its text gets ", " and the record's unit (label 0)
// when the record is numeric and has one.
void unitRule(TreeNode& n, const model::ParamTable& table) {
    if (!isParameterNode(n) || n.group >= model::kGroups || n.parameter >= model::kParamsPerGroup) return;
    if (n.text.find(',') != std::string::npos) return;
    const model::ParamRecord& r = table.at(n.group, n.parameter);
    if (!r.isNumber() || blank(r.label(0))) return;
    n.text += ", " + r.label(0);
}

struct Child {
    const char* text;
    int group;
    int parameter;
    bool mark;
};

// A turbine-rotation heading rebuilt with the given children; the heading is marked.
void rebuildTurbine(TreeNode& heading, std::initializer_list<Child> children, const model::ParamTable& table) {
    heading.children.clear();
    for (const Child& c : children) {
        TreeNode n;
        n.text = c.text;
        n.group = c.group;
        n.parameter = c.parameter;
        n.processed = c.mark;
        unitRule(n, table);
        heading.children.push_back(std::move(n));
    }
    heading.processed = true;
}

const TreeNode* findFirst(const std::vector<TreeNode>& nodes, int group, int parameter, const TreeNode* except) {
    for (const TreeNode& n : nodes) {
        if (&n != except && is(n, group, parameter)) return &n;
        if (const TreeNode* found = findFirst(n.children, group, parameter, except)) return found;
    }
    return nullptr;
}

void deleteFirst(SetpointTree& tree, int group, int parameter) {
    bool done = false;
    walkEdits(tree, [&](TreeNode& n) {
        if (done || !is(n, group, parameter)) return Step::Keep;
        done = true;
        return Step::Delete;
    });
}

void deleteEvery(SetpointTree& tree, const std::function<bool(const TreeNode&)>& which) {
    walkEdits(tree, [&](TreeNode& n) { return which(n) ? Step::Delete : Step::Keep; });
}

void edits1308(int version, const model::ParamTable& table, SetpointTree& tree) {
    walkEdits(tree, [&](TreeNode& n) {
        for (std::string_view ending : {std::string_view(", с"), std::string_view(", c")}) {
            if (n.text.ends_with(ending)) {
                n.text.resize(n.text.size() - ending.size());
                n.text += ", сек";
                break;
            }
        }
        unitRule(n, table);
        return n.text == "Пароль" && version != 1311 ? Step::Delete : Step::Keep;
    });
}

// The version 1422 reads pressures in МПа, has one discrete input, no Z vibration sensor
// and no password branch, and its regulator settings sit in other cells.
void edits1422(const model::ParamTable& table, SetpointTree& tree) {
    walkEdits(tree, [&](TreeNode& n) {
        // 1
        if (headingIs(n, "Дискретный вход 2") || is(n, 21, 7)) return Step::Delete;
        // 2
        if (is(n, 23, 24)) n.text = "728 Коэфф.фильтрац.";
        if (is(n, 30, 9) || is(n, 30, 10)) n.text = keepToComma(n.text, " %");
        // 3
        if (isHeading(n)) {
            static const std::pair<const char*, const char*> renames[] = {
                {"Защита давления окр.", "Защита дав.на приеме"},
                {"Давление окруж.среды", "Дав.на приеме насоса"},
                {"Защита давл. устьев.", "Защита давл.в буфере"},
                {"Устьевое давление", "Давление в буфере"}};
            for (const auto& [from, to] : renames)
                if (n.text == from) {
                    n.text = to;
                    break;
                }
        }
        // 4
        if (headingIs(n, "Пароль") || is(n, 11, 15)) return Step::Delete;
        // 5
        if (is(n, 9, 7)) retarget(n, 8, 7, "262 Максимум XYZ");
        if (is(n, 8, 7)) n.text = "262 Максимум XYZ";
        // 6
        if (is(n, 23, 12)) retarget(n, 23, 14, "718 Задание Т ПЭД, Гр", true);
        if (is(n, 23, 13)) retarget(n, 23, 28, "733 Задание вибр XY, g");
        if (is(n, 23, 14) && !n.processed) retarget(n, 23, 29, "732 Задание вибр Z, g");
        if (is(n, 23, 15) && !n.processed) retarget(n, 23, 16, "720 Задание Р затр., МПа", true);
        if (is(n, 23, 16) && !n.processed) retarget(n, 23, 15, "719 Задание Р буфф, МПа", true);
        // 7
        if (isParameterNode(n) && n.text.find(", атм") != std::string::npos) n.text = keepToComma(n.text, " МПа");
        // 8
        if (is(n, 0, 0)) return Step::Delete;
        // 9
        if (is(n, 0, 2)) n.text = keepToComma(n.text, " мин");
        if (is(n, 23, 11)) n.text = "715 Зад.Р на приеме";
        // 10
        if (isIn(n, 10, 1, 6)) return Step::Delete;
        if (is(n, 30, 14) || is(n, 30, 19) || is(n, 30, 24)) retarget(n, 0, 2, "073 Автозапск время");
        if (is(n, 8, 6) || is(n, 9, 6)) return Step::Delete;
        // 11
        if (isIn(n, 8, 8, 12) && n.text.find("XYZ") == std::string::npos) {
            if (const auto xy = n.text.find("XY"); xy != std::string::npos) n.text.insert(xy + 2, "Z");
            else if (const auto comma = n.text.find(','); comma != std::string::npos) n.text.insert(comma, " XYZ");
            else n.text += " XYZ";
        }
        if (isIn(n, 9, 8, 12)) {
            n.group = 8;
            if (const TreeNode* first = findFirst(tree.roots, 8, n.parameter, &n)) n.text = first->text;
        }
        // 12
        if (is(n, 14, 0)) return Step::Delete;
        // 13
        if (is(n, 63, 0)) retarget(n, 30, 29, "101 защита");
        if (is(n, 59, 1)) retarget(n, 30, 27, "102 уставка");
        if (is(n, 12, 8)) n.text = "del Давл.приеме регист";
        if (is(n, 12, 17)) n.text = "del Дав.буф. регистрац";
        unitRule(n, table);
        return Step::Keep;
    });
}

void edits1429(int version, const model::ParamTable& table, SetpointTree& tree) {
    walkEdits(tree, [&](TreeNode& n) {
        if (((is(n, 57, 6) || is(n, 57, 7)) && !n.processed) || headingIs(n, "Черед. фаз U питания"))
            return Step::Delete;
        if (is(n, 12, 8)) n.text = "del Давл.приеме регист";
        if (is(n, 12, 17)) n.text = "del Дав.буф. регистрац";
        unitRule(n, table);
        if (version == 1431 && headingIs(n, "Турбинное вращение") && !n.processed)
            rebuildTurbine(n,
                           {{"730 Огр тока пуска", 57, 6, true},
                            {"734 Крат.тока пуска", 57, 7, true},
                            {"735 Мин.част.пуска", 57, 8, false},
                            {"736 Темп изм F пуск", 57, 9, false},
                            {"737 Время", 57, 10, false},
                            {"713 раз АПВ", 2, 17, false},
                            {"714 задержка АПВ", 2, 19, false}},
                           table);
        return Step::Keep;
    });
}

void edits1432(const model::ParamTable& table, SetpointTree& tree) {
    walkEdits(tree, [&](TreeNode& n) {
        if (headingIs(n, "Турбинное вращение") && !n.processed)
            rebuildTurbine(n,
                           {{"118 Защита", 2, 16, false},
                            {"119 Уставка", 62, 5, false},
                            {"730 Огр тока пуска", 57, 6, false},
                            {"734 Крат.тока пуска", 57, 7, false},
                            {"735 Мин.част.пуска", 57, 8, false},
                            {"736 Темп изм F пуск", 57, 9, false},
                            {"737 Время", 57, 10, false},
                            {"713 раз АПВ", 2, 17, false},
                            {"714 задержка АПВ", 2, 19, false}},
                           table);
        unitRule(n, table);
        return Step::Keep;
    });
}

}  // namespace

void applyVersionEdits(int version, const model::ParamTable& table, SetpointTree& tree) {
    if (version < 0 || version > 0xFFFF) return;
    const auto family = model::familyOf(static_cast<std::uint16_t>(version)).value_or(0);
    if (family == 1304 && version != 1306 && version != 1307) deleteFirst(tree, 3, 16);
    if (version == 1306 || version == 1307)
        deleteEvery(tree, [](const TreeNode& n) { return is(n, 50, 11) || is(n, 50, 12); });
    if (family == 1308) edits1308(version, table, tree);
    if (version == 1420)
        walkEdits(tree, [](TreeNode& n) {
            if (is(n, 52, 4)) n.text = "693 Огран.макс.част, Гц";
            return Step::Keep;
        });
    if (family == 1421 && version != 1422)
        deleteEvery(tree, [](const TreeNode& n) {
            return is(n, 23, 25) || is(n, 30, 28) || is(n, 12, 22) || is(n, 57, 6) || is(n, 57, 7) ||
                   headingIs(n, "Коэффициенты");
        });
    if (version == 1422) edits1422(table, tree);
    if (version == 1424 || version == 1425) deleteFirst(tree, 30, 28);
    if (version == 1426)
        walkEdits(tree, [](TreeNode& n) {
            if (is(n, 59, 1)) {
                n.group = 30;
                n.parameter = 27;
            } else if (is(n, 63, 0)) {
                n.group = 30;
                n.parameter = 29;
            }
            return Step::Keep;
        });
    if (version == 1428) deleteEvery(tree, [](const TreeNode& n) { return isIn(n, 21, 0, 2); });
    if (version == 1429 || version == 1431) edits1429(version, table, tree);
    if (version == 1432 || version == 1433) edits1432(table, tree);
}

void replaceProductWord(SetpointTree& tree) {
    std::function<void(std::vector<TreeNode>&)> walk = [&](std::vector<TreeNode>& nodes) {
        for (TreeNode& n : nodes) {
            if (isParameterNode(n))
                if (const auto at = n.text.find("ЛУМО"); at != std::string::npos) n.text = n.text.substr(0, at) + "КСУ";
            walk(n.children);
        }
    };
    walk(tree.roots);
}

}  // namespace lumo::analysis
