#include "core/reports/export_names.h"

#include <gtest/gtest.h>

namespace lumo::reports {
namespace {

TEST(ExportNames, ProposedFileNames) {
    EXPECT_EQ(stateExportFileName(12, 305, 2007, 2, 3, 14, 5, 9, "csv"),
              "СостКонтроллера_куст_12_скважина_305_03-02-2007_14-05-09.csv");
    EXPECT_EQ(setpointsExportFileName(groupText("Режим работы"), 7, 12, 2007, 3, 5, 9, 4, 3, "xls"),
              "Уставки_контроллера_Режим_работы_куст_7_скважина_12_05-03-2007_09-04-03.xls");
    EXPECT_EQ(stateExportFileName(0, 0, 2010, 12, 31, 23, 59, 58, "xls"),
              "СостКонтроллера_куст_0_скважина_0_31-12-2010_23-59-58.xls");
}

TEST(ExportNames, LogFileNames) {
    struct Case {
        const char* path;
        const char* csv;
    };
    const Case cases[] = {
        {"C:\\Archivs\\Fls\\Куст7_Скв12.fls", "Куст7_Скв12.csv"},
        {"/home/u/Archivs/Fls/a.b.fls", "a.b.csv"},
        {"noext", "noext.csv"},
        {"dir.v2/noext", "noext.csv"},
        {".fls", ".fls.csv"},
    };
    for (const Case& c : cases) EXPECT_EQ(logExportFileName(c.path, "csv"), c.csv) << c.path;
    EXPECT_EQ(logSetpointsExportFileName("D:\\x\\log1.fls", "xls"), "Уставки_log1.xls");
}

TEST(ExportNames, CellRewrites) {
    EXPECT_EQ(addressCell("30,04"), "30_04");
    EXPECT_EQ(addressCell("02,09"), "02_09");
    EXPECT_EQ(addressCell("$5003"), "$5003");
    EXPECT_EQ(addressCell("1,2,3"), "1_2,3");  // only the first comma
    EXPECT_EQ(shortAddressCell("02,09;2;9"), "02_09");
    EXPECT_EQ(shortAddressCell("$5003;3;0"), "$5003");
    EXPECT_EQ(shortAddressCell("12"), "12");
    EXPECT_EQ(groupText("Режим работы"), "Режим_работы");
    EXPECT_EQ(groupText("Защиты, уставки  пуска"), "Защиты_уставки__пуска");
}

TEST(ExportNames, Headings) {
    EXPECT_EQ(stateExportHeadings().size(), 6u);
    EXPECT_EQ(setpointsExportHeadings().size(), 8u);
    EXPECT_EQ(setpointsExportHeadings()[6], "Записывать?");
    EXPECT_EQ(stateExportHeadings()[4], "Мах значение");  // Cyrillic "М" as the window shows it
}

}  // namespace
}  // namespace lumo::reports
