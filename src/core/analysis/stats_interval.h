#pragma once
// The interval pickers of the page "Статистика и диаграмма": the start is the date of
// `DiagDTPDateHome` with the time of `DiagDTPTimeHome`, the end the date of
// `DiagDTPDateEnd` with the time of `DiagDTPTimeEnd`. Times are seconds since
// 2000-01-01 00:00:00.
//
// "Обновить дату" corrects the pickers before it draws: a start before `LogStart` sets the
// start pickers to `LogStart`, an end after `LogEnd` sets the end pickers to `LogEnd`, and
// then a start after the end sets all four back to [`LogStart`, `LogEnd`]; the interval is
// read from the pickers again. "Полный журнал" sets them to [`LogStart`, `LogEnd`].

#include <cstdint>

namespace lumo::analysis {

// Date part of one picker joined with the time-of-day part of another.
std::int64_t joinDateAndTime(std::int64_t datePicker, std::int64_t timePicker);

struct PickerInterval {
    std::int64_t start = 0;
    std::int64_t end = 0;
    // Which pickers were set (a Qt page writes these back into its date and time edits).
    bool startChanged = false;
    bool endChanged = false;

    bool operator==(const PickerInterval&) const = default;
};

// The corrected interval of "Обновить дату".
PickerInterval correctDiagramInterval(std::int64_t start, std::int64_t end, std::int64_t logStart, std::int64_t logEnd);

}  // namespace lumo::analysis
