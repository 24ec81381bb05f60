#include "core/analysis/stats_page.h"

#include <utility>

namespace lumo::analysis {

StatisticsPage::StatisticsPage(const eventlog::LoadedLog& log, std::size_t hiddenBlockSize, text::Locale locale)
    : m_log(&log),
      m_locale(std::move(locale)),
      m_grid(eventCountGrid(log, hiddenBlockSize)),
      m_fill(fillLabel(log.fillPercent(), m_locale)) {
    const auto& byTime = log.eventsByTime();
    bool first = true;
    for (const std::uint32_t i : byTime) {
        const std::int64_t t = log.timeSeconds(i);
        if (t < 0) continue;
        if (first) m_logStart = t;
        m_logEnd = t;
        first = false;
    }
    m_start = m_logStart;
    m_end = m_logEnd;
    recompute();
}

void StatisticsPage::setPickers(std::int64_t start, std::int64_t end) {
    m_start = start;
    m_end = end;
}

bool StatisticsPage::refresh() {
    if (m_log->eventsByTime().empty()) return false;
    const PickerInterval corrected = correctDiagramInterval(m_start, m_end, m_logStart, m_logEnd);
    m_start = corrected.start;
    m_end = corrected.end;
    recompute();
    return true;
}

bool StatisticsPage::showFullLog() {
    if (m_log->eventsByTime().empty()) return false;
    m_start = m_logStart;
    m_end = m_logEnd;
    recompute();
    return true;
}

void StatisticsPage::recompute() {
    m_diagram = drawWorkDiagram(*m_log, m_start, m_end, m_locale);
    m_stops = refreshStopStatistics(*m_log, m_start, m_end, m_locale);
}

}  // namespace lumo::analysis
