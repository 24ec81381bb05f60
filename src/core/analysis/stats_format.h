#pragma once
// Texts and colours shared by the pages' two pie charts (work diagram and stop
// statistics): durations as the charts label them, date-time texts of the pickers,
// percentages, and colours as red-green-blue triples.
//
// Times are whole seconds since 2000-01-01 00:00:00 (the controller's clock has no
// finer resolution, so every duration here is exact); a duration is shown in days
// only where a real number of days is asked for.

#include <cstdint>
#include <string>

#include "core/text/locale.h"

namespace lumo::analysis {

inline constexpr std::int64_t kSecondsPerDay = 86400;

// A colour as red, green, blue (the chart component's order).
struct Rgb {
    std::uint8_t red = 255;
    std::uint8_t green = 255;
    std::uint8_t blue = 255;

    bool operator==(const Rgb&) const = default;
};

// The time of day part as "hh час nn мин ss сек" (two digits each): 3725 s ->
// "01 час 02 мин 05 сек". Whole days are dropped.
std::string clockText(std::int64_t seconds);

// A slice label's duration: under one day only clockText; from one day on the whole days,
// " сут " and clockText of the rest: 90061 s -> "1 сут 01 час 01 мин 01 сек".
// A negative duration counts as 0.
std::string durationText(std::int64_t seconds);

// The charts' foot: "Общее время - " + whole days between start and end + " сут " +
// clockText of the rest (the days are written even when 0). An end before the start
// counts as no time.
std::string totalTimeText(std::int64_t start, std::int64_t end);

// A moment as the date-time text of the titles: the locale's short date, a blank and its
// long time ("05.03.2010 14:07:09" in Russian).
std::string dateTimeText(std::int64_t seconds, const text::Locale& locale);

// Seconds as days (the charts' slice values are real numbers of days).
inline double toDays(std::int64_t seconds) { return static_cast<double>(seconds) / kSecondsPerDay; }

// Share of part in total as a percentage rounded to hundredths the ordinary way (halves
// away from zero), computed in integers: round(part * 10000 / total) in hundredths of a
// per cent. 0 for a total of 0 or less.
std::int64_t percentHundredths(std::int64_t part, std::int64_t total);
// The same written in the shortest decimal form: 1 of 3 -> "33,33", 1 of 2 -> "50".
std::string percentText(std::int64_t part, std::int64_t total, const text::Locale& locale);

}  // namespace lumo::analysis
