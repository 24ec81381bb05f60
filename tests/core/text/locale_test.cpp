#include "core/text/locale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace lumo::text {
namespace {

struct NumberCase {
    double value;
    const char* ru;
};

TEST(FormatNumber, ShortestDecimalForm) {
    const NumberCase cases[] = {
        {12.5, "12,5"},
        {630, "630"},
        {0.25, "0,25"},
        {0.005, "0,005"},
        {-100, "-100"},
        {0, "0"},
        {-0.0, "0"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3.0, "0,333333333333333"},
        {2.0 / 3.0, "0,666666666666667"},
        {1e-7, "0,0000001"},
        {1e20, "100000000000000000000"},
        {123456789012345678.0, "123456789012346000"},
        {65535, "65535"},
        {-32768, "-32768"},
        {-0.5, "-0,5"},
        {99.95, "99,95"},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.ru);
        EXPECT_EQ(formatNumber(c.value, Locale::ruRU()), c.ru);
    }
    EXPECT_EQ(formatNumber(12.5, Locale::C()), "12.5");
    EXPECT_EQ(formatNumber(std::numeric_limits<double>::quiet_NaN(), Locale::C()), "NaN");
    EXPECT_EQ(formatNumber(-std::numeric_limits<double>::infinity(), Locale::C()), "-INF");
}

struct RawCase {
    int32_t raw;
    int32_t divisor;
    const char* ru;
};

TEST(FormatRaw, ExactQuotientOfPowersOfTen) {
    const RawCase cases[] = {
        {630, 10, "63"},
        {5, 1000, "0,005"},
        {-15, 10, "-1,5"},
        {0, 100, "0"},
        {12345, 100, "123,45"},
        {1050, 100, "10,5"},
        {100, 100, "1"},
        {-5, -10, "0,5"},
        {7, 0, "7"},  // a missing divisor shows the raw value instead of dividing by zero
        {7, 1, "7"},
        {INT32_MIN, 1, "-2147483648"},
        {INT32_MIN, -1, "2147483648"},
        {INT32_MAX, 1000000000, "2,147483647"},
        {-1, 100000, "-0,00001"},
        {10, 3, "3,33333333333333"},  // not a power of ten: 15 significant digits
        {1, 4, "0,25"},
    };
    for (const RawCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.raw) + "/" + std::to_string(c.divisor));
        EXPECT_EQ(formatRaw(c.raw, c.divisor, Locale::ruRU()), c.ru);
    }
    EXPECT_EQ(formatRaw(5, 1000, Locale::C()), "0.005");
}

TEST(FormatDateTime, WindowsStylePatterns) {
    EXPECT_EQ(formatDate(2007, 2, 3, "dd.MM.yyyy"), "03.02.2007");
    EXPECT_EQ(formatDate(2007, 2, 3, "dd-mm-yyyy"), "03-02-2007");
    EXPECT_EQ(formatDate(2007, 2, 3, "d.M.yy"), "3.2.07");
    EXPECT_EQ(formatDate(2011, 12, 31, "yyyy-MM-dd"), "2011-12-31");
    EXPECT_EQ(formatDate(7, 1, 1, "yyyy"), "0007");
    EXPECT_EQ(formatTime(14, 5, 9, "hh-nn-ss"), "14-05-09");
    EXPECT_EQ(formatTime(9, 4, 3, "HH:mm:ss"), "09:04:03");
    EXPECT_EQ(formatTime(9, 4, 3, "H:m"), "9:4");
    EXPECT_EQ(formatDateTime(2007, 3, 5, 9, 4, 3, "dd-MM-yyyy_HH-nn-ss"), "05-03-2007_09-04-03");
    EXPECT_EQ(formatDateTime(2007, 3, 5, 9, 4, 3, "'day' d, \"hh\" hh"), "day 5, hh 09");
    const Locale ru = Locale::ruRU();
    EXPECT_EQ(formatDate(2009, 6, 1, ru.shortDate), "01.06.2009");
    EXPECT_EQ(formatTime(23, 59, 7, ru.longTime), "23:59:07");
    EXPECT_EQ(formatTime(23, 59, 7, ru.shortTime), "23:59");
}

TEST(Locale, PresetsAndNames) {
    const Locale ru = Locale::ruRU();
    EXPECT_EQ(ru.decimalSeparator, ",");
    EXPECT_EQ(ru.shortDate, "dd.MM.yyyy");
    EXPECT_EQ(ru.shortTime, "HH:mm");
    EXPECT_EQ(ru.longTime, "HH:mm:ss");
    EXPECT_EQ(Locale::C().decimalSeparator, ".");
    for (const char* name : {"ru", "ru_RU", "ru-RU", "RU_ru.UTF-8", "ru_RU.CP1251"})
        EXPECT_EQ(Locale::byName(name)->decimalSeparator, ",") << name;
    for (const char* name : {"C", "POSIX", "C.UTF-8", "en_US.UTF-8"})
        EXPECT_EQ(Locale::byName(name)->decimalSeparator, ".") << name;
    EXPECT_FALSE(Locale::byName("xx_YY").has_value());
    EXPECT_FALSE(Locale::byName("").has_value());
    EXPECT_FALSE(Locale::byName("rus").has_value());
}

TEST(Locale, FromEnvironmentFollowsLcAllFirst) {
    const char* saved = std::getenv("LC_ALL");
    const std::string keep = saved ? saved : "";
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    EXPECT_EQ(Locale::fromEnvironment().decimalSeparator, ",");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(Locale::fromEnvironment().decimalSeparator, ".");
    if (saved) setenv("LC_ALL", keep.c_str(), 1);
    else unsetenv("LC_ALL");
}

TEST(Locale, PatternsFromTheCLibrarysFormats) {
    struct Case {
        const char* format;
        std::optional<std::string> pattern;
    };
    const Case cases[] = {
        {"%d.%m.%Y", "dd.MM.yyyy"},  // ru_RU
        {"%m/%d/%Y", "MM/dd/yyyy"},  // en_US
        {"%Y-%m-%d", "yyyy-MM-dd"},  // sv_SE
        {"%d/%m/%y", "dd/MM/yy"},    // en_GB with a short year
        {"%e.%m.%Y", "d.MM.yyyy"},   // day without its zero
        {"%F", "yyyy-MM-dd"},
        {"%D", "MM/dd/yy"},
        {"%T", "HH:mm:ss"},  // ru_RU time
        {"%H:%M:%S", "HH:mm:ss"},
        {"%k.%M", "H.mm"},
        {"%Od.%Om.%EY", "dd.MM.yyyy"},       // alternative digits ask for nothing else
        {"%Y年%m月%d日", "yyyy年MM月dd日"},  // literal text that is no pattern letter
        {"%d de %m", "dd 'd''e' MM"},        // Latin letters quoted, or they would be fields
        {"%r", std::nullopt},                // 12-hour clock with AM/PM: no such letter
        {"%a %d %b", std::nullopt},          // day and month names
        {"%", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(patternFromStrftime(c.format), c.pattern) << c.format;
        if (c.pattern) {
            EXPECT_EQ(formatDate(2026, 12, 6, *c.pattern).find('%'), std::string::npos) << c.format;
        }
    }
    // A converted pattern prints what the C library would.
    EXPECT_EQ(formatDate(2026, 12, 6, *patternFromStrftime("%d.%m.%Y")), "06.12.2026");
    EXPECT_EQ(formatDate(2026, 12, 6, *patternFromStrftime("%d de %m")), "06 de 12");
    EXPECT_EQ(formatTime(7, 5, 9, *patternFromStrftime("%k.%M")), "7.05");
}

TEST(Locale, ShortTimeDropsTheSeconds) {
    EXPECT_EQ(shortTimeOf("HH:mm:ss"), "HH:mm");
    EXPECT_EQ(shortTimeOf("H.mm.ss"), "H.mm");
    EXPECT_EQ(shortTimeOf("hh:nn:ss"), "hh:nn");
    EXPECT_EQ(shortTimeOf("H:mm:ss tt"), "H:mm tt");
    EXPECT_EQ(shortTimeOf("HH:mm"), "HH:mm");
}

TEST(ParseNumber, OnlyPlainDecimalsWithTheLocaleSeparator) {
    const Locale ru = Locale::ruRU();
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"12,5", 12.5},
        {"-3", -3.0},
        {"+7", 7.0},
        {",5", 0.5},
        {"5,", 5.0},
        {"0,005", 0.005},
        {"", std::nullopt},
        {"12.5", std::nullopt},
        {"-", std::nullopt},
        {",", std::nullopt},
        {"1e5", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"$5003", std::nullopt},
        {"30_04", std::nullopt},
        {"01.06.2009", std::nullopt},
        {"1,2,3", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseNumber(c.text, ru), c.expected);
    }
    EXPECT_EQ(parseNumber("12.5", Locale::C()), 12.5);
    EXPECT_EQ(parseNumber("12,5", Locale::C()), std::nullopt);
}

TEST(FormatHex, UpperCasePadded) {
    EXPECT_EQ(formatHex(0x1F, 4), "001F");
    EXPECT_EQ(formatHex(0x5003, 4), "5003");
    EXPECT_EQ(formatHex(0xABCDE, 4), "ABCDE");
    EXPECT_EQ(formatHex(0, 2), "00");
}

}  // namespace
}  // namespace lumo::text
