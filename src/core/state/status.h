#pragma once
// The status panel under the current-state table: the decoded status word (state bits,
// stop code in hexadecimal, stop-reason name) or "Нет связи!" after a poll without answer.
//
// Everything is decided from the table copy after a poll: the version V is the value of
// cell (3, 0), the status word W the value of the family's status-word cell, the state byte
// S = W >> 8 and the stop code C = W & 0xFF. Family tests use the family of V.
//
// Columns: 0 Останов, 1 Готовность, 2 Режим, 3 Разгон, 4 Торможение, 5 Вращение, 6 АПВ.
// Families 1202, 1304 and 1308 use the reduced layout: column 3 is captioned "АПВ" and
// columns 4-6 are hidden.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/param_table.h"

namespace lumo::state {

inline constexpr std::string_view kNoLinkText = "Нет связи!";
inline constexpr std::string_view kUnknownStopText = "Останов не расшифрован";

struct StatusColumn {
    std::string caption;
    std::string digits;  // "0", "1" or (Режим, style A) two characters
    std::string text;
    bool visible = true;
};

struct StatusPanel {
    bool panelVisible = true;    // false for family 1301 after its first update, for good
    bool noLinkVisible = false;  // the large "Нет связи!"
    std::array<StatusColumn, 7> columns;
    std::string codeLabel = "Код останова:";
    std::string nameLabel = "Вид останова:";

    // The panel as the window opens for that family (reduced layout where it applies).
    static StatusPanel forFamily(std::uint16_t family);
    bool reduced() const { return !columns[4].visible; }
};

bool usesReducedLayout(std::uint16_t family);

// The name of stop code `code` for a controller of version V (the text appended to
// "Вид останова: "); empty when nothing is appended (code 0, no table, no entry).
std::string stopName(std::uint16_t version, int code);

// Rewrites the panel after a poll from the table copy and the poll's link flag.
void updateStatusPanel(StatusPanel& panel, const model::ParamTable& table, bool linkFlag);

}  // namespace lumo::state
