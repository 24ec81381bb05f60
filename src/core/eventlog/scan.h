#pragma once
// The byte scan over a file image that finds event records, and the search for the
// ring's seam. Pure functions over a byte span: every read is bounds-checked, so any
// byte sequence, however damaged or foreign, is scanned without fault.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace lumo::eventlog {

// True when the image starts with the five marker bytes 0xAA and is long enough to hold
// the 128-byte header; the event area then starts at 128, else at 0.
bool hasLogHeader(std::span<const std::uint8_t> image);
std::size_t eventAreaStart(std::span<const std::uint8_t> image);

// The record acceptance test at position p: a valid event code, the whole record inside
// the image with a matching check byte and, when checkTime is set, a valid time stamp.
// Returns the record's length when it passes, nullopt when the scan goes on at p + 1.
std::optional<std::size_t> acceptRecord(std::span<const std::uint8_t> image, std::size_t p, bool checkTime);

// The seam search: walks the records from `areaStart` (stepping over a record with a
// matching check byte even when its date is invalid; such a record is not compared) and
// returns the position of the first record whose time plus one hour is earlier than the
// time of the previous record with a valid time. Not a seam: a setpoint write of group 11,
// parameters 0..5 (clock setting); a write of (11, 14) and the one compared record after
// it; a stop (0x13) from power; the record after a stop from power.
std::optional<std::size_t> findSeam(std::span<const std::uint8_t> image, std::size_t areaStart);

}  // namespace lumo::eventlog
