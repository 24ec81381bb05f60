// The chart's controls without a window: zoom and shift of the time axis, the zoom buttons'
// enabling, the value-scale fields, the line width field and the texts.

#include <gtest/gtest.h>

#include "core/analysis/chart_view.h"

namespace {

using namespace lumo::analysis;
using lumo::text::Locale;

TEST(ChartZoom, ButtonsZoomAboutTheCentre) {
    // 12 s shown: in to 120 % leaves 10 s about 6 s; out to 80 % makes 15 s.
    EXPECT_EQ(zoomTime({0, 12000}, kZoomInPercent), (AxisRange{1000, 11000}));
    EXPECT_EQ(zoomAboutCentre({0, 12000}, kZoomOutPercent), (AxisRange{-1500, 13500}));
    EXPECT_EQ(zoomTime({0, 12000}, kZoomOutPercent), (AxisRange{-2000, 14000}));
}

TEST(ChartZoom, SettledToWholeSecondsAndAtLeastThreeSeconds) {
    const struct {
        AxisRange zoomed, settled;
    } cases[] = {
        {{1234.5, 5678.9}, {1000, 6000}}, {{1000, 6000}, {1000, 6000}},   // already whole seconds
        {{10000, 10500}, {10000, 13000}},                                 // half a second becomes three
        {{10999, 11001}, {10000, 13000}}, {{7000, 9999}, {7000, 10000}},  // exactly three after rounding
    };
    for (const auto& c : cases) EXPECT_EQ(settleZoomedTime(c.zoomed), c.settled) << c.zoomed.min;
}

TEST(ChartZoom, ShiftByATenth) {
    EXPECT_EQ(shiftTime({10000, 20000}, ShiftDirection::Later), (AxisRange{11000, 21000}));
    EXPECT_EQ(shiftTime({10000, 20000}, ShiftDirection::Earlier), (AxisRange{9000, 19000}));
}

TEST(ChartZoom, ButtonEnabling) {
    EXPECT_FALSE(zoomInEnabled({0, 3000}));
    EXPECT_TRUE(zoomInEnabled({0, 3001}));
    // A log of 100 s: zoom out while the view is at most 125 s wide.
    EXPECT_TRUE(zoomOutEnabled({0, 125000}, 50, 150));
    EXPECT_FALSE(zoomOutEnabled({0, 125001}, 50, 150));
}

TEST(ChartZoom, AutomaticRangesOverEveryPoint) {
    ChartSeries a, b;
    a.points = {{5000, 3}, {9000, -1}};
    b.points = {{2000, 7}};
    EXPECT_EQ(automaticTimeRange({&a, &b}), (AxisRange{2000, 9000}));
    EXPECT_EQ(automaticValueRange({&a, &b}), (AxisRange{-1, 7}));
    ChartSeries none;
    EXPECT_FALSE(automaticValueRange({&none}));
}

TEST(ChartValueScale, MinCorrections) {
    const Locale c = Locale::C();
    const struct {
        const char *minText, *maxText;
        double lastMin;
        const char* kept;
    } cases[] = {
        {"10", "5", 2, "2"},                             // not below max: the last drawn minimum, which max is above
        {"10", "5", 6, "0"},                             // max is not above the last drawn minimum: 0
        {"", "5", 2, "2"},                               // no number
        {"1.5.", "5", 2.5, "2.5"}, {"-1", "5", 2, "2"},  // negative
        {"3", "5", 2, "3"},                              // fine
        {"5", "5", 1, "1"},                              // equal is not below
        {"4", "", 1, "4"},                               // max no number: nothing to compare with
        {"x", "", 1, "0"},
    };
    for (const auto& k : cases) EXPECT_EQ(checkedScaleMin(k.minText, k.maxText, k.lastMin, c), k.kept) << k.minText;
}

TEST(ChartValueScale, MaxCorrections) {
    const Locale ru = Locale::ruRU();
    EXPECT_EQ(checkedScaleMax("4", "5", 12.5, ru), "12,5");
    EXPECT_EQ(checkedScaleMax("5", "5", 12.5, ru), "12,5");
    EXPECT_EQ(checkedScaleMax("", "5", 12, ru), "12");
    EXPECT_EQ(checkedScaleMax("6,5", "5", 12, ru), "6,5");
    EXPECT_EQ(checkedScaleMax("6.5", "5", 12, ru), "12");  // not a number under ru
    EXPECT_EQ(checkedScaleMax("6", "", 12, ru), "6");
}

TEST(ChartValueScale, KeysAndOk) {
    const Locale ru = Locale::ruRU();
    for (char32_t k : {U'0', U'9', U',', char32_t{8}}) EXPECT_TRUE(scaleFieldAcceptsKey(k, ru)) << static_cast<int>(k);
    for (char32_t k : {U'.', U'-', U'a', U' '}) EXPECT_FALSE(scaleFieldAcceptsKey(k, ru)) << static_cast<int>(k);
    EXPECT_TRUE(scaleFieldAcceptsKey(U'.', Locale::C()));
    EXPECT_EQ(manualValueRange("0,5", "10", ru), (AxisRange{0.5, 10}));
    EXPECT_FALSE(manualValueRange("10", "10", ru));
    EXPECT_FALSE(manualValueRange("", "10", ru));
    EXPECT_EQ(scaleFieldText(380.5, ru), "380,5");
    EXPECT_EQ(scaleFieldText(0.1 + 0.2, Locale::C()), "0.3");
}

TEST(ChartLineWidth, DigitsOneToNine) {
    EXPECT_TRUE(lineWidthAcceptsKey(U'1'));
    EXPECT_TRUE(lineWidthAcceptsKey(U'9'));
    EXPECT_TRUE(lineWidthAcceptsKey(char32_t{8}));
    EXPECT_FALSE(lineWidthAcceptsKey(U'0'));
    EXPECT_FALSE(lineWidthAcceptsKey(U'a'));
    EXPECT_EQ(lineWidthOf("4"), 4);
    EXPECT_FALSE(lineWidthOf("0"));
    EXPECT_FALSE(lineWidthOf("12"));
    EXPECT_EQ(lineWidthTextOnLeave(""), "2");
    EXPECT_EQ(lineWidthTextOnLeave("7"), "7");
}

TEST(ChartTexts, PointAndFoot) {
    const Locale ru = Locale::ruRU();
    const std::int64_t t = lumo::eventlog::EventTime{2010, 3, 1, 10, 2, 30}.toSeconds();
    EXPECT_EQ(pointText({t * 1000 + 10, 61.5}, "Iдв.пол.,А", ru), "01.03.2010 10:02:30 Iдв.пол.,А=61,5");
    EXPECT_EQ(chartFoot({t, t + 3600}, ru), "\n01.03.2010 10:02:30 - 01.03.2010 11:02:30");
}

}  // namespace
