#pragma once
// The three outputs of the export command as a window carries them out: the save dialog of
// the format (initial folder <archive root>/Archivs/Report, the proposed name with the
// format's extension), the status text of the main window while the file is written, the
// error message when it fails, and the clipboard text. What is exported (the table and
// its text and sheet options) comes from the window; the writing itself is core's
// (core/reports/table_export.h).

#include <QString>

#include <functional>
#include <string>

#include "core/reports/table_export.h"
#include "core/reports/text_table.h"

class QWidget;

namespace lumo::gui {

enum class ExportFormat { Csv, Xls };

// The save dialog of the format: SaveDialogCSV ("Текстовый файл (*.csv)|*.csv", "csv") or
// SaveDialogExcel ("Файл формата MS Excel  (*.xls)|*.xls", "xls", with "Файл Excel
// (*.xlsx)|*.xlsx" as a second choice) in Archivs/Report with `proposedBaseName` + "." +
// extension proposed. Empty for a cancel.
QString askExportPath(QWidget* parent, ExportFormat format, const QString& proposedBaseName);

// A file writer of the core.
using ExportWriter = std::function<Outcome(const std::filesystem::path& path)>;

// Starts `write` for `path` on a worker task and returns at once; the main window's panel 2
// shows "Подождите, идет запись файла " + path until the write has ended. A failure is then
// shown in a warning box titled with the window's caption. `write` runs on the task: it must
// own what it writes. One write at a time per window: false (nothing started) while one runs.
bool writeExportFile(QWidget* window, const QString& path, const ExportWriter& write);

// Whether an export file of `window` is being written.
bool exportWriting(const QWidget* window);
// Waits for the window's export write, if one runs, and drops its completion. A window
// whose writer reads its own state (the viewer's list rows come from its document) calls it
// first in its destructor, with its other tasks, before that state goes.
void endExportWrite(QWidget* window);

// The common case: the table written as CSV (text options) or as a spreadsheet (sheet
// options), after asking for the path. Returns whether a write was started.
bool exportTable(QWidget* window, ExportFormat format, const QString& proposedBaseName, const reports::TextTable& table,
                 const reports::TextOptions& text = {}, const reports::SheetOptions& sheet = {});

// "Копировать в буфер": the text (UTF-8, lines joined by CR LF) on the clipboard while
// panel 2 shows "Подождите, идет запись в буфер...". Besides plain text, the clipboard
// carries the Windows-1251 bytes tagged as such, for programs that read 8-bit text.
void copyExportText(QWidget* window, const std::string& utf8Text);

}  // namespace lumo::gui
