// The reports of the current-state and controller-setpoints windows and of the viewer's
// pages "Уставки" and "Графики", as data.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "core/analysis/log_setpoints.h"
#include "core/eventlog/list_document.h"
#include "core/reports/setpoints_export.h"
#include "core/reports/viewer_reports.h"
#include "core/reports/window_reports.h"
#include "sim/log_generator.h"

namespace lumo::reports {
namespace {

const text::Locale ru = text::Locale::ruRU();

std::size_t chars(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

TEST(FirstChars, CutsByCharacterNotByte) {
    EXPECT_EQ(firstChars("Давление", 3), "Дав");
    EXPECT_EQ(firstChars("ab", 5), "ab");
    EXPECT_EQ(firstChars("", 0), "");
}

TEST(CurrentStateReport, EveryGivenRowWithCutNamesAndNoValuesWithoutLink) {
    auto s = state::CurrentState::forVersion(1421);
    ASSERT_TRUE(s);
    s->table().at(3, 1).value = 7;
    s->table().at(3, 2).value = 12;
    std::vector<std::size_t> all(s->rows().size());
    std::iota(all.begin(), all.end(), 0);
    const PrintedReport r = buildCurrentStateReport(*s, all, "18.12.2026 12:00:00", ru);
    EXPECT_EQ(r.page.orientation, Orientation::Portrait);
    ASSERT_EQ(r.title.size(), 2u);
    EXPECT_EQ(r.title[0].text, "Текущее состяние станции управления.   Куст: 7   Скважина: 12");
    EXPECT_TRUE(r.title[0].bold && r.title[0].centred);
    EXPECT_EQ(r.title[1].text, "18.12.2026 12:00:00");
    ASSERT_EQ(r.columns.size(), 6u);
    EXPECT_EQ(r.columns[5].heading, "Текущее значение");
    ASSERT_EQ(r.rows.size(), s->rows().size());
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        const auto& cells = r.rows[i].cells;
        ASSERT_EQ(cells.size(), 6u);
        EXPECT_EQ(cells[0], s->rows()[i].address);
        EXPECT_EQ(cells[1].rfind("  ", 0), 0u);
        EXPECT_LE(chars(cells[1]), 39u) << cells[1];
        EXPECT_EQ(cells[5], "") << i;
        if (s->record(i).isNumber()) {
            EXPECT_EQ(cells[3].rfind("    ", 0), 0u) << i;
        }
    }
    // The default selection: the first row alone.
    EXPECT_EQ(buildCurrentStateReport(*s, {0}, "", ru).rows.size(), 1u);
}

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

TEST(ControllerSetpointsReport, TitleClockAndVersionCell) {
    auto m = setpoints::TableModel::ForVersion(1424);
    ASSERT_TRUE(m);
    auto& t = m->table();
    t.at(3, 0).value = 1424;
    for (auto [p, v] : std::initializer_list<std::pair<int, int>>{{0, 9}, {1, 4}, {2, 3}, {3, 5}, {4, 3}, {5, 7}})
        t.at(11, p).value = v;
    const auto at = showCell(*m, 3, 0);
    ASSERT_TRUE(at);
    PrintedReport r = buildControllerSetpointsReport(*m, {*at});
    ASSERT_EQ(r.title.size(), 3u);
    EXPECT_EQ(r.title[0].text.rfind("Текущее значение уставок станции управления.   Куст: ", 0), 0u);
    // The tab's menu name as it is (the export's file name makes its blanks "_").
    EXPECT_EQ(r.title[1].text, setpoints::menuName(m->family(), m->tabs()[*m->currentTab()].menu));
    EXPECT_EQ(r.title[2].text, "05.03.2007 09:04:03");
    ASSERT_EQ(r.columns.size(), 8u);
    EXPECT_EQ(r.columns[6].heading, "Записать?");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].cells[5], "    14.21");
    EXPECT_EQ(r.rows[0].cells[0].rfind(" ", 0), 0u);
    EXPECT_LE(chars(r.rows[0].cells[0]), 6u);
    // 31 February is no date: the line stays empty.
    t.at(11, 3).value = 31;
    t.at(11, 4).value = 2;
    r = buildControllerSetpointsReport(*m, {*at});
    EXPECT_EQ(r.title[2].text, "");
}

std::unique_ptr<eventlog::ListDocument> generated(std::uint16_t version) {
    sim::LogOptions generated;
    generated.version = version;
    generated.records = 400;
    eventlog::OpenOptions options;
    options.summary = false;
    auto opened = eventlog::ListDocument::openImage(sim::generateLog(generated), options);
    const Outcome result = opened.outcome();
    auto doc = std::move(opened).value();
    EXPECT_TRUE(doc) << result.text();
    return doc;
}

TEST(LogSetpointsReport, EveryNodeOneRowInDisplayOrder) {
    auto doc = generated(1421);
    ASSERT_TRUE(doc);
    analysis::LogSetpoints page(doc->list());
    page.showFullLog();
    const auto tree = analysis::shownTree(doc->log().version(), page.table());
    ASSERT_TRUE(tree);
    const PrintedReport r = buildLogSetpointsReport(*doc, tree, page.table(), page.label(), {"Журнал"});
    EXPECT_EQ(r.jobTitle, "Уставки из журнала событий.   Куст:         Скважина:       ");
    EXPECT_EQ(r.columns[0].heading, "Группы  и их параметры");
    EXPECT_EQ(r.title[2].text, "Значения уставок на " + page.label());
    const auto order = analysis::displayOrder(*tree);
    ASSERT_EQ(r.rows.size(), order.size());
    bool listBand = false;
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(r.rows[i].cells[0], order[i].node->text);
        EXPECT_EQ(r.rows[i].level, order[i].level);
        if (r.rows[i].band == 1) {
            listBand = true;
            if (order[i].node->children.empty()) {
                ASSERT_EQ(r.rows[i].cells.size(), 4u);
                EXPECT_EQ(r.rows[i].cells[3].front(), '[');
            }
        }
    }
    EXPECT_TRUE(listBand);
    // The last node is printed as the last row, whatever it is.
    EXPECT_EQ(r.rows.back().cells[0], order.back().node->text);
}

TEST(GraphsReport, SelectedSeriesLineAndChart) {
    auto doc = generated(1421);
    ASSERT_TRUE(doc);
    analysis::ChartPage page(*doc);
    page.show();
    PrintedReport r = buildGraphsReport(*doc, page, {"Журнал"});
    EXPECT_EQ(r.page.orientation, Orientation::Landscape);
    ASSERT_EQ(r.title.size(), 4u);
    EXPECT_EQ(r.title[2].text, "");
    EXPECT_EQ(r.title[3].text.rfind("с  ", 0), 0u);
    EXPECT_NE(r.title[3].text.find("   по   "), std::string::npos);
    ASSERT_TRUE(r.chart);
    EXPECT_TRUE(r.chart->series.empty());

    ASSERT_GE(page.boxes().size(), 2u);
    const auto& a = page.boxes()[0];
    const auto& b = page.boxes()[1];
    page.setChecked(a.number, true);
    page.setChecked(b.number, true);
    r = buildGraphsReport(*doc, page, {"Журнал"});
    EXPECT_EQ(r.title[2].text, a.caption + ";   " + b.caption);
    ASSERT_EQ(r.chart->series.size(), 2u);
    EXPECT_EQ(r.chart->series[0].title, page.series(a.number)->title);
    EXPECT_EQ(r.chart->series[0].points.size(), page.series(a.number)->points.size());
}

}  // namespace
}  // namespace lumo::reports
