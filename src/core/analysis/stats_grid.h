#pragma once
// The event count grid `sgStat` and the fill label of the page "Статистика и диаграмма",
// filled once when a log is opened.
//
// Grid: 11 rows of (label, count text); every count is written after two blanks.
//   0 "Событий"   entries of `EventList` minus `HiddenBlockSize`
//   1 "Пуск пит." starts (0x03) by power (start source 0)
//   2 "Пуск ст."  starts by any other source
//   3 "Стоп"      `StopEvents`          4 "Запись"  `WriteEvents` minus `HiddenBlockSize`
//   5 "Токи"      `TokEvents`           6 "Остан."  `AvarEvents`
//   7 "Напр."     `UEvents`             8 "Ключ"    `KeyEvents`
//   9 "Телем."    `TelemEvents`        10 "Сообщение" `MessageEvents`
// The hidden block is the setpoint snapshot block the event list hid (0 when none); its
// records are setpoint writes, so both totals drop by the same count.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/eventlog/loader.h"
#include "core/text/locale.h"

namespace lumo::analysis {

inline constexpr std::size_t kCountRows = 11;

struct CountRow {
    std::string label;
    std::int64_t count = 0;
    std::string text;  // "  " + count
};

using EventCountGrid = std::array<CountRow, kCountRows>;

EventCountGrid eventCountGrid(const eventlog::LoadedLog& log, std::size_t hiddenBlockSize);

// The fill label: "Журнал заполнен на " in plain type, then the value and "%" in bold.
struct FillLabel {
    std::string label = "Журнал заполнен на ";
    std::string value;  // `FillPercent` cut (not rounded) to one decimal, shortest form
    std::string unit = "%";

    std::string text() const { return label + value + unit; }
};

// 41.99 -> "41,9", 100 -> "100", 0.05 -> "0".
FillLabel fillLabel(double fillPercent, const text::Locale& locale);

}  // namespace lumo::analysis
