#pragma once
// Internal to the log generator: the simulated station life as a list of events, oldest
// first, before the events are laid out into the controller's ring memory.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/model/family_map.h"
#include "sim/log_generator.h"

namespace lumo::sim::loggen {

// Our own deterministic random numbers (splitmix64): the standard distributions differ
// between library implementations, and a seed must give the same log everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed ^ 0x9E3779B97F4A7C15ull) {}
    std::uint64_t next();
    // Uniform integer in lo..hi (inclusive); lo when hi <= lo.
    std::int64_t range(std::int64_t lo, std::int64_t hi);
    // True with the given probability in percent.
    bool chance(int percent) { return range(0, 99) < percent; }

private:
    std::uint64_t m_state;
};

// Seconds since 2000-01-01 00:00:00 of the controller's clock.
std::int64_t secondsOf(int year, int month, int day, int hour, int minute, int second);
struct Civil {
    int year, month, day, hour, minute, second;
};
Civil civilOf(std::int64_t seconds);
// The 32-bit record time stamp (year 2000..2015) with the start-source bits.
std::uint32_t timeStamp(std::int64_t seconds, int source);

struct Event {
    std::int64_t t = 0;
    std::uint8_t code = 0;
    std::uint8_t source = 0;            // start source, codes 0x03 and 0x13
    std::vector<std::uint8_t> payload;  // record bytes 5 .. length - 2
    bool blockStart = false;            // first record of a snapshot block
    bool clockSet = false;              // first record of a clock setting
    bool clockBack = false;             // that clock setting moved the clock back
    bool sensorChange = false;          // 0x26 write of a sensor enable

    std::size_t length() const { return 2u * (code & 0x0Fu); }
    bool isWrite() const { return code == 0x25 || code == 0x26; }
    int group() const { return payload.size() > 0 ? payload[0] : -1; }
    int parameter() const { return payload.size() > 1 ? payload[1] : -1; }
    // The whole record: code, big-endian time stamp, payload (cut or zero-padded), check byte.
    std::vector<std::uint8_t> bytes() const;
};

struct Cell {
    int group = 0;
    int parameter = 0;
    bool operator==(const Cell&) const = default;
};
// The cells a snapshot block of the family holds, in cell order, (3, 0) included: the
// settings of the family table (access 2 or 3), or a fixed list where the table has none.
std::vector<Cell> settingsCells(std::uint16_t family);

struct Life {
    std::vector<Event> events;
    std::uint16_t pad = 0;
    std::uint16_t well = 0;
    model::SnapshotSetting snapshot{};
};

// Simulates the station until at least minEvents events and minBytes record bytes exist (or
// the clock reaches the end of 2015, the last year a time stamp can hold).
Life simulateLife(const LogOptions& logOptions, model::SnapshotSetting snapshot, std::size_t minEvents,
                  std::size_t minBytes);

// The fifteen measured-value words of a log header (offsets 11..39) as the family's
// controller gives them, for a station running or standing.
std::vector<std::uint16_t> headerMeasuredWords(const LogOptions& logOptions, bool running, Rng& rng);

// The family the generator lays records out for (the 14xx layouts for a version of no family).
std::optional<std::uint16_t> familyFor(const LogOptions& logOptions);

}  // namespace lumo::sim::loggen
