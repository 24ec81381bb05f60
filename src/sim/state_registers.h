#pragma once
// The simulated controller's current state: the measured-value blocks 0x5000, 0x5300 and
// 0x5369 (and 0x0A07, 0x1E00 of version 1422) of the 14xx families, the polled groups of the
// older families, the status word, and the start/stop coil 0x1900.
//
// Values come from the family's table (patched for the version), clamped into each record's
// limits. While the pump runs, the measured numbers drift by one raw step from read to read;
// the status word says "ready" and "running" (state byte 0x60) or, stopped, "stopped, ready"
// (0xC0; 0x40 for the reduced-layout families 1202, 1304, 1308, whose bit 7 means a fault).
// Registers that other behaviours already defined (version, pad, well, clock, the measured
// values of a loaded log) are left as they are, except the status word.

#include <cstdint>

namespace lumo::sim {

class DeviceState;

// Adds the measured-value registers, the status word and the coil handler to a controller;
// no effect for other devices or a version of no family. Called before the setpoint
// registers are defined, so that the measured values, not stored setpoints, answer there.
void defineStateRegisters(DeviceState& state);
// Afterwards: every polled register still missing (cells that are neither measured values
// nor setpoints) as a plain read-only register, so that every poll's read is answered.
void defineRemainingStateRegisters(DeviceState& state);

// The status word the simulation reports (for tests): running or not, with a stop code.
std::uint16_t simulatedStatusWord(std::uint16_t family, bool running, std::uint8_t stopCode);

}  // namespace lumo::sim
