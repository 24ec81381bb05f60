// Lays a simulated station life out as the controller's ring memory and a log file image.
#include "sim/log_generator.h"

#include <algorithm>
#include <limits>

#include "sim/log_generator_life.h"

namespace lumo::sim {
namespace {

using loggen::Event;

constexpr std::size_t kMemorySize = 524288;  // the controller's event memory
constexpr std::int64_t kHour = 3600;

bool isClockWrite(const Event& e) { return e.isWrite() && e.group() == 11 && e.parameter() <= 5; }
bool isTimeCorrectionWrite(const Event& e) { return e.isWrite() && e.group() == 11 && e.parameter() == 14; }
bool isPowerStop(const Event& e) { return e.code == eventlog::code::Stop && e.source == 0; }
bool isVersionWrite(const Event& e) { return e.isWrite() && e.group() == 3 && e.parameter() == 0; }

// Whether a reader that scans the newest records and then meets the oldest one takes that
// record for the ring's seam: the clock must jump back by more than an hour, and neither a
// clock setting nor a stop by power may explain the jump.
bool seamVisible(const Event& newest, const Event& oldest) {
    if (isClockWrite(oldest) || isTimeCorrectionWrite(oldest) || isTimeCorrectionWrite(newest) || isPowerStop(oldest) ||
        isPowerStop(newest))
        return false;
    return oldest.t + kHour < newest.t;
}

// True when some position in [from, to) of the image could be taken for a record start:
// a cut record tail must neither add records that were never written nor hide the seam.
bool readsAsRecord(const std::vector<std::uint8_t>& image, std::size_t from, std::size_t to) {
    for (std::size_t p = from; p < to; ++p) {
        const std::uint8_t c = image[p];
        if (!eventlog::isEventCode(c)) continue;
        const std::size_t n = eventlog::recordLength(c);
        if (p + n > image.size()) continue;
        unsigned sum = 0;
        for (std::size_t i = 0; i + 1 < n; ++i) sum += image[p + i];
        // A matching check byte is enough: the seam search steps over such a record whatever
        // its date, and would step over the start of the oldest record with it.
        if (static_cast<std::uint8_t>(sum) == image[p + n - 1]) return true;
    }
    return false;
}

void putLe16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) {
    out[at] = static_cast<std::uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

std::vector<std::uint8_t> header(const LogOptions& logOptions, const loggen::Life& life, std::int64_t readAt,
                                 bool running, loggen::Rng& rng) {
    std::vector<std::uint8_t> h(eventlog::kHeaderSize, 0);
    std::fill_n(h.begin(), eventlog::kHeaderMarkerSize, eventlog::kHeaderMarker);
    putLe16(h, eventlog::kHeaderVersionOffset, logOptions.version);
    putLe16(h, eventlog::kHeaderPadOffset, life.pad);
    putLe16(h, eventlog::kHeaderWellOffset, life.well);
    const auto words = loggen::headerMeasuredWords(logOptions, running, rng);
    for (std::size_t i = 0; i < words.size() && i < 15; ++i)
        putLe16(h, eventlog::kHeaderFirstValueOffset + 2 * i, words[i]);
    const loggen::Civil c = loggen::civilOf(readAt);
    const int clock[] = {c.second, c.minute, c.hour, c.day, c.month, c.year - 2000};
    for (std::size_t i = 0; i < 6; ++i)
        putLe16(h, eventlog::kHeaderSecondOffset + 2 * i, static_cast<std::uint16_t>(clock[i]));
    return h;
}

// Which stored records lie where: [begin, end) of the life, the newest from `split` on.
struct Window {
    std::size_t begin = 0, split = 0, end = 0;
    bool wrapped = false;
};

Window chooseWindow(const std::vector<Event>& ev, const LogOptions& logOptions, std::size_t capacity) {
    const std::size_t wanted =
        logOptions.records > 0 ? static_cast<std::size_t>(logOptions.records) : std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> bytes(ev.size() + 1, 0), versions(ev.size() + 1, 0);
    for (std::size_t i = 0; i < ev.size(); ++i) {
        bytes[i + 1] = bytes[i] + ev[i].length();
        versions[i + 1] = versions[i] + (isVersionWrite(ev[i]) ? 1 : 0);
    }
    Window w;
    if (logOptions.seamInside) {
        // The newest records that fit, one older record left over to be cut by the seam;
        // moved back a little where the reader could not see the seam or, without a header,
        // no version record would survive.
        for (std::size_t end = ev.size(), tries = 0; end >= 3 && tries < 100000; --end, ++tries) {
            std::size_t begin = end;
            const std::size_t lowest = end > wanted ? end - wanted : 1;
            const auto first = std::lower_bound(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(end),
                                                bytes[end] > capacity ? bytes[end] - capacity : 0);
            begin = std::max({lowest, static_cast<std::size_t>(first - bytes.begin()), std::size_t{1}});
            if (end - begin < 2) continue;
            if (!logOptions.withHeader && versions[end] == versions[begin]) continue;
            if (!seamVisible(ev[end - 1], ev[begin])) continue;
            const double share = std::clamp(logOptions.newestShare, 0.05, 0.95);
            const auto target = static_cast<std::size_t>(static_cast<double>(bytes[end] - bytes[begin]) * share);
            std::size_t split = end - 1;
            while (split > begin + 1 && bytes[end] - bytes[split - 1] <= target) --split;
            w = {begin, split, end, true};
            return w;
        }
    }
    // Not wrapped: the memory filled from address 0 with the life's first records.
    w.begin = 0;
    while (w.end < ev.size() && w.end < wanted && bytes[w.end + 1] <= capacity) ++w.end;
    w.split = 0;  // every record is laid out from address 0
    return w;
}

// The stored records before the first version record a third of the way in name the previous
// version; that record becomes a write with the previous value. Returns its index (or the
// number of events when there is none).
std::size_t updateFirmware(std::vector<Event>& ev, const Window& w, std::uint16_t previous) {
    std::size_t update = w.begin + (w.end - w.begin) / 3;
    while (update < w.end && !isVersionWrite(ev[update])) ++update;
    if (update >= w.end) return ev.size();
    for (std::size_t i = 0; i < update; ++i)
        if (isVersionWrite(ev[i])) {
            ev[i].payload[2] = static_cast<std::uint8_t>(previous & 0xFF);
            ev[i].payload[3] = static_cast<std::uint8_t>(previous >> 8);
        }
    Event& e = ev[update];
    e.code = eventlog::code::WriteWithPrevious;
    e.payload.resize(4);
    e.payload.push_back(static_cast<std::uint8_t>(previous & 0xFF));
    e.payload.push_back(static_cast<std::uint8_t>(previous >> 8));
    return update;
}

// The memory the layout may fill: a gap of unused bytes after the newest records and, in a
// wrapped ring, a slack before its end that the oldest records leave free.
struct Room {
    std::size_t slack = 0, capacity = 0;
};

// The layout draws its own numbers so that the life stays the same whatever the layout.
loggen::Rng layoutRng(const LogOptions& logOptions) {
    return loggen::Rng(logOptions.seed * 0x2545F4914F6CDD1Dull + 0x1234567);
}

Room drawRoom(const LogOptions& logOptions, loggen::Rng& rng) {
    const std::size_t gap = logOptions.seamInside ? static_cast<std::size_t>(rng.range(2048, 8192))
                                                  : static_cast<std::size_t>(rng.range(512, 4096));
    const std::size_t slack = logOptions.seamInside ? static_cast<std::size_t>(rng.range(0, 20)) : 0;
    return {slack, kMemorySize - gap - slack};
}

// The controller's event memory with the window's records in it, and where each one stands.
struct Memory {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kMemorySize, 0xFF);
    std::vector<std::size_t> at;  // memory offset of each stored event
};

// Copies the events [from, to) one after another from `pos` on; returns the end.
std::size_t place(const std::vector<Event>& ev, std::size_t from, std::size_t to, std::size_t pos, Memory& m) {
    for (std::size_t i = from; i < to; ++i) {
        m.at[i] = pos;
        const auto b = ev[i].bytes();
        std::copy(b.begin(), b.end(), m.bytes.begin() + static_cast<std::ptrdiff_t>(pos));
        pos += b.size();
    }
    return pos;
}

// The tail of the record the newest ones partly overwrote, just before the oldest.
void placeCutTail(const Event& cutRecord, std::size_t newestEnd, std::size_t oldStart, loggen::Rng& rng, Memory& m) {
    const auto cut = cutRecord.bytes();
    const auto tail = static_cast<std::size_t>(rng.range(1, static_cast<std::int64_t>(cut.size()) - 1));
    if (oldStart < newestEnd + tail + 16) return;
    std::copy(cut.end() - static_cast<std::ptrdiff_t>(tail), cut.end(),
              m.bytes.begin() + static_cast<std::ptrdiff_t>(oldStart - tail));
    if (readsAsRecord(m.bytes, oldStart - tail, oldStart))
        std::fill_n(m.bytes.begin() + static_cast<std::ptrdiff_t>(oldStart - tail), tail, std::uint8_t{0xFF});
}

// The newest records from address 0; in a wrapped ring the older ones up to the slack at the
// end of the memory, behind the tail of the record the seam cut.
Memory layOut(const std::vector<Event>& ev, const Window& w, const Room& room, loggen::Rng& rng) {
    Memory m;
    m.at.assign(ev.size(), 0);
    const std::size_t newestEnd = place(ev, w.split, w.end, 0, m);
    if (w.wrapped) {
        std::size_t oldBytes = 0;
        for (std::size_t i = w.begin; i < w.split; ++i) oldBytes += ev[i].length();
        const std::size_t oldStart = kMemorySize - room.slack - oldBytes;
        place(ev, w.begin, w.split, oldStart, m);
        placeCutTail(ev[w.begin - 1], newestEnd, oldStart, rng, m);
    }
    return m;
}

// Facts, oldest first.
void noteFacts(const std::vector<Event>& ev, const Window& w, const Memory& m, std::size_t update, GeneratedLog& out) {
    const std::size_t area = out.eventAreaOffset;
    auto note = [&](std::size_t i) {
        const Event& e = ev[i];
        out.offsets.push_back(static_cast<std::uint32_t>(area + m.at[i]));
        ++out.codes[e.code];
        ++out.kinds[static_cast<std::size_t>(eventlog::kindOfCode(e.code))];
        if (isVersionWrite(e)) ++out.versionRecords;
        if (e.clockSet) {
            ++out.clockSettings;
            if (e.clockBack) ++out.clockSettingsBack;
        }
        if (isPowerStop(e)) ++out.powerLosses;
        if (e.sensorChange) ++out.sensorChanges;
        if (e.blockStart && i + static_cast<std::size_t>(out.snapshot.n) <= w.end)
            out.snapshotBlocks.push_back(static_cast<std::uint32_t>(area + m.at[i]));
    };
    for (std::size_t i = w.begin; i < w.end; ++i) note(i);
    if (update < w.end) out.firmwareUpdate = area + m.at[update];
    out.records = w.end - w.begin;
    if (w.wrapped) out.seam = area + m.at[w.begin];
}

// Whether the pump runs after the stored records: the newest start or stop says.
bool runningAfter(const std::vector<Event>& ev, const Window& w) {
    for (std::size_t i = w.end; i > w.begin; --i) {
        const auto kind = eventlog::kindOfCode(ev[i - 1].code);
        if (kind == eventlog::EventKind::Start || kind == eventlog::EventKind::Stop ||
            kind == eventlog::EventKind::ProtectiveStop)
            return kind == eventlog::EventKind::Start;
    }
    return false;
}

// The image: header (read a little after the newest record), memory, zero bytes.
void buildImage(const LogOptions& logOptions, const loggen::Life& life, const Window& w, const Memory& m,
                loggen::Rng& rng, GeneratedLog& out) {
    const std::vector<Event>& ev = life.events;
    std::vector<std::uint8_t>& image = out.image;
    image.reserve(eventlog::kStandardFileSize);
    if (logOptions.withHeader) {
        const bool running = runningAfter(ev, w);
        const std::int64_t last = w.end > w.begin ? ev[w.end - 1].t : loggen::secondsOf(2007, 3, 5, 14, 7, 9);
        const auto h = header(logOptions, life, last + rng.range(300, 3 * 3600), running, rng);
        image.insert(image.end(), h.begin(), h.end());
        out.kinds[static_cast<std::size_t>(eventlog::EventKind::Header)] = 1;
    }
    image.insert(image.end(), m.bytes.begin(), m.bytes.end());
    image.resize(eventlog::kStandardFileSize, 0);
}

}  // namespace

model::SnapshotSetting snapshotFor(const LogOptions& logOptions) {
    if (logOptions.snapshot) {
        const model::SnapshotSetting s = *logOptions.snapshot;
        return s.n < 0 || s.m < 0 || s.n < s.m ? model::SnapshotSetting{} : s;
    }
    const auto family = loggen::familyFor(logOptions);
    if (!family || *family == 1403) return {};
    const model::FamilyMap& map = logOptions.families ? *logOptions.families : model::familyMap();
    const model::SnapshotSetting configured = map.snapshotBlockForVersion(logOptions.version);
    if (configured.n > 0) return configured;
    const auto cells = loggen::settingsCells(*family);
    const auto at = std::find(cells.begin(), cells.end(), loggen::Cell{3, 0});
    return {static_cast<int>(cells.size()) + model::snapshotLengthAddition(logOptions.version),
            static_cast<int>(at - cells.begin()) + 1};
}

GeneratedLog generateLogWithFacts(const LogOptions& logOptions) {
    GeneratedLog out;
    out.version = logOptions.version;
    out.family = loggen::familyFor(logOptions);
    out.snapshot = snapshotFor(logOptions);
    out.eventAreaOffset = logOptions.withHeader ? eventlog::kHeaderSize : 0;

    loggen::Rng rng = layoutRng(logOptions);
    const Room room = drawRoom(logOptions, rng);

    const std::size_t minEvents = logOptions.records > 0 ? static_cast<std::size_t>(logOptions.records) + 2 : 0;
    const std::size_t minBytes = logOptions.records > 0 ? 0 : kMemorySize + 8192;
    loggen::Life life = loggen::simulateLife(logOptions, out.snapshot, minEvents, minBytes);
    out.pad = life.pad;
    out.well = life.well;

    const Window w = chooseWindow(life.events, logOptions, room.capacity);
    const std::size_t update =
        logOptions.previousVersion ? updateFirmware(life.events, w, *logOptions.previousVersion) : life.events.size();
    const Memory memory = layOut(life.events, w, room, rng);
    noteFacts(life.events, w, memory, update, out);
    buildImage(logOptions, life, w, memory, rng, out);
    return out;
}

std::vector<std::uint8_t> generateLog(const LogOptions& logOptions) { return generateLogWithFacts(logOptions).image; }

}  // namespace lumo::sim
