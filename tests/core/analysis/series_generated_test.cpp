// Graph series of generated logs of several families: every shown box over the whole log,
// checked against the rules' visible consequences (sorted points inside the log, zeros at
// starts, stops and power losses, drops after protective stops) and, for the sensor boxes
// of 1421 and 1424, against the event list's own sensor columns.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "core/analysis/chart_page.h"
#include "core/eventlog/decode_tables.h"
#include "core/eventlog/list_document.h"
#include "sim/log_generator.h"

namespace {

using namespace lumo;
using analysis::ChartPoint;

struct GeneratedCase {
    std::uint16_t version;
    std::uint64_t seed;
};

class SeriesGenerated : public ::testing::TestWithParam<GeneratedCase> {
protected:
    void SetUp() override {
        sim::LogOptions logOptions;
        logOptions.version = GetParam().version;
        logOptions.seed = GetParam().seed;
        logOptions.records = 4000;
        eventlog::OpenOptions o;
        o.locale = text::Locale::ruRU();
        auto opened = eventlog::ListDocument::openImage(sim::generateLog(logOptions), o);
        ASSERT_TRUE(opened) << opened.text();
        m_doc = std::move(opened).value();
        m_page = std::make_unique<analysis::ChartPage>(*m_doc);
        m_page->show();
        for (const analysis::ChartBox& b : m_page->boxes()) m_page->setChecked(b.number, true);
    }

    const eventlog::LoadedLog& log() const { return m_doc->log(); }

    static bool has(const std::vector<ChartPoint>& points, std::int64_t t, double v) {
        return std::find(points.begin(), points.end(), ChartPoint{t, v}) != points.end();
    }

    std::unique_ptr<eventlog::ListDocument> m_doc;
    std::unique_ptr<analysis::ChartPage> m_page;
};

TEST_P(SeriesGenerated, PointsAreSortedInsideTheLog) {
    const std::int64_t first = m_page->logStart() * 1000, last = m_page->logEnd() * 1000;
    std::size_t drawn = 0;
    for (const analysis::ChartBox& b : m_page->boxes()) {
        const auto& points = m_page->series(b.number)->points;
        drawn += points.empty() ? 0 : 1;
        EXPECT_TRUE(std::is_sorted(points.begin(), points.end(), [](const ChartPoint& a, const ChartPoint& c) {
            return a.timeMs < c.timeMs;
        })) << b.id();
        for (const ChartPoint& p : points) {
            ASSERT_TRUE(p.timeMs >= first && p.timeMs <= last) << b.id();
            ASSERT_TRUE(std::isfinite(p.value)) << b.id();
        }
    }
    EXPECT_FALSE(m_page->series(1)->points.empty());
    EXPECT_GE(drawn * 2, m_page->boxes().size()) << "most quantities of a station's life are logged";
}

TEST_P(SeriesGenerated, SteadyCurvesFallBeforePowerStartsAndRunningCurvesAtStops) {
    const auto& byTime = log().eventsByTime();
    const std::int64_t end = m_page->logEnd() * 1000;
    std::size_t powerStarts = 0, protective = 0;
    for (const analysis::ChartBox& b : m_page->boxes()) {
        if (b.plot.source == analysis::PlotSource::AnalogInputPoints) continue;
        const auto& points = m_page->series(b.number)->points;
        const bool steady = b.plot.rule == analysis::PlotRule::Steady;
        for (std::size_t k = 1; k < byTime.size(); ++k) {
            const std::uint32_t i = byTime[k];
            const std::int64_t t = log().timeSeconds(i) * 1000;
            const std::uint8_t code = log().code(i);
            const bool powerStart = code == 0x03 && log().record(i).startSource() == eventlog::StartSource::Power;
            if (steady && powerStart) {
                ++powerStarts;
                EXPECT_TRUE(has(points, t, 0)) << b.id() << " at " << t;
                const std::int64_t before = log().timeSeconds(byTime[k - 1]) * 1000;
                if (before + 10 <= end) {
                    EXPECT_TRUE(has(points, before + 10, 0)) << b.id() << " before " << t;
                }
            }
            if (!steady && (code == 0x03 || code == 0x13)) {
                EXPECT_TRUE(has(points, t, 0)) << b.id() << " at " << t;
            }
            if (!steady && (code == 0x49 || code == 0x4C || code == 0x4D) && t + 10 <= end) {
                ++protective;
                EXPECT_TRUE(has(points, t + 10, 0)) << b.id() << " after " << t;
            }
        }
    }
    EXPECT_GT(powerStarts, 0u);
    EXPECT_GT(protective, 0u);
}

// The families whose list hides the readings of switched-off sensors.
class SeriesGeneratedSensors : public SeriesGenerated {};

TEST_P(SeriesGeneratedSensors, SensorPointsAreTheListsShownSensorValues) {
    const std::uint16_t family = log().family();
    ASSERT_TRUE(eventlog::isFamily1417To1424(family));
    const int firstSensorText = family == 1424 ? 19 : 18;  // c12 among the value columns
    const auto& byTime = log().eventsByTime();
    // Records whose points are not their own values: power starts and the records before them.
    std::set<std::int64_t> special;
    for (std::size_t k = 0; k < byTime.size(); ++k)
        if (log().code(byTime[k]) == 0x03 && log().record(byTime[k]).startSource() == eventlog::StartSource::Power) {
            special.insert(log().timeSeconds(byTime[k]) * 1000);
            if (k > 0) special.insert(log().timeSeconds(byTime[k - 1]) * 1000);
        }
    std::size_t compared = 0;
    for (int sensor = 0; sensor < 4; ++sensor) {
        std::multiset<std::pair<std::int64_t, double>> listed, drawn;
        for (const std::uint32_t i : byTime) {
            const std::int64_t t = log().timeSeconds(i) * 1000;
            if (t < 0 || special.count(t)) continue;
            const auto texts = m_doc->projection().valueTexts(m_doc->rows(), i);
            if (texts.empty()) continue;
            const std::string& shown = texts[static_cast<std::size_t>(firstSensorText + sensor)];
            if (shown.empty()) continue;
            const auto v = text::parseNumber(shown, m_doc->locale());
            ASSERT_TRUE(v) << shown;
            listed.insert({t, *v});
        }
        for (const ChartPoint& p : m_page->series(13 + sensor)->points)
            if (p.timeMs % 1000 == 0 && !special.count(p.timeMs)) drawn.insert({p.timeMs, p.value});
        EXPECT_EQ(drawn, listed) << "CheckBox" << 13 + sensor;
        compared += listed.size();
    }
    EXPECT_GT(compared, 0u);
}

INSTANTIATE_TEST_SUITE_P(Families, SeriesGenerated,
                         ::testing::Values(GeneratedCase{1421, 7}, GeneratedCase{1424, 4}, GeneratedCase{1303, 2},
                                           GeneratedCase{1202, 9}, GeneratedCase{1403, 2}, GeneratedCase{1419, 8}),
                         [](const auto& info) { return std::to_string(info.param.version); });

INSTANTIATE_TEST_SUITE_P(Families, SeriesGeneratedSensors,
                         ::testing::Values(GeneratedCase{1421, 7}, GeneratedCase{1424, 4}, GeneratedCase{1419, 8}),
                         [](const auto& info) { return std::to_string(info.param.version); });

}  // namespace
