#include "sim/event_memory.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "sim/log_generator.h"

namespace lumo::sim {
namespace {

void putLe16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t value) {
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t le16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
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

std::vector<std::uint8_t> slice(const LogOptions& logOptions, std::size_t from, std::size_t count) {
    // Tests make many devices with the same few logs; the generator keeps them.
    const std::vector<std::uint8_t> image = generateLogCached(logOptions);
    std::vector<std::uint8_t> out(count, 0xFF);
    if (from < image.size())
        std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(from), std::min(count, image.size() - from),
                    out.begin());
    return out;
}

}  // namespace

std::vector<std::uint8_t> generatedEventMemory(std::uint16_t version, std::uint16_t pad, std::uint16_t well) {
    LogOptions logOptions;
    logOptions.version = version;
    logOptions.pad = pad;
    logOptions.well = well;
    logOptions.withHeader = false;
    return slice(logOptions, 0, kEventMemorySize);
}

std::vector<std::uint8_t> generatedLogImage(int number) {
    struct Kind {
        std::uint16_t version;
        bool withHeader;
    };
    static constexpr Kind kKinds[] = {{1421, true}, {1304, false}, {1412, true}};
    const Kind& kind = kKinds[static_cast<std::size_t>(std::max(number - 1, 0)) % std::size(kKinds)];
    LogOptions logOptions;
    logOptions.version = kind.version;
    logOptions.withHeader = kind.withHeader;
    logOptions.seed = static_cast<std::uint64_t>(number);
    logOptions.pad = static_cast<std::uint16_t>(10 + number);
    logOptions.well = static_cast<std::uint16_t>(100 + number);
    if (kind.withHeader) return slice(logOptions, 0, kRegistratorLogSize);
    std::vector<std::uint8_t> log = slice(logOptions, 0, kEventMemorySize);
    log.resize(kRegistratorLogSize, 0xFF);  // what the flash holds after a log without header
    return log;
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
