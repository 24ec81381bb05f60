#pragma once
// Realistic event-log images (.fls) for the simulated devices and the tests.
//
// A generated image is what the controller read produces: an optional 128-byte log header,
// then the 512 KiB of event memory, then zero bytes up to 524 488 bytes. The event memory
// holds the records of a simulated station life, written as the controller writes them:
// oldest first from address 0; once the memory is full the ring wraps, so the newest records
// lie at the start, then erased flash (0xFF) ahead of the write pointer, the cut tail of a
// partly overwritten record, and the oldest surviving records up to the end of the memory.
//
// The life: power-ups (a setpoint snapshot block holding the version record (3, 0), or the
// version record alone where the family has no block, then a start by power), runs with
// periodic voltage, current and telemetry records, protective stops with family-specific stop
// codes and restarts by the timer after the delay, station blocking after repeated trips,
// manual and control-system stops and starts, power losses (stop by power), operator visits
// (key record, door messages, setpoint writes with and without the previous value, sensor
// enables that change over time) and clock settings (writes of (11, 0..5) that move the clock
// forward or back). Time stamps increase except where a clock setting moves the clock back.
//
// Every byte is laid out here from the documented record format; the loader is never used to
// make an image. The same LogOptions always gives the same bytes, on every platform (the random
// numbers are our own, not the standard library's distributions).

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/eventlog/fls_format.h"
#include "core/model/family_map.h"

namespace lumo::sim {

struct LogOptions {
    // Firmware version; decides the family's record layouts, stop codes, parameter cells and
    // snapshot block. A version of no family gets the 14xx layouts and no block.
    std::uint16_t version = 1421;
    // Event records in the image (the header not counted). 0: as many as fill the memory
    // (a full ring, about 25 000 to 40 000 by family). More than fit are cut to what fits.
    // Without a header only the version records (3, 0) name the version: a wrapped log is
    // chosen so that one survives, but a log shorter than that (fewer records than the
    // block's version position, GeneratedLog::versionRecords 0) cannot be loaded, as a real one.
    // A wrapped log needs records spanning more than an hour for its seam to be seen; a log too
    // short for that is laid out unwrapped (GeneratedLog::seam empty).
    int records = 0;
    std::uint64_t seed = 1;
    bool withHeader = true;
    // True: the ring has wrapped and the seam lies inside the memory (newest records first).
    // False: the memory was filled from address 0 and not wrapped (erased flash after it).
    bool seamInside = true;
    // Share of the stored records that lie before the seam (the newest), 0.05 .. 0.95.
    double newestShare = 0.4;
    // Also use every record code of the kinds at least now and then (all 23 codes), not only
    // the codes the family's firmware writes.
    bool everyCode = false;
    // Pad and well numbers; 0 picks them from the seed.
    std::uint16_t pad = 0;
    std::uint16_t well = 0;
    // A firmware update inside the stored records: the controller ran this version (normally
    // one of the same family) until the first power-up after about a third of the records;
    // that power-up's version record is a write with the previous value (0x26).
    std::optional<std::uint16_t> previousVersion{};
    // The snapshot block to write. Unset: the family map's setting for the version (with the
    // per-version additions); where that is 0/0 for a family that has a block setting, a block
    // of the family table's settings with (3, 0) at its natural place (see snapshotFor).
    std::optional<model::SnapshotSetting> snapshot{};
    // The family map to take the setting from; null: the process-wide map.
    const model::FamilyMap* families = nullptr;
};

// What the generator put into an image, for checks against what a reader finds.
struct GeneratedLog {
    std::vector<std::uint8_t> image;  // kStandardFileSize bytes
    std::uint16_t version = 0;
    std::optional<std::uint16_t> family{};
    std::size_t records = 0;  // event records stored (header not counted)
    // Records per eventlog::EventKind (index = the kind's number); Header is 1 with a header.
    std::array<std::size_t, eventlog::kKindCount> kinds{};
    std::array<std::size_t, 256> codes{};  // records per event code
    // Image offset of the oldest stored record when the ring wrapped (the seam), else nullopt.
    std::optional<std::size_t> seam{};
    std::size_t eventAreaOffset = 0;  // 128 with a header, else 0
    // Image offsets of the stored records, oldest first (the unrolled ring order).
    std::vector<std::uint32_t> offsets;
    model::SnapshotSetting snapshot{};  // the block length and version position used
    // Image offsets of the first record of each complete snapshot block, oldest first.
    std::vector<std::uint32_t> snapshotBlocks;
    std::size_t versionRecords = 0;  // setpoint writes of (3, 0)
    // Image offset of the version record of the firmware update (see LogOptions::previousVersion).
    std::optional<std::size_t> firmwareUpdate{};
    std::size_t clockSettings = 0;      // clock settings (each a run of (11, 0..5) writes)
    std::size_t clockSettingsBack = 0;  // of those, the ones that set it before the previous record's time
    std::size_t powerLosses = 0;        // stops by power
    std::size_t sensorChanges = 0;      // 0x26 writes of a sensor enable (parameter 0 of a group 4..9, 14..19)
    std::uint16_t pad = 0;
    std::uint16_t well = 0;
};

// The image of a log (kStandardFileSize bytes).
std::vector<std::uint8_t> generateLog(const LogOptions& logOptions);
// The image together with what it holds.
GeneratedLog generateLogWithFacts(const LogOptions& logOptions);

// The same image, kept for the rest of the process, so that simulated devices made again and
// again do not simulate the same life each time (thread-safe).
std::vector<std::uint8_t> generateLogCached(const LogOptions& logOptions);

// `lumo-sim gen-log` with the arguments after "gen-log": writes the image to the -o file
// atomically; 0 done, 1 the file could not be written, 2 bad arguments (usage on err).
int genLogCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The snapshot block a log so described gets: the explicit setting, else the family map's,
// else (for a family with a block setting) the family table's settings with (3, 0) in
// cell order, lengthened by the per-version addition. 0/0 for 1403 and versions of no family.
model::SnapshotSetting snapshotFor(const LogOptions& logOptions);

}  // namespace lumo::sim
