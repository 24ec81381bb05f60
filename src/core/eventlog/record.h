#pragma once
// Read-only access to one record inside a loaded file image, and its time.
//
// A RecordView is a bounds-carrying window onto the image (never a copy): for an event
// record it spans exactly the record's length, for the log header its 128 bytes. Every
// accessor is bounds-checked against that window: a byte or word that lies outside
// reads as 0, so a caller can never read past the record, whatever offset it asks for.
// The view is valid as long as the image it points into.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/eventlog/fls_format.h"
#include "core/text/calendar.h"

namespace lumo::eventlog {

// A calendar date and time of the controller's clock (milliseconds are always 0).
struct EventTime {
    int year = 2000;  // 2000..2015 for a record, up to 9999 for the header
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Seconds since 2000-01-01 00:00:00, for comparisons and differences.
    std::int64_t toSeconds() const;
    static EventTime fromSeconds(std::int64_t seconds);

    auto operator<=>(const EventTime&) const = default;
};

// True when the fields form a real date and time (31 February does not; years 1 to 9999).
using text::isValidDateTime;

// The time of a raw 32-bit time stamp; nullopt when its fields form no valid date.
std::optional<EventTime> timeFromStamp(std::uint32_t stamp);

class RecordView {
public:
    RecordView() = default;
    explicit RecordView(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool empty() const { return m_bytes.empty(); }
    std::size_t size() const { return m_bytes.size(); }
    std::span<const std::uint8_t> bytes() const { return m_bytes; }

    // The event code (0xAA for the header); 0 for an empty view.
    std::uint8_t code() const { return byte(0); }
    EventKind kind() const { return kindOfCode(code()); }
    bool isHeader() const { return code() == kHeaderCode; }

    // One byte; 0 outside the view.
    std::uint8_t byte(std::size_t offset) const { return offset < m_bytes.size() ? m_bytes[offset] : std::uint8_t{0}; }
    // 16-bit little-endian word at offset, offset + 1; 0 unless both bytes are inside.
    std::uint16_t uword(std::size_t offset) const;
    std::int16_t word(std::size_t offset) const { return static_cast<std::int16_t>(uword(offset)); }

    // The raw big-endian time stamp at bytes 1..4 (0 for the header and short views).
    std::uint32_t timeStamp() const;
    // Bits 7..6 of the time stamp; meaningful for 0x03 and 0x13.
    StartSource startSource() const { return static_cast<StartSource>((timeStamp() >> 6) & 3u); }

    // Setpoint writes (0x25, 0x26): group at byte 5, parameter at byte 6, new value at
    // bytes 7-8, previous value (0x26 only) at bytes 9-10.
    int group() const { return byte(5); }
    int parameter() const { return byte(6); }
    std::uint16_t newValue() const { return uword(7); }
    std::uint16_t previousValue() const { return uword(9); }

    // Protective stops (0x49, 0x4C, 0x4D): the two stop codes at bytes 5 and 6.
    std::uint8_t firstStopCode() const { return byte(5); }
    std::uint8_t secondStopCode() const { return byte(6); }

private:
    std::span<const std::uint8_t> m_bytes;
};

// The time of a record: for the header its words at 41..51, for every other record its
// time stamp. nullopt when that is no valid date (the original's value -2).
std::optional<EventTime> recordTime(const RecordView& r);

// The check-byte test: the view holds a whole record of its code's length whose last
// byte is the sum of the preceding ones modulo 256. False for the header.
bool recordIsValid(const RecordView& r);

// -1, 0 or 1 by record time; a record without a valid time compares equal to anything.
int compareByTime(const RecordView& a, const RecordView& b);

}  // namespace lumo::eventlog
