#include "core/analysis/stats_grid.h"

#include <cmath>

namespace lumo::analysis {

namespace {

std::int64_t minusHidden(std::size_t n, std::size_t hidden) {
    return static_cast<std::int64_t>(n) - static_cast<std::int64_t>(hidden);
}

}  // namespace

EventCountGrid eventCountGrid(const eventlog::LoadedLog& log, std::size_t hiddenBlockSize) {
    std::int64_t byPower = 0;
    std::int64_t byOthers = 0;
    for (const std::uint32_t i : log.kindList(eventlog::EventKind::Start)) {
        if (log.record(i).startSource() == eventlog::StartSource::Power) ++byPower;
        else ++byOthers;
    }
    const auto n = [](const std::vector<std::uint32_t>& list) { return static_cast<std::int64_t>(list.size()); };
    EventCountGrid grid{{
        {"Событий", minusHidden(log.size(), hiddenBlockSize), {}},
        {"Пуск пит.", byPower, {}},
        {"Пуск ст.", byOthers, {}},
        {"Стоп", n(log.kindList(eventlog::EventKind::Stop)), {}},
        {"Запись", minusHidden(log.kindList(eventlog::EventKind::Write).size(), hiddenBlockSize), {}},
        {"Токи", n(log.kindList(eventlog::EventKind::Currents)), {}},
        {"Остан.", n(log.kindList(eventlog::EventKind::ProtectiveStop)), {}},
        {"Напр.", n(log.kindList(eventlog::EventKind::Voltage)), {}},
        {"Ключ", n(log.kindList(eventlog::EventKind::Key)), {}},
        {"Телем.", n(log.kindList(eventlog::EventKind::Telemetry)), {}},
        {"Сообщение", n(log.kindList(eventlog::EventKind::Message)), {}},
    }};
    for (CountRow& row : grid) row.text = "  " + std::to_string(row.count);
    return grid;
}

FillLabel fillLabel(double fillPercent, const text::Locale& locale) {
    // Cut, not rounded; the tiny allowance keeps a value such as 2.3 (stored as
    // 2.29999...) from losing its last digit.
    const double tenths = std::trunc(fillPercent * 10.0 + (fillPercent >= 0 ? 1e-9 : -1e-9));
    FillLabel label;
    label.value = text::formatNumber(tenths / 10.0, locale);
    return label;
}

}  // namespace lumo::analysis
