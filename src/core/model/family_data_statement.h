#pragma once
// One parsed statement of a family data file (internal to the family data parser).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/model/param_table.h"

namespace lumo::model {

struct CellRange {
    int g0 = 0, g1 = 0, p0 = 0, p1 = 0;  // inclusive
    bool single() const { return g0 == g1 && p0 == p1; }
};

enum class Field { Name, Kind, Access, Max, Min, Fac, Val, Div, Menu, Link, Label, Labels, Rename, Relabel, Code };

struct FieldEdit {
    Field field = Field::Name;
    std::int32_t number = 0;   // the number; label index for Label; menu for Menu
    std::int32_t number2 = 0;  // item for Menu
    std::string text;          // name, label, or the text to replace
    std::string text2;         // the replacement
    std::vector<std::string> list;
};

struct DataStatement {
    enum class Op { Base, Include, Record, Set, Remove, CopyGroup, RelabelAll, MoveMenu };
    Op op = Op::Record;
    std::string where;             // "file:line"
    std::uint16_t code = 0;        // Base, Include
    CellRange cells;               // Record, Set, Remove
    ParamRecord record;            // Record
    bool linked = false;           // Record: the `link` mark
    std::vector<FieldEdit> edits;  // Set, RelabelAll
    // CopyGroup
    int src = 0, dst = 0, codes = 0, items = 0, menu = 0;  // MoveMenu: src -> dst
    std::vector<std::pair<std::string, std::string>> subst;
};

// Executes one statement (not Base or Include) on a table; "" or "file:line: message".
std::string applyStatement(const DataStatement& st, ParamTable& table);

}  // namespace lumo::model
