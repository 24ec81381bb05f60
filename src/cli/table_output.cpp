#include "cli/table_output.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace lumo::cli {

std::size_t displayWidth(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void printTable(std::ostream& o, const TableLines& lines, bool tsv) {
    std::vector<std::size_t> widths;
    if (!tsv)
        for (const auto& line : lines) {
            if (widths.size() < line.size()) widths.resize(line.size(), 0);
            for (std::size_t c = 0; c < line.size(); ++c) widths[c] = std::max(widths[c], displayWidth(line[c]));
        }
    std::string out;
    for (const auto& line : lines) {
        out.clear();
        for (std::size_t c = 0; c < line.size(); ++c) {
            if (c > 0) out += tsv ? "\t" : "  ";
            out += line[c];
            if (!tsv && c + 1 < line.size()) out.append(widths[c] - displayWidth(line[c]), ' ');
        }
        while (!tsv && !out.empty() && out.back() == ' ') out.pop_back();
        out += '\n';
        o << out;
    }
}

void printTable(const TableLines& lines, bool tsv) {
    std::ostringstream text;
    printTable(text, lines, tsv);
    const std::string s = text.str();
    std::fwrite(s.data(), 1, s.size(), stdout);
}

}  // namespace lumo::cli
