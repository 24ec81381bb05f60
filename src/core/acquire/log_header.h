#pragma once
// The 128-byte log header that a controller read puts in front of the event memory: the
// marker 0xAA × 5, then copies of controller registers stored low byte first at fixed
// offsets (version 5, pad 7, well 9, fifteen measured values 11..39, clock 41..51 as
// second, minute, hour, day, month, year − 2000). Which registers fill them depends on the
// family: the 12xx and 13xx families have the older register map.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/link/link.h"

namespace lumo::acquire {

using LogHeader = std::array<std::uint8_t, 128>;

// One function-3 read of the header plan.
struct HeaderRead {
    std::uint16_t first = 0;
    std::uint16_t count = 0;
};
// Where one register goes in the header.
struct HeaderField {
    std::size_t offset = 0;
    std::uint16_t reg = 0;
};

// The reads, in order: 14xx (and unknown versions) 0x5000 × 33, 0x515D × 6; older families
// 0x0300 × 7, 0x1E00 × 19, 0x0400, 0x0500, 0x0600, 0x0700 × 12 each, 0x0B00 × 12.
std::vector<HeaderRead> headerReads(std::uint16_t version);
// The registers of the header fields for that version (older families leave 23..29 zero).
std::vector<HeaderField> headerFields(std::uint16_t version);

// A header with only the marker set.
LogHeader emptyHeader();

// Performs the header reads (31 attempts each, `stop` looked at before every attempt; a read
// counts only with exactly 5 + 2·count bytes and a right CRC) and fills the header.
// nullopt when any read fails or a stop was requested.
std::optional<LogHeader> readLogHeader(link::Link& link, std::uint16_t version, const std::atomic<bool>* stop);

}  // namespace lumo::acquire
