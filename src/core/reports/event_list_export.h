// The export of the event list of a log viewer: the list's column captions and, for
// every selected line, the number, date, time and event text, and the measured values
// placed by fixed rules per firmware family and event kind.
//
// Values from column 4 on:
//   1202, 1308               every kind: cells 4..26 (as the list shows them)
//   1405..1424               the seven measuring kinds: what the list shows
//   1304, 1201               measuring kinds: the list's projection (c4..c6, imbalance,
//                            c7..c9, imbalance, c10, c11..c20)
//   1303                     measuring kinds: columns 4..12 as 1304; when any of c11..c14
//                            is not empty, the analog inputs moved (on a copy) and c15..c20
//   1301, 1302               "Токи", "Останов", "Чтение журнала": 4..12 as 1304, c11..c14
//   1403                     those three kinds: 8..11 c7..c10, 12 the 1403 motor current,
//                            13..16 c11..c14
//   1403, 1301, 1302         "Напряжение": c4..c6 and their spread imbalance;
//                            "Телеметрия": c12..c15 in columns 17..20, beyond the list's 17
// The measuring kinds are "Пуск", "Стоп", "Токи", "Останов", "Напряжение", "Телеметрия",
// "Чтение журнала"; other kinds fill nothing past column 3 (except in 1202, 1308).
//
// Outputs: text lines with every cell of the list's N columns followed by ";" (cells at
// N or beyond dropped); the spreadsheet with row 0 empty, the headings in row 1, columns
// 0..N (column N holds the telemetry cell of 1403, 1301, 1302 or an empty text), written
// column by column, value cells (column 4 on) that read as decimal numbers as numbers.
// The viewer's decoded rows are never changed.
//
// An export holds the lines it takes, not their cells: the CSV file, the clipboard text
// and the .xlsx workbook are written a row at a time as the lines are read; only the old
// sheet, written column by column, has the table built whole first.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/eventlog/list_document.h"
#include "core/reports/table_export.h"
#include "core/reports/text_table.h"

namespace lumo::reports {

// Refers to its document, which must outlive it.
struct EventListExport {
    const eventlog::ListDocument* document = nullptr;
    // The list lines exported, in list order.
    std::vector<std::size_t> lines;
    // N, the number of the list's columns (hidden ones included).
    std::size_t columns = 0;

    // Row 0 the N captions; then one row per exported line. Data cells from column 4 on
    // are marked numeric.
    std::size_t rowCount() const { return lines.size() + 1; }
    void row(std::size_t r, TextTable::Row& into) const;
    RowSource rows() const;
    // Every row at once.
    TextTable table() const;
};

// The export of the selected lines of the document's list (`LineSelected`), in list
// order; lines whose row has no cells are left out. nullopt when no line is selected
// (the viewer then says kNothingSelected, "Ничего не выбрано").
std::optional<EventListExport> buildEventListExport(const eventlog::ListDocument& doc);

// The value texts of columns 4 and on for one `EventList` record of the document (as the
// export places them; the vector may reach beyond the list's columns). Empty for a row
// without cells.
std::vector<std::string> eventListExportValues(const eventlog::ListDocument& doc, std::size_t event);

TextOptions eventListTextOptions(const EventListExport& e);
SheetOptions eventListSheetOptions(const EventListExport& e, const text::Locale& locale);

Outcome writeEventListCsv(const std::filesystem::path& path, const EventListExport& e);
Outcome writeEventListSpreadsheet(const std::filesystem::path& path, const EventListExport& e,
                                  const text::Locale& locale);
// The clipboard text (UTF-8; clipboardBytes of table_export.h gives Windows-1251).
std::string eventListClipboardText(const EventListExport& e);

}  // namespace lumo::reports
