#pragma once
// The parameter panel of the page "Уставки" for one node of the shown
// setpoint tree (ShowSetpointNode), as texts: the node's text, the current value
// ("Нет данных" when the log does not tell it), the factory value and the range: "min:"
// and "max:" for a number, the list of choices for a list setting.
//
// The rules differ by the tree's style:
//   - the trees of the families 1405 to 1424 (TreeView1405 … TreeView1424, TreeView1427,
//     TreeView1428): a node with parameter -1 is a heading too; a list whose label max + 1
//     is "RS-232" (max below 30) lists that label last; the version (3, 0) shows 1424,
//     1425 and 1426 as "14.21", "1421." and "14,21";
//   - the trees of the older families (1301 … 1304, 1308, 1201, 1202): a linked number
//     shows its unit (the label of the linked record's value) after a blank in `laZav`,
//     `laMin` and `laMax`, never in `laTek`;
//   - the tree 1403: neither.
// Numbers are value / divisor in the shortest decimal form with the locale's separator.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/log_setpoints.h"
#include "core/model/param_table.h"
#include "core/text/locale.h"

namespace lumo::analysis {

enum class TreeStyle { Plain, Block14xx, Older };

// The style of a tree by its number ("TreeView1427" is 1427; the number alone is fine).
TreeStyle treeStyle(int treeNumber);
// The number at the end of a tree's name ("TreeView1421" -> 1421); 0 when it has none.
int treeNumber(std::string_view treeName);

// A node as the panel needs it: group and parameter (-1 for a heading) and its text.
struct SetpointNodeRef {
    int group = -1;
    int parameter = -1;
    std::string text;
};

struct SetpointPanel {
    // `PanelPar` shown; false for a heading (every other field then empty).
    bool visible = false;
    std::string name;     // laName: the node text
    std::string current;  // the value at the evaluation point
    std::string factory;  // the station's factory value
    // True: the list of choices is shown (with `range`, showing `current`) and "min:"
    // and "max:" with their values are hidden; false: the opposite.
    bool isList = false;
    std::string min;                 // after "min:"
    std::string max;                 // after "max:"
    std::vector<std::string> range;  // the choices' labels, min .. last
};

// ShowSetpointNode: the panel for `node` of a tree of that style, with the values of
// `table` and the flags of `known` (3096 flags; a missing flag reads as unknown).
SetpointPanel showSetpointNode(const SetpointNodeRef& node, TreeStyle style, const model::ParamTable& table,
                               const ValueKnown& known, const text::Locale& locale);
// The same for the page, with its table, flags and locale.
SetpointPanel showSetpointNode(const SetpointNodeRef& node, TreeStyle style, const LogSetpoints& page);

// The label text of list value v: the label, or, for a value past the 34 labels (0 to
// 33) or below 0, the number itself.
std::string listValueText(const model::ParamRecord& r, std::int32_t v);

}  // namespace lumo::analysis
