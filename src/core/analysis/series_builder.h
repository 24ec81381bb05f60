#pragma once
// The points of one graph of the page "Графики": a check box's quantity over an interval
// of a loaded log, walked in time order (`EventsByTime`).
//
// Times are milliseconds since 2000-01-01 00:00:00 of the controller's clock (records
// have whole seconds; the drops to zero lie 10 ms after a record). Values are the cells of
// the decoded rows read as numbers with the locale's decimal separator.
//
// Rules, per record of `EventsByTime` (records without a valid time are skipped):
// - steady: a start by power (0x03, source 0) adds 0; otherwise a non-empty cell adds its
//   number, except that in the families 1417..1424 the sensor cells 12..15 count only while
//   their enable (4..7, 0) is above 0 (sensorStateAt), and that in the family 1303 an empty
//   telemetry cell 24..27 is taken from the analog input (cell 10 + j) assigned to that
//   quantity (SetpointAt(3 + j, 0) = cell - 22). When the next record is a start by power,
//   the last value is repeated at this record's time and 0 follows 10 ms later, so the
//   curve falls before the controller went off.
// - running: starts and stops add 0; a protective stop adds its value (the last value
//   again when it has none) and 0 10 ms later; any other record adds its value when it has
//   one. The motor full current is c10 * 380 / SetpointAt(50, 10) truncated to one decimal
//   (c10 itself when that setpoint is 0; cell 22 on the log header's row); the current
//   imbalance is c31, else the spread imbalance of c16..c18.
// - points are kept only inside [start, end]; where the walk crosses start or end between
//   two points, a point interpolated linearly between them is put at start or end. The
//   walk ends with the first point at or after end.
// - analog input points (boxes "Авх.1" .. "Авх.4" outside the families 1301, 1302): the
//   protective-stop records and then the current records whose time lies in [start, end],
//   each with its cell read as a number, decoded without the summary mode; no
//   interpolation.
// The result is sorted by time (stable: points of equal time keep the order they came in).

#include <cstdint>
#include <string>
#include <vector>

#include "core/analysis/chart_boxes.h"
#include "core/eventlog/decoded_rows.h"
#include "core/eventlog/loader.h"
#include "core/eventlog/sensor_state.h"
#include "core/text/locale.h"

namespace lumo::analysis {

inline constexpr std::int64_t kMsPerSecond = 1000;
// How long after a record the running quantities and the values before a power loss are
// drawn falling to zero.
inline constexpr std::int64_t kDropMs = 10;

struct ChartPoint {
    std::int64_t timeMs = 0;  // since 2000-01-01 00:00:00
    double value = 0.0;

    bool operator==(const ChartPoint&) const = default;
};

// An interval of the graph pickers, whole seconds since 2000-01-01, both ends included.
struct ChartInterval {
    std::int64_t start = 0;
    std::int64_t end = 0;

    bool operator==(const ChartInterval&) const = default;
};

// What the series are made of. `rows` are the viewer's decoded rows, one per `EventList`
// entry, with the summary mode applied when `rowsSummarized`; the history belongs to the
// same log. All must outlive the calls.
struct SeriesSource {
    const eventlog::LoadedLog& log;
    const eventlog::DecodedRows& rows;
    const eventlog::SetpointHistory& history;
    text::Locale locale;
    bool rowsSummarized = true;
};

// The points a box draws over the interval (empty for a start after the end).
std::vector<ChartPoint> seriesPoints(const SeriesSource& source, const ChartBox& box, ChartInterval interval);

// A drawn series: the box that drew it, its title (the box caption), colour and points.
struct ChartSeries {
    int box = 0;
    int series = 0;
    std::string title;
    std::uint32_t colour = 0;  // 0xBBGGRR
    std::vector<ChartPoint> points;
};
ChartSeries drawSeries(const SeriesSource& source, const ChartBox& box, ChartInterval interval);

}  // namespace lumo::analysis
