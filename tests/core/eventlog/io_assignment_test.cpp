// The input/output assignment table and the `SensorUsed` flags per family, on small logs
// built byte by byte. Labels are those of the family tables (data/families).

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/eventlog/columns.h"
#include "core/eventlog/io_assignment.h"
#include "core/eventlog/test_columns_log.h"

using namespace lumo::eventlog;
using columns_test::LogBuilder;
using lumo::text::Locale;

namespace {

using Row = std::vector<std::string>;

IoAssignmentTable build(const LogBuilder& b) {
    const auto log = b.load();
    const SetpointHistory h(*log);
    return buildIoAssignment(h, Locale::ruRU());
}

std::vector<int> flagsSet(const SensorUsed& used) {
    std::vector<int> out;
    for (std::size_t k = 0; k < used.size(); ++k)
        if (used[k]) out.push_back(static_cast<int>(k));
    return out;
}

struct ColumnsCase {
    std::uint16_t family;
    std::vector<std::string> columns;
};

void PrintTo(const ColumnsCase& c, std::ostream* os) { *os << c.family; }

class IoAssignmentColumns : public ::testing::TestWithParam<ColumnsCase> {};

TEST_P(IoAssignmentColumns, AreThoseOfTheFamily) {
    EXPECT_EQ(ioAssignmentColumns(GetParam().family), GetParam().columns);
}

const std::vector<std::string> k13xx = {"Авх.1", "Авх.2", "Авх.3", "Авх.4", "Двх.1", "Двх.2", "Авых."};
const std::vector<std::string> k1409 = {"Рокр.",     "Ркомп.",    "Токр.",     "Тпэд",       "Виб.оси ХY", "Виб.оси Z",
                                        "Р устьев.", "Р затруб.", "Р линейн.", "Ур затруб.", "Двх.1",      "Двх.2"};
const std::vector<std::string> k1423 = {"Рприем.", "Ркомп.",    "Токр.",     "Тпэд",       "Виб.оси ХY", "Виб.оси Z",
                                        "Р буф.",  "Р затруб.", "Р линейн.", "Ур затруб.", "Двх.1",      "Двх.2"};

INSTANTIATE_TEST_SUITE_P(Families, IoAssignmentColumns,
                         ::testing::Values(ColumnsCase{1403, k13xx}, ColumnsCase{1301, k13xx}, ColumnsCase{1303, k13xx},
                                           ColumnsCase{1201, k13xx},
                                           ColumnsCase{1308, {"Авх.1", "Авх.2", "Авх.3", "Авх.4", "Двх.1", "Двх.2"}},
                                           ColumnsCase{1202, {"Авх.1", "Авх.2", "Авх.3", "Авх.4"}},
                                           ColumnsCase{1405,
                                                       {"Рокр.", "Ркомп.", "Токр.", "Тпэд", "Вибр.оси Х", "Вибр.оси У",
                                                        "Двх.1", "Двх.2"}},
                                           ColumnsCase{1409, k1409}, ColumnsCase{1415, k1409}, ColumnsCase{1421, k1409},
                                           ColumnsCase{1423, k1423}, ColumnsCase{1424, k1423}),
                         [](const auto& info) { return "F" + std::to_string(info.param.family); });

TEST(IoAssignment, Family1403ShowsInputsAndTheAnalogOutput) {
    LogBuilder b(1403);
    b.write(4, 0, 1);
    b.sameTime().write(13, 0, 2);
    b.sameTime().write(4, 1, 5);  // not an assignment (parameter 1)
    b.write(14, 0, 1);            // no column in this family
    b.write(9, 0, 0);
    const IoAssignmentTable t = build(b);
    ASSERT_EQ(t.captions.size(), 9u);
    EXPECT_EQ(t.captions[0], "Дата");
    EXPECT_EQ(t.captions[1], "Время");
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0], (Row{"14.03.2012", "10:00:00", "Вкл.", "", "", "", "", "", "Ток"}));
    EXPECT_EQ(t.rows[1], (Row{"14.03.2012", "10:00:02", "", "", "", "", "", "Откл.", ""}));
    // Авх.1 and the analog output; a value 0 sets no flag.
    EXPECT_EQ(flagsSet(t.sensorUsed), (std::vector<int>{0, 6}));
}

TEST(IoAssignment, Family1301LeavesTheAnalogOutputEmpty) {
    LogBuilder b(1301);
    b.write(13, 0, 1);
    b.write(9, 0, 1);
    b.write(4, 0, 2);
    const IoAssignmentTable t = build(b);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0][7], "Контроль");
    EXPECT_EQ(t.rows[0][8], "");
    EXPECT_EQ(t.rows[1][2], "Защита");
    EXPECT_EQ(flagsSet(t.sensorUsed), (std::vector<int>{0, 5}));
}

TEST(IoAssignment, Family1405PlacesTheDiscreteInputs) {
    LogBuilder b(1405);
    b.write(14, 0, 2);
    b.write(16, 0, 1);  // no such column in 1405
    b.write(7, 0, 1);
    const IoAssignmentTable t = build(b);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0][8], "Останов");
    EXPECT_EQ(t.rows[1][5], "Аналог. вход 1");
    EXPECT_EQ(flagsSet(t.sensorUsed), (std::vector<int>{3, 6}));
}

TEST(IoAssignment, Family1409PlacesTheWellSensors) {
    LogBuilder b(1409);
    b.write(16, 0, 1);
    b.sameTime().write(19, 0, 1);
    b.sameTime().write(15, 0, 1);
    b.sameTime().change(8, 0, 1, 0);  // 0x26 records count as writes here
    const IoAssignmentTable t = build(b);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0][8], "Аналог. вход 1");
    EXPECT_EQ(t.rows[0][11], "Аналог. вход 1");
    EXPECT_EQ(t.rows[0][13], "Сигнал");
    EXPECT_EQ(t.rows[0][6], "Аналог. вход 1");
    EXPECT_EQ(flagsSet(t.sensorUsed), (std::vector<int>{4, 7, 8, 11}));
}

TEST(IoAssignment, Families1417To1424ReadOnlyChangesAndTheTelemetryType) {
    LogBuilder b(1421);
    b.write(4, 0, 1);       // 0x25: ignored
    b.change(5, 0, 1, 0);   // row 1
    b.change(16, 0, 3, 0);  // row 2
    b.change(3, 7, 1, 0);   // row 3: the state under the telemetry
    b.change(2, 0, 1, 0);   // other 0x26 records: ignored
    const IoAssignmentTable t = build(b);
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0][2], "");
    EXPECT_EQ(t.rows[0][3], "Аналог. вход 1");
    EXPECT_EQ(t.rows[1][8], "Аналог. вход 3");
    // Under the telemetry (5, 0) = 1 and (16, 0) = 3 read 0; the discrete inputs are
    // not part of the state.
    const Row& under = t.rows[2];
    EXPECT_EQ(under[1], "10:00:03");
    for (int col = 2; col <= 11; ++col) EXPECT_EQ(under[static_cast<std::size_t>(col)], "Откл.") << col;
    EXPECT_EQ(under[12], "");
    EXPECT_EQ(under[13], "");
    EXPECT_EQ(flagsSet(t.sensorUsed), (std::vector<int>{1, 8}));
}

TEST(IoAssignment, TelemetryRowFlagsTheSensorsItLeavesOn) {
    LogBuilder b(1424);
    b.change(3, 7, 1, 0);
    b.change(6, 0, 7, 0);  // a source above 4 stays on under the telemetry
    const IoAssignmentTable t = build(b);
    ASSERT_EQ(t.rows.size(), 2u);
    // The first row already sees (6, 0) = 0 (the previous value of the later change);
    // its own record then sets the flag.
    EXPECT_EQ(t.rows[0][4], "Откл.");
    EXPECT_EQ(flagsSet(t.sensorUsed), (std::vector<int>{2}));
}

TEST(IoAssignment, ATableWithoutAssignmentsKeepsOneEmptyRow) {
    LogBuilder b(1202);
    b.write(8, 0, 1);  // 1202 shows four analog inputs only
    b.write(0, 0, 1);
    const IoAssignmentTable t = build(b);
    ASSERT_EQ(t.captions.size(), 6u);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0], Row(6));
    EXPECT_EQ(flagsSet(t.sensorUsed), std::vector<int>{});
}

// The whole road of the viewer: a 1424 log whose buffer pressure sensor was never
// switched on hides its column.
TEST(IoAssignment, UnusedSensorsHideTheirListColumns) {
    LogBuilder b(1424);
    b.change(4, 0, 1, 0);
    b.change(17, 0, 1, 0);
    b.change(16, 0, 0, 0);
    const auto log = b.load();
    const SetpointHistory h(*log);
    const IoAssignmentTable t = buildIoAssignment(h, Locale::ruRU());
    const ColumnSet set = buildColumnSet(log->version(), log->family(), t.sensorUsed);
    EXPECT_EQ(set.menuItems()[25].caption, "Рбуф, атм ");
    EXPECT_FALSE(set.menuItems()[25].checked);
    EXPECT_EQ(set.columns()[29].width, 0);
    EXPECT_TRUE(set.menuItems()[26].checked);
    EXPECT_TRUE(set.menuItems()[19].checked);
    EXPECT_FALSE(set.menuItems()[20].checked);
}

}  // namespace
