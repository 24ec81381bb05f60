#include "core/analysis/stats_format.h"

#include <algorithm>

#include "core/eventlog/record.h"

namespace lumo::analysis {

namespace {

std::string twoDigits(std::int64_t v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

}  // namespace

std::string clockText(std::int64_t seconds) {
    const std::int64_t rest = ((seconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
    return twoDigits(rest / 3600) + " час " + twoDigits(rest / 60 % 60) + " мин " + twoDigits(rest % 60) + " сек";
}

std::string durationText(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    if (seconds < kSecondsPerDay) return clockText(seconds);
    return std::to_string(seconds / kSecondsPerDay) + " сут " + clockText(seconds);
}

std::string totalTimeText(std::int64_t start, std::int64_t end) {
    const std::int64_t span = std::max<std::int64_t>(end - start, 0);
    return "Общее время - " + std::to_string(span / kSecondsPerDay) + " сут " + clockText(span);
}

std::string dateTimeText(std::int64_t seconds, const text::Locale& locale) {
    const eventlog::EventTime t = eventlog::EventTime::fromSeconds(seconds);
    return text::formatDate(t.year, t.month, t.day, locale.shortDate) + " " +
           text::formatTime(t.hour, t.minute, t.second, locale.longTime);
}

std::int64_t percentHundredths(std::int64_t part, std::int64_t total) {
    if (total <= 0) return 0;
    const std::int64_t scaled = part * 10000;
    // Halves away from zero, in integers (a double would misplace ties like 1 of 32).
    return scaled >= 0 ? (2 * scaled + total) / (2 * total) : -((-2 * scaled + total) / (2 * total));
}

std::string percentText(std::int64_t part, std::int64_t total, const text::Locale& locale) {
    return text::formatRaw(static_cast<std::int32_t>(percentHundredths(part, total)), 100, locale);
}

}  // namespace lumo::analysis
