#pragma once
// Scripted edits of a setpoints table, by the editor's rules: "G,P=VALUE" sets the target of
// cell (G, P) as accepting VALUE in its editor would, and marks it when the target differs
// from the value. A list cell takes a label (letter case aside) or its number; a number
// cell takes a number with "," or "." as separator, no more decimals than its divisor
// allows, within min … max. Anything else is refused with the reason and changes nothing.

#include <optional>
#include <string>
#include <string_view>

#include "core/setpoints/table_model.h"
#include "core/text/outcome.h"

namespace lumo::setpoints {

struct CellEdit {
    int group = 0;
    int param = 0;
    std::string value;
};
// "G,P=VALUE" (decimal group 0 … 71 and parameter 0 … 42); nullopt when malformed.
std::optional<CellEdit> parseCellEdit(std::string_view text);

// Success when applied. A refusal names the cell: NotFound for a cell the window does not
// show, Unsupported for a read-only one, BadValue for a value the editor would not take
// (kOutOfRangeText for one out of range).
Outcome applyCellEdit(TableModel& model, const CellEdit& edit);

}  // namespace lumo::setpoints
