// The in-memory table every export builds first: rows of text cells (UTF-8), row 0
// usually the headings. From it come the three outputs: the text lines of a CSV file
// and of the clipboard, and the cells of a spreadsheet. Rows may differ in length;
// a missing cell reads as empty.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lumo::reports {

struct Cell {
    std::string text;
    // May be written to a spreadsheet as a number cell: it is, when the text reads as
    // a decimal number with the locale's decimal separator; otherwise it stays text.
    bool numeric = false;
};

class TextTable {
public:
    using Row = std::vector<Cell>;

    // Appends a row of plain text cells; returns its index.
    std::size_t addRow(const std::vector<std::string>& texts);
    std::size_t addCells(Row cells);
    // Sets one cell, growing the table with empty rows/cells as needed.
    void setCell(std::size_t row, std::size_t column, std::string text, bool numeric = false);

    std::size_t rowCount() const { return m_rows.size(); }
    // The length of the longest row.
    std::size_t columnCount() const;
    const Row& row(std::size_t index) const { return m_rows.at(index); }
    // Empty cell for an index past the row's end.
    const Cell& cell(std::size_t row, std::size_t column) const;
    bool empty() const { return m_rows.empty(); }

private:
    std::vector<Row> m_rows;
};

}  // namespace lumo::reports
