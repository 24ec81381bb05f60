#include "cli/table_output.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace lumo::cli {
namespace {

void appendCell(std::string& out, std::string_view cell) {
    for (char c : cell) out += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
}

template <typename Cells>
void appendLine(std::string& out, const Cells& line, const std::vector<std::size_t>& widths, bool tsv) {
    out.clear();
    for (std::size_t c = 0; c < line.size(); ++c) {
        if (c > 0) out += tsv ? "\t" : "  ";
        appendCell(out, line[c]);
        if (!tsv && c + 1 < line.size()) out.append(widths[c] - displayWidth(line[c]), ' ');
    }
    while (!tsv && !out.empty() && out.back() == ' ') out.pop_back();
    out += '\n';
}

template <typename Cells>
void widen(std::vector<std::size_t>& widths, const Cells& line) {
    if (widths.size() < line.size()) widths.resize(line.size(), 0);
    for (std::size_t c = 0; c < line.size(); ++c) widths[c] = std::max(widths[c], displayWidth(line[c]));
}

}  // namespace

std::size_t displayWidth(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string cellText(std::string_view cell) {
    std::string out;
    appendCell(out, cell);
    return out;
}

void printTable(std::ostream& o, const TableLines& lines, bool tsv) {
    std::vector<std::size_t> widths;
    if (!tsv)
        for (const auto& line : lines) widen(widths, line);
    std::string out;
    for (const auto& line : lines) {
        appendLine(out, line, widths, tsv);
        o << out;
    }
}

void printTable(const TableLines& lines, bool tsv) {
    std::ostringstream text;
    printTable(text, lines, tsv);
    const std::string s = text.str();
    std::fwrite(s.data(), 1, s.size(), stdout);
}

bool streamTable(std::size_t rows, const RowCells& cells, bool tsv) {
    std::vector<std::string_view> line;
    std::vector<std::size_t> widths;
    if (!tsv)
        for (std::size_t r = 0; r < rows; ++r) {
            line.clear();
            if (cells(r, line)) widen(widths, line);
        }
    std::string out;
    for (std::size_t r = 0; r < rows; ++r) {
        line.clear();
        if (!cells(r, line)) continue;
        appendLine(out, line, widths, tsv);
        if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size()) return false;
    }
    return true;
}

}  // namespace lumo::cli
