// The export of the setpoints carried in a log: the tree layout over the shown tree, the
// flat layouts of the family 1202 and the version 1422, the text lines and a spreadsheet
// read back by python3-xlrd.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>

#include "core/analysis/setpoint_tree.h"
#include "core/model/param_table.h"
#include "core/model/register_maps.h"
#include "core/reports/export_names.h"
#include "core/reports/log_setpoints_export.h"
#include "support/python_reader.h"

namespace lumo::reports {
namespace {

namespace fs = std::filesystem;

const text::Locale kRu = text::Locale::ruRU();

model::ParamTable tableOf(std::uint16_t family, std::uint16_t version) {
    auto t = *model::copyFamilyTable(family);
    model::applyVersionPatch(version, t);
    t.at(3, 0).value = version;
    return t;
}

analysis::SetpointTree treeOf(const char* text) {
    auto t = analysis::parseTree("T", text);
    EXPECT_TRUE(t.ok()) << t.text();
    return std::move(t).value();
}

// A 1421 table with a few records of known content.
model::ParamTable smallTable() {
    model::ParamTable t = tableOf(1421, 1421);
    model::ParamRecord onOff = model::defaultRecord();
    onOff.name = "Защита";
    onOff.kind = 0;
    onOff.access = 3;
    onOff.labels = {"Откл.", "Вкл."};
    onOff.max = 1;
    onOff.value = 1;
    t.at(40, 0) = onOff;
    model::ParamRecord source = onOff;  // max 8, label 9 "RS-232"
    source.labels = {"Нет", "1", "2", "3", "4", "5", "6", "7", "8", "RS-232"};
    source.min = 1;
    source.max = 8;
    source.value = 40;  // no such label: label 0
    source.factory = 2;
    t.at(40, 1) = source;
    model::ParamRecord number = model::defaultRecord();
    number.name = "Частота";
    number.kind = 1;
    number.access = 3;
    number.labels = {"Гц"};
    number.min = -100;
    number.max = 700;
    number.factory = 500;
    number.value = 125;
    number.divisor = 10;
    t.at(40, 2) = number;
    return t;
}

TEST(LogSetpointsExport, TreeLayoutCellsAndLines) {
    const analysis::SetpointTree tree = treeOf(
        "Защиты\n  Недогруз\n    (40,0) 091 Защита\n    (40,1) 092 Источник\n"
        "  (40,2) 093 Частота, Гц\nСистема\n");
    const LogSetpointsExport e = buildLogSetpointsExport(tree, smallTable(), kRu);
    EXPECT_EQ(e.layout, LogSetpointsLayout::Tree);
    // The deepest level is 2, so L + 4 = 6 columns.
    const auto lines = textLines(e.table, e.text);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Группы и их параметры;;;Значение;Заводская уставка;Диапазон;");
    EXPECT_EQ(lines[1], "Защиты;;;;;;");  // a heading row has only its text
    EXPECT_EQ(lines[2], ";Недогруз;;;;;");
    EXPECT_EQ(lines[3], ";;091 Защита;Вкл.;Откл.;[Откл., Вкл.];");
    EXPECT_EQ(lines[4], ";;092 Источник;Нет;2;[1, 2, 3, 4, 5, 6, 7, 8, RS-232];");
    EXPECT_EQ(lines[5], ";093 Частота, Гц;;12,5;50;-10.-.70;");
    EXPECT_EQ(lines[6], "Система;;;;;;");
    EXPECT_EQ(e.sheet.firstRow, 1);
    EXPECT_EQ(e.sheet.order, SheetOrder::ColumnByColumn);
    for (std::size_t r = 0; r < e.table.rowCount(); ++r) {
        for (const Cell& c : e.table.row(r)) EXPECT_FALSE(c.numeric);
    }
}

TEST(LogSetpointsExport, RangeEndsAtMaxUnlessTheNextLabelIsRs232) {
    model::ParamTable t = smallTable();
    t.at(40, 1).labels[9] = "RS-485";
    const auto tree = treeOf("A\n  (40,1) x\n");
    EXPECT_EQ(buildLogSetpointsExport(tree, t, kRu).table.cell(2, 4).text, "[1, 2, 3, 4, 5, 6, 7, 8]");
    t.at(40, 1).labels[9] = "RS-232";
    t.at(40, 1).max = 30;  // only below 30
    t.at(40, 1).labels.resize(32, "z");
    t.at(40, 1).labels[31] = "RS-232";
    const std::string range = buildLogSetpointsExport(tree, t, kRu).table.cell(2, 4).text;
    EXPECT_TRUE(range.ends_with(", z]")) << range;
}

TEST(LogSetpointsExport, VersionRecordOfThe1424Family) {
    const std::pair<int, const char*> cases[] = {{1424, "14.21"}, {1425, "1421."}, {1426, "14,21"}, {1427, "1427"}};
    for (const auto& [version, shown] : cases) {
        model::ParamTable t = tableOf(1424, static_cast<std::uint16_t>(version));
        const LogSetpointsExport e = buildLogSetpointsExport(treeOf("A\n  (3,0) 386 Версия ПО\n"), t, kRu);
        EXPECT_EQ(e.table.cell(2, 2).text, shown) << version;
        EXPECT_EQ(e.table.cell(2, 3).text, "1421") << version;  // the factory value is the family's
    }
}

TEST(LogSetpointsExport, ShownTreeOfA1421Log) {
    const model::ParamTable t = tableOf(1421, 1421);
    const auto tree = analysis::shownTree(1421, t);
    ASSERT_TRUE(tree);
    const LogSetpointsExport e = buildLogSetpointsExport(tree, t, kRu);
    const std::size_t columns = static_cast<std::size_t>(analysis::deepestLevel(*tree)) + 4;
    EXPECT_EQ(e.table.rowCount(), analysis::nodeCount(*tree) + 1);
    EXPECT_EQ(e.text.columns, columns);
    for (const std::string& line : textLines(e.table, e.text)) {
        EXPECT_EQ(static_cast<std::size_t>(std::count(line.begin(), line.end(), ';')), columns) << line;
    }
    // The autostart delay: value and factory 30, range 5 … 9999.
    bool found = false;
    for (std::size_t r = 1; r < e.table.rowCount(); ++r) {
        if (e.table.cell(r, 2).text == "073 Автозапск время, сек") {
            found = true;
            EXPECT_EQ(e.table.cell(r, columns - 3).text, "30");
            EXPECT_EQ(e.table.cell(r, columns - 1).text, "5.-.9999");
        }
    }
    EXPECT_TRUE(found);
    // Without a tree only the heading row is left.
    EXPECT_EQ(buildLogSetpointsExport(std::nullopt, t, kRu).table.rowCount(), 1u);
}

TEST(LogSetpointsExport, Flat1202) {
    model::ParamTable t = tableOf(1202, 1202);
    t.at(24, 2).value = 1234;
    const LogSetpointsExport e = buildLogSetpointsExport(analysis::shownTree(1202, t), t, kRu);
    ASSERT_EQ(e.layout, LogSetpointsLayout::Flat);
    EXPECT_EQ(textLines(e.table, e.text)[0],
              "Адрес;Наименование;Един. измер.;Min значение;Мах значение;Текущее значение;");
    EXPECT_EQ(e.sheet.firstRow, 0);
    std::map<std::string, int> byNumber;
    std::set<std::string> addresses;
    bool password = false;
    int previous = -1;
    bool numbered = true;
    for (std::size_t r = 1; r < e.table.rowCount(); ++r) {
        const std::string address = e.table.cell(r, 0).text;
        EXPECT_EQ(address.size(), 5u);
        EXPECT_EQ(address[2], '_');
        EXPECT_TRUE(addresses.insert(address).second) << address;
        EXPECT_NE(address, "12_21");
        const std::string name = e.table.cell(r, 1).text;
        const bool hasNumber = name.size() > 3 && std::isdigit(static_cast<unsigned char>(name[0])) &&
                               std::isdigit(static_cast<unsigned char>(name[1])) &&
                               std::isdigit(static_cast<unsigned char>(name[2]));
        if (hasNumber && numbered) {
            const int n = std::stoi(name.substr(0, 3));
            EXPECT_GE(n, previous) << name;
            previous = n;
            ++byNumber[name.substr(0, 3)];
        } else {
            numbered = false;
        }
        if (address == "24_02") {
            password = true;
            EXPECT_EQ(e.table.cell(r, 5).text, "*****");
        }
    }
    EXPECT_TRUE(password);
    // Every 1202 setting in a menu is exported, so shared numbers appear as often as the table has them.
    int settings = 0;
    for (int g = 0; g < model::kGroups; ++g) {
        for (int p = 0; p < model::kParamsPerGroup; ++p) {
            const auto& r = t.at(g, p);
            if ((r.access == 2 || r.access == 3) && r.menu > 0 && r.item > 0 && !(g == 12 && p == 21)) ++settings;
        }
    }
    EXPECT_EQ(e.table.rowCount(), static_cast<std::size_t>(settings) + 1);
}

TEST(LogSetpointsExport, Flat1422OneRecordPerNumber) {
    model::ParamTable t = tableOf(1421, 1422);
    t.at(21, 2).value = 4321;
    const LogSetpointsExport e = buildLogSetpointsExport(analysis::shownTree(1422, t), t, kRu);
    ASSERT_EQ(e.layout, LogSetpointsLayout::Flat);
    std::set<std::string> numbers;
    bool password = false;
    for (std::size_t r = 1; r < e.table.rowCount(); ++r) {
        const std::string address = e.table.cell(r, 0).text;
        ASSERT_EQ(address.size(), 5u);
        EXPECT_EQ(address[0], '$');
        const std::string name = e.table.cell(r, 1).text;
        if (name.size() > 3 && std::isdigit(static_cast<unsigned char>(name[0]))) {
            EXPECT_TRUE(numbers.insert(name.substr(0, 3)).second) << name;
        }
        if (name == t.at(21, 2).name) {
            password = true;
            EXPECT_EQ(e.table.cell(r, 5).text, "*****");
        }
    }
    EXPECT_TRUE(password);
    EXPECT_GT(numbers.size(), 200u);
    // The first row is the lowest number: "000 Режим работы" reads its label.
    EXPECT_EQ(e.table.cell(1, 1).text, "000 Режим работы");
    // (0, 0) is in more than one register map: the last one met gives its address.
    std::string last;
    for (const auto& block : model::setpointRowBlocks(1421, 1421)) {
        for (std::size_t i = 0; i < block.map.size(); ++i) {
            if (block.map[i] == model::MapCell{0, 0}) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "$%04X", static_cast<unsigned>(block.first + i));
                last = buf;
            }
        }
    }
    EXPECT_EQ(e.table.cell(1, 0).text, last);
    EXPECT_EQ(e.table.cell(1, 5).text, t.at(0, 0).label(t.at(0, 0).value));
    // A pressure limit of 1422 in МПа with divisor 10.
    for (std::size_t r = 1; r < e.table.rowCount(); ++r) {
        if (e.table.cell(r, 1).text == t.at(23, 11).name) {
            EXPECT_EQ(e.table.cell(r, 2).text, "МПа");
            EXPECT_EQ(e.table.cell(r, 4).text, "40");
        }
    }
}

TEST(LogSetpointsExport, ProposedFileNames) {
    EXPECT_EQ(logSetpointsExportFileName("C:\\Archivs\\Fls\\К12_С305.fls", "csv"), "Уставки_К12_С305.csv");
    EXPECT_EQ(logSetpointsExportFileName("/home/u/Archivs/Fls/a.fls", "xls"), "Уставки_a.xls");
}

TEST(LogSetpointsExport, SpreadsheetReadBack) {
    if (!lumo::testing::pythonHas("xlrd")) GTEST_SKIP() << "python3-xlrd is not installed";
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("lumo_logust_" + std::to_string(rd()));
    fs::create_directories(dir);
    const analysis::SetpointTree tree = treeOf("Защиты\n  (40,0) 091 Защита\n  (40,2) 093 Частота, Гц\n");
    const LogSetpointsExport e = buildLogSetpointsExport(tree, smallTable(), kRu);
    const Outcome written = writeLogSetpointsSpreadsheet(dir / "Уставки_a.xls", e);
    ASSERT_TRUE(written) << written.text();
    const Outcome written2 = writeLogSetpointsCsv(dir / "Уставки_a.csv", e);
    ASSERT_TRUE(written2) << written2.text();
    const std::string script =
        "import os,sys,xlrd\n"
        "b=xlrd.open_workbook(sys.argv[1],logfile=open(os.devnull,'w'))\n"
        "s=b.sheet_by_index(0)\n"
        "for r in range(s.nrows):\n"
        " for c in range(s.ncols):\n"
        "  t=s.cell_type(r,c); v=s.cell_value(r,c)\n"
        "  if t==xlrd.XL_CELL_NUMBER: print('%d %d n %r'%(r,c,v))\n"
        "  elif t==xlrd.XL_CELL_TEXT and v: print('%d %d t %s'%(r,c,v))\n";
    const std::string out = lumo::testing::pythonOutput(script, dir / "read.py", dir / "Уставки_a.xls");
    // Row 0 empty; the heading row 1; every cell text, the numbers too.
    EXPECT_EQ(out,
              "1 0 t Группы и их параметры\n1 2 t Значение\n1 3 t Заводская уставка\n1 4 t Диапазон\n"
              "2 0 t Защиты\n"
              "3 1 t 091 Защита\n3 2 t Вкл.\n3 3 t Откл.\n3 4 t [Откл., Вкл.]\n"
              "4 1 t 093 Частота, Гц\n4 2 t 12,5\n4 3 t 50\n4 4 t -10.-.70\n");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace lumo::reports
