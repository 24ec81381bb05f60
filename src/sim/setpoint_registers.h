#pragma once
// The simulated controller's setpoints: every parameter cell of its family's table (patched
// for its version) as a register at its group address (group * 256 + parameter) and, in the
// 14xx families, at every register of the setpoint blocks whose map names it. All addresses
// of one cell share one value, so a write at one address reads back at every other.
//
// Values start at the record's factory value (low 16 bits), except the drive rating below. A register is writable when
// its cell is a writable setting (access 3); a write outside the record's min..max (the word read as signed when min <
// 0) is refused with exception 3, as the controller refuses it; writing a read-only cell gets exception 2 (from the
// register bank).
//
// Registers the device already defined (version, pad, well, clock, memory window, measured
// values) are kept as they are; a cell whose group address is such a register reads and
// writes through it, so the pad set from a log header is the pad the setpoint blocks show.
// Family 1405 takes the well number at 0x510F (the writer moves writes of 0x5002 there).

#include <cstdint>
#include <functional>
#include <vector>

#include "core/model/param_record.h"
#include "core/model/param_table.h"
#include "sim/register_bank.h"

namespace lumo::sim {

// Called after a setpoint write was accepted, under the device's lock, with the cell's record
// (of the version's patched table) and the word written; the controller acts on some cells
// at once (its network address and exchange speed).
using SetpointWritten = std::function<void(int group, int param, const model::ParamRecord& record, std::uint16_t word)>;

// The drive of every simulated station: a step-up transformer on the tap of 610 V (the
// motor phase currents of the generated records are 0.62 of the station current), a motor
// rated for the station's full-load current of 42 A referred to that tap, and its cos f at
// full load, 0.86. As raw values of the cells (50, 10), (59, 0) and (50, 12), for those of
// the table whose records carry these roles (a voltage, a current, a cos f); the motor
// currents and the load of the event list are computed from them.
struct RatedCell {
    int group = 0, parameter = 0;
    std::uint16_t raw = 0;
};
inline constexpr int kSimTapVoltage = 610;
inline constexpr double kSimFullLoadCurrent = 42.0;
inline constexpr double kSimRatedCosPhi = 0.86;
std::vector<RatedCell> SimulatedDriveRating(const model::ParamTable& table);

// Adds the setpoint registers of a controller of that firmware version; a version of no
// family adds nothing. Call once, after the device's own registers are defined.
void DefineSetpointRegisters(RegisterBank& bank, std::uint16_t version, SetpointWritten onWritten = {});

}  // namespace lumo::sim
