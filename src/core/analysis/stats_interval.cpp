#include "core/analysis/stats_interval.h"

#include "core/analysis/stats_format.h"

namespace lumo::analysis {

namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

std::int64_t joinDateAndTime(std::int64_t datePicker, std::int64_t timePicker) {
    const std::int64_t day = floorDiv(datePicker, kSecondsPerDay) * kSecondsPerDay;
    const std::int64_t timeOfDay = timePicker - floorDiv(timePicker, kSecondsPerDay) * kSecondsPerDay;
    return day + timeOfDay;
}

PickerInterval correctDiagramInterval(std::int64_t start, std::int64_t end, std::int64_t logStart,
                                      std::int64_t logEnd) {
    PickerInterval r{start, end, false, false};
    if (r.start < logStart) {
        r.start = logStart;
        r.startChanged = true;
    }
    if (r.end > logEnd) {
        r.end = logEnd;
        r.endChanged = true;
    }
    if (r.start > r.end) {
        r.start = logStart;
        r.end = logEnd;
        r.startChanged = r.endChanged = true;
    }
    return r;
}

}  // namespace lumo::analysis
