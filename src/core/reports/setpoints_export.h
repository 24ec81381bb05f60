// The export of the controller-setpoints window: the selected rows of its current tab
// under the eight headings of setpointsExportHeadings().
//
// Cells, per row: the first five characters of the address text with its first comma
// made "_" ("02,09" -> "02_09", "$5003" stays); the name; for numeric kinds the unit
// (the linked record's label when linked) and the limits min / divisor, max / divisor;
// the current value: list kinds their label, the family's status word "$" and four
// hexadecimal digits, the version record's 1424, 1425, 1426 as "14.21", "1421.", "14,21",
// other numbers value / divisor; for writable records (access 3) "Да" / "Нет" for the
// write mark and the target as the value is shown, empty cells for the others. Every
// cell is text; the CSV lines are the cells joined by ";" with none at the end.
//
// The proposed file name carries the tab's menu name (blanks "_", commas dropped;
// "Перечень" for the single layout of 1202 and 1422), the pad and well numbers (14xx:
// (3, 1), (3, 2); 13xx/12xx: (3, 6), (3, 1)) and the controller's clock as read with the
// setpoints ((11, 0) … (11, 5), year + 2000).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/reports/state_export.h"
#include "core/reports/text_table.h"
#include "core/setpoints/table_model.h"

namespace lumo::reports {

StationNumbers setpointsStationNumbers(const setpoints::TableModel& model);

// The controller clock of the table (cells (11, 0) … (11, 5)), year = 2000 + (11, 5).
ExportClock setpointsClock(const setpoints::TableModel& model);

// The group text of the current tab ("" when the window has no tab).
std::string setpointsGroupText(const setpoints::TableModel& model);

// Row 0 the headings, then one row per entry of `tabRows` (positions in the current
// tab, 0 = its first row, in the order given; positions past the tab's end are skipped).
TextTable buildSetpointsExport(const setpoints::TableModel& model, const std::vector<std::size_t>& tabRows);

// "Уставки_контроллера_Режим_работы_куст_7_скважина_12_05-03-2007_09-04-03": the
// proposed file name without its extension.
std::string setpointsExportBaseName(const setpoints::TableModel& model);

}  // namespace lumo::reports
