// The controller-setpoints export: the proposed file name (group text, station numbers per
// family, the controller's clock), the eight cells of a row with their rewrites, and the
// rows given.
#include "core/reports/setpoints_export.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/reports/table_export.h"

namespace lumo::reports {
namespace {

setpoints::TableModel modelFor(std::uint16_t version) {
    auto m = setpoints::TableModel::ForVersion(version);
    EXPECT_TRUE(m) << version;
    return std::move(*m);
}

void setClock(setpoints::TableModel& m, int hour, int minute, int second, int day, int month, int year2000) {
    auto& t = m.table();
    t.at(11, 0).value = hour;
    t.at(11, 1).value = minute;
    t.at(11, 2).value = second;
    t.at(11, 3).value = day;
    t.at(11, 4).value = month;
    t.at(11, 5).value = year2000;
}

// The tab holding the cell, made current; the cell's position in it.
std::optional<std::size_t> showCell(setpoints::TableModel& m, int group, int param) {
    const int cell = model::cellIndex(group, param);
    for (std::size_t tab = 0; tab < m.tabs().size(); ++tab) {
        const auto rows = m.tabRows(tab);
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].cell == cell) {
                m.setCurrentTab(tab);
                return i;
            }
    }
    return std::nullopt;
}

std::optional<std::size_t> tabNamed(const setpoints::TableModel& m, const std::string& caption) {
    for (std::size_t tab = 0; tab < m.tabs().size(); ++tab)
        if (m.tabs()[tab].caption == caption) return tab;
    return std::nullopt;
}

TEST(SetpointsExportName, BlockFamilyTabPadWellAndControllerClock) {
    auto m = modelFor(1421);
    m.table().at(3, 1).value = 7;
    m.table().at(3, 2).value = 12;
    setClock(m, 9, 4, 3, 5, 3, 7);
    const auto tab = tabNamed(m, "Режим работы");
    ASSERT_TRUE(tab);
    m.setCurrentTab(*tab);
    EXPECT_EQ(setpointsExportBaseName(m), "Уставки_контроллера_Режим_работы_куст_7_скважина_12_05-03-2007_09-04-03");
    // Another tab names its own menu, commas dropped.
    const auto timers = tabNamed(m, "Таймеры, счетчики");
    ASSERT_TRUE(timers);
    m.setCurrentTab(*timers);
    EXPECT_EQ(setpointsGroupText(m), "Таймеры_счетчики");
}

TEST(SetpointsExportName, GroupFamiliesAndTheSingleLayout) {
    struct Case {
        std::uint16_t version;
        const char* start;
    };
    const Case cases[] = {
        {1304, "Уставки_контроллера_Режим_работы_куст_12_скважина_345_"},
        {1202, "Уставки_контроллера_Перечень_куст_12_скважина_345_"},
        {1422, "Уставки_контроллера_Перечень_куст_12_скважина_345_"},
    };
    for (const Case& c : cases) {
        auto m = modelFor(c.version);
        if (model::is14xx(m.family())) {
            m.table().at(3, 1).value = 12;
            m.table().at(3, 2).value = 345;
        } else {
            m.table().at(3, 6).value = 12;
            m.table().at(3, 1).value = 345;
        }
        setClock(m, 14, 5, 9, 7, 3, 9);
        EXPECT_EQ(setpointsExportBaseName(m), std::string(c.start) + "07-03-2009_14-05-09") << c.version;
    }
}

// The year cell of a setpoints file may hold any 32-bit number: the export's clock stays
// inside the int range (at its limit past it), so that the name is made without overflow.
TEST(SetpointsExportName, YearCellAtTheLimits) {
    struct Case {
        std::int32_t cell;
        int year;
    };
    const Case cases[] = {
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<int>::max()},
        {std::numeric_limits<std::int32_t>::max() - 2000, std::numeric_limits<int>::max()},
        {std::numeric_limits<std::int32_t>::max() - 2001, std::numeric_limits<int>::max() - 1},
        {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min() + 2000},
        {7, 2007},
    };
    for (const Case& c : cases) {
        auto m = modelFor(1421);
        setClock(m, 9, 4, 3, 5, 3, c.cell);
        EXPECT_EQ(setpointsClock(m).year, c.year) << c.cell;
        EXPECT_NE(setpointsExportBaseName(m).find("_05-03-" + std::to_string(c.year) + "_09-04-03"), std::string::npos)
            << setpointsExportBaseName(m);
    }
}

TEST(SetpointsExportCells, EightCellsPerRowWithTheirRewrites) {
    auto m = modelFor(1304);
    ASSERT_FALSE(m.tabs().empty());
    const auto rows = m.currentTabRows();
    std::vector<std::size_t> all(rows.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    // Marks on some writable rows, off on the others.
    int writable = 0;
    for (const auto& row : rows) {
        auto& r = m.table().cell(row.cell);
        if (r.access == 3) r.write = (writable++ % 2);
    }
    ASSERT_GT(writable, 1);
    const TextTable t = buildSetpointsExport(m, all);
    ASSERT_EQ(t.rowCount(), rows.size() + 1);
    EXPECT_EQ(textLines(t).at(0),
              "Адрес;Наименование;Един. измер.;Min значение;Мах значение;Текущее значение;Записывать?;"
              "Заданное значение");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = m.table().cell(rows[i].cell);
        const int grid = static_cast<int>(i) + 1;
        ASSERT_EQ(t.row(i + 1).size(), 8u);
        // "03,01;3;1" -> "03_01".
        std::string address = rows[i].addressText.substr(0, 5);
        address[2] = '_';
        EXPECT_EQ(t.cell(i + 1, 0).text, address);
        for (int c = 1; c < 8; ++c) EXPECT_EQ(t.cell(i + 1, static_cast<std::size_t>(c)).text, m.cellText(grid, c));
        if (r.access == 3) EXPECT_EQ(t.cell(i + 1, 6).text, r.write == 1 ? "Да" : "Нет");
        else {
            EXPECT_EQ(t.cell(i + 1, 6).text, "");
            EXPECT_EQ(t.cell(i + 1, 7).text, "");
        }
        if (r.isList()) {
            EXPECT_EQ(t.cell(i + 1, 2).text, "");
            EXPECT_EQ(t.cell(i + 1, 3).text, "");
            EXPECT_EQ(t.cell(i + 1, 5).text, r.label(r.value));
        }
    }
    // The rows given, in that order; past the end skipped.
    const TextTable two = buildSetpointsExport(m, {1, 0, rows.size()});
    ASSERT_EQ(two.rowCount(), 3u);
    EXPECT_EQ(two.cell(1, 1).text, m.cellText(2, 1));
    EXPECT_EQ(two.cell(2, 1).text, m.cellText(1, 1));
}

TEST(SetpointsExportCells, VersionRecordAndBlockAddresses) {
    auto m = modelFor(1424);
    const auto at = showCell(m, 3, 0);
    ASSERT_TRUE(at) << "the version is a row of some tab";
    const struct {
        int value;
        const char* text;
    } cases[] = {{1424, "14.21"}, {1425, "1421."}, {1426, "14,21"}, {1427, "1427"}};
    for (const auto& c : cases) {
        m.table().at(3, 0).value = c.value;
        const TextTable t = buildSetpointsExport(m, {*at});
        EXPECT_EQ(t.cell(1, 5).text, c.text) << c.value;
        EXPECT_EQ(t.cell(1, 0).text.substr(0, 1), "$");
        EXPECT_EQ(t.cell(1, 0).text.size(), 5u);
    }
}

TEST(SetpointsExportCells, TheStatusWordReadsInHexWhereItIsARow) {
    // The status word is a current-state value; should a table make it a setting it
    // reads as the current-state window shows it.
    auto m = modelFor(1421);
    auto& status = m.table().at(3, 3);
    status.access = 2;
    status.menu = 1;
    status.item = 1;
    status.kind = 3;
    m.build(false);
    const auto at = showCell(m, 3, 3);
    ASSERT_TRUE(at);
    m.table().at(3, 3).value = 0x5003;
    EXPECT_EQ(buildSetpointsExport(m, {*at}).cell(1, 5).text, "$5003");
}

}  // namespace
}  // namespace lumo::reports
