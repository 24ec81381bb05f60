// Projection of decoded rows onto the event list's columns, on small logs built byte by
// byte: computed columns from the setpoints in force, sensor columns switched off, the
// 1303 analog input moving and the summary mode as the list shows it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/eventlog/columns.h"
#include "core/eventlog/decoder.h"
#include "core/eventlog/test_columns_log.h"

using namespace lumo::eventlog;
using columns_test::LogBuilder;
using lumo::text::Locale;

namespace {

const Locale kRu = Locale::ruRU();

// A loaded log with its history, rows and projection.
struct Viewed {
    std::unique_ptr<LoadedLog> log;
    std::unique_ptr<SetpointHistory> history;
    DecodedRows rows;
    std::unique_ptr<EventColumns> columns;

    explicit Viewed(const LogBuilder& b, bool summary = false) : log(b.load()) {
        history = std::make_unique<SetpointHistory>(*log);
        rows = buildDecodedRows(*log, kRu, summary);
        columns = std::make_unique<EventColumns>(*history, kRu);
    }
    // The text of list column `column` (4 and on) for the record i.
    std::string at(std::size_t i, int column) const {
        const std::vector<std::string> v = columns->valueTexts(rows, i);
        const auto k = static_cast<std::size_t>(column - kFirstProjectedColumn);
        return k < v.size() ? v[k] : "<no column>";
    }
};

// 0x38 currents: c10 full current, c11 active current, c7 frequency (tenths), c8 Ud, c9 R.
constexpr std::uint8_t kCurrents = 0x38;
constexpr std::uint8_t kVoltage3 = 0x56;

TEST(ColumnProjection, MotorFullCurrentUsesTheRatedVoltageAtTheRecord) {
    LogBuilder b(1405);
    b.write(50, 10, 760);
    b.words(kCurrents, {100, 86, 500, 540, 1000});
    const Viewed v(b);
    // Columns 8 Fтек, 9 Ud, 10 Rиз, 11 Iпол, 12 Iдв.пол, 13 Iакт, 14 Iдв.акт, 16 cos.
    EXPECT_EQ(v.at(1, 8), "50");
    EXPECT_EQ(v.at(1, 9), "540");
    EXPECT_EQ(v.at(1, 10), "1000");
    EXPECT_EQ(v.at(1, 11), "100");
    EXPECT_EQ(v.at(1, 12), "50");  // 100 * 380 / 760
    EXPECT_EQ(v.at(1, 13), "86");
    EXPECT_EQ(v.at(1, 14), "43");  // 86 * 380 / 760
    EXPECT_EQ(v.at(1, 16), "0,8");
}

TEST(ColumnProjection, MotorFullCurrentRepeatsTheCurrentWithoutARatedVoltage) {
    LogBuilder b(1405);
    b.write(50, 10, 0);
    b.words(kCurrents, {100, 86, 500, 540, 1000});
    b.words(kCurrents, {0, 86, 500, 540, 1000});
    const Viewed v(b);
    EXPECT_EQ(v.at(1, 12), "100");
    // cos phi of a line whose full current is "0" is empty.
    EXPECT_EQ(v.at(2, 11), "0");
    EXPECT_EQ(v.at(2, 16), "");
}

TEST(ColumnProjection, MotorLoadOfAFamilyWithRatedValues) {
    LogBuilder b(1421);
    b.write(50, 10, 380);
    b.write(59, 0, 500);   // 50,0 A
    b.write(50, 12, 100);  // cos f 1,00
    b.words(kCurrents, {100, 25, 500, 540, 1000});
    const Viewed v(b);
    // 25 * 380 * 100 / (380 * 50 * 1)
    EXPECT_EQ(v.at(3, 15), "50");
    EXPECT_EQ(v.at(3, 12), "100");
}

TEST(ColumnProjection, Family1403MotorCurrentUsesTheValueAfterLoading) {
    LogBuilder b(1403);
    b.words(kCurrents, {100, 86, 500, 540, 1000});
    b.write(50, 10, 760);
    Viewed v(b);
    // The value after loading is the last one written, also for a line before the write.
    EXPECT_EQ(v.at(0, 12), "50");
    // An evaluation of the setpoints page overwrites `value`; the list does not change.
    v.log->params().at(50, 10).value = 0;
    EXPECT_EQ(v.at(0, 12), "50");
    // Spread imbalance of the voltages of the header row: 100, 101, 102 -> 2 * 300 / 303.
    EXPECT_EQ(v.at(v.log->size() - 1, 7), "1");
}

TEST(ColumnProjection, SensorColumnOfAQuantitySwitchedOffIsEmpty) {
    LogBuilder b(1419);
    b.change(5, 0, 1, 0);
    b.change(4, 0, 0, 1);                     // intake pressure protection off
    b.words(0x79, {55, 66, 77, 88, 12, 34});  // c12..c15, c24, c25 (tenths)
    b.change(4, 0, 1, 0);                     // on again
    b.words(0x79, {55, 66, 77, 88, 12, 34});
    const Viewed v(b);
    // Column 22 intake pressure (c12), 23 compensator pressure (c13), 26 vibration XY (c24).
    EXPECT_EQ(v.at(2, 22), "");
    EXPECT_EQ(v.at(2, 23), "66");
    EXPECT_EQ(v.at(4, 22), "55");
    EXPECT_EQ(v.at(4, 23), "66");
    // The decoded row still carries the value.
    EXPECT_EQ(v.rows.cell(2, 12), "55");
}

TEST(ColumnProjection, TelemetryTypeSwitchesTheAnalogSourcesOff) {
    LogBuilder b(1421);
    b.change(4, 0, 3, 0);  // intake pressure from source 3
    b.change(5, 0, 5, 0);  // compensator pressure from source 5
    b.words(0x79, {55, 66, 77, 88, 12, 34});
    b.change(3, 7, 1, 0);  // a telemetry system measures
    b.words(0x79, {55, 66, 77, 88, 12, 34});
    const Viewed v(b);
    EXPECT_EQ(v.at(2, 22), "55");
    EXPECT_EQ(v.at(2, 23), "66");
    EXPECT_EQ(v.at(4, 22), "");    // source 3 reads 0 under the telemetry
    EXPECT_EQ(v.at(4, 23), "66");  // source 5 is not an analog input
}

TEST(ColumnProjection, Family1415ShowsTheSensorsWhateverTheirSetpoints) {
    LogBuilder b(1415);
    b.change(4, 0, 0, 1);
    b.words(0x79, {55, 66, 77, 88, 12, 34});
    b.words(0x77, {15, 25, 35, 450});  // c26..c28 tenths, c29 level
    const Viewed v(b);
    EXPECT_EQ(v.at(1, 22), "55");
    EXPECT_EQ(v.at(1, 26), "1,2");
    EXPECT_EQ(v.at(2, 28), "1,5");
    EXPECT_EQ(v.at(2, 31), "450");
}

TEST(ColumnProjection, Family1424ShowsTheOutputVoltageAfterTheFrequency) {
    LogBuilder b(1424);
    b.words(0x5B, {380, 381, 382, 7, 540, 1000, 45, 365});  // c4, c5, c6, c32, c8, c9, c19, c33
    const Viewed v(b);
    EXPECT_EQ(v.at(0, 4), "380");
    EXPECT_EQ(v.at(0, 7), "0");  // spread 2 * 300 / 1143
    EXPECT_EQ(v.at(0, 9), "365");
    EXPECT_EQ(v.at(0, 10), "540");
    EXPECT_EQ(v.at(0, 11), "1000");
    EXPECT_EQ(v.at(0, 22), "45");  // T IGBT, one column further right than in 1421
}

TEST(ColumnProjection, Family1303MovesTheAnalogInputsToTheirQuantities) {
    LogBuilder b(1303);
    b.write(4, 0, 2);  // analog input 1 measures quantity 2 (cell 16, "Р окр, атм")
    b.words(0x3B, {2200, 2210, 2220, 12, 77, 0, 0, 0});
    b.words(0x74, {33});  // telemetry reading of cell 24
    b.write(4, 0, 40);    // an assignment that names no cell
    b.words(0x3B, {2200, 2210, 2220, 12, 77, 0, 0, 0});
    Viewed v(b);
    // Columns 8..10 currents, 11 their imbalance (m = 221, 1 * 100 / 221), 12 R.
    EXPECT_EQ(v.at(1, 8), "220");
    EXPECT_EQ(v.at(1, 11), "0");
    EXPECT_EQ(v.at(1, 12), "12");
    EXPECT_EQ(v.at(1, 13), "");
    EXPECT_EQ(v.at(1, 14), "77");
    EXPECT_EQ(v.at(1, 15), "");
    // A telemetry record shows its readings from column 14 on.
    EXPECT_EQ(v.at(2, 13), "");
    EXPECT_EQ(v.at(2, 14), "33");
    EXPECT_EQ(v.at(2, 18), "");
    // Nothing to move to: the columns stay empty, nothing is written out of bounds.
    for (int col = 13; col <= 18; ++col) EXPECT_EQ(v.at(4, col), "") << col;
    // The list reads a moved copy; moving the stored row keeps the change.
    EXPECT_EQ(v.rows.cell(1, 16), "");
    moveAnalogInputs(v.rows, 1, *v.history);
    EXPECT_EQ(v.rows.cell(1, 16), "77");
    EXPECT_EQ(v.at(1, 14), "77");
}

TEST(ColumnProjection, LineTextsStartWithNumberDateTimeAndEvent) {
    LogBuilder b(1421);
    b.words(kCurrents, {100, 86, 500, 540, 1000});
    b.stop(1);
    const Viewed v(b);
    const std::vector<std::string> line = v.columns->lineTexts(v.rows, 1, "2");
    ASSERT_EQ(line.size(), 32u);
    EXPECT_EQ(line[0], "2");
    EXPECT_EQ(line[1], "14.03.2012");
    EXPECT_EQ(line[2], "10:00:01");
    EXPECT_EQ(line[3], "Стоп оператор");
    EXPECT_EQ(line[4], "");
}

// Every layout projects exactly as many columns as its set has captions, for every kind
// of row.
TEST(ColumnProjection, EveryRowFillsEveryColumnOfItsSet) {
    for (const std::uint16_t version : {1403, 1301, 1302, 1303, 1304, 1201, 1202, 1308, 1405, 1409,
                                        1410, 1412, 1413, 1415, 1417, 1419, 1421, 1422, 1423, 1424}) {
        LogBuilder b(version);
        b.words(kCurrents, {100, 86, 500, 540, 1000});
        b.words(0x3C, {100, 86, 500, 540, 1000, 1, 2, 3, 4});
        b.words(0x79, {55, 66, 77, 88, 12, 34});
        b.words(0x74, {33});
        b.start(0);
        b.change(4, 0, 1, 0);
        const Viewed v(b);
        const std::uint16_t family = v.log->family();
        const ColumnSet set = buildColumnSet(version, family, SensorUsed{});
        for (std::size_t i = 0; i < v.log->size(); ++i)
            EXPECT_EQ(v.columns->lineTexts(v.rows, i, "1").size(), set.size()) << version << " row " << i;
    }
}

TEST(ColumnProjection, SummaryAfterAStopShowsZeroFrequencyAndCurrents) {
    LogBuilder b(1421);
    b.words(kCurrents, {100, 86, 500, 540, 1000});
    b.stop(1);
    b.words(kVoltage3, {380, 381, 382});
    b.words(kCurrents, {90, 80, 480, 530, 1000});
    b.start(0);
    b.words(kVoltage3, {380, 381, 382});
    const Viewed on(b, true);
    const Viewed off(b, false);
    // The voltage line after the stop: frequency, full and active current read 0.
    EXPECT_EQ(on.at(2, 8), "0");
    EXPECT_EQ(on.at(2, 11), "0");
    EXPECT_EQ(on.at(2, 13), "0");
    EXPECT_EQ(on.at(2, 9), "540");  // Ud is kept as it was
    EXPECT_EQ(off.at(2, 8), "");
    EXPECT_EQ(off.at(2, 11), "");
    // The stop line itself shows the zeros too.
    EXPECT_EQ(on.at(1, 8), "0");
    // Until a record brings new values.
    EXPECT_EQ(on.at(3, 8), "48");
    EXPECT_EQ(on.at(3, 4), "380");
    // A start from power clears everything remembered.
    EXPECT_EQ(on.at(5, 4), "380");
    EXPECT_EQ(on.at(5, 8), "");
    EXPECT_EQ(on.at(5, 9), "");
    EXPECT_EQ(on.at(4, 4), "");
}

TEST(ColumnProjection, SummaryFillsProtectiveStopsOfTheOlderFamilies) {
    LogBuilder b(1405);
    b.words(kVoltage3, {380, 381, 382});
    b.words(0x79, {55, 66, 77, 88, 12, 34});
    b.bytes(0x49, {1, 0, 100, 0, 86, 0, 0xF4, 0x01, 0x1C, 0x02, 0xE8, 0x03});
    b.words(kCurrents, {100, 86, 500, 540, 1000});
    b.stop(0);  // stop from power clears the memory
    b.bytes(0x49, {1, 0, 100, 0, 86, 0, 0xF4, 0x01, 0x1C, 0x02, 0xE8, 0x03});
    const Viewed on(b, true);
    // The protective stop shows the voltages and sensors in force.
    EXPECT_EQ(on.at(2, 4), "380");
    EXPECT_EQ(on.at(2, 17), "55");
    EXPECT_EQ(on.at(2, 11), "100");
    // A currents line is no protective stop: nothing filled.
    EXPECT_EQ(on.at(3, 4), "");
    // After the stop from power nothing is remembered.
    EXPECT_EQ(on.at(5, 4), "");
    EXPECT_EQ(on.at(5, 17), "");
}

}  // namespace
