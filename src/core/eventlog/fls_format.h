#pragma once
// Layout of an event-log file (.fls): an optional 128-byte log header followed by the
// controller's event memory, a stream of event records and unused bytes.
//
// Header (present only when bytes 0..4 are all 0xAA; 16-bit little-endian words):
//   0..4 marker 0xAA x5, 5 firmware version (signed), 7 pad number, 9 well number,
//   11..39 fifteen measured values at the odd offsets, 41 second, 43 minute, 45 hour,
//   47 day, 49 month, 51 year - 2000, 53..127 zero.
// Event record:
//   0 code (length in bytes = 2 * (code & 0x0F)), 1..4 time stamp (32 bits, big-endian),
//   5..length-2 payload (16-bit signed little-endian words at the odd offsets),
//   length-1 check byte = sum of all preceding bytes of the record, modulo 256.
// Time stamp bits: 31..28 year - 2000, 27..24 month, 23..19 day, 18..14 hour,
//   13..8 minute, 7..6 start source (codes 0x03 and 0x13), 5..0 second.
//
// Only the 23 codes of kEventCodes start a record; every other byte is skipped.

#include <array>
#include <cstddef>
#include <cstdint>

namespace lumo::eventlog {

inline constexpr std::size_t kHeaderSize = 128;
inline constexpr std::size_t kHeaderMarkerSize = 5;
inline constexpr std::uint8_t kHeaderMarker = 0xAA;
// The code under which the header appears among the records ("Чтение журнала").
inline constexpr std::uint8_t kHeaderCode = 0xAA;
// What the acquisition writes: the header, 512 KiB of event memory, zero padding.
inline constexpr std::size_t kStandardFileSize = 524488;

// Header field offsets.
inline constexpr std::size_t kHeaderVersionOffset = 5;
inline constexpr std::size_t kHeaderPadOffset = 7;
inline constexpr std::size_t kHeaderWellOffset = 9;
inline constexpr std::size_t kHeaderFirstValueOffset = 11;  // 15 words, 11..39
inline constexpr std::size_t kHeaderSecondOffset = 41;      // then minute, hour, day,
inline constexpr std::size_t kHeaderYearOffset = 51;        // month, year - 2000

// Record field offsets.
inline constexpr std::size_t kTimeOffset = 1;
inline constexpr std::size_t kPayloadOffset = 5;
inline constexpr std::size_t kMinRecordSize = 6;  // code, time stamp, check byte

// The event codes (raw byte values).
namespace code {
inline constexpr std::uint8_t Start = 0x03;
inline constexpr std::uint8_t Stop = 0x13;
inline constexpr std::uint8_t Write = 0x25;
inline constexpr std::uint8_t WriteWithPrevious = 0x26;
inline constexpr std::uint8_t Currents5 = 0x38;
inline constexpr std::uint8_t Currents8 = 0x3B;
inline constexpr std::uint8_t Currents9 = 0x3C;
inline constexpr std::uint8_t ProtectiveStop5 = 0x49;
inline constexpr std::uint8_t ProtectiveStop8 = 0x4C;
inline constexpr std::uint8_t ProtectiveStop9 = 0x4D;
inline constexpr std::uint8_t Voltage3 = 0x56;
inline constexpr std::uint8_t Voltage5 = 0x58;
inline constexpr std::uint8_t Voltage7 = 0x5A;
inline constexpr std::uint8_t Voltage8 = 0x5B;
inline constexpr std::uint8_t Key = 0x6E;
inline constexpr std::uint8_t Telemetry74 = 0x74;
inline constexpr std::uint8_t Telemetry75 = 0x75;
inline constexpr std::uint8_t Telemetry77 = 0x77;
inline constexpr std::uint8_t Telemetry79 = 0x79;
inline constexpr std::uint8_t Telemetry84 = 0x84;
inline constexpr std::uint8_t Telemetry94 = 0x94;
inline constexpr std::uint8_t TelemetryA4 = 0xA4;
inline constexpr std::uint8_t Message = 0xC5;
}  // namespace code

inline constexpr std::array<std::uint8_t, 23> kEventCodes = {0x03, 0x13, 0x25, 0x26, 0x38, 0x3B, 0x3C, 0x49,
                                                             0x4C, 0x4D, 0x56, 0x58, 0x5A, 0x5B, 0x6E, 0x74,
                                                             0x75, 0x77, 0x79, 0x84, 0x94, 0xA4, 0xC5};

// Event kinds; the numbers 1..9 are those of the viewer's kind check boxes and jump
// buttons. The log header belongs to no kind the filter knows, hence its own value.
enum class EventKind : std::uint8_t {
    None = 0,
    Start = 1,           // "Пуск", 0x03
    Stop = 2,            // "Стоп", 0x13
    Write = 3,           // "Запись", 0x25 0x26
    Voltage = 4,         // "Напряжение", 0x56 0x58 0x5A 0x5B
    Currents = 5,        // "Токи", 0x38 0x3B 0x3C
    ProtectiveStop = 6,  // "Останов", 0x49 0x4C 0x4D
    Key = 7,             // "Ключ", 0x6E
    Telemetry = 8,       // "Телеметрия", 0x74 0x75 0x77 0x79 0x84 0x94 0xA4
    Message = 9,         // "Сообщение", 0xC5
    Header = 10,         // "Чтение журнала", the log header (0xAA)
};
inline constexpr int kKindCount = 11;

// The kind of a code; None for a byte that is not an event code (the header is Header).
constexpr EventKind kindOfCode(std::uint8_t c) {
    switch (c) {
    case 0x03: return EventKind::Start;
    case 0x13: return EventKind::Stop;
    case 0x25:
    case 0x26: return EventKind::Write;
    case 0x38:
    case 0x3B:
    case 0x3C: return EventKind::Currents;
    case 0x49:
    case 0x4C:
    case 0x4D: return EventKind::ProtectiveStop;
    case 0x56:
    case 0x58:
    case 0x5A:
    case 0x5B: return EventKind::Voltage;
    case 0x6E: return EventKind::Key;
    case 0x74:
    case 0x75:
    case 0x77:
    case 0x79:
    case 0x84:
    case 0x94:
    case 0xA4: return EventKind::Telemetry;
    case 0xC5: return EventKind::Message;
    case 0xAA: return EventKind::Header;
    default: return EventKind::None;
    }
}

// True for the 23 codes that start a record (not for the header marker).
constexpr bool isEventCode(std::uint8_t c) {
    const EventKind k = kindOfCode(c);
    return k != EventKind::None && k != EventKind::Header;
}

// Length in bytes of a record with that code (6..28 for the event codes).
constexpr std::size_t recordLength(std::uint8_t c) { return 2u * (c & 0x0Fu); }

constexpr bool isSetpointWrite(std::uint8_t c) { return c == code::Write || c == code::WriteWithPrevious; }

// Start sources carried in bits 7..6 of the time stamp of 0x03 and 0x13.
enum class StartSource : std::uint8_t { Power = 0, Operator = 1, Timer = 2, Control = 3 };

}  // namespace lumo::eventlog
