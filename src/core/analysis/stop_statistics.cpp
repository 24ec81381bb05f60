#include "core/analysis/stop_statistics.h"

#include "core/analysis/stop_statistics_names.h"

namespace lumo::analysis {

StopCounters countStops(const eventlog::LoadedLog& log, std::int64_t start, std::int64_t end) {
    StopCounters c;
    for (const std::uint32_t i : log.kindList(eventlog::EventKind::ProtectiveStop)) {
        const std::int64_t t = log.timeSeconds(i);
        if (t < 0 || t < start || t > end) continue;
        const eventlog::RecordView r = log.record(i);
        const int first = r.firstStopCode();
        const int second = r.secondStopCode();
        if (first < 65) ++c.first[static_cast<std::size_t>(first)];
        if (second < 33) ++c.second[static_cast<std::size_t>(second)];
    }
    return c;
}

std::vector<PieSlice> StopStatistics::slices() const {
    std::vector<PieSlice> out;
    out.reserve(rows.size());
    for (const StopRow& row : rows) out.push_back({row.name, static_cast<double>(row.count), row.colour});
    return out;
}

StopStatistics refreshStopStatistics(const eventlog::LoadedLog& log, std::int64_t start, std::int64_t end,
                                     const text::Locale& locale) {
    StopStatistics s;
    s.start = start;
    s.end = end;
    s.counters = countStops(log, start, end);
    const std::uint16_t version = log.version();
    const std::uint16_t family = log.family();
    for (int code = 1; code <= kFirstStopCodes; ++code) {
        const std::int64_t n = s.counters.first[static_cast<std::size_t>(code)];
        if (n == 0) continue;
        if (const auto name = firstStopName(code, version, family))
            s.rows.push_back(
                {false, code, std::string(*name), n, std::to_string(n), {}, firstStopColour(code, family)});
    }
    for (int code = 1; code <= kSecondStopCodes; ++code) {
        const std::int64_t n = s.counters.second[static_cast<std::size_t>(code)];
        if (n == 0) continue;
        if (const auto name = secondStopName(code, version, family))
            s.rows.push_back(
                {true, code, std::string(*name), n, std::to_string(n), {}, secondStopColour(code, family)});
    }
    for (const StopRow& row : s.rows) s.total += row.count;
    for (StopRow& row : s.rows) row.percentText = percentText(row.count, s.total, locale);
    s.totalText = "Всего: " + std::to_string(s.total) + " остановов";
    s.title = "Статистика остановов с  " + dateTimeText(start, locale) + " по  " + dateTimeText(end, locale);
    s.foot = totalTimeText(start, end);
    return s;
}

}  // namespace lumo::analysis
