#include "core/analysis/chart_page.h"

#include "core/eventlog/list_document.h"

namespace lumo::analysis {

namespace {

SeriesSource sourceOf(const eventlog::ListDocument& d) {
    return SeriesSource{d.log(), d.rows(), d.history(), d.locale(), d.summary()};
}

}  // namespace

ChartInterval correctInterval(ChartInterval picked, std::int64_t logStart, std::int64_t logEnd) {
    ChartInterval r = picked;
    if (r.start < logStart) r.start = logStart;
    if (r.end > logEnd) r.end = logEnd;
    if (r.start > r.end) r = ChartInterval{logStart, logEnd};
    return r;
}

ChartPage::ChartPage(const eventlog::ListDocument& document)
    : ChartPage(sourceOf(document), document.list().logStart(), document.list().logEnd()) {}

ChartPage::ChartPage(const SeriesSource& source, std::int64_t logStart, std::int64_t logEnd)
    : m_source(source),
      m_boxes(chartBoxesFor(source.log.version(), source.log.family())),
      m_logStart(logStart),
      m_logEnd(logEnd),
      m_pickers{logStart, logEnd} {
    for (const ChartBox& b : m_boxes) m_checked[b.number] = false;
}

const ChartBox* ChartPage::box(int number) const {
    for (const ChartBox& b : m_boxes)
        if (b.number == number) return &b;
    return nullptr;
}

void ChartPage::setFoot(ChartInterval interval) { m_foot = chartFoot(interval, m_source.locale); }

void ChartPage::redraw(const ChartBox& box) {
    // Every drawing puts the value axis back to automatic.
    m_value.reset();
    if (!isChecked(box.number)) {
        ChartSeries empty;
        empty.box = box.number;
        empty.series = box.series;
        empty.title = box.caption;
        empty.colour = box.colour;
        m_series[box.number] = std::move(empty);
        return;
    }
    m_series[box.number] = drawSeries(m_source, box, m_pickers);
}

void ChartPage::redrawAll() {
    for (const ChartBox& b : m_boxes)
        if (isChecked(b.number)) redraw(b);
}

void ChartPage::show() {
    setFoot(ChartInterval{m_logStart, m_logEnd});
    bool any = false;
    for (const ChartBox& b : m_boxes) any = any || isChecked(b.number);
    if (any) redrawAll();
    else showFullLog();
}

void ChartPage::showFullLog() {
    if (m_source.log.empty()) return;
    m_pickers = ChartInterval{m_logStart, m_logEnd};
    fullScale();
    redrawAll();
    setFoot(m_pickers);
}

void ChartPage::updateInterval() {
    m_pickers = correctInterval(m_pickers, m_logStart, m_logEnd);
    redrawAll();
    setFoot(m_pickers);
}

bool ChartPage::setChecked(int number, bool checked) {
    const ChartBox* b = box(number);
    if (!b) return false;
    m_checked[number] = checked;
    redraw(*b);
    return true;
}

bool ChartPage::isChecked(int number) const {
    const auto it = m_checked.find(number);
    return it != m_checked.end() && it->second;
}

const ChartSeries* ChartPage::series(int number) const {
    const auto it = m_series.find(number);
    return it == m_series.end() ? nullptr : &it->second;
}

std::vector<const ChartSeries*> ChartPage::checkedSeries() const {
    std::vector<const ChartSeries*> out;
    for (const ChartBox& b : m_boxes)
        if (isChecked(b.number))
            if (const ChartSeries* s = series(b.number)) out.push_back(s);
    return out;
}

AxisRange ChartPage::visibleTime() const {
    if (m_time) return *m_time;
    if (const auto r = automaticTimeRange(checkedSeries())) return *r;
    return AxisRange{static_cast<double>(m_pickers.start * kMsPerSecond),
                     static_cast<double>(m_pickers.end * kMsPerSecond)};
}

AxisRange ChartPage::visibleValue() const {
    if (m_value) return *m_value;
    return automaticValueRange(checkedSeries()).value_or(AxisRange{});
}

void ChartPage::fullScale() {
    m_time.reset();
    m_value.reset();
}

void ChartPage::zoomTo(AxisRange time) {
    const AxisRange value = visibleValue();
    m_time = settleZoomedTime(time);
    m_value = value;
}

void ChartPage::zoom(double percent) { zoomTo(zoomAboutCentre(visibleTime(), percent)); }

void ChartPage::shift(ShiftDirection direction) { m_time = shiftTime(visibleTime(), direction); }

bool ChartPage::zoomInEnabled() const { return analysis::zoomInEnabled(visibleTime()); }

bool ChartPage::zoomOutEnabled() const { return analysis::zoomOutEnabled(visibleTime(), m_logStart, m_logEnd); }

bool ChartPage::setValueScale(std::string_view minText, std::string_view maxText) {
    const auto r = manualValueRange(minText, maxText, m_source.locale);
    if (!r) return false;
    m_value = *r;
    return true;
}

std::string ChartPage::maxFieldText() const { return scaleFieldText(visibleValue().max, m_source.locale); }
std::string ChartPage::minFieldText() const { return scaleFieldText(visibleValue().min, m_source.locale); }

}  // namespace lumo::analysis
