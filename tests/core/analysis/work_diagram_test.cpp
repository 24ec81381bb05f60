// The work diagram: the walk over the state events and every classification rule, on
// small hand-built logs whose durations are worked out by hand; the slice labels, title
// and foot; a generated log whose whole interval must be shared out completely.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analysis/work_diagram.h"
#include "sim/log_generator.h"
#include "stats_test_log.h"

namespace {

using namespace lumo::analysis;
using lumo::eventlog::LoadedLog;
using stats_test::Ev;
using stats_test::hours;

constexpr std::uint8_t kStart = 0x03, kStop = 0x13, kProt = 0x4D, kVolt = 0x56, kCur = 0x38;
constexpr int kPower = 0, kOperator = 1, kTimer = 2;
constexpr std::int64_t H = 3600;

struct Case {
    const char* name;
    std::vector<Ev> events;
    std::int64_t readTime;  // the header, the log's last entry
    std::int64_t start, end;
    std::int64_t work, operatorStop, protective, uncertainty;
};

class WorkDiagramCase : public ::testing::TestWithParam<Case> {};

TEST_P(WorkDiagramCase, SharesTheIntervalOut) {
    const Case& c = GetParam();
    LoadedLog log;
    stats_test::load(log, 1421, c.readTime, c.events);
    const WorkTotals t = workTotals(log, c.start, c.end);
    EXPECT_EQ(t[WorkState::Work], c.work);
    EXPECT_EQ(t[WorkState::OperatorStop], c.operatorStop);
    EXPECT_EQ(t[WorkState::ProtectiveStop], c.protective);
    EXPECT_EQ(t[WorkState::Uncertainty], c.uncertainty);
}

const Case kCases[] = {
    // No state event inside and none before: the first one after decides.
    {"NothingInsideStopByOperatorAfter",
     {{kVolt, hours(0)}, {kStop, hours(6), kOperator}},
     hours(7),
     hours(1),
     hours(5),
     4 * H,
     0,
     0,
     0},
    {"NothingInsideStopByPowerAfter",
     {{kVolt, hours(0)}, {kStop, hours(6), kPower}},
     hours(7),
     hours(1),
     hours(5),
     0,
     0,
     0,
     4 * H},
    {"NothingInsideStartAfter",
     {{kVolt, hours(0)}, {kStart, hours(6), kOperator}},
     hours(7),
     hours(1),
     hours(5),
     0,
     0,
     0,
     4 * H},
    {"NothingInsideNothingAfter", {{kVolt, hours(0)}, {kCur, hours(6)}}, hours(7), hours(1), hours(5), 0, 0, 0, 4 * H},
    // No state event inside, one on each side.
    {"InsideARunBetweenStartAndStop",
     {{kStart, hours(0), kOperator}, {kStop, hours(10), kOperator}},
     hours(11),
     hours(2),
     hours(5),
     3 * H,
     0,
     0,
     0},
    {"InsideAStopBetweenStopAndStart",
     {{kStop, hours(0), kOperator}, {kStart, hours(10), kOperator}},
     hours(11),
     hours(2),
     hours(5),
     0,
     3 * H,
     0,
     0},
    // An operator start, records, then a power start: work up to the last record before
    // the power came back, uncertainty after it; the power start itself opens uncertainty.
    {"OperatorStartThenPowerStart",
     {{kStart, hours(1), kOperator},
      {kVolt, hours(2)},
      {kCur, hours(3)},
      {kStart, hours(5), kPower},
      {kStop, hours(6), kOperator}},
     hours(6),
     hours(1),
     hours(6),
     2 * H,
     0,
     0,
     3 * H},
    {"OperatorStartThenPowerStartWithNothingBetween",
     {{kStart, hours(1), kOperator}, {kStart, hours(5), kPower}},
     hours(6),
     hours(1),
     hours(5),
     0,
     0,
     0,
     4 * H},
    {"OperatorStartThenOperatorStart",
     {{kStart, hours(1), kOperator}, {kVolt, hours(2)}, {kStart, hours(5), kTimer}},
     hours(5),
     hours(1),
     hours(5),
     0,
     0,
     0,
     4 * H},
    // The record before the power start lies before the interval: no work is counted
    // before the interval's start.
    {"PowerStartCutBeforeTheInterval",
     {{kStart, hours(0), kOperator}, {kVolt, hours(0, 30)}, {kStart, hours(3), kPower}},
     hours(4),
     hours(1),
     hours(4),
     0,
     0,
     0,
     3 * H},
    // A protective stop, then an operator start: protective stop between them.
    {"ProtectiveStopThenOperatorStart",
     {{kVolt, hours(0)}, {kProt, hours(1), 0, 3, 0}, {kStart, hours(3), kOperator}, {kStop, hours(4), kOperator}},
     hours(5),
     hours(0),
     hours(5),
     1 * H,
     1 * H,
     2 * H,
     1 * H},
    {"ProtectiveStopThenStop",
     {{kProt, hours(1), 0, 3, 0}, {kStop, hours(3), kOperator}, {kStop, hours(4), kOperator}},
     hours(4),
     hours(1),
     hours(4),
     0,
     0,
     0,
     3 * H},
    {"ProtectiveStopThenProtectiveStop",
     {{kProt, hours(1), 0, 3, 0}, {0x49, hours(3), 0, 3, 0}},
     hours(3),
     hours(1),
     hours(3),
     0,
     0,
     0,
     2 * H},
    // An event exactly at the start only opens the first segment.
    {"EventAtTheStart",
     {{kVolt, hours(0)}, {kStop, hours(2), kOperator}, {kStart, hours(4), kTimer}},
     hours(5),
     hours(2),
     hours(5),
     1 * H,
     2 * H,
     0,
     0},
    // The log's first entry, even inside the interval, opens the first segment too.
    {"FirstEntryIsAStateEvent",
     {{kStart, hours(2), kOperator}, {kStop, hours(4), kOperator}},
     hours(4),
     hours(1),
     hours(4),
     2 * H,
     0,
     0,
     0},
    // No event before: from the log's first entry (not from an earlier start) to the first
    // state event, by the no-left rule.
    {"NoEventBeforeStartsAtTheFirstEntry",
     {{kVolt, hours(2)}, {kStop, hours(3), kOperator}},
     hours(3),
     hours(0),
     hours(3),
     1 * H,
     0,
     0,
     0},
    // The event before the interval is the left one of the first segment.
    {"EventBeforeIsTheLeftOne",
     {{kStop, hours(0), kOperator}, {kStop, hours(1), kOperator}, {kStart, hours(3), kOperator}},
     hours(5),
     hours(2),
     hours(5),
     2 * H,
     1 * H,
     0,
     0},
    // After the last inside event: to the end with the event after as right, or to the
    // log's last entry without one.
    {"LastSegmentRunsToTheEventAfter",
     {{kVolt, hours(0)}, {kStart, hours(1), kOperator}, {kStart, hours(8), kPower}},
     hours(9),
     hours(1),
     hours(5),
     0,
     0,
     0,
     4 * H},
    {"LastSegmentStopsAtTheLogsEnd", {{kStart, hours(1), kOperator}}, hours(3), hours(1), hours(10), 2 * H, 0, 0, 0},
    {"StopThenStop",
     {{kStop, hours(1), kOperator}, {kStop, hours(2), kPower}},
     hours(2),
     hours(1),
     hours(2),
     0,
     0,
     0,
     1 * H},
    {"PowerStartIsUncertainty",
     {{kStart, hours(1), kPower}, {kStop, hours(2), kOperator}},
     hours(2),
     hours(1),
     hours(2),
     0,
     0,
     0,
     1 * H},
};

INSTANTIATE_TEST_SUITE_P(Rules, WorkDiagramCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WorkDiagram, NothingDrawnForAnEmptyOrReversedInterval) {
    LoadedLog log;
    stats_test::load(log, 1421, hours(5), {{kStart, hours(1), kOperator}});
    for (const auto& [s, e] : {std::pair{hours(3), hours(3)}, std::pair{hours(4), hours(2)}}) {
        const WorkDiagram d = drawWorkDiagram(log, s, e, lumo::text::Locale::ruRU());
        EXPECT_FALSE(d.drawn);
        EXPECT_EQ(d.totals.total(), 0);
    }
    // A log that never loaded has no entries.
    EXPECT_FALSE(drawWorkDiagram(LoadedLog(), hours(1), hours(2), lumo::text::Locale::ruRU()).drawn);
}

TEST(WorkDiagram, SlicesTitleAndFoot) {
    LoadedLog log;
    // Work of 1 day 01:02:03, then 00:00:09 of operator stop.
    stats_test::load(log, 1421, stats_test::at(2, 1, 2, 12),
                     {{kStart, stats_test::at(1, 0), kOperator}, {kStop, stats_test::at(2, 1, 2, 3), kOperator}});
    const WorkDiagram d =
        drawWorkDiagram(log, stats_test::at(1, 0), stats_test::at(2, 1, 2, 12), lumo::text::Locale::ruRU());
    ASSERT_TRUE(d.drawn);
    EXPECT_EQ(d.slices[0].label, "работа:1 сут 01 час 02 мин 03 сек");
    EXPECT_EQ(d.slices[1].label, "стоп оператор:00 час 00 мин 09 сек");
    EXPECT_EQ(d.slices[2].label, "останов:00 час 00 мин 00 сек");
    EXPECT_EQ(d.slices[3].label, "неопределенность:00 час 00 мин 00 сек");
    EXPECT_DOUBLE_EQ(d.slices[0].value, 1.0 + 3723.0 / 86400.0);
    EXPECT_DOUBLE_EQ(d.slices[1].value, 9.0 / 86400.0);
    EXPECT_EQ(d.slices[0].colour, (Rgb{0, 255, 0}));
    EXPECT_EQ(d.slices[1].colour, (Rgb{255, 255, 0}));
    EXPECT_EQ(d.slices[2].colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(d.slices[3].colour, (Rgb{223, 223, 223}));
    EXPECT_EQ(d.title, "Работа ПЭД с  01.03.2010 00:00:00 по  02.03.2010 01:02:12");
    EXPECT_EQ(d.foot, "Общее время - 1 сут 01 час 02 мин 12 сек");
}

// Over the whole of a generated log every second between its first and last entry is
// given to exactly one of the four states.
TEST(WorkDiagram, GeneratedLogIsSharedOutCompletely) {
    for (const std::uint16_t version : {1421, 1304, 1202, 1308}) {
        SCOPED_TRACE(version);
        lumo::sim::LogOptions logOptions;
        logOptions.version = version;
        logOptions.records = 3000;
        logOptions.seed = 7;
        const lumo::sim::GeneratedLog g = lumo::sim::generateLogWithFacts(logOptions);
        LoadedLog log;
        ASSERT_TRUE(log.loadImage(g.image));
        const auto& byTime = log.eventsByTime();
        const std::int64_t first = log.timeSeconds(byTime.front());
        const std::int64_t last = log.timeSeconds(byTime.back());
        const WorkTotals t = workTotals(log, first, last);
        EXPECT_EQ(t.total(), last - first);
        // A station that runs and trips: every state occurs.
        EXPECT_GT(t[WorkState::Work], 0);
        EXPECT_GT(t[WorkState::ProtectiveStop], 0);
    }
}

}  // namespace
