#include "core/analysis/work_diagram.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace lumo::analysis {

namespace {

using eventlog::LoadedLog;
using eventlog::StartSource;
namespace code = eventlog::code;

bool isProtective(std::uint8_t c) {
    return c == code::ProtectiveStop5 || c == code::ProtectiveStop8 || c == code::ProtectiveStop9;
}

// Walks the state events of one log; positions are indices into `EventsByTime`.
class Walk {
public:
    explicit Walk(const LoadedLog& log) : m_log(log), m_byTime(log.eventsByTime()) {}

    WorkTotals run(std::int64_t start, std::int64_t end) {
        std::optional<std::size_t> before, after, lastInside;
        for (std::size_t p = 0; p < m_byTime.size(); ++p) {
            if (!isStateEvent(codeAt(p))) continue;
            const std::int64_t t = timeAt(p);
            if (t < 0) continue;  // no valid time: never placed in the interval
            if (t < start) {
                before = p;
                continue;
            }
            if (t > end) {
                after = p;
                break;
            }
            if (lastInside) classify(timeAt(*lastInside), t, lastInside, p);
            else if (t == start || p == 0)
                ;  // it only opens the first segment
            else if (before) classify(start, t, before, p);
            else classify(std::max(start, firstTime()), t, std::nullopt, p);
            lastInside = p;
        }
        if (!lastInside) classify(start, end, before, after);
        else if (after) classify(timeAt(*lastInside), end, lastInside, after);
        else classify(timeAt(*lastInside), std::min(end, lastTime()), lastInside, std::nullopt);
        return m_totals;
    }

private:
    std::uint8_t codeAt(std::size_t p) const { return m_log.code(m_byTime[p]); }
    std::int64_t timeAt(std::size_t p) const { return m_log.timeSeconds(m_byTime[p]); }
    StartSource sourceAt(std::size_t p) const { return m_log.record(m_byTime[p]).startSource(); }

    // Times of the first and last entries of `EventsByTime` that have a time.
    std::int64_t firstTime() const {
        for (std::size_t p = 0; p < m_byTime.size(); ++p)
            if (timeAt(p) >= 0) return timeAt(p);
        return 0;
    }
    std::int64_t lastTime() const {
        for (std::size_t p = m_byTime.size(); p-- > 0;)
            if (timeAt(p) >= 0) return timeAt(p);
        return 0;
    }

    void add(WorkState s, std::int64_t seconds) {
        if (seconds > 0) m_totals.seconds[static_cast<int>(s)] += seconds;
    }

    void classify(std::int64_t from, std::int64_t to, std::optional<std::size_t> left,
                  std::optional<std::size_t> right) {
        const std::int64_t length = to - from;
        if (length <= 0) return;
        // -1 when the segment reaches the interval's end (no record on the right). A plain
        // int rather than an optional: GCC 12 warns falsely on optional<uint8_t> here.
        const int r = right ? codeAt(*right) : -1;
        if (!left) {
            const bool stopNotByPower = r == code::Stop && sourceAt(*right) != StartSource::Power;
            add(stopNotByPower ? WorkState::Work : WorkState::Uncertainty, length);
            return;
        }
        const std::uint8_t l = codeAt(*left);
        if (l == code::Start) {
            if (sourceAt(*left) == StartSource::Power) {
                add(WorkState::Uncertainty, length);
            } else if (r != code::Start) {
                add(WorkState::Work, length);
            } else if (sourceAt(*right) == StartSource::Power && *right > *left + 1) {
                // The motor ran at least until the last record before the power came
                // back; what follows is unknown. The cut is kept inside the segment,
                // whose left end may lie after that record.
                const std::int64_t cut = std::clamp(timeAt(*right - 1), from, to);
                add(WorkState::Work, cut - from);
                add(WorkState::Uncertainty, to - cut);
            } else {
                add(WorkState::Uncertainty, length);
            }
        } else if (l == code::Stop) {
            add(r == code::Stop ? WorkState::Uncertainty : WorkState::OperatorStop, length);
        } else if (isProtective(l)) {
            const bool rStops = r >= 0 && (r == code::Stop || isProtective(static_cast<std::uint8_t>(r)));
            add(rStops ? WorkState::Uncertainty : WorkState::ProtectiveStop, length);
        }
    }

    const LoadedLog& m_log;
    const std::vector<std::uint32_t>& m_byTime;
    WorkTotals m_totals;
};

}  // namespace

bool isStateEvent(std::uint8_t c) { return c == code::Start || c == code::Stop || isProtective(c); }

WorkTotals workTotals(const LoadedLog& log, std::int64_t start, std::int64_t end) {
    if (log.eventsByTime().empty() || start >= end) return {};
    return Walk(log).run(start, end);
}

const char* workStateCaption(WorkState s) {
    switch (s) {
    case WorkState::Work: return "работа:";
    case WorkState::OperatorStop: return "стоп оператор:";
    case WorkState::ProtectiveStop: return "останов:";
    case WorkState::Uncertainty: return "неопределенность:";
    }
    return "";
}

Rgb workStateColour(WorkState s) {
    switch (s) {
    case WorkState::Work: return {0, 255, 0};
    case WorkState::OperatorStop: return {255, 255, 0};
    case WorkState::ProtectiveStop: return {255, 0, 0};
    case WorkState::Uncertainty: return {223, 223, 223};
    }
    return {};
}

WorkDiagram drawWorkDiagram(const LoadedLog& log, std::int64_t start, std::int64_t end, const text::Locale& locale) {
    WorkDiagram d;
    d.start = start;
    d.end = end;
    if (log.eventsByTime().empty() || start >= end) return d;
    d.drawn = true;
    d.totals = workTotals(log, start, end);
    for (int i = 0; i < kWorkStateCount; ++i) {
        const auto s = static_cast<WorkState>(i);
        d.slices[static_cast<std::size_t>(i)] = {workStateCaption(s) + durationText(d.totals[s]), d.totals.days(s),
                                                 workStateColour(s)};
    }
    d.title = "Работа ПЭД с  " + dateTimeText(start, locale) + " по  " + dateTimeText(end, locale);
    d.foot = totalTimeText(start, end);
    return d;
}

}  // namespace lumo::analysis
