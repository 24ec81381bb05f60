#pragma once
// Names of the event-log files read from devices, and what they are made of.
//
// A file is named "куст_<pad>_скважина_<well>_<dd-mm-yyyy>_<hh-nn-ss>.fls" (24-hour clock,
// every field two digits, four-digit year) in the folder <archive root>/Archivs/Fls. The pad
// and the well come from the log header when the image has one, else from the latest
// setpoint writes of the pad and well cells found in the records ("XX" when none).
//
// Names are UTF-8; paths are made from them with app::pathFromUtf8 (core/app/path_text.h)
// so that the Cyrillic survives on every platform.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "core/eventlog/record.h"

namespace lumo::acquire {

using ByteSpan = std::span<const std::uint8_t>;

// Bytes 0..4 are 0xAA: the image begins with a log header.
bool hasHeaderMarker(ByteSpan image);
// The header's clock (words at 51 year − 2000, 49 month, 47 day, 45 hour, 43 minute,
// 41 second, little-endian); nullopt when they form no valid date and time or the image is
// shorter than a header.
std::optional<eventlog::EventTime> headerClock(ByteSpan image);
// The 16-bit little-endian word at offset (0 outside the image).
std::uint16_t wordAt(ByteSpan image, std::size_t offset);

// The 12xx and 13xx families, which use the older register map. A version of no family is
// read as the 14xx families are.
bool isOlderFamily(std::uint16_t version);

// The group-3 parameters that hold the pad and the well number: older families 6 and 1,
// every other version (0 for one not known) 1 and 2.
struct PadWellCells {
    int pad = 1;
    int well = 2;
};
inline constexpr int kIdentityGroup = 3;
PadWellCells padWellCells(std::uint16_t version);

// Scans image[0, limit) as the acquisition does: a 0x25 or 0x26 whose record passes the
// check-byte test (and lies wholly below limit) is a setpoint write and is stepped over by
// its length; every other byte by one.
// The value (signed, bytes 7-8) of the first setpoint write of (group, parameter).
std::optional<std::int16_t> firstSetpointWrite(ByteSpan image, std::size_t limit, int group, int parameter);
// The value of the latest such write by time stamp; writes without a valid date do not
// count, and of equal times the first found wins.
std::optional<std::int16_t> latestSetpointWrite(ByteSpan image, std::size_t limit, int group, int parameter);

// "куст_12_скважина_345_05-03-2007_14-07-09.fls"
std::string logFileName(const std::string& pad, const std::string& well, const eventlog::EventTime& time);
// <archiveRoot>/Archivs/Fls
std::filesystem::path logFolder(const std::filesystem::path& archiveRoot);

}  // namespace lumo::acquire
