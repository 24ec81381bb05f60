#pragma once
// Modbus RTU request builders and answer checks. Pure functions: every device operation
// builds its own request and names the check its answer must pass. Registers, counts and
// values travel high byte first; every frame ends with the CRC (see crc.h).
//
// Every check takes the bytes actually read (a span of the answer buffer cut to the count
// the exchange returned), never the whole buffer, so stale bytes from an earlier answer
// cannot make a short answer pass.

#include "core/text/outcome.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lumo::link {

inline constexpr std::uint8_t kReadHolding = 3;
inline constexpr std::uint8_t kWriteSingle = 6;
inline constexpr std::uint8_t kWriteMultiple = 0x10;
inline constexpr std::uint8_t kExceptionFlag = 0x80;

// The memory window that the controller and the registrator both implement.
inline constexpr std::uint16_t kWindowHigh = 0x1901;   // byte address bits 31..16
inline constexpr std::uint16_t kWindowLow = 0x1902;    // byte address bits 15..0
inline constexpr std::uint16_t kWindowBlock = 0x1903;  // 64 registers, moves the window on
inline constexpr std::uint16_t kFirmwareVersionRegister = 0x0300;

using Frame8 = std::array<std::uint8_t, 8>;

// Function 3: [address, 3, first hi, first lo, count hi, count lo, CRC, CRC].
Frame8 readHoldingRequest(std::uint8_t address, std::uint16_t first, std::uint16_t count);
// Function 6: [address, 6, register hi, lo, value hi, lo, CRC, CRC].
Frame8 writeSingleRequest(std::uint8_t address, std::uint16_t reg, std::uint16_t value);
// Function 16: [address, 0x10, first hi, lo, count hi, lo, 2*count, values..., CRC, CRC];
// 9 + 2*count bytes. At most 123 values (the Modbus limit); more are cut off.
std::vector<std::uint8_t> writeMultipleRequest(std::uint8_t address, std::uint16_t first,
                                               std::span<const std::uint16_t> values);

// Expected answer lengths.
constexpr std::size_t readHoldingAnswerLength(std::uint16_t count) { return 5 + 2 * std::size_t{count}; }
inline constexpr std::size_t kWriteAnswerLength = 8;
inline constexpr std::size_t kExceptionAnswerLength = 5;

// echo: exactly the request bytes came back, all compared.
bool isEcho(std::span<const std::uint8_t> request, std::span<const std::uint8_t> read);
// length: exactly n bytes were read.
bool hasLength(std::span<const std::uint8_t> read, std::size_t n);
// CRC-n: at least n bytes were read and the CRC over the first n-2 matches bytes n-2, n-1.
bool crcOfFirst(std::span<const std::uint8_t> read, std::size_t n);
// CRC-read: the CRC over all but the last two bytes read matches the last two. Fewer than
// 4 bytes (address, function and CRC) never pass: such a read is no frame at all.
bool crcOfRead(std::span<const std::uint8_t> read);
// ack-16: exactly 8 bytes read and byte 1 is 0x10.
bool isAck16(std::span<const std::uint8_t> read);
// exception: byte 1 = function + 0x80 and byte 2 = code.
bool isException(std::span<const std::uint8_t> read, std::uint8_t function, std::uint8_t code);
// The exception code when byte 1 is function + 0x80, else nullopt.
std::optional<std::uint8_t> exceptionCode(std::span<const std::uint8_t> read, std::uint8_t function);

// What an answer to `function` that did not pass its checks stands for: Stopped once the
// stop flag (when given) is set, whatever came; NoAnswer for nothing read; DeviceRefused for
// an exception answer with a matching CRC; WrongAnswer for anything else.
Fault answerFault(std::span<const std::uint8_t> read, std::uint8_t function, const std::atomic<bool>* stop = nullptr);

// Register i of a function-3 answer (bytes 3 + 2i, 4 + 2i, high first); nullopt when
// the read does not hold it before its two CRC bytes.
std::optional<std::uint16_t> answerRegister(std::span<const std::uint8_t> read, std::size_t i);

}  // namespace lumo::link
