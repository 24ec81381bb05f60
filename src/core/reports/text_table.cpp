#include "core/reports/text_table.h"

#include <algorithm>

namespace lumo::reports {

std::size_t TextTable::addRow(const std::vector<std::string>& texts) {
    Row row;
    row.reserve(texts.size());
    for (const std::string& t : texts) row.push_back(Cell{t, false});
    return addCells(std::move(row));
}

std::size_t TextTable::addCells(Row cells) {
    m_rows.push_back(std::move(cells));
    return m_rows.size() - 1;
}

void TextTable::setCell(std::size_t row, std::size_t column, std::string text, bool numeric) {
    if (row >= m_rows.size()) m_rows.resize(row + 1);
    Row& r = m_rows[row];
    if (column >= r.size()) r.resize(column + 1);
    r[column] = Cell{std::move(text), numeric};
}

std::size_t TextTable::columnCount() const {
    std::size_t widest = 0;
    for (const Row& r : m_rows) widest = std::max(widest, r.size());
    return widest;
}

const Cell& TextTable::cell(std::size_t row, std::size_t column) const {
    static const Cell kEmpty{};
    if (row >= m_rows.size() || column >= m_rows[row].size()) return kEmpty;
    return m_rows[row][column];
}

}  // namespace lumo::reports
