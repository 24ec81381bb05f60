// The computed columns of the event list, with answers worked out by hand from their
// definitions (Russian locale: decimal comma).

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/eventlog/column_values.h"

using namespace lumo::eventlog;
using lumo::text::Locale;

namespace {

const Locale kRu = Locale::ruRU();

struct SpreadCase {
    const char* a;
    const char* b;
    const char* c;
    CellsAs as;
    const char* expected;
};

void PrintTo(const SpreadCase& c, std::ostream* os) { *os << c.a << ' ' << c.b << ' ' << c.c; }

class SpreadImbalance : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(SpreadImbalance, IsTheIntegerPartOfTheSpreadOverTheMean) {
    const SpreadCase& c = GetParam();
    EXPECT_EQ(spreadImbalance(c.a, c.b, c.c, c.as, kRu), c.expected) << c.a << " " << c.b << " " << c.c;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpreadImbalance,
    ::testing::Values(SpreadCase{"380", "380", "380", CellsAs::Integers, "0"},
                      // 40 * 100 / 380 = 10,5
                      SpreadCase{"400", "380", "360", CellsAs::Integers, "10"},
                      // mean 380,33: 41 * 100 / 380,33 = 10,78 (the mean is not cut to an integer)
                      SpreadCase{"401", "380", "360", CellsAs::Integers, "10"},
                      // 3 * 100 / 1 = 300
                      SpreadCase{"0", "0", "3", CellsAs::Integers, "300"},
                      // mean 2/3: 2 * 100 / (2/3) = 300 exactly, not 299
                      SpreadCase{"0", "0", "2", CellsAs::Integers, "300"},
                      SpreadCase{"0", "0", "0", CellsAs::Integers, ""},
                      SpreadCase{"380", "", "380", CellsAs::Integers, ""},
                      SpreadCase{"380", "38,5", "380", CellsAs::Integers, ""},
                      SpreadCase{"380", "x", "380", CellsAs::Integers, ""},
                      // Reals: 1 * 100 / 10 = 10
                      SpreadCase{"10,5", "9,5", "10", CellsAs::Reals, "10"},
                      // mean 10,07: 0,3 * 100 / 10,07 = 2,98
                      SpreadCase{"10,1", "10,2", "9,9", CellsAs::Reals, "2"},
                      SpreadCase{"10,5", "", "10", CellsAs::Reals, ""}, SpreadCase{"0", "0,0", "0", CellsAs::Reals, ""},
                      // The sum is 0 in decimal (1e-13 in binary): empty, not an out-of-range quotient.
                      SpreadCase{"917,8", "-951,4", "33,6", CellsAs::Reals, ""},
                      // Sum 0,1: 1869,2 * 100 / (0,1 / 3) = 5607600 exactly.
                      SpreadCase{"917,8", "-951,4", "33,7", CellsAs::Reals, "5607600"},
                      // Mixed scales: 1,25 / 1,2 / 1 sum 3,45, spread 0,25: 0,25 * 300 / 3,45 = 21,7.
                      SpreadCase{"1,25", "1,2", "1", CellsAs::Reals, "21"},
                      // Too long to compute exactly: no value rather than a wrapped one.
                      SpreadCase{"99999999999999999999", "1", "1", CellsAs::Reals, ""},
                      SpreadCase{"9223372036854775807", "1", "1", CellsAs::Integers, ""}));

TEST(MotorCurrent, ScalesTheCurrentToTheRatedVoltage) {
    // The document's case: c10 = 100 with (50, 10) = 760 shows 50.
    EXPECT_EQ(motorCurrent("", "100", 760, kRu), "50");
    // 33 * 380 / 700 = 17,914 -> 17,9 (truncated, not rounded)
    EXPECT_EQ(motorCurrent("", "33", 700, kRu), "17,9");
    // 7 * 380 / 3800 = 0,7 exactly: no 0,6 from binary rounding.
    EXPECT_EQ(motorCurrent("", "7", 3800, kRu), "0,7");
    EXPECT_EQ(motorCurrent("", "-33", 700, kRu), "-17,9");
    // (50, 10) = 0 repeats c10.
    EXPECT_EQ(motorCurrent("", "100", 0, kRu), "100");
    // A motor current the record carries wins.
    EXPECT_EQ(motorCurrent("48,2", "100", 760, kRu), "48,2");
    EXPECT_EQ(motorCurrent("", "", 760, kRu), "");
    EXPECT_EQ(motorCurrent1403("100", 760, kRu), "50");
    EXPECT_EQ(motorCurrent1403("100", 0, kRu), "100");
}

TEST(MotorLoad, DividesByTheRatedValuesInTheirUnits) {
    MotorRating r;
    r.voltage = 380;
    r.current = 500;  // 50,0 A
    r.currentDivisor = 10;
    r.limit = 100;
    // 25 * 380 * 100 / (380 * 50 * 100) = 0,5
    EXPECT_EQ(motorLoad("", "25", r, kRu), "0,5");
    // 1000 * 38000 / 1900000 = 20
    EXPECT_EQ(motorLoad("", "1000", r, kRu), "20");
    EXPECT_EQ(motorLoad("87", "1000", r, kRu), "87");
    MotorRating zero = r;
    zero.limit = 0;
    EXPECT_EQ(motorLoad("", "1000", zero, kRu), "");
    zero = r;
    zero.voltage = 0;
    EXPECT_EQ(motorLoad("", "1000", zero, kRu), "");
    // A divisor of 0 reads as 1 instead of dividing by zero.
    MotorRating noDivisor = r;
    noDivisor.voltageDivisor = 0;
    EXPECT_EQ(motorLoad("", "1000", noDivisor, kRu), "20");
    EXPECT_EQ(motorLoad("", "", r, kRu), "");
}

TEST(CosPhi, IsActiveOverFullCurrent) {
    EXPECT_EQ(cosPhi("", "100", "86", kRu), "0,8");
    EXPECT_EQ(cosPhi("", "3", "2", kRu), "0,6");  // 0,666 truncated
    EXPECT_EQ(cosPhi("0,91", "100", "86", kRu), "0,91");
    // The document's case: c10 = "0" gives an empty column.
    EXPECT_EQ(cosPhi("", "0", "86", kRu), "");
    // Any other zero would divide by zero just the same.
    EXPECT_EQ(cosPhi("", "0,0", "86", kRu), "");
    EXPECT_EQ(cosPhi("", "", "86", kRu), "");
    EXPECT_EQ(cosPhi("", "100", "", kRu), "");
}

TEST(MotorCurrentImbalance, FallsBackToThePhaseCurrents) {
    EXPECT_EQ(motorCurrentImbalance("7", "10,5", "9,5", "10", kRu), "7");
    EXPECT_EQ(motorCurrentImbalance("", "10,5", "9,5", "10", kRu), "10");
    EXPECT_EQ(motorCurrentImbalance("", "", "9,5", "10", kRu), "");
}

TEST(TruncatedText, KeepsOneDecimalTowardZero) {
    EXPECT_EQ(truncatedText(49.99, kRu), "49,9");
    EXPECT_EQ(truncatedText(-0.05, kRu), "0");
    EXPECT_EQ(truncatedText(12.0, kRu), "12");
    EXPECT_EQ(truncatedText(12.5, Locale::C()), "12.5");
}

}  // namespace
