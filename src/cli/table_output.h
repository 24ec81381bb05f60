#pragma once
// Tables on standard output, as the file commands print them: tab-separated for scripts
// (--tsv), or each column padded to its widest cell with two blanks between columns for a
// person reading a terminal (widths counted in characters, not bytes: the texts are
// Russian UTF-8).

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace lumo::cli {

using TableLines = std::vector<std::vector<std::string>>;

// Characters (code points) of a UTF-8 text.
std::size_t displayWidth(std::string_view s);

// The lines padded (trailing blanks cut) or tab-separated, each ended by "\n".
void printTable(std::ostream& out, const TableLines& lines, bool tsv = false);
// The same on stdout.
void printTable(const TableLines& lines, bool tsv);

}  // namespace lumo::cli
