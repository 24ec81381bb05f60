#pragma once
// Comparing two sets of setpoints (the window's with a file, two files, a backup with the
// controller) and marking what a roll-back to a backup has to write.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/setpoints/table_model.h"
#include "core/text/outcome.h"

namespace lumo::setpoints {

// Tables of different families hold different cells under the same numbers.
inline constexpr const char* kDifferentFamiliesText = "Уставки разных семейств контроллеров сравнивать нельзя";
inline constexpr const char* kOnlyDifferencesText = "только отличия";
inline constexpr const char* kNoDifferencesText = "Отличий нет";
// A row whose value differs from the compared file: RGB (255, 255, 160) (0xBBGGRR).
inline constexpr std::uint32_t kDifferenceColour = 0xA0FFFF;

// Success when a and b may be compared, else Unsupported with kDifferentFamiliesText naming
// both versions.
Outcome checkComparable(const TableModel& a, const TableModel& b);

// A cell whose value differs, as the grid shows it (column 5 of each side). A cell one
// side's read does not reach is left out: its value there is the table's default.
struct DiffRow {
    std::string tab;      // caption of the tab showing the row (a's, else b's)
    std::string address;  // the grid's address text
    std::string name;
    std::string unit;
    std::string a, b;
    int cell = 0;
};
// a's rows tab by tab in tab order, then b's rows of cells a shows in no tab.
std::vector<DiffRow> compareTables(const TableModel& a, const TableModel& b);

// The value column text of a cell of a model (also for cells that are no row of it).
std::string valueColumnText(const TableModel& m, int cell);
// The same in a given number format: two models compared must format alike, whatever
// format each was made with (a window's, a file's).
std::string valueColumnText(const TableModel& m, int cell, const text::Locale& locale);

// Roll-back: every writable row of the controller's model (value read) whose cell the
// backup holds as read (its version's read reaches it), other than the master password the
// backup never keeps and the clock (11, 0 … 5), and whose backup value differs, gets
// target := the backup's value and the write mark; every other row loses its mark. Only
// rows a tab shows are taken. Returns the positions marked.
std::vector<std::size_t> markRestore(TableModel& controller, const TableModel& backup);

}  // namespace lumo::setpoints
