#pragma once
// The work diagram (`Diagramma`) of the page "Статистика и диаграмма": how the motor's
// time in an interval divides into work, stops by the operator, protective stops and
// time about which the log says nothing, as a pie of four slices.
//
// Only the state events count: starts (0x03), stops (0x13) and protective stops (0x49,
// 0x4C, 0x4D) of `EventsByTime`, in time order. The interval is cut into segments between
// consecutive state events; each segment is classified by its left event L and its right
// event R:
//   L a start not by power: work, unless R is a start by power with records between L
//     and R, when the part up to the record just before R is work and the rest
//     uncertainty; any other start as R gives uncertainty;
//   L a start by power: uncertainty;
//   L a stop: uncertainty when R is a stop too, else stop by the operator;
//   L a protective stop: uncertainty when R is a stop or a protective stop, else
//     protective stop;
//   no L: work when R is a stop not by power, else uncertainty.
// The segment before the first state event inside the interval takes the latest state
// event before the interval as L (or none); an event at the start itself, or one that is
// the log's first entry, opens the first segment instead. After the last one inside, the
// segment runs to the end with the first state event after the interval as R, or, without
// one, to the end of the log's times (whichever is earlier) with no R. With no state
// event inside, the whole interval is one segment between the events before and after it.
//
// Times are seconds since 2000-01-01; durations are whole seconds (the pie's values are
// the same as real days).

#include <array>
#include <cstdint>
#include <string>

#include "core/analysis/stats_format.h"
#include "core/eventlog/loader.h"
#include "core/text/locale.h"

namespace lumo::analysis {

// The four durations, in the pie's slice order.
enum class WorkState : int { Work = 0, OperatorStop = 1, ProtectiveStop = 2, Uncertainty = 3 };
inline constexpr int kWorkStateCount = 4;

struct WorkTotals {
    std::array<std::int64_t, kWorkStateCount> seconds{};

    std::int64_t operator[](WorkState s) const { return seconds[static_cast<int>(s)]; }
    double days(WorkState s) const { return toDays((*this)[s]); }
    std::int64_t total() const { return seconds[0] + seconds[1] + seconds[2] + seconds[3]; }
};

// True for the codes the diagram walks: 0x03, 0x13, 0x49, 0x4C, 0x4D.
bool isStateEvent(std::uint8_t code);

// The four durations over [start, end]; all zero when the log has no entries or start is
// not before end.
WorkTotals workTotals(const eventlog::LoadedLog& log, std::int64_t start, std::int64_t end);

struct PieSlice {
    std::string label;  // caption with its value ("работа:" + duration, or a stop name)
    double value = 0;   // days (work diagram) or a count (stop statistics)
    Rgb colour;
};

// The slice captions and colours, in order: "работа:" green, "стоп оператор:" yellow,
// "останов:" red, "неопределенность:" light grey (223, 223, 223).
const char* workStateCaption(WorkState s);
Rgb workStateColour(WorkState s);

struct WorkDiagram {
    // False: nothing is drawn (the log has no entries, or start is not before end); the
    // chart is only cleared.
    bool drawn = false;
    std::int64_t start = 0;
    std::int64_t end = 0;
    WorkTotals totals;
    // Each label is its caption followed by durationText of its value (" сут " from one
    // day on); the slices show their percentages (a drawer's choice how).
    std::array<PieSlice, kWorkStateCount> slices;
    std::string title;  // "Работа ПЭД с  " + start + " по  " + end
    std::string foot;   // totalTimeText(start, end)
};

// DrawWorkDiagram(start, end).
WorkDiagram drawWorkDiagram(const eventlog::LoadedLog& log, std::int64_t start, std::int64_t end,
                            const text::Locale& locale);

}  // namespace lumo::analysis
