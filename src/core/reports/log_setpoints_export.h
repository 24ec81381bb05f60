// The export of the setpoints carried in a log: what the viewer's page "Уставки" shows,
// with the values of the viewer's parameter table (the last evaluation of the page).
//
// The version is the `value` of (3, 0) of that table. Two layouts:
//   tree layout (every family but 1202, every version but 1422): the shown tree walked in
//     display order; with G nodes and L the deepest level (top level 0) the table has
//     L + 4 columns and G + 1 rows: the heading row "Группы и их параметры", …,
//     "Значение", "Заводская уставка", "Диапазон", then each node's text in the column of
//     its level and, for a parameter node, its value, factory value and range in the last
//     three columns. List ranges read "[label min, …, label last]" (last = max, or max + 1
//     when max < 30 and that label is "RS-232"); numeric ranges "min.-.max". A list value
//     outside 0..33 reads as label 0. The version record shows 1424, 1425, 1426 as
//     "14.21", "1421.", "14,21".
//   flat layout (family 1202, version 1422): the columns of the current-state export
//     ("Адрес", "Наименование", "Един. измер.", "Min значение", "Мах значение",
//     "Текущее значение"), one row per setting (access 2 or 3): first those whose names
//     begin with a three-digit number, by number (1422: one per number), then the rest by
//     menu and item. The master password reads "*****".
// Outputs (table_export.h): text lines with every cell followed by ";"; the spreadsheet
// with all cells text, written column by column, the tree layout from row 1 (row 0 empty),
// the flat layout from row 0. The proposed file name is logSetpointsExportFileName of
// export_names.h ("Уставки_" + the log's file name with the extension replaced).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/analysis/setpoint_tree.h"
#include "core/model/param_table.h"
#include "core/reports/table_export.h"
#include "core/reports/text_table.h"
#include "core/text/locale.h"

namespace lumo::reports {

enum class LogSetpointsLayout { Tree, Flat };

struct LogSetpointsExport {
    TextTable table;  // row 0 the headings; all cells text
    TextOptions text;
    SheetOptions sheet;
    LogSetpointsLayout layout = LogSetpointsLayout::Tree;
};

// `shownTree` is the tree the page shows (analysis::shownTree); without one the tree
// layout has its heading row only. `table` is the viewer's parameter table.
LogSetpointsExport buildLogSetpointsExport(const std::optional<analysis::SetpointTree>& shownTree,
                                           const model::ParamTable& table, const text::Locale& locale);

Outcome writeLogSetpointsCsv(const std::filesystem::path& path, const LogSetpointsExport& e);
Outcome writeLogSetpointsSpreadsheet(const std::filesystem::path& path, const LogSetpointsExport& e);
// The clipboard text (UTF-8; clipboardBytes of table_export.h gives Windows-1251).
std::string logSetpointsClipboardText(const LogSetpointsExport& e);

}  // namespace lumo::reports
