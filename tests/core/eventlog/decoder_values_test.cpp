// Value cells of the decoder: which word goes to which cell with which scaling, per
// event code and family; the number text rules; the log header row, its phase currents
// and the three-phase imbalance.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/eventlog/decoder.h"
#include "core/eventlog/test_decoder_records.h"

using namespace lumo::eventlog;
using namespace decoder_test;
using lumo::text::Locale;

namespace {

using Cells = std::map<int, std::string>;

// Every value cell 4..33: the expected text where given, empty elsewhere.
void expectValueCells(const DecodedRow& row, const Cells& expected) {
    for (int i = 4; i < 34; ++i) {
        const auto it = expected.find(i);
        EXPECT_EQ(row[static_cast<std::size_t>(i)], it == expected.end() ? std::string() : it->second) << "cell " << i;
    }
}

struct ValueCase {
    const char* name;
    std::uint8_t code;
    std::uint16_t version;
    std::uint16_t family;
    Cells cells;
};

std::ostream& operator<<(std::ostream& os, const ValueCase& c) { return os << c.name; }

class ValueCells : public ::testing::TestWithParam<ValueCase> {};

// Words at offset o hold o * 100 + 5: 505 reads "505", "50,5" or "5,05" by scaling.
// Protective stops carry their two stop codes at bytes 5 and 6 (0 here) and words from 7.
TEST_P(ValueCells, PlaceEachWordAsDocumented) {
    const ValueCase& c = GetParam();
    const bool stop = c.code == 0x49 || c.code == 0x4C || c.code == 0x4D;
    Bytes b = withMarkedWords(record(c.code), stop ? 7 : 5);
    const lumo::model::ParamTable params;
    const Locale ru = Locale::ruRU();
    const DecodeContext ctx{params, c.version, c.family, ru};
    const auto row = decodeRecord(view(b), ctx);
    ASSERT_TRUE(row);
    expectValueCells(*row, c.cells);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ValueCells,
    ::testing::Values(
        ValueCase{"C38_All", 0x38, 1421, 1421, {{10, "505"}, {11, "705"}, {7, "90,5"}, {8, "1105"}, {9, "1305"}}},
        ValueCase{
            "C3B_1301",
            0x3B,
            1301,
            1301,
            {{7, "505"}, {8, "705"}, {9, "905"}, {10, "1105"}, {11, "1305"}, {12, "1505"}, {13, "1705"}, {14, "1905"}}},
        ValueCase{
            "C3B_1302",
            0x3B,
            1302,
            1302,
            {{7, "505"}, {8, "705"}, {9, "905"}, {10, "1105"}, {11, "1305"}, {12, "1505"}, {13, "1705"}, {14, "1905"}}},
        ValueCase{"C3B_1303",
                  0x3B,
                  1303,
                  1303,
                  {{7, "50,5"},
                   {8, "70,5"},
                   {9, "90,5"},
                   {10, "1105"},
                   {11, "1305"},
                   {12, "1505"},
                   {13, "1705"},
                   {14, "1905"}}},
        ValueCase{"C3B_1305",
                  0x3B,
                  1305,
                  1304,
                  {{7, "50,5"},
                   {8, "70,5"},
                   {9, "90,5"},
                   {10, "1105"},
                   {14, "1305"},
                   {11, "1505"},
                   {17, "1705"},
                   {20, "1905"}}},
        ValueCase{"C3B_1201",
                  0x3B,
                  1201,
                  1201,
                  {{7, "50,5"},
                   {8, "70,5"},
                   {9, "90,5"},
                   {10, "1105"},
                   {14, "1305"},
                   {11, "1505"},
                   {17, "1705"},
                   {20, "1905"}}},
        ValueCase{"C3B_1310",
                  0x3B,
                  1310,
                  1308,
                  {{13, "50,5"},
                   {14, "70,5"},
                   {15, "90,5"},
                   {16, "1105"},
                   {9, "130,5"},
                   {10, "150,5"},
                   {12, "1705"},
                   {11, "19,05"}}},
        ValueCase{"C3B_1405",
                  0x3B,
                  1405,
                  1405,
                  {{10, "505"},
                   {7, "70,5"},
                   {8, "905"},
                   {9, "1105"},
                   {11, "1305"},
                   {12, "1505"},
                   {13, "1705"},
                   {14, "1905"}}},
        ValueCase{"C3C_1417",
                  0x3C,
                  1417,
                  1417,
                  {{10, "505"},
                   {11, "705"},
                   {7, "90,5"},
                   {30, "1105"},
                   {21, "13,05"},
                   {16, "150,5"},
                   {17, "170,5"},
                   {18, "190,5"},
                   {31, "2105"}}},
        ValueCase{"C3C_1433",
                  0x3C,
                  1433,
                  1424,
                  {{10, "505"},
                   {11, "705"},
                   {7, "90,5"},
                   {30, "1105"},
                   {21, "13,05"},
                   {16, "150,5"},
                   {17, "170,5"},
                   {18, "190,5"},
                   {31, "2105"}}},
        ValueCase{"C3C_1202",
                  0x3C,
                  1202,
                  1202,
                  {{13, "50,5"},
                   {14, "70,5"},
                   {15, "90,5"},
                   {16, "1105"},
                   {9, "130,5"},
                   {10, "150,5"},
                   {12, "1705"},
                   {8, "1905"},
                   {11, "21,05"}}},
        ValueCase{"C3C_1415",
                  0x3C,
                  1415,
                  1415,
                  {{10, "505"},
                   {11, "705"},
                   {7, "90,5"},
                   {8, "1105"},
                   {9, "1305"},
                   {16, "150,5"},
                   {17, "170,5"},
                   {18, "190,5"},
                   {19, "2105"}}},
        ValueCase{"C49_All", 0x49, 1405, 1405, {{10, "705"}, {11, "905"}, {7, "110,5"}, {8, "1305"}, {9, "1505"}}},
        ValueCase{"C4C_1303",
                  0x4C,
                  1303,
                  1303,
                  {{7, "705"},
                   {8, "905"},
                   {9, "1105"},
                   {10, "1305"},
                   {11, "1505"},
                   {12, "1705"},
                   {13, "1905"},
                   {14, "2105"}}},
        ValueCase{"C4C_1201",
                  0x4C,
                  1201,
                  1201,
                  {{7, "70,5"},
                   {8, "90,5"},
                   {9, "110,5"},
                   {10, "1305"},
                   {14, "1505"},
                   {11, "1705"},
                   {17, "1905"},
                   {20, "2105"}}},
        ValueCase{"C4C_1308",
                  0x4C,
                  1308,
                  1308,
                  {{13, "70,5"},
                   {14, "90,5"},
                   {15, "110,5"},
                   {16, "1305"},
                   {9, "150,5"},
                   {10, "170,5"},
                   {12, "1905"},
                   {11, "21,05"}}},
        ValueCase{"C4C_1412",
                  0x4C,
                  1412,
                  1412,
                  {{10, "705"},
                   {7, "90,5"},
                   {8, "1105"},
                   {9, "1305"},
                   {11, "1505"},
                   {12, "1705"},
                   {13, "1905"},
                   {14, "2105"}}},
        ValueCase{"C4D_1202",
                  0x4D,
                  1202,
                  1202,
                  {{13, "70,5"},
                   {14, "90,5"},
                   {15, "110,5"},
                   {16, "1305"},
                   {9, "150,5"},
                   {10, "170,5"},
                   {12, "1905"},
                   {8, "2105"},
                   {11, "23,05"}}},
        ValueCase{"C4D_1423",
                  0x4D,
                  1423,
                  1423,
                  {{10, "705"},
                   {11, "905"},
                   {7, "110,5"},
                   {30, "1305"},
                   {21, "15,05"},
                   {16, "170,5"},
                   {17, "190,5"},
                   {18, "210,5"},
                   {31, "2305"}}},
        ValueCase{"C4D_1415",
                  0x4D,
                  1415,
                  1415,
                  {{10, "705"},
                   {11, "905"},
                   {7, "110,5"},
                   {8, "1305"},
                   {9, "1505"},
                   {16, "170,5"},
                   {17, "190,5"},
                   {18, "210,5"},
                   {19, "2305"}}},
        ValueCase{"C56", 0x56, 1421, 1421, {{4, "505"}, {5, "705"}, {6, "905"}}},
        ValueCase{"C58", 0x58, 1421, 1421, {{4, "505"}, {5, "705"}, {6, "905"}, {7, "1105"}, {8, "1305"}}},
        ValueCase{"C5A",
                  0x5A,
                  1421,
                  1421,
                  {{4, "505"}, {5, "705"}, {6, "905"}, {32, "1105"}, {8, "1305"}, {9, "1505"}, {19, "1705"}}},
        // The voltage record 0x5B fills cell 33 and cell 32.
        ValueCase{
            "C5B",
            0x5B,
            1433,
            1424,
            {{4, "505"}, {5, "705"}, {6, "905"}, {32, "1105"}, {8, "1305"}, {9, "1505"}, {19, "1705"}, {33, "1905"}}},
        ValueCase{"C74", 0x74, 1421, 1421, {{24, "505"}}}, ValueCase{"C84", 0x84, 1421, 1421, {{25, "505"}}},
        ValueCase{"C94", 0x94, 1421, 1421, {{26, "505"}}}, ValueCase{"CA4", 0xA4, 1421, 1421, {{27, "505"}}},
        ValueCase{"C77_1422", 0x77, 1422, 1421, {{26, "5,05"}, {27, "7,05"}, {28, "9,05"}, {29, "1105"}}},
        ValueCase{"C77_1420", 0x77, 1420, 1419, {{26, "50,5"}, {27, "70,5"}, {28, "90,5"}, {29, "1105"}}},
        ValueCase{"C77_1415", 0x77, 1415, 1415, {{26, "50,5"}, {27, "70,5"}, {28, "90,5"}, {29, "1105"}}},
        ValueCase{"C77_1202", 0x77, 1202, 1202, {{23, "5,05"}, {24, "7,05"}, {25, "9,05"}, {26, "1105"}}},
        ValueCase{"C77_1308", 0x77, 1309, 1308, {{23, "50,5"}, {24, "70,5"}, {25, "90,5"}, {26, "1105"}}},
        ValueCase{"C77_1412", 0x77, 1412, 1412, {{12, "505"}, {13, "705"}, {14, "905"}, {15, "1105"}}},
        ValueCase{"C79_1422",
                  0x79,
                  1422,
                  1421,
                  {{12, "50,5"}, {13, "70,5"}, {14, "905"}, {15, "1105"}, {24, "130,5"}, {25, "150,5"}}},
        ValueCase{"C79_1202",
                  0x79,
                  1202,
                  1202,
                  {{17, "50,5"}, {18, "70,5"}, {19, "905"}, {20, "1105"}, {21, "130,5"}, {22, "150,5"}}},
        ValueCase{"C79_1308",
                  0x79,
                  1308,
                  1308,
                  {{17, "505"}, {18, "705"}, {19, "905"}, {20, "1105"}, {21, "130,5"}, {22, "150,5"}}},
        ValueCase{"C79_1421",
                  0x79,
                  1421,
                  1421,
                  {{12, "505"}, {13, "705"}, {14, "905"}, {15, "1105"}, {24, "130,5"}, {25, "150,5"}}},
        ValueCase{"C03_NoValues", 0x03, 1421, 1421, {}}, ValueCase{"CC5_NoValues", 0xC5, 1421, 1421, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValueCellsSign, WordsAreSignedExceptTheUnsignedMotorLoad) {
    // 0x3C of 1421: c10 <- n w5, c7 <- w9/10, c30 <- u w11.
    const Bytes b = withWords(record(0x3C), {{5, 0xFFFF}, {9, 0xFFF1}, {11, 0xFFFF}});
    const lumo::model::ParamTable params;
    const Locale ru = Locale::ruRU();
    const auto row = decodeRecord(view(b), DecodeContext{params, 1421, 1421, ru});
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[10], "-1");
    EXPECT_EQ((*row)[7], "-1,5");
    EXPECT_EQ((*row)[30], "65535");
}

TEST(NumberText, ShortestFormWithTheLocaleSeparator) {
    const Locale ru = Locale::ruRU();
    const Locale c = Locale::C();
    struct Case {
        int word;
        Scale scale;
        const char* ru;
        const char* c;
    };
    const Case cases[] = {
        {500, Scale::Tenths, "50", "50"},
        {495, Scale::Tenths, "49,5", "49.5"},
        {-5, Scale::Tenths, "-0,5", "-0.5"},
        {0, Scale::Tenths, "0", "0"},
        {1234, Scale::Hundredths, "12,34", "12.34"},
        {1230, Scale::Hundredths, "12,3", "12.3"},
        {5, Scale::Hundredths, "0,05", "0.05"},
        {-32768, Scale::Signed, "-32768", "-32768"},
        {0x8000, Scale::Unsigned, "32768", "32768"},
    };
    for (const Case& k : cases) {
        const auto w = static_cast<std::uint16_t>(k.word);
        EXPECT_EQ(scaledText(w, k.scale, ru), k.ru) << k.word;
        EXPECT_EQ(scaledText(w, k.scale, c), k.c) << k.word;
    }
}

TEST(AnalogTelemetry, ReadingOfGroups35To44GoesToCellGroupMinus24) {
    lumo::model::ParamTable params;
    params.at(35, 1).divisor = 10;
    params.at(44, 1).divisor = 100;
    const Locale ru = Locale::ruRU();
    const DecodeContext ctx{params, 1308, 1308, ru};
    struct Case {
        int g, p, word;
        int cell;  // 0: no cell filled
        const char* text;
    };
    const Case cases[] = {{35, 1, -15, 11, "-1,5"}, {44, 1, 1234, 20, "12,34"}, {40, 1, 7, 16, "7"},
                          {34, 1, 7, 0, ""},        {45, 1, 7, 0, ""},          {35, 2, 7, 0, ""}};
    for (const Case& k : cases) {
        const Bytes b = withWords(withBytes(record(0x75), {{5, k.g}, {6, k.p}}), {{7, k.word}});
        const auto row = decodeRecord(view(b), ctx);
        ASSERT_TRUE(row);
        Cells expected;
        if (k.cell) expected[k.cell] = k.text;
        SCOPED_TRACE(k.g);
        expectValueCells(*row, expected);
    }
}

// ---- The log header row ----

TEST(HeaderRow, OtherFamiliesPlaceTheFifteenWords) {
    const Bytes h = header(1421, {2012, 5, 6, 7, 8, 9},
                           {{11, 380},
                            {13, 381},
                            {15, 382},
                            {17, 540},
                            {19, 495},
                            {21, 1000},
                            {23, 87},
                            {25, 900},
                            {27, 123},
                            {29, 456},
                            {31, 5000},
                            {33, 11},
                            {35, 12},
                            {37, 13},
                            {39, 14}});
    const lumo::model::ParamTable params;
    const Locale ru = Locale::ruRU();
    const auto row = decodeRecord(view(h), DecodeContext{params, 1421, 1421, ru});
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[0], "Чтение журнала");
    EXPECT_EQ((*row)[1], " ");
    EXPECT_EQ((*row)[2], "07:08:09");
    EXPECT_EQ((*row)[3], "06.05.2012");
    expectValueCells(*row, {{4, "380"},
                            {5, "381"},
                            {6, "382"},
                            {7, "49,5"},
                            {8, "540"},
                            {9, "5000"},
                            {10, "1000"},
                            {11, "900"},
                            {12, "11"},
                            {13, "12"},
                            {14, "13"},
                            {15, "14"},
                            {21, "0,87"},
                            {22, "12,3"},
                            {23, "45,6"}});
}

TEST(HeaderRow, Families1301To1303AreWholeNumbers) {
    const Bytes h = header(1302, {2012, 5, 6, 7, 8, 9},
                           {{11, 1},
                            {13, 2},
                            {15, 3},
                            {17, 4},
                            {19, 5},
                            {21, 6},
                            {23, 7},
                            {25, 8},
                            {27, 9},
                            {29, 10},
                            {31, 11},
                            {33, 12},
                            {35, 13},
                            {37, 14},
                            {39, -15}});
    const lumo::model::ParamTable params;
    const Locale ru = Locale::ruRU();
    const auto row = decodeRecord(view(h), DecodeContext{params, 1302, 1302, ru});
    ASSERT_TRUE(row);
    expectValueCells(*row, {{4, "1"},
                            {5, "2"},
                            {6, "3"},
                            {7, "4"},
                            {8, "5"},
                            {9, "6"},
                            {10, "11"},
                            {11, "12"},
                            {12, "13"},
                            {13, "14"},
                            {14, "-15"}});
}

TEST(HeaderRow, Family1304ScalesThePhaseCurrentsBySetpoint3_2) {
    lumo::model::ParamTable params;
    params.at(3, 2).value = 760;
    const Bytes h =
        header(1304, {2012, 5, 6, 7, 8, 9}, {{11, 380}, {13, 381}, {15, 382}, {17, 25}, {19, 50}, {21, 1}, {31, 999}});
    const Locale ru = Locale::ruRU();
    const auto row = decodeRecord(view(h), DecodeContext{params, 1304, 1304, ru});
    ASSERT_TRUE(row);
    // 25 * 3800 / 760 = 125 tenths; 50 -> 250 -> 25; 1 -> 5 -> 0,5.
    expectValueCells(*row, {{4, "380"}, {5, "381"}, {6, "382"}, {7, "12,5"}, {8, "25"}, {9, "0,5"}, {10, "999"}});

    params.at(3, 2).value = 0;  // below 1: the words as they are
    const Bytes raw = header(1201, {2012, 5, 6, 7, 8, 9}, {{17, 25}, {19, -3}, {21, 7}});
    const auto row2 = decodeRecord(view(raw), DecodeContext{params, 1201, 1201, ru});
    ASSERT_TRUE(row2);
    EXPECT_EQ((*row2)[7], "25");
    EXPECT_EQ((*row2)[8], "-3");
    EXPECT_EQ((*row2)[9], "7");
}

TEST(HeaderRow, Families1202And1308AddBothImbalances) {
    lumo::model::ParamTable params;
    params.at(3, 2).value = 760;
    const Bytes h =
        header(1309, {2012, 5, 6, 7, 8, 9}, {{11, 400}, {13, 380}, {15, 360}, {17, 25}, {19, 50}, {21, 1}, {31, 2000}});
    const Locale ru = Locale::ruRU();
    const auto row = decodeRecord(view(h), DecodeContext{params, 1309, 1308, ru});
    ASSERT_TRUE(row);
    // Currents 12.5, 25, 0.5: m = (38 + 2) / 3 -> 13; largest deviation 12.5; 1250 / 13 -> 96.
    expectValueCells(
        *row,
        {{4, "400"}, {5, "380"}, {6, "360"}, {7, "5"}, {8, "2000"}, {13, "12,5"}, {14, "25"}, {15, "0,5"}, {16, "96"}});
}

TEST(HeaderRow, InvalidTimeOfReadingFailsTheRow) {
    const Bytes h = header(1421, {2012, 13, 6, 7, 8, 9});
    const lumo::model::ParamTable params;
    const Locale ru = Locale::ruRU();
    EXPECT_FALSE(decodeRecord(view(h), DecodeContext{params, 1421, 1421, ru}));
}

TEST(PhaseCurrent, RoundsHalvesToEven) {
    const Locale ru = Locale::ruRU();
    struct Case {
        int h, ratio;
        const char* text;
    };
    const Case cases[] = {
        {25, 760, "12,5"},   // the documented example
        {1, 7600, "0"},      // 0.5 tenths -> 0
        {3, 7600, "0,2"},    // 1.5 -> 2
        {5, 7600, "0,2"},    // 2.5 -> 2
        {-1, 7600, "0"},     // -0.5 -> 0
        {-3, 7600, "-0,2"},  // -1.5 -> -2
        {1, 3000, "0,1"},    // 1.27 -> 1
        {-7, 0, "-7"},       // a ratio below 1 leaves the word
        {32767, 1, "12451460"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(headerPhaseCurrent(static_cast<std::int16_t>(k.h), k.ratio, ru), k.text) << k.h << "/" << k.ratio;
}

TEST(Imbalance, ThreePhase) {
    const Locale ru = Locale::ruRU();
    struct Case {
        const char *a, *b, *c, *text;
    };
    const Case cases[] = {
        {"380", "380", "380", "0"},
        {"400", "380", "360", "5"},
        {"12,5", "25", "0,5", "96"},
        {"", "380", "380", ""},
        {"380", "x", "380", ""},
        {"0", "0", "0", ""},
        {"-1", "0", "0", ""},   // (-1 + 2) / 3 truncates to m =
                                // 0
        {"1", "1", "2", "50"},  // m = (1 + 1 + 2 + 2) / 3 = 2, largest deviation 1
    };
    for (const Case& k : cases)
        EXPECT_EQ(threePhaseImbalance(k.a, k.b, k.c, ru), k.text) << k.a << " " << k.b << " " << k.c;
}

}  // namespace
