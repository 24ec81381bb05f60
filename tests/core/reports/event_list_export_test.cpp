// The event-list export: which columns each family and kind fills, the text lines that
// end with ";", and the spreadsheet with its empty row 0, extra column and number cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "core/eventlog/fls_builder.h"
#include "core/eventlog/list_document.h"
#include "core/reports/event_list_export.h"
#include "core/text/atomic_file.h"
#include "sim/log_generator.h"
#include "support/python_reader.h"

namespace lumo::reports {
namespace {

namespace fs = std::filesystem;
using eventlog::ListDocument;
using fls_test::ImageBuilder;
using fls_test::Stamp;

const Stamp kT0{2010, 3, 1, 8, 0, 0};

// Payload bytes: two leading bytes (stop codes, or nothing) and then 16-bit words.
std::vector<std::uint8_t> words(std::initializer_list<int> ws, std::vector<std::uint8_t> lead = {}) {
    for (int w : ws) {
        lead.push_back(static_cast<std::uint8_t>(w & 0xFF));
        lead.push_back(static_cast<std::uint8_t>((w >> 8) & 0xFF));
    }
    return lead;
}

// ImageBuilder::record takes an initializer list; this writes any payload.
std::size_t put(ImageBuilder& b, std::uint8_t code, const Stamp& t, const std::vector<std::uint8_t>& payload) {
    const std::size_t at = b.record(code, t);
    for (std::size_t i = 0; i < payload.size() && 5 + i + 1 < 2u * (code & 0x0Fu); ++i)
        b.bytes[at + 5 + i] = payload[i];
    b.sealRecord(at, 2u * (code & 0x0Fu));
    return at;
}

std::unique_ptr<ListDocument> open(ImageBuilder& b, const text::Locale& locale = text::Locale::ruRU()) {
    b.padTo(2048);
    eventlog::OpenOptions options;
    options.locale = locale;
    options.summary = false;
    auto opened = ListDocument::openImage(b.bytes, options);
    const Outcome result = opened.outcome();
    auto doc = std::move(opened).value();
    EXPECT_TRUE(doc) << result.text();
    return doc;
}

std::vector<std::string> splitLine(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : line) {
        if (c == ';') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    EXPECT_TRUE(cur.empty()) << "line does not end with ';': " << line;
    return out;
}

// The export of every line of the document, as text lines split into fields.
std::vector<std::vector<std::string>> exportAll(ListDocument& doc) {
    doc.list().selectAll();
    const auto e = buildEventListExport(doc);
    EXPECT_TRUE(e);
    if (!e) return {};
    std::vector<std::vector<std::string>> lines;
    for (const auto& line : textLines(e->table(), eventListTextOptions(*e))) lines.push_back(splitLine(line));
    return lines;
}

// The CSV file and the clipboard text are written a row at a time; they must be exactly
// what the whole table gives, for the families whose values are placed differently and
// with a selection that leaves lines out.
TEST(EventListExport, StreamedOutputsAreTheTablesOwn) {
    for (const std::uint16_t version : {1421, 1303, 1403, 1202}) {
        SCOPED_TRACE(version);
        sim::LogOptions generated;
        generated.version = version;
        generated.records = 600;
        eventlog::OpenOptions options;
        auto doc = ListDocument::openImage(sim::generateLog(generated), options).value();
        ASSERT_TRUE(doc);
        doc->list().selectAll();
        for (std::size_t line = 0; line < doc->list().lineCount(); line += 3) doc->list().setSelected(line, false);
        const auto e = buildEventListExport(*doc);
        ASSERT_TRUE(e);
        const TextTable table = e->table();
        ASSERT_EQ(table.rowCount(), e->rowCount());
        ASSERT_GT(table.rowCount(), 300u);

        const fs::path file = fs::temp_directory_path() / ("lumo_event_list_" + std::to_string(version) + ".csv");
        const Outcome saved = writeEventListCsv(file, *e);
        ASSERT_TRUE(saved) << saved.text();
        std::string written;
        ASSERT_TRUE(text::readFile(file, written));
        fs::remove(file);
        EXPECT_EQ(written, csvBytes(table, eventListTextOptions(*e)));
        EXPECT_EQ(eventListClipboardText(*e), clipboardText(table, eventListTextOptions(*e)));
    }
}

TEST(EventListExport, NothingSelectedGivesNoTable) {
    ImageBuilder b;
    b.header(1421, kT0.plusSeconds(60));
    b.record(0x03, kT0);
    auto doc = open(b);
    doc->list().clearSelection();
    EXPECT_FALSE(buildEventListExport(*doc));
}

TEST(EventListExport, OneSelectedRowGivesTwoLinesEachEndingWithASemicolon) {
    ImageBuilder b;
    b.header(1421, kT0.plusSeconds(60));
    b.record(0x03, kT0.withSource(1));
    auto doc = open(b);
    doc->list().clearSelection();
    doc->list().setSelected(0, true);
    const auto e = buildEventListExport(*doc);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->columns, 32u);
    const std::string csv = csvBytes(e->table(), eventListTextOptions(*e));
    // Two CR LF terminated lines, 32 fields each.
    ASSERT_EQ(std::count(csv.begin(), csv.end(), '\n'), 2);
    const auto lines = textLines(e->table(), eventListTextOptions(*e));
    ASSERT_EQ(lines.size(), 2u);
    const auto heading = splitLine(lines[0]);
    ASSERT_EQ(heading.size(), 32u);
    EXPECT_EQ(heading[0], "№");
    EXPECT_EQ(heading[3], "Событие");
    EXPECT_EQ(heading[31], "Уровень, м");
    const auto row = splitLine(lines[1]);
    ASSERT_EQ(row.size(), 32u);
    EXPECT_EQ(row[0], "1");
    EXPECT_EQ(row[1], "01.03.2010");
    EXPECT_EQ(row[2], "08:00:00");
    EXPECT_EQ(row[3], "Пуск оператор");
}

TEST(EventListExport, WriteRowOf1421EndsWithEmptyFields) {
    ImageBuilder b;
    b.header(1421, kT0.plusSeconds(60));
    b.write(3, 8, 5, kT0);
    auto doc = open(b);
    const auto lines = exportAll(*doc);
    ASSERT_EQ(lines.size(), 3u);  // heading, the write, the header row
    const auto& row = lines[1];
    ASSERT_EQ(row.size(), 32u);
    EXPECT_EQ(row[0], "1");
    EXPECT_EQ(row[3].rfind("Запись  ", 0), 0u) << row[3];
    for (std::size_t c = 4; c < row.size(); ++c) EXPECT_EQ(row[c], "") << c;
}

TEST(EventListExport, SensorColumnOf1421IsEmptyWhileItsQuantityWasOff) {
    ImageBuilder b;
    b.header(1421, kT0.plusSeconds(60));
    b.write26(3, 7, 0, 0, kT0);
    b.write26(4, 0, 0, 1, kT0);
    put(b, 0x79, kT0.plusSeconds(1), words({55, 56, 57, 58, 0, 0}));
    b.write26(4, 0, 1, 0, kT0.plusSeconds(2));
    put(b, 0x79, kT0.plusSeconds(3), words({66, 67, 68, 69, 0, 0}));
    auto doc = open(b);
    const auto lines = exportAll(*doc);
    ASSERT_EQ(lines.size(), 7u);
    // Column 22 ("Pокр, атм") carries cell 12; 23 to 25 the other sensors, switched on.
    EXPECT_EQ(lines[0][22], "Pокр, атм");
    EXPECT_EQ(lines[3][3], "Телеметрия ");
    EXPECT_EQ(lines[3][22], "");
    EXPECT_EQ(lines[5][22], "66");
}

// 1301: row 1 Пуск, row 2 Напряжение 400/380/360, row 3 Токи (0x3B), row 4 the header
// (h11, h13, h15 = 100, 101, 102).
std::unique_ptr<ListDocument> log1301() {
    ImageBuilder b;
    b.header(1301, kT0.plusSeconds(60));
    b.record(0x03, kT0);
    put(b, 0x56, kT0.plusSeconds(1), words({400, 380, 360}));
    put(b, 0x3B, kT0.plusSeconds(2), words({400, 380, 360, 7, 11, 12, 13, 14}));
    return open(b);
}

TEST(EventListExport, VoltageRowOf1301CarriesTheSpreadImbalanceAndCurrentRowsTheThreePhaseOne) {
    auto doc = log1301();
    const auto lines = exportAll(*doc);
    ASSERT_EQ(lines.size(), 5u);
    for (const auto& l : lines) ASSERT_EQ(l.size(), 17u);
    // Пуск: nothing past column 3.
    for (std::size_t c = 4; c < 17; ++c) EXPECT_EQ(lines[1][c], "") << c;
    // Напряжение: (400 - 360) * 100 / 380 = 10.5 -> 10 (the three-phase one would be 5).
    EXPECT_EQ((std::vector<std::string>(lines[2].begin() + 4, lines[2].begin() + 8)),
              (std::vector<std::string>{"400", "380", "360", "10"}));
    for (std::size_t c = 8; c < 17; ++c) EXPECT_EQ(lines[2][c], "") << c;
    // Токи: currents 400/380/360 in 8..10, their three-phase imbalance 5, c10..c14.
    EXPECT_EQ((std::vector<std::string>(lines[3].begin() + 4, lines[3].end())),
              (std::vector<std::string>{"", "", "", "", "400", "380", "360", "5", "7", "11", "12", "13", "14"}));
    // The header row: three-phase imbalance of 100, 101, 102 is 0 (the spread one would be 1).
    EXPECT_EQ(lines[4][3], "Чтение журнала ");
    EXPECT_EQ(lines[4][7], "0");
}

TEST(EventListExport, StopRowOf1304FollowsTheListProjection) {
    ImageBuilder b;
    b.header(1304, kT0.plusSeconds(60));
    put(b, 0x4C, kT0, words({100, 100, 130, 7, 44, 11, 17, 20}, {1, 0}));
    put(b, 0x6E, kT0.plusSeconds(1), words({}, {1, 0}));
    auto doc = open(b);
    const auto lines = exportAll(*doc);
    ASSERT_EQ(lines.size(), 4u);
    ASSERT_EQ(lines[1].size(), 23u);
    const std::vector<std::string> expected = {"", "", "",   "", "10", "10", "13", "18", "7", "11",
                                               "", "", "44", "", "",   "17", "",   "",   "20"};
    EXPECT_EQ((std::vector<std::string>(lines[1].begin() + 4, lines[1].end())), expected);
    // Ключ fills nothing past column 3.
    EXPECT_EQ(lines[2][3].rfind("Ключ", 0), 0u);
    for (std::size_t c = 4; c < 23; ++c) EXPECT_EQ(lines[2][c], "") << c;
}

TEST(EventListExport, AnalogInputsOf1303MoveOnACopy) {
    ImageBuilder b;
    b.header(1303, kT0.plusSeconds(60));
    b.write(4, 0, 2, kT0);
    b.write(5, 0, 0, kT0);
    b.write(6, 0, 0, kT0);
    b.write(7, 0, 0, kT0);
    put(b, 0x3B, kT0.plusSeconds(1), words({100, 100, 130, 7, 321, 0, 0, 0}));
    auto doc = open(b);
    const auto lines = exportAll(*doc);
    ASSERT_EQ(lines.size(), 7u);
    const auto& row = lines[5];
    ASSERT_EQ(row.size(), 19u);
    // Input 1 measures the quantity of cell 16 (column 14) and brings c11 there.
    EXPECT_EQ(row[11], "18");
    EXPECT_EQ(row[12], "7");
    EXPECT_EQ(row[13], "");
    EXPECT_EQ(row[14], "321");
    // The viewer's row is not changed.
    EXPECT_EQ(doc->rows().cell(4, 16), "");
    EXPECT_EQ(doc->rows().cell(4, 11), "321");
}

// 1403: a Токи row (0x3B: c10, c7 /10, c8, c9, c11..c14) with (50, 10) = 760, and a
// telemetry row (0x77: c12..c15).
std::unique_ptr<ListDocument> log1403(const text::Locale& locale = text::Locale::ruRU()) {
    ImageBuilder b;
    b.header(1403, kT0.plusSeconds(60));
    b.write(50, 10, 760, kT0);
    put(b, 0x3B, kT0.plusSeconds(1), words({100, 125, 3, 4, 5, 6, 7, 8}));
    put(b, 0x77, kT0.plusSeconds(2), words({41, 42, 43, 44}));
    return open(b, locale);
}

TEST(EventListExport, CurrentRowOf1403CarriesTheMotorCurrent) {
    auto doc = log1403();
    const auto lines = exportAll(*doc);
    ASSERT_EQ(lines.size(), 5u);
    // 8..11 c7..c10, 12 = 100 * 380 / 760 = 50, 13..16 c11..c14; 4..7 stay empty.
    EXPECT_EQ((std::vector<std::string>(lines[2].begin() + 4, lines[2].end())),
              (std::vector<std::string>{"", "", "", "", "12,5", "3", "4", "100", "50", "5", "6", "7", "8"}));
}

TEST(EventListExport, TelemetryRowOf1403ExportsNothingPastColumnThreeInText) {
    auto doc = log1403();
    const auto lines = exportAll(*doc);
    const auto& row = lines[3];
    EXPECT_EQ(row[3], "Телеметрия ");
    ASSERT_EQ(row.size(), 17u);
    for (std::size_t c = 4; c < 17; ++c) EXPECT_EQ(row[c], "") << c;
    // The placed values lie beyond the list's columns.
    const auto values = eventListExportValues(*doc, doc->list().eventIndex(2));
    ASSERT_EQ(values.size(), 17u);
    EXPECT_EQ(values[13], "41");
    EXPECT_EQ(values[16], "44");
}

TEST(EventListExport, RowsWithoutCellsAndUnselectedLinesAreLeftOut) {
    auto doc = log1301();
    doc->list().clearSelection();
    doc->list().setSelected(1, true);
    doc->list().setSelected(3, true);
    const auto e = buildEventListExport(*doc);
    ASSERT_TRUE(e);
    ASSERT_EQ(e->table().rowCount(), 3u);
    EXPECT_EQ(e->table().cell(1, 0).text, "2");
    EXPECT_EQ(e->table().cell(2, 0).text, "4");
}

// --- spreadsheet, read back by an independent reader ------------------------------------

bool haveXlrd() { return lumo::testing::pythonHas("xlrd"); }

// One line per written cell: "row<TAB>col<TAB>kind<TAB>value", kind "n", "t" or "e".
std::string readBack(const fs::path& file) {
    const std::string script =
        "import os,sys,xlrd\n"
        "b=xlrd.open_workbook(sys.argv[1],logfile=open(os.devnull,'w'))\n"
        "s=b.sheet_by_index(0)\n"
        "print('size\\t%d\\t%d'%(s.nrows,s.ncols))\n"
        "for c in range(s.ncols):\n"
        " for r in range(s.nrows):\n"
        "  t=s.cell_type(r,c); v=s.cell_value(r,c)\n"
        "  if t==xlrd.XL_CELL_NUMBER: print('%d\\t%d\\tn\\t%r'%(r,c,v))\n"
        "  elif t==xlrd.XL_CELL_TEXT and v!='': print('%d\\t%d\\tt\\t%s'%(r,c,v))\n";
    return lumo::testing::pythonOutput(script, file.parent_path() / "read.py", file);
}

fs::path tempDir() {
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("lumo_evx_" + std::to_string(rd()));
    fs::create_directories(dir);
    return dir;
}

TEST(EventListExportSheet, RowZeroEmptyExtraColumnAndNumberCells) {
    if (!haveXlrd()) GTEST_SKIP() << "python3-xlrd is not installed";
    auto doc = log1403();
    doc->list().selectAll();
    const auto e = buildEventListExport(*doc);
    ASSERT_TRUE(e);
    const fs::path dir = tempDir();
    const Outcome written2 = writeEventListSpreadsheet(dir / "log.xls", *e, text::Locale::ruRU());
    ASSERT_TRUE(written2) << written2.text();
    const std::string cells = readBack(dir / "log.xls");
    fs::remove_all(dir);

    // Row 0 empty, headings in row 1, data rows 2..5, columns 0..17 (one past the list).
    EXPECT_NE(cells.find("size\t6\t18\n"), std::string::npos) << cells;
    EXPECT_EQ(cells.find("\n0\t"), std::string::npos) << cells;
    EXPECT_NE(cells.find("1\t0\tt\t№\n"), std::string::npos);
    EXPECT_NE(cells.find("1\t16\tt\tАвх4\n"), std::string::npos) << cells;
    // Number, date, time and event are text cells, even where they read as numbers.
    EXPECT_NE(cells.find("3\t0\tt\t2\n"), std::string::npos) << cells;
    EXPECT_NE(cells.find("3\t1\tt\t01.03.2010\n"), std::string::npos);
    EXPECT_NE(cells.find("3\t3\tt\tТоки \n"), std::string::npos);
    // Value cells that read as numbers with the comma are number cells.
    EXPECT_NE(cells.find("3\t8\tn\t12.5\n"), std::string::npos) << cells;
    EXPECT_NE(cells.find("3\t12\tn\t50.0\n"), std::string::npos);
    // The telemetry row's cell 12 stands in column 17, right of the last heading.
    EXPECT_NE(cells.find("4\t17\tn\t41.0\n"), std::string::npos) << cells;
    EXPECT_EQ(cells.find("\t18\t"), std::string::npos);
    // Column by column: every cell of column 0 comes before any of column 1.
    EXPECT_LT(cells.find("5\t0\t"), cells.find("1\t1\t"));
}

TEST(EventListExportSheet, ADecimalPointIsTextUnderTheRussianLocale) {
    if (!haveXlrd()) GTEST_SKIP() << "python3-xlrd is not installed";
    // Decoded with the C locale the value reads "12.5"; the sheet written for a system
    // whose separator is the comma keeps it as text.
    auto doc = log1403(text::Locale::C());
    doc->list().selectAll();
    const auto e = buildEventListExport(*doc);
    ASSERT_TRUE(e);
    const fs::path dir = tempDir();
    ASSERT_TRUE(writeEventListSpreadsheet(dir / "ru.xls", *e, text::Locale::ruRU()));
    ASSERT_TRUE(writeEventListSpreadsheet(dir / "c.xls", *e, text::Locale::C()));
    const std::string ru = readBack(dir / "ru.xls");
    const std::string c = readBack(dir / "c.xls");
    fs::remove_all(dir);
    EXPECT_NE(ru.find("3\t8\tt\t12.5\n"), std::string::npos) << ru;
    EXPECT_NE(c.find("3\t8\tn\t12.5\n"), std::string::npos) << c;
}

}  // namespace
}  // namespace lumo::reports
