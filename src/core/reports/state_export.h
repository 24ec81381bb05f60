// The export of the current-state window: the rows the user selected in its table, as
// the table shows them, under the six headings of stateExportHeadings().
//
// Cells differ from the table's drawing in two ways: the address "30,04" is written
// "30_04" (so that a spreadsheet opening the CSV file does not read a number), and a
// value the table blanks because the last poll got no answer is an empty cell. The
// family's status word (and 1202's (22, 2), (22, 9)) reads "$" and four hexadecimal
// digits as in the table. Every cell is text, numbers included; the CSV lines are the
// cells joined by ";" with none at the end (the default options of table_export.h).
//
// The station is named by the family of the polled version (the value of (3, 0), the
// window's own family when that value is of no family): block-polled families by pad
// (3, 1) and well (3, 2), the group-polled ones by pad (3, 6) and well (3, 1).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/reports/text_table.h"
#include "core/state/polling.h"
#include "core/text/locale.h"

namespace lumo::reports {

// A station's identification numbers (the decimal `value` of the two records).
struct StationNumbers {
    int pad = 0;
    int well = 0;
};

// A date and time as the file names need them (full year).
struct ExportClock {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

StationNumbers stateStationNumbers(const state::CurrentState& state);

// Row 0 the headings, then one row per entry of `rows` (positions in state.rows(), in
// the order given; positions past the end are skipped).
TextTable buildStateExport(const state::CurrentState& state, const std::vector<std::size_t>& rows,
                           const text::Locale& locale);

// "СостКонтроллера_куст_12_скважина_305_03-02-2007_14-05-09": the proposed file name
// without its extension; `now` is the PC's date and time.
std::string stateExportBaseName(const state::CurrentState& state, const ExportClock& now);

}  // namespace lumo::reports
