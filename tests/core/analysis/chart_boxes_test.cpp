// The check boxes of the graph page: which a family shows, their captions, colours and what
// each plots.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/analysis/chart_boxes.h"

namespace {

using namespace lumo::analysis;

std::vector<int> numbers(std::uint16_t version, std::uint16_t family) {
    std::vector<int> n;
    for (const ChartBox& b : chartBoxesFor(version, family)) n.push_back(b.number);
    std::sort(n.begin(), n.end());
    return n;
}

std::vector<int> seq(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<int> v;
    for (const auto& [a, b] : ranges)
        for (int n = a; n <= b; ++n) v.push_back(n);
    std::sort(v.begin(), v.end());
    return v;
}

struct ShownCase {
    std::uint16_t version;
    std::uint16_t family;
    std::vector<int> boxes;
};

TEST(ChartBoxes, ShownPerFamily) {
    const ShownCase cases[] = {
        {1403, 1403, seq({{1, 11}})},
        {1301, 1301, seq({{1, 3}, {7, 11}, {17, 19}})},
        {1302, 1302, seq({{1, 3}, {7, 11}, {17, 19}})},
        {1304, 1304, seq({{1, 3}, {7, 7}, {17, 19}, {25, 34}})},
        {1201, 1201, seq({{1, 3}, {7, 7}, {17, 19}, {25, 34}})},
        {1303, 1303, seq({{1, 3}, {7, 7}, {13, 16}, {17, 19}})},
        {1202, 1202, seq({{1, 3}, {7, 7}, {17, 19}, {25, 34}})},
        {1308, 1308, seq({{1, 3}, {7, 7}, {17, 19}, {25, 34}})},
        {1405, 1405, seq({{1, 7}, {12, 16}})},
        {1412, 1412, seq({{1, 7}, {12, 16}})},
        {1413, 1412, seq({{1, 7}, {12, 16}, {20, 24}})},
        {1414, 1412, seq({{1, 7}, {12, 16}, {20, 24}})},
        {1415, 1415, seq({{1, 7}, {12, 16}, {20, 24}})},
        {1421, 1421, seq({{1, 7}, {12, 16}, {20, 24}})},
        {1424, 1424, seq({{1, 7}, {12, 16}, {20, 24}, {36, 36}})},
        {9999, 0, {}},
    };
    for (const ShownCase& c : cases) EXPECT_EQ(numbers(c.version, c.family), c.boxes) << c.version;
}

TEST(ChartBoxes, CaptionsByFamily) {
    const struct {
        std::uint16_t version, family;
        int box;
        const char* caption;
    } cases[] = {
        {1421, 1421, 1, "Uab,В"},       {1421, 1421, 4, "Iдв.пол.,А"},  {1421, 1421, 13, "Pокр,атм"},
        {1423, 1423, 13, "Pприем,атм"}, {1424, 1424, 13, "Pприем,атм"}, {1424, 1424, 36, "Uвых, В"},
        {1403, 1403, 9, "Авх.1"},       {1403, 1403, 8, "Авх.4"},       {1301, 1301, 19, "Ic, А"},
        {1304, 1304, 17, "Iпэд А,A"},   {1201, 1201, 18, "Iпэд B,A"},   {1304, 1304, 19, "Iпэд C,A"},
        {1303, 1303, 17, "Ia, A"},      {1202, 1202, 1, "U A, B"},      {1202, 1202, 17, "Rиз, кОм"},
        {1202, 1202, 7, "Загр.дв, %"},  {1202, 1202, 25, "Iпэд А, A"},  {1202, 1202, 32, "Т ПЭД, Гр"},
        {1202, 1202, 33, "Рзатр, МПа"}, {1202, 1202, 34, "Уров., м"},   {1308, 1308, 33, "Рзатр, атм"},
        {1304, 1304, 25, "Рокр,атм"},
    };
    for (const auto& c : cases) {
        const auto b = chartBox(c.box, c.version, c.family);
        ASSERT_TRUE(b) << c.box;
        EXPECT_EQ(b->caption, c.caption) << c.family << " box " << c.box;
    }
    EXPECT_TRUE(chartBox(33, 1202, 1202)->widthFromCaption);
    EXPECT_FALSE(chartBox(33, 1304, 1304)->widthFromCaption);
    EXPECT_FALSE(chartBox(35, 1421, 1421));
}

TEST(ChartBoxes, PlotOfEachFamilyRow) {
    const struct {
        int box;
        std::uint16_t family;
        int series;
        PlotSource source;
        int cell;
        PlotRule rule;
    } cases[] = {
        {1, 1421, 0, PlotSource::Cell, 4, PlotRule::Steady},
        {4, 1421, 3, PlotSource::MotorFullCurrent, 10, PlotRule::Running},
        {6, 1421, 5, PlotSource::Cell, 7, PlotRule::Running},
        {7, 1303, 6, PlotSource::Cell, 10, PlotRule::Steady},
        {7, 1202, 6, PlotSource::Cell, 12, PlotRule::Running},
        {7, 1421, 6, PlotSource::Cell, 9, PlotRule::Steady},
        {9, 1301, 7, PlotSource::Cell, 11, PlotRule::Steady},
        {8, 1302, 10, PlotSource::Cell, 14, PlotRule::Steady},
        {9, 1403, 7, PlotSource::AnalogInputPoints, 11, PlotRule::Steady},
        {11, 1403, 9, PlotSource::AnalogInputPoints, 13, PlotRule::Steady},
        {13, 1303, 7, PlotSource::Cell, 24, PlotRule::Steady},
        {16, 1421, 10, PlotSource::Cell, 15, PlotRule::Steady},
        {17, 1308, 4, PlotSource::Cell, 8, PlotRule::Steady},
        {17, 1301, 4, PlotSource::Cell, 7, PlotRule::Running},
        {19, 1202, 3, PlotSource::Cell, 10, PlotRule::Running},
        {19, 1303, 3, PlotSource::Cell, 9, PlotRule::Running},
        {23, 1421, 15, PlotSource::CurrentImbalance, 31, PlotRule::Running},
        {25, 1202, 7, PlotSource::Cell, 13, PlotRule::Running},
        {25, 1304, 7, PlotSource::Cell, 11, PlotRule::Steady},
        {29, 1202, 11, PlotSource::Cell, 17, PlotRule::Steady},
        {33, 1202, 15, PlotSource::Cell, 24, PlotRule::Steady},
        {34, 1201, 16, PlotSource::Cell, 20, PlotRule::Steady},
        {36, 1424, 17, PlotSource::Cell, 33, PlotRule::Steady},
    };
    for (const auto& c : cases) {
        const auto b = chartBox(c.box, c.family, c.family);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->series, c.series) << c.box << "/" << c.family;
        EXPECT_EQ(b->plot.source, c.source) << c.box << "/" << c.family;
        EXPECT_EQ(b->plot.cell, c.cell) << c.box << "/" << c.family;
        EXPECT_EQ(b->plot.rule, c.rule) << c.box << "/" << c.family;
    }
}

TEST(ChartBoxes, NoFamilyShowsTwoBoxesOfOneSeries) {
    for (const std::uint16_t f :
         {1403, 1405, 1409, 1410, 1412, 1415, 1417, 1419, 1421, 1423, 1424, 1301, 1302, 1303, 1304, 1308, 1201, 1202}) {
        std::vector<int> series;
        for (const ChartBox& b : chartBoxesFor(f, f)) series.push_back(b.series);
        std::sort(series.begin(), series.end());
        EXPECT_EQ(std::adjacent_find(series.begin(), series.end()), series.end()) << f;
    }
}

TEST(ChartBoxes, Colours) {
    EXPECT_EQ(chartBox(1, 1421, 1421)->colour, 0x0000FFu);
    EXPECT_EQ(toRgb(chartBox(1, 1421, 1421)->colour), 0xFF0000u);  // red
    EXPECT_EQ(chartBox(15, 1421, 1421)->colour, 51914u);
    EXPECT_EQ(chartBox(36, 1424, 1424)->colour, 8413408u);
    // "Авх.3" colours its points yellow in 1403; in 1301 the series keeps its own colour.
    EXPECT_EQ(chartBox(11, 1403, 1403)->colour, 0x00FFFFu);
    EXPECT_EQ(chartBox(11, 1301, 1301)->colour, 51914u);
    EXPECT_EQ(chartSeriesDesign()[3].colour, 0xFF0000u);  // blue
    EXPECT_FALSE(chartSeriesDesign()[0].colour);
    EXPECT_STREQ(chartSeriesDesign()[17].title, "Uвых, В");
}

TEST(ChartBoxes, FoundByIdentifierOrCaption) {
    EXPECT_EQ(findChartBox("CheckBox7", 1421, 1421)->number, 7);
    EXPECT_EQ(findChartBox("checkbox23", 1421, 1421)->number, 23);
    EXPECT_EQ(findChartBox("Fтек,Гц", 1421, 1421)->number, 6);
    EXPECT_EQ(findChartBox("Pприем,атм", 1424, 1424)->number, 13);
    // Shown boxes only.
    EXPECT_FALSE(findChartBox("CheckBox36", 1421, 1421));
    EXPECT_FALSE(findChartBox("Uab", 1421, 1421));
}

}  // namespace
