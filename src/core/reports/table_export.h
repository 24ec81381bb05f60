// The three outputs of an exported table: a CSV file, a spreadsheet file and the
// clipboard text. Every window's export builds a TextTable and hands it here; what
// differs between the windows is only given by the options.
//
// Text lines: one per table row, the cells joined by ";" (or each followed by ";"
// where the export wants every line to end with one). In the CSV file a cell holding
// ";", a quote, CR or LF is quoted as RFC 4180 says (quotes doubled), so operator texts
// never shift the columns of a spreadsheet that opens it; other cells are written as
// they are. The clipboard text is not quoted: a line break inside a cell becomes a
// blank there.
//
// Files are Windows-1251 and are written atomically: a failed export leaves any
// earlier file of that name as it was. Error texts are Russian and name the file.
#pragma once

#include "core/reports/text_table.h"
#include "core/text/locale.h"

#include "core/text/outcome.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumo::reports {

// Texts the window shows around an export.
inline constexpr const char* kWritingFileStatus = "Подождите, идет запись файла ";  // + full file name
inline constexpr const char* kWritingClipboardStatus = "Подождите, идет запись в буфер...";
inline constexpr const char* kCsvDialogFilter = "Текстовый файл (*.csv)|*.csv";
inline constexpr const char* kXlsDialogFilter = "Файл формата MS Excel  (*.xls)|*.xls";
inline constexpr const char* kCsvExtension = "csv";
inline constexpr const char* kXlsExtension = "xls";
inline constexpr const char* kXlsxDialogFilter = "Файл Excel (*.xlsx)|*.xlsx";
inline constexpr const char* kXlsxExtension = "xlsx";

struct TextOptions {
    // Every cell followed by ";" (so every line ends with one) instead of joined by ";".
    bool trailingSeparator = false;
    // 0: each row gives its own cells. N: every line has exactly the cells 0..N-1
    // (missing ones empty, cells at N or beyond left out).
    std::size_t columns = 0;
};

enum class SheetOrder { RowByRow, ColumnByColumn };

struct SheetOptions {
    // Table row r becomes spreadsheet row firstRow + r (1 leaves row 0 empty).
    uint16_t firstRow = 0;
    SheetOrder order = SheetOrder::RowByRow;
    // 0: one cell record per table cell. N: columns 0..N-1 of every row, missing
    // cells written as empty text cells.
    std::size_t columns = 0;
    // Decides which cells marked numeric read as numbers.
    text::Locale locale = text::Locale::ruRU();
};

std::vector<std::string> textLines(const TextTable& table, const TextOptions& options = {});
// The CSV file's bytes: Windows-1251, every line followed by CR LF.
std::string csvBytes(const TextTable& table, const TextOptions& options = {});
// The clipboard text: the lines joined by CR LF (no line end after the last one).
std::string clipboardText(const TextTable& table, const TextOptions& options = {});
// The same text in Windows-1251, for a clipboard that takes 8-bit text.
std::string clipboardBytes(const TextTable& table, const TextOptions& options = {});

// The spreadsheet file's bytes (BOF with build 0, the cells, EOF). Fault::Unsupported,
// "Слишком много строк (столбцов) для файла ...", when a cell's row or column does not fit
// the sheet's 16-bit addresses: a silently wrapped row would overwrite the first rows.
Result<std::string> spreadsheetBytes(const TextTable& table, const SheetOptions& options);

// The same cells as an Office Open XML workbook (UTF-8 texts, numbers as numbers, rows up
// to the format's 1 048 576). Fails as spreadsheetBytes does past the format's size, and as
// XlsxWriter does when the workbook cannot be made.
Result<std::string> xlsxBytes(const TextTable& table, const SheetOptions& options);

// The rows of an export made one at a time, for a table too large to be worth holding
// whole: `rows` rows, row(r, into) appends row r's cells to the empty `into`. The
// outputs written in row order (CSV, clipboard text, the .xlsx workbook) take them so;
// the old sheet, written column by column, needs a TextTable.
struct RowSource {
    std::size_t rows = 0;
    std::function<void(std::size_t r, TextTable::Row& into)> row;
};
// The same outputs as above from a RowSource, one row in memory at a time (besides the
// output itself).
std::string csvBytes(const RowSource& source, const TextOptions& options);
std::string clipboardText(const RowSource& source, const TextOptions& options);
Result<std::string> xlsxBytes(const RowSource& source, const SheetOptions& options);

// True for a name ending in ".xlsx" (any case): such a file gets the newer format.
bool isXlsxPath(const std::filesystem::path& path);

// The files written atomically; a failed write is the atomic writer's Fault::CannotWrite.
Outcome writeCsvFile(const std::filesystem::path& path, const TextTable& table, const TextOptions& options);
// The workbook format follows the file name: ".xlsx" gives Office Open XML, any other the
// old BIFF sheet. Fails as the bytes' function does, or as the write does.
Outcome writeSpreadsheetFile(const std::filesystem::path& path, const TextTable& table, const SheetOptions& options);

}  // namespace lumo::reports
