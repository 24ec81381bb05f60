#include "core/eventlog/stop_texts.h"

#include <gtest/gtest.h>

#include <string>

using namespace lumo::eventlog;

namespace {

struct StopCase {
    const char* name;
    std::uint8_t eventCode;
    std::uint8_t first;
    std::uint8_t second;
    std::uint16_t version;
    std::uint16_t family;
    std::string expected;
};

std::ostream& operator<<(std::ostream& os, const StopCase& c) { return os << c.name; }

class StopDetail : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopDetail, GivesTheTextOfTheTables) {
    const StopCase& c = GetParam();
    EXPECT_EQ(stopDetailText(c.eventCode, c.first, c.second, c.version, c.family), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StopDetail,
                         ::testing::Values(
                             // 0x49: the families 1405, 1409, 1410, 1412 only.
                             StopCase{"P49_1409_VibrationAndSwitchTemperature", 0x49, 15, 2, 1409, 1409,
                                      " Вибр.ХY  Т ключ."},
                             StopCase{"P49_1405_UnknownSecondReplacesAll", 0x49, 3, 20, 1405, 1405, "?2"},
                             StopCase{"P49_1424_HasNoText", 0x49, 1, 1, 1424, 1424, " "},
                             StopCase{"P49_1405_EmptyFirstThenBlank", 0x49, 0, 0, 1405, 1405, " "},
                             StopCase{"P49_1405_UnknownFirstKeepsBlank", 0x49, 17, 1, 1405, 1405, "  Сил.ключ"},
                             StopCase{"P49_1405_Texts", 0x49, 16, 2, 1405, 1405, " Перегрев Тш ключ."},
                             StopCase{"P49_1412_Turbine", 0x49, 24, 15, 1413, 1412, " Резерв 4 ТурбВращ"},
                             StopCase{"P49_1409_NoCode15", 0x49, 1, 15, 1408, 1409, "?2"},
                             // 0x4C.
                             StopCase{"P4C_1308_ShortNames", 0x4C, 1, 3, 1308, 1308, " Связь    Ток.защ."},
                             StopCase{"P4C_1308_SecondZeroAddsNothing", 0x4C, 2, 0, 1310, 1308, " Дверь   "},
                             StopCase{"P4C_1308_OutOfRange", 0x4C, 50, 20, 1308, 1308, " ? ?"},
                             StopCase{"P4C_1301_UnknownFirstAppends", 0x4C, 25, 0, 1301, 1301, " ?1"},
                             StopCase{"P4C_1303_Texts", 0x4C, 24, 4, 1303, 1303, " 24 Тепл.инт"},
                             StopCase{"P4C_1304_Code1", 0x4C, 1, 14, 1305, 1304, " Связь 46"},
                             StopCase{"P4C_1201_Code1_NoSecondText", 0x4C, 1, 5, 1201, 1201, " Контакт."},
                             StopCase{"P4C_1201_UnknownFirstAppends", 0x4C, 33, 99, 1201, 1201, " ?1"},
                             StopCase{"P4C_1304_UnknownSecondAppends", 0x4C, 32, 16, 1304, 1304, " 32?2"},
                             StopCase{"P4C_1421_UnknownFirstKeepsBlank", 0x4C, 17, 14, 1421, 1421, " ?2"},
                             StopCase{"P4C_1415_EmptyFirst15", 0x4C, 15, 9, 1415, 1415, " Перегруз"},
                             StopCase{"P4C_1202_Other", 0x4C, 6, 2, 1202, 1202, " Ошибка 05 Тш ключ."},
                             // 0x4D.
                             StopCase{"P4D_1202_S2WithoutBlank", 0x4D, 14, 7, 1202, 1202, "РприеMin"},
                             StopCase{"P4D_1202_OutOfS2", 0x4D, 42, 0, 1202, 1202, "?"},
                             StopCase{"P4D_1432_S1", 0x4D, 50, 0, 1432, 1424, " Р затруб "},
                             StopCase{"P4D_1426_NoS1", 0x4D, 50, 0, 1426, 1424, "?1 "},
                             StopCase{"P4D_1427_S1OnlyFor49to56", 0x4D, 57, 0, 1427, 1424, "?1 "},
                             StopCase{"P4D_1422_S1Any", 0x4D, 43, 0, 1422, 1421, " Рез 1 ПЧ "},
                             StopCase{"P4D_1422_S1EmptyGivesPlaceholder", 0x4D, 40, 0, 1422, 1421, "?1 "},
                             StopCase{"P4D_1422_Second58", 0x4D, 1, 58, 1422, 1421, " Rизоляц. Перег 37"},
                             StopCase{"P4D_1421_Second58", 0x4D, 1, 58, 1421, 1421, "?2"},
                             StopCase{"P4D_1423_Own", 0x4D, 11, 19, 1423, 1423, " P на приеме Min Pep 1 ПЧ"},
                             StopCase{"P4D_1423_UnknownFirst", 0x4D, 30, 0, 1423, 1423, "?1 "},
                             StopCase{"P4D_1423_UnknownSecond", 0x4D, 1, 25, 1423, 1423, "?2"},
                             StopCase{"P4D_1427_Intake", 0x4D, 11, 0, 1427, 1424, " P прием Min "},
                             StopCase{"P4D_1429_Intake", 0x4D, 11, 0, 1429, 1424, " ДавлПрием "},
                             StopCase{"P4D_1415_Intake", 0x4D, 11, 0, 1415, 1415, " Давл.окр "},
                             StopCase{"P4D_1422_Manual", 0x4D, 9, 0, 1422, 1421, " Конт Ман "},
                             StopCase{"P4D_1425_Buffer", 0x4D, 17, 0, 1425, 1424, " Давл.в буфере "},
                             StopCase{"P4D_1430_Buffer", 0x4D, 17, 0, 1430, 1424, " P буфер "},
                             StopCase{"P4D_1421_Buffer", 0x4D, 17, 0, 1421, 1421, " Дав.уст  "},
                             StopCase{"P4D_1431_Level", 0x4D, 20, 0, 1431, 1424, " Уровень "},
                             StopCase{"P4D_1415_Supply", 0x4D, 21, 0, 1415, 1415, " дис. Uпит "},
                             StopCase{"P4D_1405_Supply", 0x4D, 21, 0, 1405, 1405, " Резерв 1 "},
                             StopCase{"P4D_1421_Turbine", 0x4D, 22, 0, 1421, 1421, " ТурбВращ "},
                             StopCase{"P4D_1427_NoTurbine", 0x4D, 22, 0, 1427, 1424, " Резерв 2 "},
                             StopCase{"P4D_1426_Underload", 0x4D, 23, 0, 1426, 1424, " Недогруз "},
                             StopCase{"P4D_1422_Reserve", 0x4D, 24, 0, 1422, 1421, " Резерв 2 "},
                             StopCase{"P4D_1420_Ud", 0x4D, 0, 7, 1420, 1419, " Низкое Ud"},
                             StopCase{"P4D_1419_NoUd", 0x4D, 0, 8, 1419, 1419, " Высокое напр."},
                             StopCase{"P4D_1428_ConverterFault", 0x4D, 0, 24, 1428, 1424, " Рез 6 ПЧ"},
                             StopCase{"P4D_1426_ConverterFault", 0x4D, 0, 19, 1426, 1424, "?2"},
                             StopCase{"P4D_1424_SecondOutOfTable", 0x4D, 2, 63, 1424, 1424, "?2"},
                             // Codes that are no protective stop keep the blank.
                             StopCase{"Start_KeepsBlank", 0x03, 1, 1, 1421, 1421, " "}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST(StopNames, TablesAndTheirEnds) {
    EXPECT_EQ(stopNameS1(43), "Рез 1 ПЧ");
    EXPECT_EQ(stopNameS1(51), "Уровень ");
    EXPECT_EQ(stopNameS1(64), "Резерв 9");
    EXPECT_EQ(stopNameS1(42), "");
    EXPECT_EQ(stopNameS1(65), "");
    EXPECT_EQ(stopNameS2(0), "");
    EXPECT_EQ(stopNameS2(14), "РприеMin");
    EXPECT_EQ(stopNameS2(41), "Дис U 53");
    EXPECT_EQ(stopNameS2(42), "?");
    EXPECT_EQ(stopNameS2(-1), "?");
    EXPECT_EQ(stopNameS3(24), "Низ.Cos ф");
    EXPECT_EQ(stopNameS3(46), "46       ");
    EXPECT_EQ(stopNameS3(47), "47       ");
    EXPECT_EQ(stopNameS3(48), "?");
}

// The short names are eight characters (S3 24 is the one nine-character name; 0 is empty).
TEST(StopNames, ShortNamesAreEightCharacters) {
    auto chars = [](std::string_view s) {
        std::size_t n = 0;
        for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        return n;
    };
    for (int c = 1; c <= 41; ++c) EXPECT_EQ(chars(stopNameS2(c)), 8u) << "S2 " << c;
    for (int c = 1; c <= 47; ++c) {
        if (c == 24 || c == 46 || c == 47) continue;
        EXPECT_EQ(chars(stopNameS3(c)), 8u) << "S3 " << c;
    }
    for (int c = 43; c <= 64; ++c) {
        if (c == 49) continue;  // "CBA"
        EXPECT_EQ(chars(stopNameS1(c)), 8u) << "S1 " << c;
    }
}

}  // namespace
