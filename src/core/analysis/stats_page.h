#pragma once
// The page "Статистика и диаграмма" of the log viewer without a window: its texts, the
// count grid and fill label (filled once at opening), the diagram pickers' interval, and
// the two pie charts it shows one at a time ("Работа ПЭД" / "Причины остановов").
// A window draws what this holds; every computation is here.
//
// Times are seconds since 2000-01-01. The page refers to the loaded log it was made for;
// the log must outlive it.

#include <cstddef>
#include <cstdint>

#include "core/analysis/stats_grid.h"
#include "core/analysis/stats_interval.h"
#include "core/analysis/stop_statistics.h"
#include "core/analysis/work_diagram.h"
#include "core/eventlog/loader.h"
#include "core/text/locale.h"

namespace lumo::analysis {

namespace page_text {
inline constexpr const char* kCaption = "Статистика и диаграмма";
inline constexpr const char* kWorkRadio = "Работа ПЭД";          // RadioButton1, checked at start
inline constexpr const char* kStopsRadio = "Причины остановов";  // RadioButton2
inline constexpr const char* kRefresh = "Обновить дату";         // sbDiagInter
inline constexpr const char* kRefreshHint = "Построить диаграмму после выбора интервала";
inline constexpr const char* kFull = "Полный журнал";  // sbDiagFull
inline constexpr const char* kFullHint = "Построить диаграмму  за весь интервал";
inline constexpr const char* kPrintChart = "Печать диаграммы";  // pmDiag
inline constexpr const char* kCopyChart = "Сохранить в буфер";
// A printing failure: a warning titled with the main window's caption.
inline constexpr const char* kPrinterMissing = "Проверьте, установлен ли принтер в системе?";
}  // namespace page_text

enum class StatsChart { WorkDiagram, StopStatistics };

class StatisticsPage {
public:
    // Opening a log: the grid and the fill label, the pickers set to [LogStart, LogEnd]
    // and both charts computed over it. `hiddenBlockSize` is the event list's
    // `HiddenBlockSize`.
    StatisticsPage(const eventlog::LoadedLog& log, std::size_t hiddenBlockSize, text::Locale locale);

    const EventCountGrid& grid() const { return m_grid; }
    const FillLabel& fill() const { return m_fill; }

    // `LogStart`, `LogEnd`: the first and last times of `EventsByTime` (entries without a
    // valid time skipped); 0 for a log without entries.
    std::int64_t logStart() const { return m_logStart; }
    std::int64_t logEnd() const { return m_logEnd; }

    // The pickers: start = date of DiagDTPDateHome + time of DiagDTPTimeHome, end likewise
    // (joinDateAndTime). Setting them draws nothing (Alt+Home / Alt+End of the list set
    // them too).
    std::int64_t pickerStart() const { return m_start; }
    std::int64_t pickerEnd() const { return m_end; }
    void setPickers(std::int64_t start, std::int64_t end);

    // "Обновить дату": corrects the pickers (correctDiagramInterval), then both charts over
    // them. "Полный журнал": the pickers to [LogStart, LogEnd], then both charts. Both do
    // nothing when `EventsByTime` is empty; they return whether they ran.
    bool refresh();
    bool showFullLog();

    const WorkDiagram& workDiagram() const { return m_diagram; }
    const StopStatistics& stopStatistics() const { return m_stops; }

    // The radio buttons: which chart is shown (and what "Печать диаграммы" and "Сохранить
    // в буфер" take).
    StatsChart shownChart() const { return m_shown; }
    void showChart(StatsChart chart) { m_shown = chart; }

private:
    void recompute();

    const eventlog::LoadedLog* m_log;
    text::Locale m_locale;
    EventCountGrid m_grid;
    FillLabel m_fill;
    std::int64_t m_logStart = 0;
    std::int64_t m_logEnd = 0;
    std::int64_t m_start = 0;
    std::int64_t m_end = 0;
    WorkDiagram m_diagram;
    StopStatistics m_stops;
    StatsChart m_shown = StatsChart::WorkDiagram;
};

}  // namespace lumo::analysis
