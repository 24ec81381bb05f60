// The table container itself; building and copying the family tables is in family_tables.cpp.
#include "core/model/param_table.h"

namespace lumo::model {

ParamTable::ParamTable() : m_cells(static_cast<std::size_t>(kCells), defaultRecord()) {}

const ParamRecord* ParamTable::linked(const ParamRecord& r) const {
    if (r.link <= 0 || r.link > kCells) return nullptr;
    return &m_cells[static_cast<std::size_t>(r.link - 1)];
}

}  // namespace lumo::model
