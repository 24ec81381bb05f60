#include "core/analysis/chart_view.h"

#include <algorithm>
#include <cmath>

#include "core/eventlog/record.h"

namespace lumo::analysis {

namespace {

constexpr double kMs = 1000.0;

// The smallest and largest of a quantity over every point; nullopt with no points.
template <typename Get>
std::optional<AxisRange> rangeOf(const std::vector<const ChartSeries*>& series, Get get) {
    std::optional<AxisRange> r;
    for (const ChartSeries* s : series) {
        if (!s) continue;
        for (const ChartPoint& p : s->points) {
            const double v = get(p);
            if (!r) r = AxisRange{v, v};
            r->min = std::min(r->min, v);
            r->max = std::max(r->max, v);
        }
    }
    return r;
}

char32_t separatorKey(const text::Locale& locale) {
    // The separator is one ASCII character in every locale the program knows.
    return locale.decimalSeparator.empty() ? U'.' : static_cast<char32_t>(locale.decimalSeparator[0]);
}

}  // namespace

AxisRange zoomAboutCentre(AxisRange range, double percent) {
    if (!(percent > 0.0)) return range;
    const double centre = (range.min + range.max) / 2.0;
    const double half = range.span() * 100.0 / percent / 2.0;
    return AxisRange{centre - half, centre + half};
}

AxisRange settleZoomedTime(AxisRange time) {
    AxisRange r{std::floor(time.min / kMs) * kMs, std::ceil(time.max / kMs) * kMs};
    if (r.span() < kMinimumSpanMs) r.max = r.min + kMinimumSpanMs;
    return r;
}

AxisRange zoomTime(AxisRange time, double percent) { return settleZoomedTime(zoomAboutCentre(time, percent)); }

AxisRange shiftTime(AxisRange time, ShiftDirection direction) {
    const double step = time.span() / 10.0;
    const double d = direction == ShiftDirection::Later ? step : -step;
    return AxisRange{time.min + d, time.max + d};
}

bool zoomInEnabled(AxisRange visibleTime) { return visibleTime.span() > kMinimumSpanMs; }

bool zoomOutEnabled(AxisRange visibleTime, std::int64_t logStartSeconds, std::int64_t logEndSeconds) {
    const double logSpan = static_cast<double>(logEndSeconds - logStartSeconds) * kMs;
    return logSpan >= 0.8 * visibleTime.span();
}

std::optional<AxisRange> automaticTimeRange(const std::vector<const ChartSeries*>& series) {
    return rangeOf(series, [](const ChartPoint& p) { return static_cast<double>(p.timeMs); });
}

std::optional<AxisRange> automaticValueRange(const std::vector<const ChartSeries*>& series) {
    return rangeOf(series, [](const ChartPoint& p) { return p.value; });
}

std::string scaleFieldText(double value, const text::Locale& locale) { return text::formatNumber(value, locale); }

bool scaleFieldAcceptsKey(char32_t key, const text::Locale& locale) {
    return (key >= U'0' && key <= U'9') || key == 8 || key == separatorKey(locale);
}

std::string checkedScaleMin(std::string_view minText, std::string_view maxText, double lastDrawnMin,
                            const text::Locale& locale) {
    const auto min = text::parseNumber(minText, locale);
    const auto max = text::parseNumber(maxText, locale);
    if (min && *min >= 0 && (!max || *min < *max)) return std::string(minText);
    return scaleFieldText(max && *max > lastDrawnMin ? lastDrawnMin : 0.0, locale);
}

std::string checkedScaleMax(std::string_view maxText, std::string_view minText, double lastDrawnMax,
                            const text::Locale& locale) {
    const auto max = text::parseNumber(maxText, locale);
    const auto min = text::parseNumber(minText, locale);
    if (max && *max >= 0 && (!min || *max > *min)) return std::string(maxText);
    return scaleFieldText(lastDrawnMax, locale);
}

std::optional<AxisRange> manualValueRange(std::string_view minText, std::string_view maxText,
                                          const text::Locale& locale) {
    const auto min = text::parseNumber(minText, locale);
    const auto max = text::parseNumber(maxText, locale);
    if (!min || !max || !(*min < *max)) return std::nullopt;
    return AxisRange{*min, *max};
}

bool lineWidthAcceptsKey(char32_t key) { return (key >= U'1' && key <= U'9') || key < 32; }

std::optional<int> lineWidthOf(std::string_view text) {
    if (text.size() != 1 || text[0] < '1' || text[0] > '9') return std::nullopt;
    return text[0] - '0';
}

std::string lineWidthTextOnLeave(std::string_view text) {
    return lineWidthOf(text) ? std::string(text) : std::to_string(kDefaultLineWidth);
}

std::string chartDateTimeText(std::int64_t timeMs, const text::Locale& locale) {
    const std::int64_t seconds = timeMs >= 0 ? timeMs / 1000 : -((-timeMs + 999) / 1000);
    const eventlog::EventTime t = eventlog::EventTime::fromSeconds(seconds);
    return text::formatDate(t.year, t.month, t.day, locale.shortDate) + " " +
           text::formatTime(t.hour, t.minute, t.second, locale.longTime);
}

std::string pointText(const ChartPoint& point, std::string_view seriesTitle, const text::Locale& locale) {
    return chartDateTimeText(point.timeMs, locale) + " " + std::string(seriesTitle) + "=" +
           text::formatNumber(point.value, locale);
}

std::string chartFoot(ChartInterval interval, const text::Locale& locale) {
    return "\n" + chartDateTimeText(interval.start * 1000, locale) + " - " +
           chartDateTimeText(interval.end * 1000, locale);
}

}  // namespace lumo::analysis
