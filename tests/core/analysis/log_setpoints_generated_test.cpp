// The setpoints carried in generated logs of every family: at the end of the log every
// setpoint the log wrote holds its last written value, and a date inside the log finds
// the last record at or before it.

#include <gtest/gtest.h>

#include <map>

#include "core/analysis/log_setpoints.h"
#include "core/eventlog/list_model.h"
#include "core/eventlog/loader.h"
#include "log_setpoints_fixture.h"
#include "sim/log_generator.h"

namespace {

using namespace lumo;

class LogSetpointsGenerated : public ::testing::TestWithParam<std::uint16_t> {};

bool telemetryRuleFamily(std::uint16_t f) { return f == 1417 || f == 1419 || f == 1421 || f == 1423 || f == 1424; }

TEST_P(LogSetpointsGenerated, EndOfLogHoldsTheLastWrites) {
    sim::LogOptions logOptions;
    logOptions.version = GetParam();
    logOptions.records = 4000;
    logOptions.seed = 11;
    const sim::GeneratedLog gen = sim::generateLogWithFacts(logOptions);
    eventlog::LoadedLog log;
    ASSERT_TRUE(log.loadImage(gen.image));
    eventlog::EventListModel list(log, gen.snapshot);
    analysis::LogSetpointsOptions options;
    options.descriptions = &log_setpoints_test::noDescriptions();
    analysis::LogSetpoints page(list, options);
    page.showFullLog();
    ASSERT_TRUE(page.evaluatedRecord());
    const std::uint32_t last = *page.evaluatedRecord();

    // The last write of each cell up to the evaluation record, read plainly.
    std::map<int, std::uint16_t> lastWord;
    for (std::uint32_t i = 0; i <= last; ++i) {
        const auto r = log.record(i);
        if (r.code() == 0x25 || r.code() == 0x26) lastWord[model::cellIndex(r.group(), r.parameter())] = r.newValue();
    }
    ASSERT_FALSE(lastWord.empty());
    const auto& t = page.table();
    const bool telemetry = telemetryRuleFamily(log.family()) && t.at(3, 7).value > 0;
    for (const auto& [cell, word] : lastWord) {
        const int g = cell / model::kParamsPerGroup, p = cell % model::kParamsPerGroup;
        EXPECT_TRUE(page.known(g, p)) << g << "," << p;
        const auto& rec = t.cell(cell);
        const std::int32_t expected = rec.min < 0 ? std::int32_t{static_cast<std::int16_t>(word)} : std::int32_t{word};
        const bool source = p == 0 && ((g >= 4 && g <= 9) || (g >= 16 && g <= 19));
        const bool switchedOff = telemetry && source && expected >= 1 && expected <= 4;
        EXPECT_EQ(rec.value, switchedOff ? 0 : expected) << g << "," << p;
    }
    // Never written and never told by a later change: factory, unknown (a source the
    // telemetry rule switched off aside).
    for (int c = 0; c < model::kCells; ++c) {
        const int g = c / model::kParamsPerGroup, p = c % model::kParamsPerGroup;
        const bool source = p == 0 && ((g >= 4 && g <= 9) || (g >= 16 && g <= 19));
        if (!page.valueKnown()[static_cast<std::size_t>(c)] && !(telemetry && source)) {
            ASSERT_EQ(t.cell(c).value, t.cell(c).factory) << g << "," << p;
        }
    }

    // A date in the middle of the log: the last record at or before it in time order.
    const auto& byTime = log.eventsByTime();
    const std::int64_t middle = log.timeSeconds(byTime[byTime.size() / 2]) + 1;
    page.setPickerTime(middle);
    page.setMode(analysis::EvaluationMode::Date);
    ASSERT_TRUE(page.evaluatedRecord());
    EXPECT_LE(page.pickerTime(), middle);
    EXPECT_EQ(page.pickerTime(), log.timeSeconds(*page.evaluatedRecord()));
    for (const std::uint32_t i : byTime)
        if (log.timeSeconds(i) > page.pickerTime()) {
            EXPECT_GT(log.timeSeconds(i), middle);
        }
}

INSTANTIATE_TEST_SUITE_P(Families, LogSetpointsGenerated,
                         ::testing::Values(1403, 1405, 1409, 1410, 1412, 1415, 1417, 1419, 1421, 1423, 1424, 1429, 1301,
                                           1302, 1303, 1304, 1308, 1201, 1202));

}  // namespace
