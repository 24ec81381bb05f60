// The Office Open XML workbook read back by an independent reader (python3-openpyxl): the
// same cells as the old-format sheet, and every row of a full log, which the old format's
// readers cut short.
#include "core/eventlog/list_document.h"
#include "core/reports/event_list_export.h"
#include "core/reports/table_export.h"
#include "sim/log_generator.h"
#include "support/python_reader.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace lumo::reports {
namespace {

namespace fs = std::filesystem;

std::string run(const fs::path& dir, const std::string& script, const fs::path& file) {
    return lumo::testing::pythonOutput(script, dir / "read.py", file, true);
}

// "row<TAB>col<TAB>kind<TAB>value" per non-empty cell, row by row, 0-based, as both readers
// print them. No encoding is forced on xlrd: the sheet itself must say what its texts are.
const char* kXlsCells =
    "import os,sys,xlrd\n"
    "s=xlrd.open_workbook(sys.argv[1],logfile=open(os.devnull,'w')).sheet_by_index(0)\n"
    "for r in range(s.nrows):\n"
    " for c in range(s.ncols):\n"
    "  t=s.cell_type(r,c); v=s.cell_value(r,c)\n"
    "  if t==xlrd.XL_CELL_NUMBER: print('%d\\t%d\\tn\\t%r'%(r,c,float(v)))\n"
    "  elif t==xlrd.XL_CELL_TEXT and v!='': print('%d\\t%d\\tt\\t%s'%(r,c,v))\n";
const char* kXlsxCells =
    "import sys,openpyxl\n"
    "s=openpyxl.load_workbook(sys.argv[1],read_only=True).worksheets[0]\n"
    "for row in s.iter_rows():\n"
    " for x in row:\n"
    "  v=getattr(x,'value',None)\n"
    "  if v is None: continue\n"
    "  r=x.row-1; c=x.column-1\n"
    "  if isinstance(v,(int,float)): print('%d\\t%d\\tn\\t%r'%(r,c,float(v)))\n"
    "  elif isinstance(v,str) and v!='': print('%d\\t%d\\tt\\t%s'%(r,c,v))\n";

class XlsxExport : public ::testing::Test {
protected:
    lumo::testing::ScratchDir m_scratch{"lumo_xlsx"};
    const fs::path m_dir = m_scratch.path();
};

TEST_F(XlsxExport, SameCellsAsTheOldFormatSheet) {
    TextTable t;
    t.addRow({"№", "Дата", "Событие", "Iа, А"});
    t.addCells(TextTable::Row{{"1", false}, {"01.06.2009", false}, {"Пуск; \"ручной\"", false}, {"12,5", true}});
    t.addCells(TextTable::Row{{"2", false}, {"02.06.2009", false}, {"Стоп ёЁ", false}, {"-0,005", true}});
    t.addCells(TextTable::Row{{"3", false}, {"", false}, {"", false}, {"нет", true}});
    SheetOptions opts;
    opts.firstRow = 1;
    opts.order = SheetOrder::ColumnByColumn;
    const Outcome written = writeSpreadsheetFile(m_dir / "a.xls", t, opts);
    ASSERT_TRUE(written) << written.text();
    const Outcome written2 = writeSpreadsheetFile(m_dir / "a.XLSX", t, opts);
    ASSERT_TRUE(written2) << written2.text();

    const std::string xls = run(m_dir, kXlsCells, m_dir / "a.xls");
    EXPECT_EQ(xls,
              "1\t0\tt\t№\n1\t1\tt\tДата\n1\t2\tt\tСобытие\n1\t3\tt\tIа, А\n"
              "2\t0\tt\t1\n2\t1\tt\t01.06.2009\n2\t2\tt\tПуск; \"ручной\"\n2\t3\tn\t12.5\n"
              "3\t0\tt\t2\n3\t1\tt\t02.06.2009\n3\t2\tt\tСтоп ёЁ\n3\t3\tn\t-0.005\n"
              "4\t0\tt\t3\n4\t3\tt\tнет\n");
    EXPECT_EQ(run(m_dir, kXlsxCells, m_dir / "a.XLSX"), xls);
    // No temporary workbook is left beside the file.
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(m_dir)) files += entry.path().extension() != ".py";
    EXPECT_EQ(files, 2u);
}

TEST_F(XlsxExport, AFullLogKeepsEveryRow) {
    sim::LogOptions generated;
    generated.version = 1421;
    const auto image = sim::generateLog(generated);
    eventlog::OpenOptions options;
    options.summary = false;
    auto opened = eventlog::ListDocument::openImage(image, options);
    const Outcome result = opened.outcome();
    auto doc = std::move(opened).value();
    ASSERT_TRUE(doc) << result.text();
    doc->list().selectAll();
    const auto e = buildEventListExport(*doc);
    ASSERT_TRUE(e);
    const std::size_t rows = e->table().rowCount();
    ASSERT_GT(rows, 20000u);  // well past what old-format readers keep (16 384)

    const Outcome written3 = writeEventListSpreadsheet(m_dir / "full.xlsx", *e, text::Locale::ruRU());
    ASSERT_TRUE(written3) << written3.text();
    const std::string summary =
        run(m_dir,
            "import sys,openpyxl\n"
            "s=openpyxl.load_workbook(sys.argv[1],read_only=True).worksheets[0]\n"
            "rows=[r for r in s.iter_rows() if r and getattr(r[0],'row',None)]\n"
            "print(len(rows)); print(rows[0][0].row); print(rows[0][0].value); print(rows[0][1].value)\n"
            "print(rows[-1][0].row); print(rows[-1][0].value)\n",
            m_dir / "full.xlsx");
    // Row 1 empty (as in the old format), the headings in row 2, then every exported line.
    EXPECT_EQ(summary, std::to_string(rows) + "\n2\n№\nДата\n" + std::to_string(rows + 1) + "\n" +
                           e->table().cell(rows - 1, 0).text + "\n");
}

}  // namespace
}  // namespace lumo::reports
