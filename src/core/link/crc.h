#pragma once
// CRC-16/Modbus computed with the two 256-entry tables published with the Modbus
// serial line protocol. The returned value's HIGH byte is the one sent FIRST on the wire
// (for 01 03 00 00 00 01 the result is 0x840A and the frame ends 84 0A).

#include <cstddef>
#include <cstdint>
#include <span>

namespace lumo::link {

std::uint16_t modbusCrc(std::span<const std::uint8_t> bytes);
// The same over the first `length` bytes at `bytes` (the classic pointer/length form).
inline std::uint16_t modbusCrc(const std::uint8_t* bytes, std::uint16_t length) {
    return modbusCrc(std::span<const std::uint8_t>(bytes, length));
}

// Appends the two CRC bytes in wire order at data[n], data[n+1]; the span must hold n + 2.
void appendCrc(std::span<std::uint8_t> frame, std::size_t n);

// True when the last two of the given bytes are the CRC of the bytes before them.
bool crcMatches(std::span<const std::uint8_t> frame);

}  // namespace lumo::link
