#include "core/reports/table_export.h"

#include "core/reports/biff_writer.h"
#include "core/text/atomic_file.h"
#include "core/text/codepage.h"

namespace lumo::reports {
namespace {

std::string lineSafe(const std::string& text)
{
    std::string out = text;
    for (char& c : out) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return out;
}

std::string joinLine(const TextTable& table, std::size_t row, const TextOptions& options)
{
    const std::size_t count = options.columns != 0 ? options.columns : table.row(row).size();
    std::string line;
    for (std::size_t c = 0; c < count; ++c) {
        if (c != 0 && !options.trailingSeparator)
            line.push_back(';');
        line += lineSafe(table.cell(row, c).text);
        if (options.trailingSeparator)
            line.push_back(';');
    }
    return line;
}

std::string joinWith(const std::vector<std::string>& lines, bool endEveryLine)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i != 0 && !endEveryLine)
            out += "\r\n";
        out += lines[i];
        if (endEveryLine)
            out += "\r\n";
    }
    return out;
}

void setError(std::string* error, const std::string& text)
{
    if (error != nullptr)
        *error = text;
}

} // namespace

std::vector<std::string> textLines(const TextTable& table, const TextOptions& options)
{
    std::vector<std::string> lines;
    lines.reserve(table.rowCount());
    for (std::size_t r = 0; r < table.rowCount(); ++r)
        lines.push_back(joinLine(table, r, options));
    return lines;
}

std::string csvBytes(const TextTable& table, const TextOptions& options)
{
    return text::utf8ToCp1251(joinWith(textLines(table, options), true));
}

std::string clipboardText(const TextTable& table, const TextOptions& options)
{
    return joinWith(textLines(table, options), false);
}

std::string clipboardBytes(const TextTable& table, const TextOptions& options)
{
    return text::utf8ToCp1251(clipboardText(table, options));
}

std::optional<std::string> spreadsheetBytes(const TextTable& table, const SheetOptions& options,
                                            std::string* error)
{
    constexpr std::size_t kLimit = 65536;
    const std::size_t columns = options.columns != 0 ? options.columns : table.columnCount();
    if (table.rowCount() != 0 && options.firstRow + table.rowCount() > kLimit) {
        setError(error, "Слишком много строк для файла формата MS Excel: "
                            + std::to_string(table.rowCount()));
        return std::nullopt;
    }
    if (columns > kLimit) {
        setError(error, "Слишком много столбцов для файла формата MS Excel: "
                            + std::to_string(columns));
        return std::nullopt;
    }

    BiffWriter sheet;
    sheet.beginSheet(0);
    const auto put = [&](std::size_t r, std::size_t c) {
        if (options.columns == 0 && c >= table.row(r).size())
            return; // a short row has no cell there
        const Cell& cell = table.cell(r, c);
        const auto column = static_cast<uint16_t>(c);
        const auto row = static_cast<uint16_t>(options.firstRow + r);
        if (cell.numeric && !cell.text.empty()) {
            if (const auto number = text::parseNumber(cell.text, options.locale)) {
                sheet.writeNumber(column, row, *number);
                return;
            }
        }
        sheet.writeLabel(column, row, cell.text);
    };
    if (options.order == SheetOrder::RowByRow) {
        for (std::size_t r = 0; r < table.rowCount(); ++r) {
            for (std::size_t c = 0; c < columns; ++c)
                put(r, c);
        }
    } else {
        for (std::size_t c = 0; c < columns; ++c) {
            for (std::size_t r = 0; r < table.rowCount(); ++r)
                put(r, c);
        }
    }
    sheet.endSheet();
    return sheet.take();
}

bool writeCsvFile(const std::filesystem::path& path, const TextTable& table,
                  const TextOptions& options, std::string* error)
{
    return text::writeFileAtomically(path, csvBytes(table, options), error);
}

bool writeSpreadsheetFile(const std::filesystem::path& path, const TextTable& table,
                          const SheetOptions& options, std::string* error)
{
    const auto bytes = spreadsheetBytes(table, options, error);
    if (!bytes)
        return false;
    return text::writeFileAtomically(path, *bytes, error);
}

} // namespace lumo::reports
