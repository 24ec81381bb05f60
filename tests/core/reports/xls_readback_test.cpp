// The written spreadsheet read back by an independent reader (python3-xlrd).
#include "core/reports/table_export.h"
#include "support/python_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace lumo::reports {
namespace {

namespace fs = std::filesystem;

bool haveXlrd() { return lumo::testing::pythonHas("xlrd"); }

// One line per non-empty cell: "row<TAB>col<TAB>kind<TAB>value", kind "n" or "t".
std::string readBack(const fs::path& file) {
    const std::string script =
        "import os,sys,xlrd\n"
        "b=xlrd.open_workbook(sys.argv[1],logfile=open(os.devnull,'w'))\n"
        "s=b.sheet_by_index(0)\n"
        "for r in range(s.nrows):\n"
        " for c in range(s.ncols):\n"
        "  t=s.cell_type(r,c); v=s.cell_value(r,c)\n"
        "  if t==xlrd.XL_CELL_NUMBER: print('%d\\t%d\\tn\\t%r'%(r,c,v))\n"
        "  elif t==xlrd.XL_CELL_TEXT: print('%d\\t%d\\tt\\t%s'%(r,c,v))\n";
    return lumo::testing::pythonOutput(script, file.parent_path() / "read.py", file);
}

TEST(XlsReadBack, TextAndNumberCellsAsAReaderSeesThem) {
    if (!haveXlrd()) GTEST_SKIP() << "python3-xlrd is not installed";
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("lumo_xls_" + std::to_string(rd()));
    fs::create_directories(dir);

    TextTable t;
    t.addRow({"№", "Дата", "Событие", "Iа, А"});
    t.addCells(TextTable::Row{{"1", false}, {"01.06.2009", false}, {"Пуск", false}, {"12,5", true}});
    t.addCells(TextTable::Row{{"2", false}, {"02.06.2009", false}, {"Стоп ёЁ", false}, {"-0,005", true}});
    t.addCells(TextTable::Row{{"3", false}, {"", false}, {"", false}, {"нет", true}});
    SheetOptions opts;
    opts.firstRow = 1;
    opts.order = SheetOrder::ColumnByColumn;
    opts.locale = text::Locale::ruRU();
    const Outcome written = writeSpreadsheetFile(dir / "log.xls", t, opts);
    ASSERT_TRUE(written) << written.text();

    EXPECT_EQ(readBack(dir / "log.xls"),
              "1\t0\tt\t№\n1\t1\tt\tДата\n1\t2\tt\tСобытие\n1\t3\tt\tIа, А\n"
              "2\t0\tt\t1\n2\t1\tt\t01.06.2009\n2\t2\tt\tПуск\n2\t3\tn\t12.5\n"
              "3\t0\tt\t2\n3\t1\tt\t02.06.2009\n3\t2\tt\tСтоп ёЁ\n3\t3\tn\t-0.005\n"
              // The empty cells of row 4 are real (empty) text cells.
              "4\t0\tt\t3\n4\t1\tt\t\n4\t2\tt\t\n4\t3\tt\tнет\n");
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace lumo::reports
