#pragma once
// The setpoint trees of the viewer page "Уставки": twenty stored trees, one per firmware
// family and, in the family 1424, per group of versions (data/trees/TreeView<NNNN>.txt,
// compiled into the library), and the tree a log of a given version shows: the stored tree
// with the version's edits applied and, in the families 1403, 13xx and 12xx, the product
// word of parameter texts replaced ("Версия ПО ЛУМО" reads "Версия ПО КСУ").
//
// A node names the parameter record (group, parameter) when both numbers are 0 or more;
// otherwise it is a heading. `processed` is unset in the stored trees: the version edits
// set it on nodes they have built themselves, so that a later visit leaves them alone.
// Display order is depth first, parent before children; the top level is level 0.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/param_table.h"
#include "core/text/outcome.h"

namespace lumo::analysis {

struct TreeNode {
    std::string text;
    int group = -1;
    int parameter = -1;
    bool processed = false;
    std::vector<TreeNode> children;

    bool operator==(const TreeNode&) const = default;
};

struct SetpointTree {
    std::string name;  // "TreeView1421"
    std::vector<TreeNode> roots;

    bool operator==(const SetpointTree&) const = default;
};

// "TreeView1421" for a version of the family 1421; in the family 1424 the versions 1427,
// 1429, 1431 show "TreeView1427", the versions 1428, 1430, 1432, 1433 "TreeView1428", the
// others "TreeView1424". "" for a version of no family (the process-wide family map).
std::string treeNameForVersion(int version);

// The stored tree of the version with its version edits applied and the product word
// replaced: what the page shows. `table` is the log's parameter table (the family copy
// patched for the version); the edits read the kinds and units of its records. nullopt
// for a version of no family.
std::optional<SetpointTree> shownTree(int version, const model::ParamTable& table);

// --- the stored data ---------------------------------------------------------------

// The stored tree of that name, exactly as its data file gives it; null for an unknown name.
const SetpointTree* storedTree(std::string_view name);
// The names of the stored trees, in name order.
std::vector<std::string> storedTreeNames();
// Problems found while reading the stored data ("TreeView1421.txt:12: ..."), one per line;
// empty when every file read cleanly. A file with a problem gives no tree.
std::string storedTreeErrors();

// Reads one tree in the data-file format (data/trees/README.md). Malformed text fails with
// Fault::BadFormat and "<name>:<line>: ..." (for the program's own data files, in English).
Result<SetpointTree> parseTree(std::string_view name, std::string_view text);

// --- walking -----------------------------------------------------------------------

inline bool isParameterNode(const TreeNode& n) { return n.group >= 0 && n.parameter >= 0; }
inline bool isHeading(const TreeNode& n) { return !isParameterNode(n); }

struct NodeAt {
    const TreeNode* node = nullptr;
    int level = 0;  // 0 for a top-level node
};
// Every node in display order with its level.
std::vector<NodeAt> displayOrder(const SetpointTree& tree);
void forEachNode(const SetpointTree& tree, const std::function<void(const TreeNode&, int level)>& visit);
std::size_t nodeCount(const SetpointTree& tree);
// The level of the deepest node; -1 for an empty tree.
int deepestLevel(const SetpointTree& tree);

// --- the edits (shownTree applies both) ----------------------------------------------

// Applies the edits of that exact version to `tree` (which must be the version's tree).
void applyVersionEdits(int version, const model::ParamTable& table, SetpointTree& tree);
// In every parameter node's text that contains "ЛУМО": cut before that word, append "КСУ".
void replaceProductWord(SetpointTree& tree);

}  // namespace lumo::analysis
