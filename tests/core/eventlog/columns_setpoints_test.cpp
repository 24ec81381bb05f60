// The setpoints in force at a record (SetpointAt) and the state of the sensor enables
// (sensorStateAt), on small logs built byte by byte.

#include <gtest/gtest.h>

#include "core/eventlog/sensor_state.h"
#include "core/eventlog/test_columns_log.h"

using namespace lumo::eventlog;
using columns_test::LogBuilder;

namespace {

constexpr std::uint8_t kCurrents = 0x38;

TEST(SetpointAt, FamiliesWithPreviousValuesLookForward) {
    LogBuilder b(1421);
    b.words(kCurrents, {100, 86, 500, 540, 1000});  // 0
    b.change(50, 10, 500, 400);                     // 1
    b.words(kCurrents, {100, 86, 500, 540, 1000});  // 2
    b.write(50, 10, 600);                           // 3
    b.write(59, 0, 300);                            // 4: no previous value
    const auto log = b.load();
    const SetpointHistory h(*log);
    EXPECT_EQ(h.setpointAt(0, 50, 10), 400);  // the previous value of the later change
    EXPECT_EQ(h.setpointAt(1, 50, 10), 500);  // the record itself counts
    EXPECT_EQ(h.setpointAt(2, 50, 10), 500);
    EXPECT_EQ(h.setpointAt(3, 50, 10), 600);
    EXPECT_EQ(h.setpointAt(log->size() - 1, 50, 10), 600);
    // A later 0x25 says nothing about before: the value after loading (its own value).
    EXPECT_EQ(h.setpointAt(0, 59, 0), 300);
    // Never written: the family table's value (rated cos f 0,85).
    EXPECT_EQ(h.setpointAt(0, 50, 12), 85);
    // Outside the table.
    EXPECT_EQ(h.setpointAt(0, 72, 0), 0);
    EXPECT_EQ(h.setpointAt(0, 3, 43), 0);
    EXPECT_EQ(h.setpointAt(0, -1, 0), 0);
}

TEST(SetpointAt, OtherFamiliesTakeTheHiddenSnapshotBlock) {
    LogBuilder b(1405);
    b.words(kCurrents, {100, 86, 500, 540, 1000});  // 0
    b.write(50, 10, 700);                           // 1
    b.write(3, 0, 1405);                            // 2: the block, 2..4
    b.write(50, 10, 760);                           // 3
    b.write(59, 0, 500);                            // 4
    b.write(50, 10, 800);                           // 5
    b.write(59, 0, 900);                            // 6
    const auto log = b.load();
    SetpointHistory h(*log);
    // No block hidden: the value after loading, the last one written.
    EXPECT_EQ(h.setpointAt(0, 59, 0), 900);
    h.setHiddenBlock({2, 3});
    EXPECT_EQ(h.setpointAt(0, 59, 0), 500);
    EXPECT_EQ(h.setpointAt(1, 59, 0), 500);
    // A write between the record and the block: the value after loading.
    EXPECT_EQ(h.setpointAt(0, 50, 10), 800);
    EXPECT_EQ(h.setpointAt(1, 50, 10), 700);
    // Inside the block, before its write of (59, 0): not before the block.
    EXPECT_EQ(h.setpointAt(3, 59, 0), 900);
    // The block holds no write of (50, 12): the table's value.
    EXPECT_EQ(h.setpointAt(0, 50, 12), 85);
}

TEST(SetpointAt, SignedSetpointsAreSignExtended) {
    LogBuilder b(1421);
    b.write(23, 1, 0xFFF6);   // a temperature, min -500
    b.write(50, 10, 0xFFF6);  // min 0: unsigned
    const auto log = b.load();
    const SetpointHistory h(*log);
    EXPECT_EQ(h.setpointAt(1, 23, 1), -10);
    EXPECT_EQ(h.setpointAt(1, 50, 10), 65526);
}

TEST(SensorStateAt, SettlesEachEnableFromTheNearest0x26Record) {
    LogBuilder b(1421);
    b.words(kCurrents, {100, 86, 500, 540, 1000});  // 0
    b.change(4, 0, 1, 0);                           // 1
    b.change(16, 0, 2, 7);                          // 2
    b.write(6, 0, 1);                               // 3: 0x25, not read here
    b.change(4, 0, 6, 1);                           // 4
    const auto log = b.load();
    const SetpointHistory h(*log);
    ASSERT_EQ(h.loadedValue(3, 7), 0);  // no telemetry type in the table
    lumo::model::ParamTable baseline = log->params();
    baseline.at(6, 0).value = 0;
    baseline.at(5, 0).value = 2;

    const SensorState at0 = h.sensorStateAt(0, baseline);
    EXPECT_EQ(at0.enable(4), 0);   // previous value of the change at 1
    EXPECT_EQ(at0.enable(16), 7);  // previous value of the change at 2
    EXPECT_EQ(at0.enable(5), 2);   // no change at all: the baseline
    EXPECT_EQ(at0.enable(6), 0);   // a 0x25 write does not count
    const SensorState at3 = h.sensorStateAt(3, baseline);
    EXPECT_EQ(at3.enable(4), 1);
    EXPECT_EQ(at3.enable(16), 2);
    EXPECT_EQ(h.sensorStateAt(4, baseline).enable(4), 6);
    // Without a baseline: the values after loading (the replay gave (6, 0) its 1).
    EXPECT_EQ(h.sensorStateAt(0).enable(6), 1);
    EXPECT_EQ(at0.enable(3), 0);  // no enable of its own
}

TEST(SensorStateAt, TelemetrySwitchesOffTheSourcesOneToFour) {
    LogBuilder b(1421);
    b.change(4, 0, 1, 0);   // 0
    b.change(5, 0, 4, 0);   // 1
    b.change(6, 0, 5, 0);   // 2
    b.change(19, 0, 3, 0);  // 3
    b.change(3, 7, 2, 0);   // 4
    b.change(3, 7, 0, 2);   // 5
    const auto log = b.load();
    const SetpointHistory h(*log);
    const SensorState before = h.sensorStateAt(3);
    EXPECT_EQ(before.telemetryType, 0);
    EXPECT_EQ(before.enable(4), 1);
    EXPECT_EQ(before.enable(19), 3);
    const SensorState under = h.sensorStateAt(4);
    EXPECT_EQ(under.telemetryType, 2);
    EXPECT_EQ(under.enable(4), 0);
    EXPECT_EQ(under.enable(5), 0);
    EXPECT_EQ(under.enable(6), 5);
    EXPECT_EQ(under.enable(19), 0);
    EXPECT_EQ(h.sensorStateAt(5).enable(4), 1);
}

TEST(SensorStateAt, TheMutatingFormWritesTheStateIntoTheTable) {
    LogBuilder b(1421);
    b.change(4, 0, 3, 0);  // 0
    b.change(3, 7, 1, 0);  // 1
    const auto log = b.load();
    const SetpointHistory h(*log);
    lumo::model::ParamTable& table = log->params();
    table.at(7, 0).value = 4;  // no 0x26 record: left as it is, then the telemetry rule
    const SensorState s = sensorStateAt(h, 1, table);
    EXPECT_EQ(table.at(4, 0).value, 0);
    EXPECT_EQ(table.at(7, 0).value, 0);
    EXPECT_EQ(table.at(3, 7).value, 1);
    EXPECT_EQ(s.enable(4), 0);
    // Evaluated before the telemetry: (4, 0) back to 3, (7, 0) stays 0 as the table now says.
    sensorStateAt(h, 0, table);
    EXPECT_EQ(table.at(4, 0).value, 3);
    EXPECT_EQ(table.at(7, 0).value, 0);
    EXPECT_EQ(table.at(3, 7).value, 0);
    // The pure form keeps reading the values after loading.
    EXPECT_EQ(h.sensorStateAt(0).enable(7), h.loadedValue(7, 0));
}

TEST(SensorFlagIndex, NamesTheTwelveQuantities) {
    EXPECT_EQ(sensorFlagIndex(4, 1421), 0);
    EXPECT_EQ(sensorFlagIndex(9, 1421), 5);
    EXPECT_EQ(sensorFlagIndex(14, 1421), 6);
    EXPECT_EQ(sensorFlagIndex(19, 1421), 11);
    EXPECT_EQ(sensorFlagIndex(13, 1403), 6);
    EXPECT_EQ(sensorFlagIndex(13, 1405), std::nullopt);
    EXPECT_EQ(sensorFlagIndex(3, 1421), std::nullopt);
    EXPECT_EQ(sensorFlagIndex(10, 1421), std::nullopt);
}

}  // namespace
