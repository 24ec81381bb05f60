// How numbers, dates and times are shown to the user. The desktop program takes the
// system's short formats and decimal separator; here they are a plain value so the
// core and its tests never depend on the machine's settings.
//
// Patterns are the Windows-style ones the settings files and the user know:
//   d, dd    day (1-2 digits / 2 digits)     M, MM   month      yy, yyyy year
//   h, hh    hour, 24-hour clock (Windows short-time "hh" in the 24-hour formats)
//   H, HH    hour, 24-hour clock             n, nn, m, mm   minutes   s, ss seconds
// Lower-case 'm'/'mm' is minutes (as in "hh:mm" and "hh:nn") and upper-case 'M' the
// month; formatDate alone, which has no minutes, takes 'm' as the month too, so the
// file-name pattern "dd-mm-yyyy" works there. Text in single or double quotes is copied
// literally; every other character is copied as is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumo::text {

struct Locale {
    std::string name;              // "ru-RU", "C"
    std::string decimalSeparator;  // "," or "."
    std::string shortDate;         // e.g. "dd.MM.yyyy"
    std::string shortTime;         // e.g. "HH:mm"
    std::string longTime;          // e.g. "HH:mm:ss"

    // Russian: "," "dd.MM.yyyy" "HH:mm" "HH:mm:ss" (the field program's normal case).
    static Locale ruRU();
    // Neutral: "." and ISO dates: "yyyy-MM-dd" "HH:mm" "HH:mm:ss".
    static Locale C();
    // From LC_ALL / LC_NUMERIC / LANG: a name starting "ru" gives ruRU(), else C().
    // The command-line programs use it; the window program asks the platform
    // (platform::systemLocale), which also reads the time settings.
    static Locale fromEnvironment();
    // "ru", "ru_RU", "ru-RU", "ru_RU.UTF-8", "C", "POSIX", "en..." (case-insensitive);
    // nullopt for an unknown name.
    static std::optional<Locale> byName(std::string_view name);
};

// A C-library date or time format (nl_langinfo D_FMT / T_FMT: "%d.%m.%Y", "%H:%M:%S")
// as a pattern of the letters above ("dd.MM.yyyy", "HH:mm:ss"). Conversions with no
// pattern letter (weekday and month names, AM/PM) give nullopt: the caller then keeps
// its own pattern rather than show part of a date.
std::optional<std::string> patternFromStrftime(std::string_view format);

// The short time of a long time pattern: the seconds and the separator before them
// dropped ("HH:mm:ss" -> "HH:mm", "H.mm.ss" -> "H.mm"); a pattern without seconds is
// returned as it is.
std::string shortTimeOf(std::string_view longTime);

// Shortest decimal text that reads back as `v` with at most 15 significant digits,
// never an exponent: 12.5 -> "12,5", 630 -> "630", 0.005 -> "0,005", -100 -> "-100".
// NaN gives "NaN", infinities "INF"/"-INF"; -0 gives "0".
std::string formatNumber(double v, const Locale& locale);

// Exact decimal text of raw / divisor without going through floating point:
// (630, 10) -> "63", (5, 1000) -> "0,005", (-15, 10) -> "-1,5". A divisor of 0 or 1
// gives the raw integer. A negative divisor flips the sign. A divisor that is not a
// power of ten gives the shortest decimal form of the quotient (formatNumber).
std::string formatRaw(int32_t raw, int32_t divisor, const Locale& locale);

// Pattern-driven date/time texts (see the pattern letters above). Values are printed
// as given, without range checks (year 7 with "yyyy" prints "0007").
std::string formatDate(int year, int month, int day, std::string_view pattern);
std::string formatTime(int hour, int minute, int second, std::string_view pattern);
// Both at once, for patterns that mix date and time letters ("dd-MM-yyyy_HH-nn-ss").
std::string formatDateTime(int year, int month, int day, int hour, int minute, int second, std::string_view pattern);

// Reads a decimal number written with the locale's separator: optional sign, digits,
// optional separator and digits ("12,5", "-3", ",5"); no blanks, no exponent, no
// thousands separators. nullopt for anything else, the empty text included.
std::optional<double> parseNumber(std::string_view text, const Locale& locale);

// Upper-case hexadecimal with `digits` digits, zero-padded: (0x1F, 4) -> "001F".
std::string formatHex(uint32_t value, int digits);

}  // namespace lumo::text
