// The page's small parts: the event count grid, the fill label, the duration texts and
// the correction of the diagram pickers' interval.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analysis/stats_format.h"
#include "core/analysis/stats_grid.h"
#include "core/analysis/stats_interval.h"
#include "core/analysis/stats_page.h"
#include "core/eventlog/list_model.h"
#include "core/model/family_map.h"
#include "sim/log_generator.h"
#include "stats_test_log.h"

namespace {

using namespace lumo::analysis;
using lumo::eventlog::LoadedLog;
using stats_test::Ev;
using stats_test::hours;

TEST(StatsGrid, LabelsAndCountsOfAHandBuiltLog) {
    LoadedLog log;
    stats_test::load(log, 1421, hours(9),
                     {{0x03, hours(1), 0},
                      {0x03, hours(2), 1},
                      {0x03, hours(3), 3},
                      {0x13, hours(4), 1},
                      {0x25, hours(4, 1), 0, 3, 0},
                      {0x38, hours(5)},
                      {0x4D, hours(6), 0, 2, 0},
                      {0x56, hours(7)},
                      {0x74, hours(7, 1)},
                      {0x75, hours(7, 2)},
                      {0xC5, hours(8)}});
    const EventCountGrid grid = eventCountGrid(log, 0);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Событий", "  12"}, {"Пуск пит.", "  1"}, {"Пуск ст.", "  2"}, {"Стоп", "  1"},
        {"Запись", "  1"},   {"Токи", "  1"},      {"Остан.", "  1"},   {"Напр.", "  1"},
        {"Ключ", "  0"},     {"Телем.", "  2"},    {"Сообщение", "  1"}};
    ASSERT_EQ(grid.size(), expected.size());
    for (std::size_t r = 0; r < grid.size(); ++r) {
        EXPECT_EQ(grid[r].label, expected[r].first) << r;
        EXPECT_EQ(grid[r].text, expected[r].second) << r;
    }
    // The hidden snapshot block leaves both totals it belongs to.
    const EventCountGrid hidden = eventCountGrid(log, 1);
    EXPECT_EQ(hidden[0].text, "  11");
    EXPECT_EQ(hidden[4].text, "  0");
}

TEST(StatsGrid, GeneratedLogAgreesWithItsFacts) {
    lumo::sim::LogOptions logOptions;
    logOptions.version = 1304;
    logOptions.records = 4000;
    logOptions.seed = 5;
    const lumo::sim::GeneratedLog g = lumo::sim::generateLogWithFacts(logOptions);
    LoadedLog log;
    ASSERT_TRUE(log.loadImage(g.image));
    const lumo::eventlog::EventListModel list(log, lumo::model::familyMap().snapshotBlockForVersion(log.version()));
    const std::size_t hidden = list.hiddenBlock().size;
    std::int64_t byPower = 0;  // start source bits of the stored starts, read from the bytes
    for (const std::uint32_t at : g.offsets)
        if (g.image[at] == 0x03 && (g.image[at + 4] >> 6) == 0) ++byPower;
    const auto kinds = [&](lumo::eventlog::EventKind k) {
        return static_cast<std::int64_t>(g.kinds[static_cast<std::size_t>(k)]);
    };
    using K = lumo::eventlog::EventKind;
    const EventCountGrid grid = eventCountGrid(log, hidden);
    EXPECT_EQ(grid[0].count, static_cast<std::int64_t>(g.records + 1 - hidden));  // the header is an entry
    EXPECT_EQ(grid[1].count, byPower);
    EXPECT_EQ(grid[1].count + grid[2].count, kinds(K::Start));
    EXPECT_EQ(grid[3].count, kinds(K::Stop));
    EXPECT_EQ(grid[4].count, kinds(K::Write) - static_cast<std::int64_t>(hidden));
    EXPECT_EQ(grid[5].count, kinds(K::Currents));
    EXPECT_EQ(grid[6].count, kinds(K::ProtectiveStop));
    EXPECT_EQ(grid[7].count, kinds(K::Voltage));
    EXPECT_EQ(grid[8].count, kinds(K::Key));
    EXPECT_EQ(grid[9].count, kinds(K::Telemetry));
    EXPECT_EQ(grid[10].count, kinds(K::Message));
}

TEST(StatsGrid, FillLabelCutsToOneDecimal) {
    const auto ru = lumo::text::Locale::ruRU();
    const std::pair<double, const char*> cases[] = {{41.99, "41,9"}, {100.0, "100"},  {0.05, "0"},
                                                    {2.3, "2,3"},    {97.56, "97,5"}, {12.0, "12"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(fillLabel(value, ru).value, text) << value;
    const FillLabel l = fillLabel(41.99, ru);
    EXPECT_EQ(l.label, "Журнал заполнен на ");
    EXPECT_EQ(l.unit, "%");
    EXPECT_EQ(l.text(), "Журнал заполнен на 41,9%");
}

TEST(StatsFormat, Durations) {
    EXPECT_EQ(clockText(0), "00 час 00 мин 00 сек");
    EXPECT_EQ(clockText(3725), "01 час 02 мин 05 сек");
    EXPECT_EQ(durationText(86399), "23 час 59 мин 59 сек");
    EXPECT_EQ(durationText(86400), "1 сут 00 час 00 мин 00 сек");
    EXPECT_EQ(durationText(90061), "1 сут 01 час 01 мин 01 сек");
    EXPECT_EQ(durationText(12 * 86400 + 59), "12 сут 00 час 00 мин 59 сек");
    EXPECT_EQ(durationText(-5), "00 час 00 мин 00 сек");
    EXPECT_EQ(totalTimeText(100, 100 + 3600), "Общее время - 0 сут 01 час 00 мин 00 сек");
    EXPECT_EQ(totalTimeText(0, 2 * 86400 + 61), "Общее время - 2 сут 00 час 01 мин 01 сек");
    EXPECT_EQ(dateTimeText(stats_test::at(5, 14, 7, 9), lumo::text::Locale::ruRU()), "05.03.2010 14:07:09");
}

TEST(StatsInterval, PickerCorrections) {
    const std::int64_t logStart = hours(1), logEnd = hours(10);
    struct Case {
        std::int64_t start, end;
        PickerInterval expected;
    };
    const Case cases[] = {
        {hours(2), hours(5), {hours(2), hours(5), false, false}},
        {hours(0), hours(5), {hours(1), hours(5), true, false}},
        {hours(2), hours(11), {hours(2), hours(10), false, true}},
        {hours(0), hours(11), {hours(1), hours(10), true, true}},
        {hours(6), hours(3), {hours(1), hours(10), true, true}},
        // A start after the log's end is first left alone, then found after the end.
        {hours(12), hours(13), {hours(1), hours(10), true, true}},
        {hours(4), hours(4), {hours(4), hours(4), false, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(correctDiagramInterval(c.start, c.end, logStart, logEnd), c.expected);
}

TEST(StatsInterval, DateOfOnePickerTimeOfAnother) {
    EXPECT_EQ(joinDateAndTime(stats_test::at(3, 0), stats_test::at(7, 13, 5, 6)), stats_test::at(3, 13, 5, 6));
    EXPECT_EQ(joinDateAndTime(stats_test::at(3, 22, 59, 59), stats_test::at(1, 0)), stats_test::at(3, 0));
}

}  // namespace

namespace {

using lumo::analysis::StatisticsPage;
using lumo::analysis::StatsChart;

TEST(StatisticsPage, OpeningPickersAndButtons) {
    LoadedLog log;
    stats_test::load(log, 1405, hours(5),
                     {{0x03, hours(1), 1}, {0x49, hours(2), 0, 2, 0}, {0x03, hours(3), 1}, {0x13, hours(4), 1}});
    StatisticsPage page(log, 0, lumo::text::Locale::ruRU());
    EXPECT_EQ(page.grid()[0].text, "  5");
    EXPECT_EQ(page.logStart(), hours(1));
    EXPECT_EQ(page.logEnd(), hours(5));
    EXPECT_EQ(page.pickerStart(), hours(1));
    EXPECT_EQ(page.pickerEnd(), hours(5));
    EXPECT_EQ(page.shownChart(), StatsChart::WorkDiagram);
    ASSERT_TRUE(page.workDiagram().drawn);
    // 1-2 work, 2-3 protective, 3-4 work, 4-5 operator stop.
    EXPECT_EQ(page.workDiagram().totals[WorkState::Work], 2 * 3600);
    EXPECT_EQ(page.stopStatistics().total, 1);

    page.setPickers(hours(3), hours(9));
    ASSERT_TRUE(page.refresh());
    EXPECT_EQ(page.pickerStart(), hours(3));
    EXPECT_EQ(page.pickerEnd(), hours(5));
    EXPECT_EQ(page.workDiagram().totals[WorkState::Work], 3600);
    EXPECT_EQ(page.stopStatistics().total, 0);

    page.setPickers(hours(4), hours(2));
    ASSERT_TRUE(page.refresh());
    EXPECT_EQ(page.pickerStart(), hours(1));
    EXPECT_EQ(page.pickerEnd(), hours(5));

    page.setPickers(hours(2), hours(3));
    ASSERT_TRUE(page.showFullLog());
    EXPECT_EQ(page.pickerStart(), hours(1));
    EXPECT_EQ(page.stopStatistics().total, 1);
    page.showChart(StatsChart::StopStatistics);
    EXPECT_EQ(page.shownChart(), StatsChart::StopStatistics);
}

TEST(StatisticsPage, ButtonsDoNothingWithoutEntries) {
    const LoadedLog empty;
    StatisticsPage page(empty, 0, lumo::text::Locale::ruRU());
    EXPECT_FALSE(page.workDiagram().drawn);
    EXPECT_FALSE(page.refresh());
    EXPECT_FALSE(page.showFullLog());
    EXPECT_EQ(page.grid()[0].text, "  0");
    EXPECT_STREQ(lumo::analysis::page_text::kFullHint, "Построить диаграмму  за весь интервал");
}

}  // namespace
