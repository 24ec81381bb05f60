#include "core/analysis/series_builder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/eventlog/column_values.h"
#include "core/eventlog/decode_tables.h"
#include "core/eventlog/decoder.h"

namespace lumo::analysis {

namespace {

using eventlog::EventKind;
namespace code = eventlog::code;
namespace f14 = eventlog::cell::f14xx;
namespace f1303 = eventlog::cell::f1303;

// The line voltage the controller's currents are referred to.
constexpr double kReferenceVoltage = 380.0;
// Quotients like 100 * 380 / 760 land a hair below their exact value in binary; the nudge,
// far below a display step, keeps 50 from being cut to 49.9.
constexpr double kNudge = 1e-9;

double truncatedToTenths(double x) { return std::trunc(x * 10.0 + (x >= 0 ? kNudge : -kNudge)) / 10.0; }

bool isPowerStart(const eventlog::LoadedLog& log, std::size_t i) {
    return log.code(i) == code::Start && log.record(i).startSource() == eventlog::StartSource::Power;
}

// Adds points as the chart's walk does: interpolated points where it crosses the interval's
// edges, points inside the interval only, and an end to the walk at the first point at or
// after the interval's end.
class PointWalk {
public:
    PointWalk(ChartInterval interval, std::vector<ChartPoint>& out)
        : m_start(interval.start * kMsPerSecond), m_end(interval.end * kMsPerSecond), m_out(out) {}

    bool done() const { return m_done; }
    const std::optional<ChartPoint>& previous() const { return m_previous; }

    void add(std::int64_t t, double v) {
        if (m_done) return;
        if (m_previous) {
            if (m_previous->timeMs < m_start && t > m_start)
                m_out.push_back({m_start, between(*m_previous, t, v, m_start)});
            if (m_previous->timeMs < m_end && t > m_end) m_out.push_back({m_end, between(*m_previous, t, v, m_end)});
        }
        if (t >= m_start && t <= m_end) m_out.push_back({t, v});
        m_previous = ChartPoint{t, v};
        if (t >= m_end) m_done = true;
    }

private:
    static double between(const ChartPoint& a, std::int64_t t, double v, std::int64_t at) {
        const double share = static_cast<double>(at - a.timeMs) / static_cast<double>(t - a.timeMs);
        return a.value + (v - a.value) * share;
    }

    std::int64_t m_start;
    std::int64_t m_end;
    std::vector<ChartPoint>& m_out;
    std::optional<ChartPoint> m_previous;
    bool m_done = false;
};

class SeriesWalker {
public:
    SeriesWalker(const SeriesSource& source, const ChartBox& box) : m_src(source), m_box(box) {}

    std::optional<double> number(std::size_t i, int cell) const {
        const std::string_view text = m_src.rows.cell(i, cell);
        if (text.empty()) return std::nullopt;
        return text::parseNumber(text, m_src.locale);
    }

    // The value of the steady rule for a record with cells; nullopt for none.
    std::optional<double> steadyValue(std::size_t i) const {
        const int cell = m_box.plot.cell;
        const std::uint16_t family = m_src.log.family();
        if (cell >= f14::IntakePressure && cell <= f14::MotorTemperature && eventlog::isFamily1417To1424(family)) {
            if (m_src.rows.cell(i, cell).empty()) return std::nullopt;
            // Sensor readings taken while the sensor was switched off are no readings;
            // the four sensors are enabled by (4, 0) .. (7, 0).
            if (m_src.history.sensorStateAt(i).enable(4 + cell - f14::IntakePressure) <= 0) return std::nullopt;
            return number(i, cell);
        }
        if (family == 1303 && cell >= f1303::TelemetryIntakePressure && cell <= f1303::TelemetryIntakeTemperature &&
            m_src.rows.cell(i, cell).empty()) {
            // Without telemetry the quantity may be measured by an analog input assigned to it.
            for (int j = 1; j <= 4; ++j) {
                const int input = eventlog::cell::f13xx::AnalogInput1 + j - 1;
                if (m_src.history.setpointAt(i, 3 + j, 0) == f1303::assignmentOfTelemetry(cell) &&
                    !m_src.rows.cell(i, input).empty())
                    return number(i, input);
            }
            return std::nullopt;
        }
        return number(i, cell);
    }

    // The value of the running rule for a record with cells; nullopt for none.
    std::optional<double> runningValue(std::size_t i, bool protectiveStop) const {
        switch (m_box.plot.source) {
        case PlotSource::MotorFullCurrent: {
            if (m_src.log.code(i) == eventlog::kHeaderCode) return number(i, f14::MotorCurrent);
            const auto current = number(i, f14::Current);
            if (!current) return std::nullopt;
            const std::int32_t rated = m_src.history.setpointAt(i, 50, 10);
            if (rated == 0) return current;
            return truncatedToTenths(*current * kReferenceVoltage / rated);
        }
        case PlotSource::CurrentImbalance: {
            if (protectiveStop || !m_src.rows.cell(i, m_box.plot.cell).empty()) return number(i, m_box.plot.cell);
            const std::string spread =
                eventlog::spreadImbalance(m_src.rows.cell(i, f14::MotorPhaseA), m_src.rows.cell(i, f14::MotorPhaseB),
                                          m_src.rows.cell(i, f14::MotorPhaseC), eventlog::CellsAs::Reals, m_src.locale);
            if (spread.empty()) return std::nullopt;
            return text::parseNumber(spread, m_src.locale);
        }
        default: return number(i, m_box.plot.cell);
        }
    }

    void walk(ChartInterval interval, std::vector<ChartPoint>& out) const {
        PointWalk w(interval, out);
        const auto& byTime = m_src.log.eventsByTime();
        const bool steady = m_box.plot.rule == PlotRule::Steady;
        for (std::size_t k = 0; k < byTime.size() && !w.done(); ++k) {
            const std::size_t i = byTime[k];
            const std::int64_t seconds = m_src.log.timeSeconds(i);
            if (seconds < 0) continue;
            const std::int64_t t = seconds * kMsPerSecond;
            const std::uint8_t c = m_src.log.code(i);
            if (steady) {
                if (isPowerStart(m_src.log, i)) {
                    w.add(t, 0.0);
                } else if (m_src.rows.hasCells(i)) {
                    if (const auto v = steadyValue(i)) w.add(t, *v);
                }
                if (k + 1 < byTime.size() && isPowerStart(m_src.log, byTime[k + 1])) {
                    if (w.previous()) w.add(t, w.previous()->value);
                    w.add(t + kDropMs, 0.0);
                }
                continue;
            }
            if (c == code::Start || c == code::Stop) {
                w.add(t, 0.0);
            } else if (eventlog::kindOfCode(c) == EventKind::ProtectiveStop) {
                if (!m_src.rows.hasCells(i)) continue;
                auto v = runningValue(i, true);
                if (!v && w.previous()) v = w.previous()->value;
                if (v) w.add(t, *v);
                w.add(t + kDropMs, 0.0);
            } else if (m_src.rows.hasCells(i)) {
                if (const auto v = runningValue(i, false)) w.add(t, *v);
            }
        }
    }

    void analogInputPoints(ChartInterval interval, std::vector<ChartPoint>& out) const {
        const eventlog::LoadedLog& log = m_src.log;
        // The summary mode fills the gaps of these rows; the points want what each record
        // carries. 1403 rows are never summarised.
        const bool reuseRows = !m_src.rowsSummarized || log.family() == 1403;
        const eventlog::DecodeContext ctx{log.params(), log.version(), log.family(), m_src.locale};
        const int cell = m_box.plot.cell;
        for (const auto* list :
             {&log.kindList(eventlog::EventKind::ProtectiveStop), &log.kindList(eventlog::EventKind::Currents)}) {
            for (const std::uint32_t i : *list) {
                const std::int64_t t = log.timeSeconds(i);
                if (t < 0 || t < interval.start || t > interval.end) continue;
                std::optional<double> v;
                if (reuseRows) {
                    v = number(i, cell);
                } else if (const auto row = eventlog::decodeRecord(log.record(i), ctx)) {
                    const std::string& text = (*row)[static_cast<std::size_t>(cell)];
                    if (!text.empty()) v = text::parseNumber(text, m_src.locale);
                }
                if (v) out.push_back({t * kMsPerSecond, *v});
            }
        }
    }

private:
    const SeriesSource& m_src;
    const ChartBox& m_box;
};

}  // namespace

std::vector<ChartPoint> seriesPoints(const SeriesSource& source, const ChartBox& box, ChartInterval interval) {
    std::vector<ChartPoint> points;
    if (interval.start > interval.end || source.log.empty()) return points;
    const SeriesWalker walker(source, box);
    if (box.plot.source == PlotSource::AnalogInputPoints) walker.analogInputPoints(interval, points);
    else walker.walk(interval, points);
    std::stable_sort(points.begin(), points.end(),
                     [](const ChartPoint& a, const ChartPoint& b) { return a.timeMs < b.timeMs; });
    return points;
}

ChartSeries drawSeries(const SeriesSource& source, const ChartBox& box, ChartInterval interval) {
    ChartSeries s;
    s.box = box.number;
    s.series = box.series;
    s.title = box.caption;
    s.colour = box.colour;
    s.points = seriesPoints(source, box, interval);
    return s;
}

}  // namespace lumo::analysis
