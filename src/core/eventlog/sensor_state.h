#pragma once
// The setpoints in force at a record of a loaded log, as the event list's computed
// columns, the sensor columns and the input/output assignment table need them:
// SetpointAt (one setpoint at one record), sensorStateAt (the enables of the analog
// inputs at one record, with the telemetry type overriding them) and the moving of the
// analog inputs of the family 1303 into the cells of the quantities they measure.
//
// All values are raw register values (not divided by the divisor); a logged word is
// sign-extended when the parameter's `min` is negative, as the loader's replay does.
//
// Fallback values: where the log says nothing about a setpoint, SetpointAt and
// sensorStateAt fall back to its `value` in the log's parameter table. SetpointHistory
// takes those values once, when it is built right after loading: the setpoints page
// overwrites `value` with every evaluation, and a list line must read the same whatever
// line was evaluated there last, or drawn before it.
//
// A history refers to the log it was built from; the log must outlive it and must not
// be loaded again meanwhile.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/eventlog/decoded_rows.h"
#include "core/eventlog/loader.h"
#include "core/model/param_table.h"

namespace lumo::eventlog {

// `SensorUsed`: one flag per measured quantity whose display a setpoint can switch on.
// Index k = group - 4 for the groups 4..9, group - 8 for the groups 14..19, and 6 for the
// analog output (group 13) of the family 1403.
inline constexpr int kSensorFlagCount = 12;
using SensorUsed = std::array<bool, kSensorFlagCount>;
// The flag index of an enabling setpoint (group, 0) in a log of that family; nullopt for a
// group that has none.
std::optional<int> sensorFlagIndex(int group, std::uint16_t family);

// The setpoint snapshot block the viewer hid (`HiddenBlockStart`, `HiddenBlockSize`):
// `EventList` indices [start, start + size). start < 0: no block was hidden.
struct HiddenSnapshotBlock {
    std::int64_t start = -1;
    std::size_t size = 0;

    bool hidden() const { return start >= 0 && size > 0; }
};

// The enables of the analog inputs at a record: `value` of (4..9, 0), (16..19, 0) and
// of the telemetry type (3, 7). When (3, 7) is 1 or more the telemetry system measures,
// and an input whose source is 1..4 reads 0 (switched off).
struct SensorState {
    static constexpr int kGroups[10] = {4, 5, 6, 7, 8, 9, 16, 17, 18, 19};

    std::array<std::int32_t, 10> enables{};  // in the order of kGroups
    std::int32_t telemetryType = 0;          // (3, 7)

    // The value of (group, 0) for a group of kGroups; 0 for any other group.
    std::int32_t enable(int group) const;
};

class SetpointHistory {
public:
    // Indexes the setpoint writes of the log and takes the fallback values from its
    // parameter table as they are now (build it right after loading).
    explicit SetpointHistory(const LoadedLog& log);

    // The snapshot block the viewer hid; SetpointAt of the families other than 1202 and
    // 1417..1424 takes a value from it for a record before it.
    void setHiddenBlock(HiddenSnapshotBlock block) { m_hidden = block; }
    HiddenSnapshotBlock hiddenBlock() const { return m_hidden; }

    // SetpointAt(i, g, p): the raw value of (g, p) in force at the `EventList` record i:
    // 1. the last write (0x25, 0x26) of (g, p) at or before i gives its new value;
    // 2. families 1417..1424 and 1202: else the first 0x26 of (g, p) after i gives its
    //    previous value; else the fallback value;
    // 3. other families: else, when i lies before the hidden block and no write of
    //    (g, p) lies between i and the block, the block's first write of (g, p) gives its
    //    new value; else the fallback value.
    // g, p outside 0..71, 0..42 give 0.
    std::int32_t setpointAt(std::size_t i, int g, int p) const;

    // sensorStateAt(i): for each of (4..9, 0), (16..19, 0), (3, 7) the last 0x26 record
    // at or before i gives its new value, else the first 0x26 after i its previous value,
    // else the fallback value (or, with `baseline`, that table's `value`). Then the
    // telemetry rule: with (3, 7) >= 1 every enable of 1..4 becomes 0.
    SensorState sensorStateAt(std::size_t i) const;
    SensorState sensorStateAt(std::size_t i, const model::ParamTable& baseline) const;
    // The original side effect: writes the state at record i into the `value` fields of
    // those eleven records of `table`, taking the values it holds as the baseline.
    SensorState applySensorStateAt(std::size_t i, model::ParamTable& table) const;

    // The fallback value of (g, p): its `value` when the history was built; 0 outside
    // the table.
    std::int32_t loadedValue(int g, int p) const;

    std::uint16_t family() const { return m_family; }
    std::uint16_t version() const { return m_version; }
    const LoadedLog& log() const { return *m_log; }

private:
    template <typename Fallback>
    SensorState evaluateSensors(std::size_t i, Fallback fallback) const;
    std::int32_t raw(int g, int p, std::uint16_t word) const;

    const LoadedLog* m_log;
    std::uint16_t m_family;
    std::uint16_t m_version;
    HiddenSnapshotBlock m_hidden{};
    std::vector<std::int32_t> m_values;                 // per cell, the fallback values
    std::vector<std::int32_t> m_mins;                   // per cell, `min` (signedness)
    std::vector<std::vector<std::uint32_t>> m_writes;   // per cell, `EventList` indices of writes
    std::vector<std::vector<std::uint32_t>> m_changes;  // per cell, indices of 0x26 writes
};

// The mutating sensorStateAt of the original: the log's own parameter table receives
// the state at record i (its current values are the baseline).
SensorState sensorStateAt(const SetpointHistory& history, std::size_t i, model::ParamTable& table);

// Analog input moving of the family 1303: the assignments v1..v4 of the four analog
// inputs at record i are SetpointAt(i, 3 + k, 0); an input k with v > 0 measures the
// quantity of the cell cell::f1303::assignedCell(v) (v + 14), which receives the input's
// cell (10 + k). Assignments that name no cell (v + 14 beyond the last cell) move nothing.
std::array<std::int32_t, 4> analogInputAssignment(const SetpointHistory& history, std::size_t i);
void moveAnalogInputs(DecodedRow& row, const std::array<std::int32_t, 4>& assignment);
// The same on a stored row, which keeps the change (for a row without cells, nothing).
void moveAnalogInputs(DecodedRows& rows, std::size_t i, const SetpointHistory& history);

}  // namespace lumo::eventlog
