// The address-space export of 1429 and 1431 logs: the fixed row layout of the blocks, the
// register, cell, function, description, unit and divisor columns, the versions that do
// nothing, and the spreadsheet as an independent reader (python3-xlrd) sees it.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "core/model/param_table.h"
#include "core/reports/address_space_export.h"
#include "support/python_reader.h"

namespace lumo::reports {
namespace {

namespace fs = std::filesystem;

model::ParamTable tableOf(std::uint16_t version) {
    auto t = model::copyFamilyTable(1424);
    EXPECT_TRUE(t.has_value());
    if (!t) return {};
    model::applyVersionPatch(version, *t);
    return *t;
}

TEST(AddressSpaceExport, OtherVersionsDoNothing) {
    for (const std::uint16_t v : {1424, 1425, 1426, 1427, 1428, 1430, 1432, 1433, 1421, 1403}) {
        EXPECT_FALSE(addressSpaceSupported(v)) << v;
        EXPECT_FALSE(buildAddressSpaceTable(v, tableOf(1424))) << v;
    }
    const fs::path file = fs::temp_directory_path() / "lumo_address_space_never.xls";
    EXPECT_TRUE(writeAddressSpace(file, 1433, tableOf(1433)).is(Fault::Unsupported));
    EXPECT_FALSE(fs::exists(file));
}

TEST(AddressSpaceExport, BlocksLieInTheirRows) {
    for (const std::uint16_t version : {1429, 1431}) {
        const auto t = buildAddressSpaceTable(version, tableOf(version));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->rowCount(), 501u);
        EXPECT_EQ(t->columnCount(), 7u);
        const std::vector<std::string> headings = {"Адрес, hex", "Группа, параметр dec", "Чтение",    "Запись",
                                                   "Описание",   "Единицы изм.",         "Примечание"};
        for (std::size_t c = 0; c < 7; ++c) EXPECT_EQ(t->cell(0, c).text, headings[c]);

        // First and last row of every block: register, read and write functions.
        const struct {
            std::size_t row;
            const char* reg;
            const char* write;
        } rows[] = {
            {1, "5000", "-"},      {70, "5045", "-"},     {74, "5100", "6,16"},  {137, "513F", "6,16"},
            {138, "5140", "6,16"}, {172, "5162", "6,16"}, {173, "5200", "6,16"}, {236, "523F", "6,16"},
            {237, "5240", "6,16"}, {284, "526F", "6,16"}, {285, "5300", "6,16"}, {389, "5368", "6,16"},
            {390, "5369", "6,16"}, {493, "53D0", "6,16"},
        };
        for (const auto& r : rows) {
            EXPECT_EQ(t->cell(r.row, 0).text, r.reg) << r.row;
            EXPECT_EQ(t->cell(r.row, 2).text, "3") << r.row;
            EXPECT_EQ(t->cell(r.row, 3).text, r.write) << r.row;
            EXPECT_EQ(t->cell(r.row, 1).text.size(), 5u) << r.row;  // "gg,pp"
        }
        // The gaps stay empty.
        for (const std::size_t row : {71u, 72u, 73u, 494u, 500u})
            for (std::size_t c = 0; c < 7; ++c) EXPECT_TRUE(t->cell(row, c).text.empty()) << row << "," << c;
        // The first registers: 0x5000 is the version (3, 0), 0x5100 the mode (0, 0).
        EXPECT_EQ(t->cell(1, 1).text, "03,00");
        EXPECT_EQ(t->cell(74, 1).text, "00,00");
        // 0x5369 starts with the operator password (21, 0).
        EXPECT_EQ(t->cell(390, 1).text, "21,00");
        EXPECT_EQ(t->cell(390, 4).text, "624 Пароль оператора");
    }
}

TEST(AddressSpaceExport, DescriptionUnitAndDivisor) {
    const model::ParamTable table = tableOf(1429);
    const auto t = buildAddressSpaceTable(1429, table);
    ASSERT_TRUE(t);
    // A list names its values.
    EXPECT_EQ(t->cell(74, 4).text, "000 Режим работы(0 - Ручной; 1 - Автомат.)");
    EXPECT_TRUE(t->cell(74, 5).text.empty());
    EXPECT_TRUE(t->cell(74, 6).text.empty());
    // 0x513F is (8, 5) "207 Верхн. предел вибр. оси XY": unit g, divisor 10.
    ASSERT_EQ(table.at(8, 5).divisor, 10);
    EXPECT_EQ(t->cell(137, 1).text, "08,05");
    EXPECT_EQ(t->cell(137, 4).text, "207 Верхн. предел вибр. оси XY");
    EXPECT_EQ(t->cell(137, 5).text, "g");
    EXPECT_EQ(t->cell(137, 6).text, "/10");
    // The lists of group 32 (display lines, 0x5266 on) keep their bare names.
    EXPECT_EQ(t->cell(275, 1).text, "32,00");
    EXPECT_EQ(t->cell(275, 4).text, "720 Строка индикации 1");
}

TEST(AddressSpaceExport, DescriptionRules) {
    model::ParamRecord r;
    r.name = "Режим";
    r.kind = 0;
    r.min = 0;
    r.max = 1;
    r.labels = {"Откл.", "Вкл."};
    EXPECT_EQ(addressSpaceDescription(r, 0), "Режим(0 - Откл.; 1 - Вкл.)");
    EXPECT_EQ(addressSpaceDescription(r, 32), "Режим");
    r.kind = 2;
    r.min = 1;
    EXPECT_EQ(addressSpaceDescription(r, 5), "Режим(1 - Вкл.)");
    r.max = 0;  // max below min: nothing appended
    EXPECT_EQ(addressSpaceDescription(r, 5), "Режим");
    r.kind = 1;
    r.max = 5;
    EXPECT_EQ(addressSpaceDescription(r, 5), "Режим");
}

TEST(AddressSpaceExport, FileName) {
    EXPECT_EQ(addressSpaceFileName("C:\\Archivs\\Fls\\куст_12.fls"), "Адресное_пространство_куст_12.xls");
    EXPECT_EQ(addressSpaceFileName("/a/b/log"), "Адресное_пространство_log.xls");
}

TEST(AddressSpaceExport, CellsAreWrittenColumnByColumn) {
    const auto t = buildAddressSpaceTable(1429, tableOf(1429));
    ASSERT_TRUE(t);
    const auto bytes = spreadsheetBytes(*t, addressSpaceSheetOptions());
    ASSERT_TRUE(bytes);
    // Walk the records after BOF and CODEPAGE: every cell a LABEL (0x0204), rows before columns.
    const auto u16 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>((*bytes)[at])) |
               static_cast<unsigned>(static_cast<unsigned char>((*bytes)[at + 1])) << 8;
    };
    std::size_t at = 4 + u16(2);
    ASSERT_EQ(u16(at), 0x0042u);
    at += 4 + u16(at + 2);
    std::size_t cells = 0;
    unsigned expectedRow = 0, expectedColumn = 0;
    while (at + 4 <= bytes->size() && u16(at) != 0x000A) {
        ASSERT_EQ(u16(at), 0x0204u) << "cell " << cells;
        ASSERT_EQ(u16(at + 4), expectedRow) << "cell " << cells;
        ASSERT_EQ(u16(at + 6), expectedColumn) << "cell " << cells;
        if (++expectedRow == kAddressSpaceRows) {
            expectedRow = 0;
            ++expectedColumn;
        }
        ++cells;
        at += 4 + u16(at + 2);
    }
    EXPECT_EQ(cells, kAddressSpaceRows * kAddressSpaceColumns);
}

bool haveXlrd() { return lumo::testing::pythonHas("xlrd"); }

TEST(AddressSpaceExport, SpreadsheetReadsBackAsTextCells) {
    if (!haveXlrd()) GTEST_SKIP() << "python3-xlrd is not installed";
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("lumo_address_space_" + std::to_string(rd()));
    fs::create_directories(dir);
    const fs::path file = dir / "a.xls";
    const Outcome written = writeAddressSpace(file, 1431, tableOf(1431));
    ASSERT_TRUE(written) << written.text();

    // Counts of text cells and non-text cells, the sheet's size, and a few cells.
    const std::string script =
        "import os,sys,xlrd\n"
        "b=xlrd.open_workbook(sys.argv[1],logfile=open(os.devnull,'w'))\n"
        "s=b.sheet_by_index(0)\n"
        "t=sum(1 for r in range(s.nrows) for c in range(s.ncols) if s.cell_type(r,c)==xlrd.XL_CELL_TEXT)\n"
        "print(s.nrows, s.ncols, t)\n"
        "for r,c in ((0,0),(390,0),(390,1),(137,6),(74,4)): print(s.cell_value(r,c))\n";
    const std::string out = lumo::testing::pythonOutput(script, dir / "read.py", file);
    EXPECT_EQ(out,
              "501 7 3507\n"
              "Адрес, hex\n5369\n21,00\n/10\n000 Режим работы(0 - Ручной; 1 - Автомат.)\n");
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace lumo::reports
