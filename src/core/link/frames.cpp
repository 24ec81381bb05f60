#include "core/link/frames.h"

#include "core/link/crc.h"

#include <algorithm>

namespace lumo::link {
namespace {

void putWord(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 8);
    at[1] = static_cast<std::uint8_t>(value & 0xFF);
}

Frame8 frame6Bytes(std::uint8_t address, std::uint8_t function, std::uint16_t a, std::uint16_t b) {
    Frame8 f{};
    f[0] = address;
    f[1] = function;
    putWord(&f[2], a);
    putWord(&f[4], b);
    appendCrc(f, 6);
    return f;
}

}  // namespace

Frame8 readHoldingRequest(std::uint8_t address, std::uint16_t first, std::uint16_t count) {
    return frame6Bytes(address, kReadHolding, first, count);
}

Frame8 writeSingleRequest(std::uint8_t address, std::uint16_t reg, std::uint16_t value) {
    return frame6Bytes(address, kWriteSingle, reg, value);
}

std::vector<std::uint8_t> writeMultipleRequest(std::uint8_t address, std::uint16_t first,
                                               std::span<const std::uint16_t> values) {
    const std::size_t count = std::min<std::size_t>(values.size(), 123);
    std::vector<std::uint8_t> f(9 + 2 * count);
    f[0] = address;
    f[1] = kWriteMultiple;
    putWord(&f[2], first);
    putWord(&f[4], static_cast<std::uint16_t>(count));
    f[6] = static_cast<std::uint8_t>(2 * count);
    for (std::size_t i = 0; i < count; ++i) putWord(&f[7 + 2 * i], values[i]);
    appendCrc(f, f.size() - 2);
    return f;
}

bool isEcho(std::span<const std::uint8_t> request, std::span<const std::uint8_t> read) {
    return read.size() == request.size() && std::equal(read.begin(), read.end(), request.begin());
}

bool hasLength(std::span<const std::uint8_t> read, std::size_t n) { return read.size() == n; }

bool crcOfFirst(std::span<const std::uint8_t> read, std::size_t n) {
    return n >= 2 && read.size() >= n && crcMatches(read.first(n));
}

bool crcOfRead(std::span<const std::uint8_t> read) { return read.size() >= 4 && crcMatches(read); }

bool isAck16(std::span<const std::uint8_t> read) { return read.size() == 8 && read[1] == kWriteMultiple; }

std::optional<std::uint8_t> exceptionCode(std::span<const std::uint8_t> read, std::uint8_t function) {
    if (read.size() < 3 || read[1] != static_cast<std::uint8_t>(function + kExceptionFlag)) return std::nullopt;
    return read[2];
}

bool isException(std::span<const std::uint8_t> read, std::uint8_t function, std::uint8_t code) {
    return exceptionCode(read, function) == code;
}

std::optional<std::uint16_t> answerRegister(std::span<const std::uint8_t> read, std::size_t i) {
    const std::size_t at = 3 + 2 * i;
    if (read.size() < at + 2 + 2)  // the register must lie before the CRC
        return std::nullopt;
    return static_cast<std::uint16_t>(read[at] << 8 | read[at + 1]);
}

Fault answerFault(std::span<const std::uint8_t> read, std::uint8_t function, const std::atomic<bool>* stop) {
    if (stop && stop->load()) return Fault::Stopped;
    if (read.empty()) return Fault::NoAnswer;
    return exceptionCode(read, function) && crcOfRead(read) ? Fault::DeviceRefused : Fault::WrongAnswer;
}

}  // namespace lumo::link
