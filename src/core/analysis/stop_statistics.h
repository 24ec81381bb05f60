#pragma once
// The stop statistics (`StatAvar` with the table `StringGrid1`) of the page
// "Статистика и диаграмма": which protective stops occurred how often in an interval.
//
// Every protective stop ("Останов", `AvarEvents`) whose time lies in [start, end] counts
// its first stop code when that is 1..64 and its second stop code when that is 1..32 (a
// record counts in both tables). The named codes with a count, first codes ascending then
// second codes ascending, become the slices and the table rows; the total is the sum of
// their counts (unnamed codes are left out of both). Each row's share is
// round(count × 10000 / total) / 100 per cent, written in the shortest decimal form.
// Names and colours: stop_statistics_names.h.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/analysis/stats_format.h"
#include "core/analysis/work_diagram.h"
#include "core/eventlog/loader.h"
#include "core/text/locale.h"

namespace lumo::analysis {

// The table's headings and the pixel width of its second and third columns.
inline constexpr const char* kStopTableHeadings[3] = {"Останов", "Кол-во", "В %"};
inline constexpr int kStopTableNumberColumnWidth = 40;

// Counters by code; index 0 is never used.
struct StopCounters {
    std::array<std::int64_t, 65> first{};
    std::array<std::int64_t, 33> second{};
};

StopCounters countStops(const eventlog::LoadedLog& log, std::int64_t start, std::int64_t end);

struct StopRow {
    bool second = false;  // a second stop code
    int code = 0;
    std::string name;
    std::int64_t count = 0;
    std::string countText;
    std::string percentText;  // the table's third column
    Rgb colour;
};

struct StopStatistics {
    std::int64_t start = 0;
    std::int64_t end = 0;
    StopCounters counters;
    std::vector<StopRow> rows;  // one slice and one table row each, in this order
    std::int64_t total = 0;
    std::string totalText;  // "Всего: " + total + " остановов"
    std::string title;      // "Статистика остановов с  " + start + " по  " + end
    std::string foot;       // as the work diagram's

    // The pie's slices: the row names with their counts and colours.
    std::vector<PieSlice> slices() const;
};

// RefreshStopStatistics() over the diagram pickers' interval.
StopStatistics refreshStopStatistics(const eventlog::LoadedLog& log, std::int64_t start, std::int64_t end,
                                     const text::Locale& locale);

}  // namespace lumo::analysis
