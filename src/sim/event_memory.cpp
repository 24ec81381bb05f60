#include "sim/event_memory.h"

#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>

namespace lumo::sim {
namespace {

void putLe16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t value) {
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t le16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Builds records into a buffer and keeps a clock of whole seconds (UTC arithmetic, so that
// no daylight-saving jump ever makes the stream go backwards).
class RecordWriter {
public:
    RecordWriter(std::vector<std::uint8_t>& out, std::time_t start) : m_out(out), m_time(start) {}

    bool fits(std::size_t length) const { return m_pos + length <= m_limit; }
    void setLimit(std::size_t limit) { m_limit = limit; }
    void advance(int seconds) { m_time += seconds; }

    // code (its low nibble gives the length), time stamp, payload padded to the length, check.
    void record(std::uint8_t code, std::span<const std::uint8_t> payload, int source = 0) {
        const std::size_t length = 2u * (code & 0x0F);
        std::vector<std::uint8_t> r(length, 0);
        r[0] = code;
        const std::uint32_t stamp = timeStamp(source);
        r[1] = static_cast<std::uint8_t>(stamp >> 24);
        r[2] = static_cast<std::uint8_t>(stamp >> 16);
        r[3] = static_cast<std::uint8_t>(stamp >> 8);
        r[4] = static_cast<std::uint8_t>(stamp);
        for (std::size_t i = 0; i < payload.size() && 5 + i < length - 1; ++i) r[5 + i] = payload[i];
        unsigned sum = 0;
        for (std::size_t i = 0; i + 1 < length; ++i) sum += r[i];
        r[length - 1] = static_cast<std::uint8_t>(sum & 0xFF);
        std::copy(r.begin(), r.end(), m_out.begin() + static_cast<std::ptrdiff_t>(m_pos));
        m_pos += length;
    }

    void setpoint(std::uint8_t group, std::uint8_t parameter, std::uint16_t value) {
        const std::uint8_t p[] = {group, parameter, static_cast<std::uint8_t>(value & 0xFF),
                                  static_cast<std::uint8_t>(value >> 8)};
        record(0x25, p);
    }

    void words(std::uint8_t code, std::initializer_list<int> values, std::span<const std::uint8_t> prefix = {}) {
        std::vector<std::uint8_t> p(prefix.begin(), prefix.end());
        for (int v : values) {
            p.push_back(static_cast<std::uint8_t>(v & 0xFF));
            p.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
        }
        record(code, p);
    }

private:
    std::uint32_t timeStamp(int source) const {
        std::tm tm{};
        gmtime_r(&m_time, &tm);
        const std::uint32_t year = static_cast<std::uint32_t>(tm.tm_year - 100) & 0x0F;
        return year << 28 | static_cast<std::uint32_t>(tm.tm_mon + 1) << 24 |
               static_cast<std::uint32_t>(tm.tm_mday) << 19 | static_cast<std::uint32_t>(tm.tm_hour) << 14 |
               static_cast<std::uint32_t>(tm.tm_min) << 8 | static_cast<std::uint32_t>(source & 3) << 6 |
               static_cast<std::uint32_t>(tm.tm_sec);
    }

    std::vector<std::uint8_t>& m_out;
    std::time_t m_time;
    std::size_t m_pos = 0;
    std::size_t m_limit = 0;
};

std::time_t utcTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return timegm(&tm);
}

}  // namespace

std::vector<std::uint8_t> makeLogHeader(const LogHeaderValues& values) {
    std::vector<std::uint8_t> h(kLogHeaderSize, 0);
    for (int i = 0; i < 5; ++i) h[static_cast<std::size_t>(i)] = 0xAA;
    putLe16(h, 5, values.version);
    putLe16(h, 7, values.pad);
    putLe16(h, 9, values.well);
    for (std::size_t i = 0; i < values.measured.size(); ++i) putLe16(h, 11 + 2 * i, values.measured[i]);
    for (std::size_t i = 0; i < values.clock.size(); ++i) putLe16(h, 41 + 2 * i, values.clock[i]);
    return h;
}

std::optional<LogHeaderValues> parseLogHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kLogHeaderSize) return std::nullopt;
    for (int i = 0; i < 5; ++i)
        if (bytes[static_cast<std::size_t>(i)] != 0xAA) return std::nullopt;
    LogHeaderValues v;
    v.version = le16(bytes, 5);
    v.pad = le16(bytes, 7);
    v.well = le16(bytes, 9);
    for (std::size_t i = 0; i < v.measured.size(); ++i) v.measured[i] = le16(bytes, 11 + 2 * i);
    for (std::size_t i = 0; i < v.clock.size(); ++i) v.clock[i] = le16(bytes, 41 + 2 * i);
    return v;
}

namespace {

std::vector<std::uint8_t> generateEventMemory(const LogHeaderValues& values, bool olderFamily, int variant) {
    std::vector<std::uint8_t> memory(kEventMemorySize, 0xFF);
    RecordWriter w(memory, utcTime(2007, 1 + (variant % 12), 1, 8, 0, 0));
    // Leave some erased flash at the end, as in a log that has not wrapped yet.
    w.setLimit(kEventMemorySize - 4096);

    // Setpoint writes that name the firmware version, the pad and the well (group 3).
    w.setpoint(3, 0, values.version);
    w.setpoint(3, olderFamily ? 6 : 1, values.pad);
    w.setpoint(3, olderFamily ? 1 : 2, values.well);

    const std::uint8_t stopCodes[] = {3, 0};
    for (int cycle = 0; w.fits(6 + 12 + 16 + 6 + 18); ++cycle) {
        w.advance(60);
        w.record(0x03, {}, 1 + cycle % 3);  // start by operator, timer or control system
        w.advance(30);
        w.words(0x56, {380 + cycle % 7, 381, 379});
        w.advance(600 + 60 * (cycle % 5));
        w.words(0x38, {250 + cycle % 11, 252, 249, 500, 0});
        w.advance(1800);
        if (cycle % 4 == 3) {
            w.words(0x49, {400, 410, 405, 380, 0}, stopCodes);
        } else {
            w.record(0x13, {}, 1);
        }
        w.advance(900);
    }
    return memory;
}

}  // namespace

std::vector<std::uint8_t> generatedEventMemory(const LogHeaderValues& values, bool olderFamily, int variant) {
    // Every simulated controller starts with such a memory; tests make many of them, so the
    // few distinct ones are kept.
    static std::mutex mutex;
    static std::map<std::vector<std::uint8_t>, std::vector<std::uint8_t>> cache;
    std::vector<std::uint8_t> key = makeLogHeader(values);
    key.push_back(olderFamily ? 1 : 0);
    key.push_back(static_cast<std::uint8_t>(variant));
    std::lock_guard lock(mutex);
    if (cache.size() > 64) cache.clear();
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, generateEventMemory(values, olderFamily, variant)).first;
    return it->second;
}

std::vector<std::uint8_t> generatedLogImage(int number) {
    LogHeaderValues values;
    values.pad = static_cast<std::uint16_t>(10 + number);
    values.well = static_cast<std::uint16_t>(100 + number);
    values.clock = {0, 30, 12, static_cast<std::uint16_t>(number), 3, 7};
    std::vector<std::uint8_t> image = makeLogHeader(values);
    const auto events = generatedEventMemory(values, false, number);
    image.insert(image.end(), events.begin(), events.end());
    return image;
}

FlsContents parseFlsImage(std::vector<std::uint8_t> image) {
    FlsContents c;
    c.image = std::move(image);
    c.header = parseLogHeader(c.image);
    const std::size_t start = c.header ? kLogHeaderSize : 0;
    if (c.image.size() > start) c.eventArea.assign(c.image.begin() + static_cast<std::ptrdiff_t>(start), c.image.end());
    return c;
}

FlsContents readFlsFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open the log file " + path.string());
    std::vector<std::uint8_t> image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::runtime_error("cannot read the log file " + path.string());
    return parseFlsImage(std::move(image));
}

}  // namespace lumo::sim
