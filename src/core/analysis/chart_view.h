#pragma once
// The arithmetic behind the chart's controls on the page "Графики", without a window:
// zooming and shifting the time axis, the enabling of the zoom buttons, the value-scale
// fields "max" and "min", the line width field, the text of a clicked point and the foot
// of the chart.
//
// The time axis is in milliseconds since 2000-01-01 00:00:00 (the points' unit, see
// series_builder.h), as a real number because a zoom by mouse ends anywhere. The value
// axis is in the plotted quantities' own units.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/series_builder.h"
#include "core/text/locale.h"

namespace lumo::analysis {

struct AxisRange {
    double min = 0.0;
    double max = 0.0;

    double span() const { return max - min; }
    bool operator==(const AxisRange&) const = default;
};

// The zoom buttons: in zooms to 120 %, out to 80 %.
inline constexpr double kZoomInPercent = 120.0;
inline constexpr double kZoomOutPercent = 80.0;
// The shortest time span the chart shows after a zoom, and the span below which it does not
// zoom in any further.
inline constexpr double kMinimumSpanMs = 3000.0;

// A zoom to `percent` about the centre of the range: the span becomes span * 100 / percent
// (120 shows five sixths of it, 80 a quarter more).
AxisRange zoomAboutCentre(AxisRange range, double percent);

// What follows every zoom by mouse or button on the time axis: the start cut down to a whole
// second, the end rounded up to a whole second (an end already on a second stays), and the
// span made at least 3 seconds by moving the end. (The value axis keeps the range it had
// before the zoom: the caller puts it back.)
AxisRange settleZoomedTime(AxisRange time);

// A zoom button pressed: zoomAboutCentre, then settleZoomedTime.
AxisRange zoomTime(AxisRange time, double percent);

// The shift buttons move the visible time range by a tenth of its width.
enum class ShiftDirection : std::uint8_t { Earlier, Later };
AxisRange shiftTime(AxisRange time, ShiftDirection direction);

// "Увеличить" is enabled only while the visible span is more than 3 seconds; "Уменьшить"
// only while the log's span (LogEnd - LogStart) is at least 0.8 times the
// visible span.
bool zoomInEnabled(AxisRange visibleTime);
bool zoomOutEnabled(AxisRange visibleTime, std::int64_t logStartSeconds, std::int64_t logEndSeconds);

// The automatic ranges ("Полный масштаб", and any drawing with automatic axes): the
// smallest and largest time and value over the points of the series; nullopt when there
// are no points.
std::optional<AxisRange> automaticTimeRange(const std::vector<const ChartSeries*>& series);
std::optional<AxisRange> automaticValueRange(const std::vector<const ChartSeries*>& series);

// --- "Масштаб значений": the fields "max" and "min" ---

// The range of their up-down controls.
inline constexpr int kScaleStepperMin = 0;
inline constexpr int kScaleStepperMax = 32767;

// The text a field shows for a value of the value axis (after every drawing): the shortest
// decimal form.
std::string scaleFieldText(double value, const text::Locale& locale);

// Keys the fields take: digits, backspace (8) and the locale's decimal separator.
bool scaleFieldAcceptsKey(char32_t key, const text::Locale& locale);

// The check of "min" after each change and when it is left: a text that is no number, is
// negative or is not below "max" (when that is a number) is replaced by the last drawn
// minimum when "max" is above that minimum, else by 0. Returns the text the field keeps.
std::string checkedScaleMin(std::string_view minText, std::string_view maxText, double lastDrawnMin,
                            const text::Locale& locale);
// The check of "max": a text that is no number, is negative or is not above "min" (when
// that is a number) is replaced by the last drawn maximum.
std::string checkedScaleMax(std::string_view maxText, std::string_view minText, double lastDrawnMax,
                            const text::Locale& locale);

// "OK": the manual value axis from the two fields; nullopt (nothing changes) when either is
// no number or min is not below max.
std::optional<AxisRange> manualValueRange(std::string_view minText, std::string_view maxText,
                                          const text::Locale& locale);

// --- the line width field (1 to 9, 2 at start) ---

inline constexpr int kDefaultLineWidth = 2;
// Keys it takes: the digits 1 to 9 and control keys (below 32, backspace among them).
bool lineWidthAcceptsKey(char32_t key);
// The pen width a text gives (1..9); nullopt for any other text.
std::optional<int> lineWidthOf(std::string_view text);
// Leaving the field: the text it keeps ("2" for no valid number).
std::string lineWidthTextOnLeave(std::string_view text);

// --- texts ---

// A date-time of the chart in the locale's short date and long time ("16.12.2026 10:58:03").
std::string chartDateTimeText(std::int64_t timeMs, const text::Locale& locale);
// The item of `pmVal` for a clicked point: date-time + " " + series title + "=" + value.
std::string pointText(const ChartPoint& point, std::string_view seriesTitle, const text::Locale& locale);
// The foot of the chart: a line break + start + " - " + end, as date and time texts.
std::string chartFoot(ChartInterval interval, const text::Locale& locale);

}  // namespace lumo::analysis
