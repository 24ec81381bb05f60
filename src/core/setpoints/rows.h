#pragma once
// The rows of the setpoints window as reads and writes need them: which cells are rows, in
// row-list order, with their address-list texts.
//
// Address-list text: the address text, ";", the group, ";", the parameter, e.g. "$5100;0;0"
// (14xx families: "$" and the register in four upper-case hexadecimal digits) or "03,00;3;0"
// (13xx and 12xx families: group and parameter as two decimal digits joined by ",").

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/param_table.h"

namespace lumo::setpoints {

struct SetpointRow {
    int cell = 0;             // cell index in the table copy (group * 43 + parameter)
    std::string addressText;  // address-list text, see above
    bool operator==(const SetpointRow&) const = default;
};

// Rows of a table copy of that family and version, in row-list order:
// 13xx and 12xx: every cell, in cell order, with access 2 or 3 and menu and item above 0;
// 14xx: the cells of the family's setpoint blocks with access 2 or 3, at the register of their
// entry. In family 1405 every such entry is a row; in the others a cell keeps only its last
// address (it moves to the end), except that block 0x1E00 of version 1422 skips cells already
// present. Family 1403 and codes of no family give no rows.
std::vector<SetpointRow> buildRows(const model::ParamTable& table, std::uint16_t family, std::uint16_t version);

// "$5100" style text of a register; "03,00" style text of a group address.
std::string registerAddressText(std::uint16_t reg);
std::string groupAddressText(int group, int param);

// The window's table copy of a version: the family table with the version's patches (of the
// versions whose patches the window applies). nullopt for a version of no family.
std::optional<model::ParamTable> windowTableCopy(std::uint16_t family, std::uint16_t version);

}  // namespace lumo::setpoints
