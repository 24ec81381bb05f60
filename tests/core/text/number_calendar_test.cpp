// The one number reader and the one calendar check every layer now relies on: a text is a
// number only when all of it is, and a date only when the calendar has it.

#include "core/text/calendar.h"
#include "core/text/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace lumo::text {
namespace {

struct NumberCase {
    std::string_view text;
    int base;
    std::optional<long long> value;
};

TEST(WholeNumber, TheWholeTextOrNothing) {
    const NumberCase cases[] = {
        {"0", 10, 0},
        {"1421", 10, 1421},
        {"-17", 10, -17},
        {"0065535", 10, 65535},
        {"5100", 16, 0x5100},
        {"ff", 16, 255},
        {"", 10, std::nullopt},
        {"+5", 10, std::nullopt},  // callers that allow a sign strip it themselves
        {" 5", 10, std::nullopt},  // and blanks
        {"5 ", 10, std::nullopt},
        {"12a", 10, std::nullopt},
        {"0x10", 16, std::nullopt},  // no base prefix either
        {"1,5", 10, std::nullopt},
        {"-", 10, std::nullopt},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(wholeNumber<long long>(c.text, c.base), c.value) << "'" << c.text << "' base " << c.base;
    }
}

TEST(WholeNumber, AValueTheTypeCannotHoldIsNoNumber) {
    EXPECT_EQ(wholeNumber<int>("2147483647"), 2147483647);
    EXPECT_EQ(wholeNumber<int>("2147483648"), std::nullopt);
    EXPECT_EQ(wholeNumber<std::uint32_t>("4294967295"), 4294967295u);
    EXPECT_EQ(wholeNumber<std::uint32_t>("4294967296"), std::nullopt);
    EXPECT_EQ(wholeNumber<std::uint32_t>("-1"), std::nullopt);
    EXPECT_EQ(wholeNumber<std::int32_t>("FFFFFFFF", 16), std::nullopt);
}

TEST(Calendar, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(isLeapYear(2000));
    EXPECT_TRUE(isLeapYear(2024));
    EXPECT_FALSE(isLeapYear(1900));
    EXPECT_FALSE(isLeapYear(2023));
    EXPECT_EQ(daysInMonth(2024, 2), 29);
    EXPECT_EQ(daysInMonth(2100, 2), 28);
    EXPECT_EQ(daysInMonth(2023, 4), 30);
    EXPECT_EQ(daysInMonth(2023, 12), 31);
    EXPECT_EQ(daysInMonth(2023, 0), 0);
    EXPECT_EQ(daysInMonth(2023, 13), 0);
}

struct DateCase {
    int year, month, day, hour, minute, second;
    bool valid;
};

TEST(Calendar, ValidDateTime) {
    const DateCase cases[] = {
        {2000, 2, 29, 0, 0, 0, true},   {1900, 2, 29, 0, 0, 0, false},    {2023, 2, 29, 12, 0, 0, false},
        {2023, 4, 31, 12, 0, 0, false}, {2023, 12, 31, 23, 59, 59, true}, {2023, 1, 1, 24, 0, 0, false},
        {2023, 1, 1, 0, 60, 0, false},  {2023, 1, 1, 0, 0, 60, false},    {2023, 1, 1, -1, 0, 0, false},
        {2023, 0, 1, 0, 0, 0, false},   {2023, 13, 1, 0, 0, 0, false},    {2023, 1, 0, 0, 0, 0, false},
        {1, 1, 1, 0, 0, 0, true},       {0, 1, 1, 0, 0, 0, false},        {9999, 12, 31, 0, 0, 0, true},
        {10000, 1, 1, 0, 0, 0, false},
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(isValidDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second), c.valid)
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":" << c.second;
    }
}

}  // namespace
}  // namespace lumo::text
