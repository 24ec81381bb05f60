// The series of the graph page on small hand-built logs: the running rule with its drops at
// protective stops, the steady rule falling before a power start, the interpolated edge
// points, the sensor check, the 1303 analog-input substitution, the current-imbalance
// fallback, the header row and the analog-input points.

#include <gtest/gtest.h>

#include "core/analysis/series_builder.h"
#include "series_test_log.h"

namespace {

using lumo::analysis::ChartPoint;
using series_test::hms;
using series_test::LogBuilder;
using series_test::ms;
using series_test::pointsOf;

using Points = std::vector<ChartPoint>;

// A 1421 run: rated voltage (50, 10) 760, start by the operator, currents, a protective stop,
// a start by the timer.
std::unique_ptr<lumo::eventlog::ListDocument> protectiveStopLog() {
    LogBuilder b(1421);
    b.write(50, 10, 760, hms(9, 0, 1))
        .start(hms(10, 0, 10), 1)
        .values(0x3C, hms(10, 1), {100, 50, 500, 0, 0, 0, 0, 0, 7})
        .protectiveStop(0x4D, hms(10, 2), {123, 60, 495})
        .start(hms(10, 5), 2);
    return b.open();
}

TEST(SeriesRunning, MotorCurrentAtAProtectiveStopThenZeroTenMsLater) {
    const auto d = protectiveStopLog();
    // c10 * 380 / 760: 100 -> 50, 123 -> 61.5.
    const Points expected = {
        {ms(10, 0, 10), 0}, {ms(10, 1), 50}, {ms(10, 2), 61.5}, {ms(10, 2) + 10, 0}, {ms(10, 5), 0}};
    EXPECT_EQ(pointsOf(*d, 4, hms(9), hms(10, 5)), expected);
}

TEST(SeriesRunning, FrequencyFallsAtStartsStopsAndProtectiveStops) {
    const auto d = protectiveStopLog();
    const Points expected = {
        {ms(10, 0, 10), 0}, {ms(10, 1), 50}, {ms(10, 2), 49.5}, {ms(10, 2) + 10, 0}, {ms(10, 5), 0}};
    EXPECT_EQ(pointsOf(*d, 6, hms(9), hms(10, 5)), expected);
}

TEST(SeriesRunning, MotorCurrentWithoutRatedVoltageIsTheCellItself) {
    LogBuilder b(1421);
    b.write(50, 10, 0, hms(9, 0, 1)).values(0x3C, hms(10, 1), {123});
    const auto d = b.open();
    EXPECT_EQ(pointsOf(*d, 4, hms(9), hms(10, 1)), (Points{{ms(10, 1), 123}}));
}

TEST(SeriesRunning, HeaderRowGivesItsMotorCurrentCellAsItStands) {
    LogBuilder b(1421);
    b.write(50, 10, 760, hms(9, 0, 1)).values(0x3C, hms(10, 1), {100}).header(hms(10, 10), 1421);
    const auto d = b.open();
    // Header word 27 is 108 in the builder's header: c22 = 10.8, not c10 * 380 / 760.
    EXPECT_EQ(pointsOf(*d, 4, hms(9), hms(10, 10)), (Points{{ms(10, 1), 50}, {ms(10, 10), 10.8}}));
}

TEST(SeriesRunning, CurrentImbalanceFallsBackToTheSpreadOfThePhaseCurrents) {
    LogBuilder b(1415);
    // 0x3C of 1415: c16..c18 from the words 15..19 in tenths, no c31.
    b.values(0x3C, hms(10, 1), {0, 0, 0, 0, 0, 400, 380, 360, 0});
    const auto d = b.open();
    // (40 - 36) * 100 / (114 / 3) = 10.5 -> 10.
    EXPECT_EQ(pointsOf(*d, 23, hms(9), hms(10, 1)), (Points{{ms(10, 1), 10}}));

    LogBuilder b21(1421);
    b21.values(0x3C, hms(10, 1), {0, 0, 0, 0, 0, 400, 380, 360, 7});
    const auto d21 = b21.open();
    EXPECT_EQ(pointsOf(*d21, 23, hms(9), hms(10, 1)), (Points{{ms(10, 1), 7}}));
}

// Voltages at 10:01 and 10:02, power lost at 10:02:30, back at 10:05, a voltage at 10:05:10.
std::unique_ptr<lumo::eventlog::ListDocument> powerLossLog() {
    LogBuilder b(1421);
    b.values(0x58, hms(10, 1), {380, 381, 382, 500, 540})
        .values(0x58, hms(10, 2), {390, 391, 392, 500, 540})
        .stop(hms(10, 2, 30), 0)
        .start(hms(10, 5), 0)
        .values(0x58, hms(10, 5, 10), {400, 401, 402, 500, 540});
    return b.open();
}

TEST(SeriesSteady, VoltageFallsTenMsAfterTheLastRecordBeforeAPowerStart) {
    const auto d = powerLossLog();
    const Points expected = {{ms(10, 1), 380},        {ms(10, 2), 390}, {ms(10, 2, 30), 390},
                             {ms(10, 2, 30) + 10, 0}, {ms(10, 5), 0},   {ms(10, 5, 10), 400}};
    EXPECT_EQ(pointsOf(*d, 1, hms(9), hms(10, 5, 10)), expected);
}

TEST(SeriesSteady, IntervalBetweenRecordsBeginsAndEndsWithInterpolatedPoints) {
    const auto d = powerLossLog();
    // 10:01:30 halfway between 380 and 390; 10:05:05 halfway between 0 and 400.
    const Points expected = {{ms(10, 1, 30), 385},    {ms(10, 2), 390}, {ms(10, 2, 30), 390},
                             {ms(10, 2, 30) + 10, 0}, {ms(10, 5), 0},   {ms(10, 5, 5), 200}};
    EXPECT_EQ(pointsOf(*d, 1, hms(10, 1, 30), hms(10, 5, 5)), expected);
}

TEST(SeriesSteady, WalkEndsAtTheFirstPointAtTheEnd) {
    const auto d = powerLossLog();
    EXPECT_EQ(pointsOf(*d, 2, hms(9), hms(10, 2)), (Points{{ms(10, 1), 381}, {ms(10, 2), 391}}));
    EXPECT_TRUE(pointsOf(*d, 2, hms(10, 5, 20), hms(10, 6)).empty());
    EXPECT_TRUE(pointsOf(*d, 2, hms(10, 6), hms(10, 5)).empty());
}

TEST(SeriesSteady, SwitchedOffSensorHasNoPoints) {
    LogBuilder b(1419);
    // Telemetry type 0 throughout; the motor temperature sensor (7, 0) switched on at 10:03.
    b.write26(3, 7, 0, 0, hms(9, 0, 1))
        .values(0x79, hms(10, 1), {10, 20, 30, 50})
        .write26(7, 0, 1, 0, hms(10, 3))
        .values(0x79, hms(10, 5), {11, 21, 31, 60});
    const auto d = b.open();
    EXPECT_EQ(pointsOf(*d, 16, hms(9), hms(10, 5)), (Points{{ms(10, 5), 60}}));
}

TEST(SeriesSteady, AnalogInputStandsInForAMissingTelemetryValueIn1303) {
    LogBuilder b(1303);
    // Analog input 2 measures the intake pressure (assignment 2 = cell 24 - 22).
    b.write(4, 0, 0, hms(9, 0, 1))
        .write(5, 0, 2, hms(9, 0, 2))
        .write(6, 0, 0, hms(9, 0, 3))
        .write(7, 0, 0, hms(9, 0, 4))
        .values(0x74, hms(10, 1), {77})
        .values(0x3B, hms(10, 2), {0, 0, 0, 0, 11, 33, 44, 55});
    const auto d = b.open();
    EXPECT_EQ(pointsOf(*d, 13, hms(9), hms(10, 2)), (Points{{ms(10, 1), 77}, {ms(10, 2), 33}}));
    // Nothing measures the compensator pressure.
    EXPECT_TRUE(pointsOf(*d, 14, hms(9), hms(10, 2)).empty());
}

TEST(SeriesAnalogInputs, ProtectiveStopAndCurrentRecordsInsideTheIntervalWithoutInterpolation) {
    LogBuilder b(1403);
    // c11 ("Авх.1") is word 13 of 0x3B and word 15 of 0x4C; c14 ("Авх.4") words 19 / 21.
    b.values(0x3B, hms(10, 1), {0, 0, 0, 0, 5, 0, 0, 15})
        .protectiveStop(0x4C, hms(10, 2), {0, 0, 0, 0, 7, 0, 0, 17})
        .values(0x3B, hms(10, 3), {0, 0, 0, 0, 9, 0, 0, 19});
    const auto d = b.open(true);
    EXPECT_EQ(pointsOf(*d, 9, hms(10, 1, 30), hms(10, 3)), (Points{{ms(10, 2), 7}, {ms(10, 3), 9}}));
    EXPECT_EQ(pointsOf(*d, 8, hms(9), hms(10, 3)), (Points{{ms(10, 1), 15}, {ms(10, 2), 17}, {ms(10, 3), 19}}));
}

TEST(SeriesAnalogInputs, SummaryRowsAreNotUsedForThePoints) {
    // 1405 rows are summarised on protective stops; the points want what each record holds.
    LogBuilder b(1405);
    // 0x49 carries no c12.
    b.values(0x3B, hms(10, 1), {0, 0, 0, 0, 5, 6, 0, 0}).protectiveStop(0x49, hms(10, 2), {0, 7});
    const auto d = b.open(true);
    ASSERT_EQ(d->rows().cell(2, 12), "6");  // filled from memory
    const auto box = lumo::analysis::chartBox(10, d->log().version(), d->log().family());
    ASSERT_TRUE(box);
    const auto points = lumo::analysis::seriesPoints(series_test::sourceOf(*d), *box, {hms(9), hms(10, 2)});
    EXPECT_EQ(points, (Points{{ms(10, 1), 6}}));
}

}  // namespace
