#pragma once
// The page "Графики" of the viewer without its window: the check boxes of the log's
// family and their series, the interval pickers, the foot of the chart and the state of
// its axes (automatic, zoomed, shifted, manually scaled). The chart window shows what this
// holds and calls it for every control event.
//
// Intervals are whole seconds since 2000-01-01; the axes use the units of chart_view.h.
// The page reads the open log through a SeriesSource; the log and its rows must outlive
// the page (the rows must not be rebuilt without redrawing: call redrawAll after switching
// "Обобщение").

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/chart_boxes.h"
#include "core/analysis/chart_view.h"
#include "core/analysis/series_builder.h"

namespace lumo::eventlog {
class ListDocument;
}

namespace lumo::analysis {

// "Обновить дату": a start before LogStart is pulled in to LogStart, an end after LogEnd to
// LogEnd, and a start after the end restores the whole log.
ChartInterval correctInterval(ChartInterval picked, std::int64_t logStart, std::int64_t logEnd);

class ChartPage {
public:
    // The page of an open log: its family's boxes, none checked, the pickers on the whole log.
    explicit ChartPage(const eventlog::ListDocument& document);
    ChartPage(const SeriesSource& source, std::int64_t logStart, std::int64_t logEnd);

    // The shown boxes, in page order.
    const std::vector<ChartBox>& boxes() const { return m_boxes; }
    const ChartBox* box(int number) const;

    // `LogStart`, `LogEnd`.
    std::int64_t logStart() const { return m_logStart; }
    std::int64_t logEnd() const { return m_logEnd; }

    // The four pickers (date and time together). Setting them draws nothing.
    ChartInterval pickers() const { return m_pickers; }
    void setPickers(ChartInterval interval) { m_pickers = interval; }

    // Showing the page: the foot on the whole log; every checked box redrawn, and when
    // none is checked, "Полный журнал".
    void show();
    // "Полный журнал": pickers to the whole log, axes automatic, checked boxes redrawn,
    // foot on the whole log. Nothing for an empty log.
    void showFullLog();
    // "Обновить дату": the pickers corrected (correctInterval), checked boxes redrawn, foot
    // on the interval.
    void updateInterval();
    // After the rows changed ("Обобщение" switched): every checked box redrawn.
    void redrawAll();

    // Clicking a box: checks or unchecks it and redraws its series (empty when unchecked).
    // False for a box the page does not show.
    bool setChecked(int number, bool checked);
    bool isChecked(int number) const;

    // The series a box drew (present for every shown box once drawn; empty points when
    // unchecked); nullptr when it never drew.
    const ChartSeries* series(int number) const;
    // The series of the checked boxes, in page order.
    std::vector<const ChartSeries*> checkedSeries() const;

    // The foot text of the chart.
    const std::string& foot() const { return m_foot; }

    // --- axes ---
    // The visible ranges: the manual range when one is set, else the automatic range of
    // the checked series (the whole interval of the pickers when they hold no point; 0..0
    // for the values).
    AxisRange visibleTime() const;
    AxisRange visibleValue() const;
    bool timeAutomatic() const { return !m_time; }
    bool valueAutomatic() const { return !m_value; }
    // "Полный масштаб": both axes automatic.
    void fullScale();
    // Zoom buttons and zoom by mouse (a dragged time range): the time axis zoomed and
    // settled (whole seconds, at least 3 s) while the value axis keeps its range.
    void zoom(double percent);
    void zoomTo(AxisRange time);
    void shift(ShiftDirection direction);
    bool zoomInEnabled() const;
    bool zoomOutEnabled() const;
    // "OK" of "Масштаб значений": false (nothing changes) for texts that give no range.
    bool setValueScale(std::string_view minText, std::string_view maxText);
    // What "max" and "min" show after a drawing.
    std::string maxFieldText() const;
    std::string minFieldText() const;

private:
    void redraw(const ChartBox& box);
    void setFoot(ChartInterval interval);

    SeriesSource m_source;
    std::vector<ChartBox> m_boxes;
    std::int64_t m_logStart = 0;
    std::int64_t m_logEnd = 0;
    ChartInterval m_pickers{};
    std::map<int, bool> m_checked;
    std::map<int, ChartSeries> m_series;
    std::string m_foot;
    std::optional<AxisRange> m_time;
    std::optional<AxisRange> m_value;
};

}  // namespace lumo::analysis
