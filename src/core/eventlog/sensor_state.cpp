#include "core/eventlog/sensor_state.h"

#include <algorithm>

#include "core/eventlog/decode_tables.h"

namespace lumo::eventlog {

namespace {

bool inTable(int g, int p) { return g >= 0 && g < model::kGroups && p >= 0 && p < model::kParamsPerGroup; }

std::size_t cellOf(int g, int p) { return static_cast<std::size_t>(model::cellIndex(g, p)); }

// The families whose later 0x26 records tell a setpoint's earlier value.
bool readsPreviousValues(std::uint16_t family) { return family == 1202 || isFamily1417To1424(family); }

}  // namespace

std::optional<int> sensorFlagIndex(int group, std::uint16_t family) {
    if (group >= 4 && group <= 9) return group - 4;
    if (group >= 14 && group <= 19) return group - 8;
    if (group == 13 && family == 1403) return 6;
    return std::nullopt;
}

std::int32_t SensorState::enable(int group) const {
    for (std::size_t k = 0; k < enables.size(); ++k)
        if (kGroups[k] == group) return enables[k];
    return 0;
}

SetpointHistory::SetpointHistory(const LoadedLog& log)
    : m_log(&log),
      m_family(log.family()),
      m_version(log.version()),
      m_values(model::kCells),
      m_mins(model::kCells),
      m_writes(model::kCells),
      m_changes(model::kCells) {
    const model::ParamTable& table = log.params();
    for (int c = 0; c < model::kCells; ++c) {
        m_values[static_cast<std::size_t>(c)] = table.cell(c).value;
        m_mins[static_cast<std::size_t>(c)] = table.cell(c).min;
    }
    // WriteEvents holds every write the list holds (the loader stores writes outside
    // the table nowhere), in list order, so each cell's indices come out sorted.
    for (const std::uint32_t i : log.kindList(EventKind::Write)) {
        const RecordView r = log.record(i);
        if (!inTable(r.group(), r.parameter())) continue;
        const std::size_t c = cellOf(r.group(), r.parameter());
        m_writes[c].push_back(i);
        if (r.code() == code::WriteWithPrevious) m_changes[c].push_back(i);
    }
}

std::int32_t SetpointHistory::raw(int g, int p, std::uint16_t word) const {
    return m_mins[cellOf(g, p)] < 0 ? std::int32_t{static_cast<std::int16_t>(word)} : std::int32_t{word};
}

std::int32_t SetpointHistory::loadedValue(int g, int p) const { return inTable(g, p) ? m_values[cellOf(g, p)] : 0; }

std::int32_t SetpointHistory::setpointAt(std::size_t i, int g, int p) const {
    if (!inTable(g, p)) return 0;
    const std::vector<std::uint32_t>& writes = m_writes[cellOf(g, p)];
    // First write after i; the one before it is the last at or before i.
    const auto after =
        std::upper_bound(writes.begin(), writes.end(), i, [](std::size_t a, std::uint32_t b) { return a < b; });
    if (after != writes.begin()) return raw(g, p, m_log->record(*(after - 1)).newValue());

    if (readsPreviousValues(m_family)) {
        const std::vector<std::uint32_t>& changes = m_changes[cellOf(g, p)];
        const auto next =
            std::upper_bound(changes.begin(), changes.end(), i, [](std::size_t a, std::uint32_t b) { return a < b; });
        if (next != changes.end()) return raw(g, p, m_log->record(*next).previousValue());
        return loadedValue(g, p);
    }

    if (m_hidden.hidden() && static_cast<std::int64_t>(i) < m_hidden.start && after != writes.end()) {
        // The next write of (g, p) after i, if it lies inside the block, is the block's
        // first write of it and no write lies between i and the block.
        const auto start = static_cast<std::uint64_t>(m_hidden.start);
        if (*after >= start && *after < start + m_hidden.size) return raw(g, p, m_log->record(*after).newValue());
    }
    return loadedValue(g, p);
}

template <typename Fallback>
SensorState SetpointHistory::evaluateSensors(std::size_t i, Fallback fallback) const {
    SensorState state;
    const auto settle = [&](int g, int p) {
        const std::vector<std::uint32_t>& changes = m_changes[cellOf(g, p)];
        const auto after =
            std::upper_bound(changes.begin(), changes.end(), i, [](std::size_t a, std::uint32_t b) { return a < b; });
        if (after != changes.begin()) return raw(g, p, m_log->record(*(after - 1)).newValue());
        if (after != changes.end()) return raw(g, p, m_log->record(*after).previousValue());
        return fallback(g, p);
    };
    for (std::size_t k = 0; k < state.enables.size(); ++k) state.enables[k] = settle(SensorState::kGroups[k], 0);
    state.telemetryType = settle(3, 7);
    if (state.telemetryType >= 1)
        for (std::int32_t& e : state.enables)
            if (e >= 1 && e <= 4) e = 0;
    return state;
}

SensorState SetpointHistory::sensorStateAt(std::size_t i) const {
    return evaluateSensors(i, [this](int g, int p) { return loadedValue(g, p); });
}

SensorState SetpointHistory::sensorStateAt(std::size_t i, const model::ParamTable& baseline) const {
    return evaluateSensors(i, [&baseline](int g, int p) { return baseline.at(g, p).value; });
}

SensorState SetpointHistory::applySensorStateAt(std::size_t i, model::ParamTable& table) const {
    const SensorState state = sensorStateAt(i, table);
    for (std::size_t k = 0; k < state.enables.size(); ++k)
        table.at(SensorState::kGroups[k], 0).value = state.enables[k];
    table.at(3, 7).value = state.telemetryType;
    return state;
}

SensorState sensorStateAt(const SetpointHistory& history, std::size_t i, model::ParamTable& table) {
    return history.applySensorStateAt(i, table);
}

std::array<std::int32_t, 4> analogInputAssignment(const SetpointHistory& history, std::size_t i) {
    std::array<std::int32_t, 4> v{};
    for (int k = 1; k <= 4; ++k) v[static_cast<std::size_t>(k - 1)] = history.setpointAt(i, 3 + k, 0);
    return v;
}

void moveAnalogInputs(DecodedRow& row, const std::array<std::int32_t, 4>& assignment) {
    for (int k = 1; k <= 4; ++k) {
        const std::int32_t v = assignment[static_cast<std::size_t>(k - 1)];
        if (v <= 0 || cell::f1303::assignedCell(v) >= kCellCount) continue;
        row[static_cast<std::size_t>(cell::f1303::assignedCell(v))] =
            row[static_cast<std::size_t>(cell::f13xx::AnalogInput1 + k - 1)];
    }
}

void moveAnalogInputs(DecodedRows& rows, std::size_t i, const SetpointHistory& history) {
    if (!rows.hasCells(i)) return;
    DecodedRow row = rows.row(i);
    moveAnalogInputs(row, analogInputAssignment(history, i));
    for (int c = cell::f1303::Level; c < kCellCount; ++c) rows.setCell(i, c, row[static_cast<std::size_t>(c)]);
}

}  // namespace lumo::eventlog
