#pragma once
// What a simulated device keeps in its event memory: generated logs, .fls files, log headers.
//
// A log header is 128 bytes: 0xAA x 5, then little-endian 16-bit values (version at 5, pad at
// 7, well at 9, fifteen measured values at 11..39, the clock at 41..51 as second, minute, hour,
// day, month, year - 2000), the rest zero. An event record is: code, a big-endian 32-bit time
// stamp, payload, and a check byte that is the sum of all preceding bytes of the record.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace lumo::sim {

inline constexpr std::size_t kEventMemorySize = 524288;  // the controller's 512 KiB
inline constexpr std::size_t kLogHeaderSize = 128;
inline constexpr std::size_t kRegistratorLogSize = kLogHeaderSize + kEventMemorySize;  // 524416

struct LogHeaderValues {
    std::uint16_t version = 1421;
    std::uint16_t pad = 12;
    std::uint16_t well = 345;
    std::array<std::uint16_t, 15> measured{380, 381, 379, 250, 252, 500, 0, 0, 0, 0, 1000, 0, 0, 0, 0};
    // second, minute, hour, day, month, year - 2000
    std::array<std::uint16_t, 6> clock{9, 7, 14, 5, 3, 7};
};

std::vector<std::uint8_t> makeLogHeader(const LogHeaderValues& values);
// The values of a header; nullopt when the bytes do not start with 0xAA x 5 or are too short.
std::optional<LogHeaderValues> parseLogHeader(std::span<const std::uint8_t> bytes);

// The event memory of a controller that has run for a while: a full ring of realistic records
// of the version's family (see log_generator.h), naming that pad and well. Deterministic.
std::vector<std::uint8_t> generatedEventMemory(std::uint16_t version, std::uint16_t pad, std::uint16_t well);

// A whole registrator log (524416 bytes) with pad 10 + number and well 100 + number, of three
// kinds in turn: number 1, 4, 7, ...: a 1421 log with its header; 2, 5, ...: a 1304 log
// without header (an older log: its event memory, then 128 bytes of 0xFF); 3, 6, ...: a 1412
// log with its header. Deterministic.
std::vector<std::uint8_t> generatedLogImage(int number);

struct FlsContents {
    std::optional<LogHeaderValues> header;
    std::vector<std::uint8_t> eventArea;  // everything after the header (or the whole file)
    std::vector<std::uint8_t> image;      // the whole file
};
// Takes an .fls image apart (header, if any, and event area).
FlsContents parseFlsImage(std::vector<std::uint8_t> image);
// Reads an .fls file; throws std::runtime_error with a readable message when it cannot.
FlsContents readFlsFile(const std::filesystem::path& path);

}  // namespace lumo::sim
