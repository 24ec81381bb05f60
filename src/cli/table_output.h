#pragma once
// Tables on standard output, as the file commands print them: tab-separated for scripts
// (--tsv), or each column padded to its widest cell with two blanks between columns for a
// person reading a terminal (widths counted in characters, not bytes: the texts are
// Russian UTF-8).
//
// A cell never breaks the table: a tab, CR or LF inside it (operators type key texts)
// is printed as a blank, so every line has its columns and every row one line.

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace lumo::cli {

using TableLines = std::vector<std::vector<std::string>>;

// Characters (code points) of a UTF-8 text.
std::size_t displayWidth(std::string_view s);

// The cell with tab, CR and LF replaced by blanks.
std::string cellText(std::string_view cell);

// The lines padded (trailing blanks cut) or tab-separated, each ended by "\n".
void printTable(std::ostream& out, const TableLines& lines, bool tsv = false);
// The same on stdout.
void printTable(const TableLines& lines, bool tsv);

// A table too large to hold as texts: `cells(row, out)` fills the cells of one row and
// returns false for a row that prints nothing. Padded output asks for every row twice
// (once for the widths); nothing but one row's cells is held. Stops at the first failed
// write to stdout and returns false then.
using RowCells = std::function<bool(std::size_t row, std::vector<std::string_view>& out)>;
bool streamTable(std::size_t rows, const RowCells& cells, bool tsv);

}  // namespace lumo::cli
