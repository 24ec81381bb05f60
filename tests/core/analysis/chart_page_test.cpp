// The graph page's state: showing it, the interval buttons, the check boxes and the axes.

#include <gtest/gtest.h>

#include "core/analysis/chart_page.h"
#include "series_test_log.h"

namespace {

using namespace lumo::analysis;
using series_test::hms;
using series_test::LogBuilder;
using series_test::ms;

std::unique_ptr<lumo::eventlog::ListDocument> voltageLog() {
    LogBuilder b(1421);
    b.values(0x58, hms(10, 1), {380, 381, 382, 500, 540})
        .values(0x58, hms(10, 2), {390, 391, 392, 500, 540})
        .stop(hms(10, 2, 30), 0)
        .start(hms(10, 5), 0)
        .values(0x58, hms(10, 5, 10), {400, 401, 402, 500, 540});
    return b.open();
}

TEST(ChartInterval, CorrectedAsTheDiagramDoes) {
    const struct {
        ChartInterval picked, kept;
    } cases[] = {
        {{100, 200}, {100, 200}}, {{50, 150}, {100, 150}},   // start pulled in
        {{150, 250}, {150, 200}},                            // end pulled in
        {{50, 250}, {100, 200}},  {{180, 120}, {100, 200}},  // start after end: the whole log
        {{250, 300}, {100, 200}},                            // after the log: start after the pulled-in end
        {{150, 150}, {150, 150}},
    };
    for (const auto& c : cases) EXPECT_EQ(correctInterval(c.picked, 100, 200), c.kept) << c.picked.start;
}

TEST(ChartPage, ShowingWithNothingCheckedSetsTheWholeLogAndDrawsNothing) {
    const auto d = voltageLog();
    ChartPage page(*d);
    page.setPickers({hms(10, 1), hms(10, 2)});
    page.show();
    EXPECT_EQ(page.pickers(), (ChartInterval{hms(9), hms(10, 5, 10)}));
    EXPECT_EQ(page.foot(), "\n2010-03-01 09:00:00 - 2010-03-01 10:05:10");
    EXPECT_TRUE(page.checkedSeries().empty());
    EXPECT_EQ(page.boxes().size(), chartBoxesFor(1421, 1421).size());
}

TEST(ChartPage, CheckBoxesDrawAndClearTheirSeries) {
    const auto d = voltageLog();
    ChartPage page(*d);
    page.show();
    EXPECT_FALSE(page.setChecked(36, true));  // not shown for 1421
    ASSERT_TRUE(page.setChecked(1, true));
    const ChartSeries* s = page.series(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->title, "Uab,В");
    EXPECT_EQ(s->series, 0);
    EXPECT_EQ(s->points.size(), 6u);
    EXPECT_EQ(s->points.back(), (ChartPoint{ms(10, 5, 10), 400}));
    page.setChecked(1, false);
    EXPECT_TRUE(page.series(1)->points.empty());
    EXPECT_TRUE(page.checkedSeries().empty());
}

TEST(ChartPage, UpdateIntervalRedrawsCheckedBoxesOnThePickers) {
    const auto d = voltageLog();
    ChartPage page(*d);
    page.show();
    page.setChecked(2, true);
    page.setPickers({hms(8), hms(10, 2)});  // starts before the log
    page.updateInterval();
    EXPECT_EQ(page.pickers(), (ChartInterval{hms(9), hms(10, 2)}));
    EXPECT_EQ(page.series(2)->points, (std::vector<ChartPoint>{{ms(10, 1), 381}, {ms(10, 2), 391}}));
    EXPECT_EQ(page.foot(), "\n2010-03-01 09:00:00 - 2010-03-01 10:02:00");
    page.setPickers({hms(10, 3), hms(10, 2)});
    page.updateInterval();
    EXPECT_EQ(page.pickers(), (ChartInterval{hms(9), hms(10, 5, 10)}));
    page.setPickers({hms(10, 1), hms(10, 2)});
    page.showFullLog();
    EXPECT_EQ(page.series(2)->points.size(), 6u);
}

TEST(ChartPage, ZoomKeepsTheValueRangeAndFullScaleUndoesIt) {
    const auto d = voltageLog();
    ChartPage page(*d);
    page.show();
    page.setChecked(1, true);
    EXPECT_EQ(page.visibleValue(), (AxisRange{0, 400}));
    EXPECT_EQ(page.visibleTime(), (AxisRange{double(ms(10, 1)), double(ms(10, 5, 10))}));
    EXPECT_EQ(page.maxFieldText(), "400");
    page.zoomTo({double(ms(10, 2)) + 400, double(ms(10, 2)) + 900});
    EXPECT_EQ(page.visibleTime(), (AxisRange{double(ms(10, 2)), double(ms(10, 2, 3))}));
    EXPECT_EQ(page.visibleValue(), (AxisRange{0, 400}));
    EXPECT_FALSE(page.zoomInEnabled());
    EXPECT_TRUE(page.zoomOutEnabled());
    page.shift(ShiftDirection::Later);
    EXPECT_EQ(page.visibleTime().min, double(ms(10, 2)) + 300);
    EXPECT_TRUE(page.setValueScale("100", "350"));
    EXPECT_FALSE(page.setValueScale("350", "100"));
    EXPECT_EQ(page.visibleValue(), (AxisRange{100, 350}));
    EXPECT_EQ(page.minFieldText(), "100");
    page.fullScale();
    EXPECT_TRUE(page.timeAutomatic());
    EXPECT_TRUE(page.valueAutomatic());
    EXPECT_EQ(page.visibleValue(), (AxisRange{0, 400}));
    // A drawing puts the value axis back to automatic.
    page.setValueScale("100", "350");
    page.setChecked(2, true);
    EXPECT_TRUE(page.valueAutomatic());
    EXPECT_EQ(page.visibleValue(), (AxisRange{0, 401}));
}

TEST(ChartPage, ButtonZoomInFromTheWholeLog) {
    const auto d = voltageLog();
    ChartPage page(*d);
    page.show();
    page.setChecked(1, true);
    // 10:01:00 .. 10:05:10 is 250 s; 120 % leaves 208.33 s about 10:03:05.
    page.zoom(kZoomInPercent);
    const AxisRange t = page.visibleTime();
    EXPECT_EQ(t.min, double(ms(10, 1, 20)));  // 10:01:20.83 cut down
    EXPECT_EQ(t.max, double(ms(10, 4, 50)));  // 10:04:49.17 rounded up
}

}  // namespace
