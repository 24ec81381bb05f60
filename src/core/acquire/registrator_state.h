#pragma once
// The registrator's state (`howFullRegistrator`): which of its 16 log slots hold a log, and
// the log table the reads name their files from.
//
// Log N starts at window address (N − 1) × 0x42000. The first block of each slot tells: 101
// bytes of 0xFF is an empty slot; a log header (0xAA × 5) gives the version, pad, well and
// clock; anything else is an older log without header.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/acquire/local_time.h"
#include "core/link/link.h"
#include "core/text/locale.h"
#include "core/text/outcome.h"

namespace lumo::acquire {

inline constexpr int kRegistratorSlots = 16;
inline constexpr std::uint32_t kRegistratorSlotStep = 0x42000;
// Window address of log 1..16.
constexpr std::uint32_t registratorLogAddress(int number) {
    return static_cast<std::uint32_t>(number - 1) * kRegistratorSlotStep;
}
// The log number of a window address (address / 0x42000 + 1).
constexpr int registratorLogNumber(std::uint32_t address) {
    return static_cast<int>(address / kRegistratorSlotStep) + 1;
}

// One log of the table: the five items as the list and the file names use them. Before a
// slot is parsed: version "", the others "XX".
struct LogTableEntry {
    std::string version;      // item 0: firmware version from the header, decimal
    std::string pad = "XX";   // item 1
    std::string well = "XX";  // item 2
    std::string date = "XX";  // item 3: the header clock's date, system short date format
    std::string time = "XX";  // item 4: its time, system long time format
    // The date and time that items 3 and 4 show (the PC's when the clock is no valid date);
    // files are named from it rather than by parsing the formatted texts back.
    std::optional<eventlog::EventTime> clock;
    bool hasHeader = false;
};

// One line of the list of logs (unticked when made).
struct RegistratorLogLine {
    int number = 0;  // 1..16
    std::string text;  // "1:  куст_12 скважина_345 05.03.2007 14:07:09" or "2:  Журнал регистрации"
};

struct RegistratorState {
    std::array<LogTableEntry, kRegistratorSlots> table;  // index = number − 1
    std::vector<RegistratorLogLine> lines;               // non-empty logs, in number order
};

// Parses the first block of a slot (the data bytes of the answer) into its table entry;
// false for an empty slot (the first 101 bytes all 0xFF, or fewer than 101 bytes).
bool parseSlotStart(std::span<const std::uint8_t> data, const text::Locale& locale, const eventlog::EventTime& now,
                    LogTableEntry& entry, std::string& lineTail);

// Reads the state: for each slot, window address then one block (31 attempts each, CRC over
// the first 131 of 133 bytes). onLine: called for each line as it is added. `stop` (when
// given) ends the read at its next attempt, as a missing answer would, with Fault::Stopped.
// Success when every slot was read. A failure keeps the logs listed so far; its text is the
// error that ended the read: the window's (kStateWindowTexts, see window_read.h), "При
// чтении данных не получен ответ!" (NoAnswer) or "При чтении данных не совпадают
// контрольные суммы!" (WrongAnswer).
Result<RegistratorState> howFullRegistrator(link::Link& link, const text::Locale& locale, const NowFunction& now = {},
                                            const std::function<void(const RegistratorLogLine&)>& onLine = {},
                                            const std::atomic<bool>* stop = nullptr);

// Whether the device the link test took for a registrator is one. On a line where DTR/RTS
// make no difference (a pseudo-terminal, an adapter without modem lines) a controller
// answers the probes made with the lines on and passes for a registrator. A registrator
// tells no firmware version; a device that does is a registrator only when its memory
// window gives the short 37-byte block, on the 9th read from a slot start, that no
// controller gives. Moves the window (the state read sets it again).
bool confirmRegistrator(link::Link& link, const std::atomic<bool>* stop);

// The log number of a list line: the number before its ":", nullopt when the ":" is missing,
// the first character, or not preceded by a number 1..16.
std::optional<int> logNumberOfLine(const std::string& line);

}  // namespace lumo::acquire
