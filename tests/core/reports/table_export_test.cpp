#include "core/reports/table_export.h"

#include "core/text/atomic_file.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace lumo::reports {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

TextTable stateTable() {
    TextTable t;
    t.addRow({"Адрес", "Наименование", "Текущее значение"});
    t.addRow({"30_04", "Ток фазы A", "12,5"});
    t.addRow({"$5003", "Статус", ""});
    return t;
}

TEST(TableExport, LinesJoinedBySemicolons) {
    EXPECT_EQ(textLines(stateTable()), (std::vector<std::string>{"Адрес;Наименование;Текущее значение",
                                                                 "30_04;Ток фазы A;12,5", "$5003;Статус;"}));
}

TEST(TableExport, EveryCellFollowedBySemicolonUpToTheColumnCount) {
    TextTable t;
    t.addRow({"№", "Дата", "Время"});
    t.setCell(1, 0, "1");
    t.setCell(1, 4, "beyond");  // past the line's columns: left out of the text
    t.setCell(2, 1, "01.06.2009");
    const TextOptions opts{true, 3};
    EXPECT_EQ(textLines(t, opts), (std::vector<std::string>{"№;Дата;Время;", "1;;;", ";01.06.2009;;"}));
}

TEST(TableExport, CsvIsWindows1251WithCrLf) {
    TextTable t;
    t.addRow({"Адрес", "Ток"});
    t.addRow({"1", "2"});
    EXPECT_EQ(csvBytes(t), "\xC0\xE4\xF0\xE5\xF1;\xD2\xEE\xEA\r\n1;2\r\n");
    EXPECT_EQ(csvBytes(TextTable{}), "");
}

TEST(TableExport, ClipboardJoinsLinesWithoutATrailingBreak) {
    EXPECT_EQ(clipboardText(stateTable()),
              "Адрес;Наименование;Текущее значение\r\n30_04;Ток фазы A;12,5\r\n$5003;Статус;");
    TextTable t;
    t.addRow({"Да"});
    t.addRow({"Нет"});
    EXPECT_EQ(clipboardBytes(t), "\xC4\xE0\r\n\xCD\xE5\xF2");
}

// A row source gives the same text as the table it was made from, whatever the rows
// hold: short rows, cells past the columns, quoting, line breaks, an empty table.
TEST(TableExport, RowSourceWritesWhatTheTableWrites) {
    TextTable odd;
    odd.addRow({"№", "Событие", "Ua"});
    odd.addRow({"1", "Запись \"Уставка;1\"", "220"});
    odd.addRow({"2"});
    odd.addRow({"3", "две\r\nстроки", "", "beyond"});
    const TextTable tables[] = {stateTable(), odd, TextTable{}};
    const TextOptions options[] = {TextOptions{}, TextOptions{true, 3}, TextOptions{false, 2}};
    for (const TextTable& t : tables) {
        const RowSource source{t.rowCount(), [&t](std::size_t r, TextTable::Row& into) { into = t.row(r); }};
        for (const TextOptions& o : options) {
            EXPECT_EQ(csvBytes(source, o), csvBytes(t, o));
            EXPECT_EQ(clipboardText(source, o), clipboardText(t, o));
        }
    }
}

// An RFC 4180 reader with ";" as the separator, written from the RFC, not from the writer.
std::vector<std::vector<std::string>> readRfc4180(const std::string& bytes) {
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        std::string& field = records.back().back();
        if (quoted) {
            if (c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"') {
                field.push_back('"');
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field.push_back(c);
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ';') {
            records.back().emplace_back();
        } else if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            records.emplace_back(1);
            ++i;
        } else {
            field.push_back(c);
        }
    }
    records.pop_back();  // after the last CR LF
    return records;
}

struct CsvFieldCase {
    const char* cell;
    const char* written;  // the field as it stands in the file
};

class CsvField : public ::testing::TestWithParam<CsvFieldCase> {};

TEST_P(CsvField, ReadsBackAsOneFieldOfOneRecord) {
    TextTable t;
    t.addRow({"x", GetParam().cell, "y"});
    t.addRow({"1", "2", "3"});
    const std::string bytes = csvBytes(t);
    EXPECT_EQ(bytes, std::string("x;") + GetParam().written + ";y\r\n1;2;3\r\n");
    EXPECT_EQ(readRfc4180(bytes),
              (std::vector<std::vector<std::string>>{{"x", GetParam().cell, "y"}, {"1", "2", "3"}}));
}

INSTANTIATE_TEST_SUITE_P(Cells, CsvField,
                         ::testing::Values(CsvFieldCase{"plain", "plain"}, CsvFieldCase{"", ""},
                                           CsvFieldCase{"Ivanov;A.\tB", "\"Ivanov;A.\tB\""},
                                           CsvFieldCase{"say \"hi\"", "\"say \"\"hi\"\"\""},
                                           CsvFieldCase{"a\r\nb", "\"a\r\nb\""}, CsvFieldCase{"c\nd", "\"c\nd\""},
                                           CsvFieldCase{"e\rf", "\"e\rf\""}));

TEST(TableExport, LineBreakInsideACellDoesNotSplitTheClipboardRow) {
    TextTable t;
    t.addRow({"a\r\nb", "c\nd"});
    EXPECT_EQ(clipboardText(t), "a  b;c d");
}

TEST(TableExport, DefaultSheetIsTextCellsRowByRow) {
    TextTable t;
    t.addRow({"А", "12,5"});
    t.addRow({"7"});
    const auto bytes = spreadsheetBytes(t, SheetOptions{});
    ASSERT_TRUE(bytes.ok()) << bytes.text();
    EXPECT_EQ(
        *bytes,
        bytesOf({0x09, 0x08, 0x08, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x42, 0x00, 0x02, 0x00, 0xE3,
                 0x04,
                 // (0,0) "А"
                 0x04, 0x02, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0xC0,
                 // (0,1) "12,5" stays text: it is not marked numeric
                 0x04, 0x02, 0x0C, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x04, 0x00, '1', '2', ',', '5',
                 // (1,0) "7"; the short row has no cell (1,1)
                 0x04, 0x02, 0x09, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, '7', 0x0A, 0x00, 0x00, 0x00}));
}

TEST(TableExport, SheetColumnByColumnBelowAnEmptyRowWithNumbers) {
    TextTable t;
    t.addRow({"Ток", ""});
    t.addCells(TextTable::Row{Cell{"x", false}, Cell{"0,5", true}});
    t.addCells(TextTable::Row{Cell{"", false}, Cell{"н/д", true}});
    SheetOptions opts;
    opts.firstRow = 1;
    opts.order = SheetOrder::ColumnByColumn;
    opts.columns = 2;
    opts.locale = text::Locale::ruRU();
    const auto bytes = spreadsheetBytes(t, opts);
    ASSERT_TRUE(bytes.ok()) << bytes.text();
    EXPECT_EQ(*bytes, bytesOf({0x09, 0x08, 0x08, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x42, 0x00, 0x02,
                               0x00, 0xE3, 0x04,
                               // column 0: rows 1, 2, 3
                               0x04, 0x02, 0x0B, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0xD2, 0xEE, 0xEA,
                               0x04, 0x02, 0x09, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 'x', 0x04, 0x02,
                               0x08, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                               // column 1: empty heading, number 0.5 (3F E0 00 .. 00), "н/д" stays text
                               0x04, 0x02, 0x08, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x02, 0x0E,
                               0x00, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F,
                               0x04, 0x02, 0x0B, 0x00, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0xED, 0x2F, 0xE4,
                               0x0A, 0x00, 0x00, 0x00}));
}

TEST(TableExport, NumericCellsFollowTheLocaleSeparator) {
    TextTable t;
    t.addCells(TextTable::Row{Cell{"12,5", true}, Cell{"12.5", true}});
    SheetOptions opts;
    opts.locale = text::Locale::C();
    const auto bytes = spreadsheetBytes(t, opts);
    ASSERT_TRUE(bytes.ok()) << bytes.text();
    // Under "." the first cell is text (record type 04 02), the second a number (03 02).
    EXPECT_EQ(bytes->substr(18, 2), bytesOf({0x04, 0x02}));
    EXPECT_EQ(bytes->substr(18 + 16, 2), bytesOf({0x03, 0x02}));
}

TEST(TableExport, RowsPastTheSheetAreRefused) {
    TextTable t;
    t.setCell(65535, 0, "last");
    SheetOptions opts;
    EXPECT_TRUE(spreadsheetBytes(t, opts).ok());
    opts.firstRow = 1;  // the last row would wrap round onto row 0
    const auto tooMany = spreadsheetBytes(t, opts);
    EXPECT_TRUE(tooMany.is(Fault::Unsupported));
    EXPECT_NE(tooMany.text().find("MS Excel"), std::string::npos);
}

class TableExportFiles : public ::testing::Test {
protected:
    std::string read(const fs::path& p) {
        std::string bytes;
        EXPECT_TRUE(text::readFile(p, bytes));
        return bytes;
    }
    lumo::testing::ScratchDir m_scratch{"lumo_export"};
    const fs::path m_dir = m_scratch.path();
};

TEST_F(TableExportFiles, FilesAreReplacedWhole) {
    const fs::path csv = m_dir / "Отчёт.csv";
    std::ofstream(csv, std::ios::binary) << std::string(1000, 'z');
    const Outcome written = writeCsvFile(csv, stateTable(), TextOptions{});
    ASSERT_TRUE(written) << written.text();
    EXPECT_EQ(read(csv), csvBytes(stateTable()));

    const fs::path xls = m_dir / "Отчёт.xls";
    const Outcome written2 = writeSpreadsheetFile(xls, stateTable(), SheetOptions{});
    ASSERT_TRUE(written2) << written2.text();
    EXPECT_EQ(read(xls), spreadsheetBytes(stateTable(), SheetOptions{}).value());
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 2);
}

TEST_F(TableExportFiles, FailureIsReportedAndKeepsWhatWasThere) {
    const fs::path target = m_dir / "busy.csv";
    fs::create_directories(target / "keep");
    const Outcome busy = writeCsvFile(target, stateTable(), TextOptions{});
    EXPECT_TRUE(busy.is(Fault::CannotWrite));
    EXPECT_NE(busy.text().find("busy.csv"), std::string::npos) << busy.text();
    EXPECT_TRUE(fs::exists(target / "keep"));
    const Outcome missing = writeSpreadsheetFile(m_dir / "missing" / "a.xls", stateTable(), SheetOptions{});
    EXPECT_TRUE(missing.is(Fault::CannotWrite));
    EXPECT_FALSE(missing.text().empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace lumo::reports
