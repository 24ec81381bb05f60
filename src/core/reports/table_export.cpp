#include "core/reports/table_export.h"

#include "core/reports/biff_writer.h"
#include "core/reports/xlsx_writer.h"
#include "core/text/atomic_file.h"
#include "core/text/codepage.h"

namespace lumo::reports {
namespace {

std::string lineSafe(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return out;
}

// RFC 4180, which spreadsheet programs read: a field holding the separator, a quote or a
// line break is quoted, its quotes doubled; the line break stays inside the quotes.
std::string csvField(const std::string& text) {
    if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

enum class Fields { LineSafe, Csv };

std::string joinCells(const TextTable::Row& cells, const TextOptions& options, Fields fields = Fields::LineSafe) {
    static const std::string kEmpty;
    const std::size_t count = options.columns != 0 ? options.columns : cells.size();
    std::string line;
    for (std::size_t c = 0; c < count; ++c) {
        if (c != 0 && !options.trailingSeparator) line.push_back(';');
        const std::string& text = c < cells.size() ? cells[c].text : kEmpty;
        line += fields == Fields::Csv ? csvField(text) : lineSafe(text);
        if (options.trailingSeparator) line.push_back(';');
    }
    return line;
}

std::string joinLine(const TextTable& table, std::size_t row, const TextOptions& options,
                     Fields fields = Fields::LineSafe) {
    return joinCells(table.row(row), options, fields);
}

std::string joinWith(const std::vector<std::string>& lines, bool endEveryLine) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i != 0 && !endEveryLine) out += "\r\n";
        out += lines[i];
        if (endEveryLine) out += "\r\n";
    }
    return out;
}

}  // namespace

std::vector<std::string> textLines(const TextTable& table, const TextOptions& options) {
    std::vector<std::string> lines;
    lines.reserve(table.rowCount());
    for (std::size_t r = 0; r < table.rowCount(); ++r) lines.push_back(joinLine(table, r, options));
    return lines;
}

std::string csvBytes(const TextTable& table, const TextOptions& options) {
    std::vector<std::string> lines;
    lines.reserve(table.rowCount());
    for (std::size_t r = 0; r < table.rowCount(); ++r) lines.push_back(joinLine(table, r, options, Fields::Csv));
    return text::utf8ToCp1251(joinWith(lines, true));
}

std::string clipboardText(const TextTable& table, const TextOptions& options) {
    return joinWith(textLines(table, options), false);
}

std::string clipboardBytes(const TextTable& table, const TextOptions& options) {
    return text::utf8ToCp1251(clipboardText(table, options));
}

std::string csvBytes(const RowSource& source, const TextOptions& options) {
    std::string out;
    TextTable::Row cells;
    for (std::size_t r = 0; r < source.rows; ++r) {
        cells.clear();
        source.row(r, cells);
        out += text::utf8ToCp1251(joinCells(cells, options, Fields::Csv));
        out += "\r\n";
    }
    return out;
}

std::string clipboardText(const RowSource& source, const TextOptions& options) {
    std::string out;
    TextTable::Row cells;
    for (std::size_t r = 0; r < source.rows; ++r) {
        cells.clear();
        source.row(r, cells);
        if (r != 0) out += "\r\n";
        out += joinCells(cells, options);
    }
    return out;
}

namespace {

// Calls put(row, column, cell) for every cell the sheet gets, in the order asked for.
template <typename Put>
void forEachSheetCell(const TextTable& table, const SheetOptions& options, SheetOrder order, Put put) {
    const std::size_t columns = options.columns != 0 ? options.columns : table.columnCount();
    const auto visit = [&](std::size_t r, std::size_t c) {
        if (options.columns == 0 && c >= table.row(r).size()) return;  // a short row has no cell there
        put(options.firstRow + r, c, table.cell(r, c));
    };
    if (order == SheetOrder::RowByRow) {
        for (std::size_t r = 0; r < table.rowCount(); ++r) {
            for (std::size_t c = 0; c < columns; ++c) visit(r, c);
        }
    } else {
        for (std::size_t c = 0; c < columns; ++c) {
            for (std::size_t r = 0; r < table.rowCount(); ++r) visit(r, c);
        }
    }
}

// The number a cell marked numeric holds under the locale, if any.
std::optional<double> numberOf(const Cell& cell, const SheetOptions& options) {
    if (!cell.numeric || cell.text.empty()) return std::nullopt;
    return text::parseNumber(cell.text, options.locale);
}

Outcome fitsSheet(std::size_t rows, std::size_t columns, const SheetOptions& options, std::size_t maxRows,
                  std::size_t maxColumns, const char* format) {
    if (rows != 0 && options.firstRow + rows > maxRows)
        return Outcome::failure(Fault::Unsupported,
                                std::string("Слишком много строк для файла ") + format + ": " + std::to_string(rows));
    if (columns > maxColumns)
        return Outcome::failure(Fault::Unsupported, std::string("Слишком много столбцов для файла ") + format + ": " +
                                                        std::to_string(columns));
    return Outcome::success();
}

bool endsWithXlsx(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext == ".xlsx";
}

}  // namespace

Result<std::string> spreadsheetBytes(const TextTable& table, const SheetOptions& options) {
    const std::size_t columns = options.columns != 0 ? options.columns : table.columnCount();
    if (Outcome fits = fitsSheet(table.rowCount(), columns, options, 65536, 65536, "формата MS Excel"); !fits)
        return fits;
    BiffWriter sheet;
    sheet.beginSheet(0);
    forEachSheetCell(table, options, options.order, [&](std::size_t r, std::size_t c, const Cell& cell) {
        const auto column = static_cast<uint16_t>(c);
        const auto row = static_cast<uint16_t>(r);
        if (const auto number = numberOf(cell, options)) sheet.writeNumber(column, row, *number);
        else sheet.writeLabel(column, row, cell.text);
    });
    sheet.endSheet();
    return sheet.take();
}

Result<std::string> xlsxBytes(const TextTable& table, const SheetOptions& options) {
    const std::size_t columns = options.columns != 0 ? options.columns : table.columnCount();
    if (Outcome fits =
            fitsSheet(table.rowCount(), columns, options, XlsxWriter::kMaxRows, XlsxWriter::kMaxColumns, "Excel");
        !fits)
        return fits;
    XlsxWriter sheet;
    if (Outcome begun = sheet.begin(); !begun) return begun;
    // The streamed workbook takes its rows in order; which cell comes first matters only
    // to the byte layout of the old format.
    forEachSheetCell(table, options, SheetOrder::RowByRow, [&](std::size_t r, std::size_t c, const Cell& cell) {
        if (const auto number = numberOf(cell, options)) sheet.writeNumber(c, r, *number);
        else sheet.writeLabel(c, r, cell.text);
    });
    return sheet.finish();
}

Result<std::string> xlsxBytes(const RowSource& source, const SheetOptions& options) {
    if (Outcome fits =
            fitsSheet(source.rows, options.columns, options, XlsxWriter::kMaxRows, XlsxWriter::kMaxColumns, "Excel");
        !fits)
        return fits;
    XlsxWriter sheet;
    if (Outcome begun = sheet.begin(); !begun) return begun;
    static const Cell kEmpty;
    TextTable::Row cells;
    for (std::size_t r = 0; r < source.rows; ++r) {
        cells.clear();
        source.row(r, cells);
        const std::size_t columns = options.columns != 0 ? options.columns : cells.size();
        if (columns > XlsxWriter::kMaxColumns)
            return fitsSheet(0, columns, options, XlsxWriter::kMaxRows, XlsxWriter::kMaxColumns, "Excel");
        for (std::size_t c = 0; c < columns; ++c) {
            const Cell& cell = c < cells.size() ? cells[c] : kEmpty;
            if (const auto number = numberOf(cell, options)) sheet.writeNumber(c, options.firstRow + r, *number);
            else sheet.writeLabel(c, options.firstRow + r, cell.text);
        }
    }
    return sheet.finish();
}

bool isXlsxPath(const std::filesystem::path& path) { return endsWithXlsx(path); }

Outcome writeCsvFile(const std::filesystem::path& path, const TextTable& table, const TextOptions& options) {
    return text::writeFileAtomically(path, csvBytes(table, options));
}

Outcome writeSpreadsheetFile(const std::filesystem::path& path, const TextTable& table, const SheetOptions& options) {
    const auto bytes = isXlsxPath(path) ? xlsxBytes(table, options) : spreadsheetBytes(table, options);
    if (!bytes) return bytes.outcome();
    return text::writeFileAtomically(path, bytes.value());
}

}  // namespace lumo::reports
