#pragma once
// Small helpers for building and taking apart Modbus RTU frames on the device side.
// Registers and counts are big-endian on the wire; the CRC is the link layer's modbusCrc,
// whose high half goes first.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "sim/sim.h"

namespace lumo::sim {

inline std::uint16_t be16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

inline void putBe16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

// Appends the two CRC bytes of everything already in the frame.
void appendFrameCrc(std::vector<std::uint8_t>& frame);
// True when the frame is at least 4 bytes long and ends with the CRC of what precedes.
bool frameCrcOk(std::span<const std::uint8_t> frame);

// address, function + 0x80, code, CRC.
std::vector<std::uint8_t> exceptionFrame(std::uint8_t address, std::uint8_t function, std::uint8_t code);

// The first register a request names (bytes 2-3), for functions that carry one.
std::optional<std::uint16_t> requestRegister(std::span<const std::uint8_t> request);

// How long the request starting with these bytes is, judging from its function code (and
// for function 16 its byte count), for a receiver that sees a byte stream without gaps:
// functions 1-6 are 8 bytes, 15 and 16 are 9 + byte count, the key's write is 30 bytes.
// nullopt while more bytes are needed to tell, or for a function whose length is unknown.
struct LengthGuess {
    enum class State { NeedMore, Known, Unknown } state = State::NeedMore;
    std::size_t length = 0;
};
LengthGuess requestLength(std::span<const std::uint8_t> bytes, DeviceKind kind);

}  // namespace lumo::sim
