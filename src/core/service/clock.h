#pragma once
// The controller's clock: reading it and setting it, without a window.
//
// The clock is six consecutive holding registers of plain binary numbers. Where they live and
// the order of the three time registers depend on the firmware family, so both operations
// read the firmware version first:
//   12xx and 13xx families  0x0B00 hours, minutes, seconds; 0x0B03 day, month, year - 2000
//   every other version     0x515D seconds, minutes, hours; 0x5160 day, month, year - 2000
// (a version of no family, an unknown one included, uses the second block).
//
// Both operations are short and synchronous: a handful of exchanges, each under the port
// lock, on whatever thread calls them. They never throw. The status line the user is shown
// is a failure's text, or the operation's success text (kTextClockRead, kTextClockWritten).

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/link/link.h"
#include "core/text/locale.h"
#include "core/text/outcome.h"

namespace lumo::service {

// Status texts.
inline constexpr const char* kTextNoVersion = "Не определяется версия ПО контроллера!";
inline constexpr const char* kTextClockNotRead = "Дата и время не прочитаны!";
inline constexpr const char* kTextClockRead = "Чтение проведено успешно!";
inline constexpr const char* kTextLocalControl = "Нет доступа к управлению (управление местное)";
inline constexpr const char* kTextTimeAndDateNotWritten = "Время и дата не записаны!";
inline constexpr const char* kTextTimeNotWritten = "Время не записано!";
inline constexpr const char* kTextDateNotWritten = "Дата не записана!";
inline constexpr const char* kTextClockWritten = "Запись проведена успешно!";

// A calendar date and a time of day, whole seconds, as the controller keeps them.
struct ClockValue {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const ClockValue&) const = default;
};

// A real date (Gregorian, years 1..9999) and a time of day (0..23, 0..59, 0..59).
bool isValidClock(const ClockValue& value);
// The PC's local date and time now.
ClockValue pcClock();

// The register block of a version's family.
struct ClockRegisterSet {
    std::uint16_t timeRegister = 0x515D;  // first of the three time registers (the block's start)
    std::uint16_t dateRegister = 0x5160;  // day, month, year - 2000
    bool hoursFirst = false;              // older families: hours, minutes, seconds
};
ClockRegisterSet clockRegistersFor(std::uint16_t firmwareVersion);

// The six registers of a block, in the block's order.
using ClockRegisters = std::array<std::uint16_t, 6>;
// The value the registers hold; nullopt when they form no valid date and time.
std::optional<ClockValue> clockFromRegisters(const ClockRegisters& registers, bool hoursFirst);
// The three time values and the three date values to write, in the block's order. The value
// must be valid with a year from 2000 on (year - 2000 is a register).
std::array<std::uint16_t, 3> timeRegisterValues(const ClockValue& value, bool hoursFirst);
std::array<std::uint16_t, 3> dateRegisterValues(const ClockValue& value);

// "dd.MM.yyyy HH:mm:ss" (also "d.M.yyyy H:m:s"); nullopt for any other text or an
// invalid date or time.
std::optional<ClockValue> parseClockText(std::string_view text);
// The years the controller's clock holds: it keeps year − 2000 and shows two digits.
inline constexpr int kFirstControllerYear = 2000;
inline constexpr int kLastControllerYear = 2099;
// A date and time typed for the controller: the value, or Fault::BadValue with a Russian
// reason naming what is wrong (the form, no such month or day such as 29.02.2023, no such
// time, a year outside 2000 … 2099), in that order of checks.
Result<ClockValue> parseControllerClock(std::string_view text);
// The locale's short date, a blank and its long time: "05.03.2007 12:59:30" in Russian.
std::string formatClock(const ClockValue& value, const text::Locale& locale);

struct ClockReading {
    std::optional<std::uint16_t> version;  // as read, when it was (a failure keeps it)
    ClockValue value;                      // the controller's clock; the default on failure
};
// Failures: "Не определяется версия ПО контроллера!" with
// Fault::NoAnswer when the version did not come (version empty); "Дата и время не
// прочитаны!" with NoAnswer (silence), WrongAnswer (another length, a wrong CRC) or
// BadValue (registers that form no date and time). Stopped, with the same texts, once the
// stop flag ended an exchange.
using ClockReadResult = Result<ClockReading>;

// Reads the firmware version, then the six clock registers of its family (function 3,
// 17-byte answer, up to 31 attempts). An answer of another length or with a wrong CRC, and
// registers that form no valid date and time, are no reading. `stop` (when given) is looked
// at before every attempt: once set, the exchange in progress ends as if no answer came.
ClockReadResult readClock(link::Link& link, const std::atomic<bool>* stop = nullptr);

struct ClockWriting {
    std::optional<std::uint16_t> version;  // as read, when it was
    bool timeWritten = false;
    bool dateWritten = false;
};
// Failures keep what was written:
//   BadValue       the value is no date and time the controller can hold; nothing sent
//                  ("Время и дата не записаны!", no version asked for)
//   NoAnswer       the firmware version did not come, nothing written (version empty,
//                  "Не определяется версия ПО контроллера!"); or a write was not
//                  acknowledged for silence: "Время и дата не записаны!", "Время не записано!"
//                  (the date was), "Дата не записана!" (the time was)
//   WrongAnswer    as NoAnswer, the last write that failed having had an answer of another kind
//   DeviceRefused  the time write was refused with exception 4, the controller being under
//                  local control; the date was not sent ("Нет доступа к управлению (управление
//                  местное)")
//   Stopped        the stop flag ended an exchange; the texts as above
using ClockWriteResult = Result<ClockWriting>;

// Reads the firmware version, then writes the time (function 16, three registers at the
// block's start, 15-byte request, up to 31 attempts) and the date (three registers at the
// date register). A write counts when exactly 8 bytes come back with function 0x10. A time
// write answered by exception 0x90 code 4 (the controller is under local control) ends the
// operation before the date. A value that is not valid, or a year outside 2000 … 2099, is refused
// before the version is asked for, with "Время и дата не записаны!". `stop` as for readClock:
// a write not yet acknowledged counts as not written.
ClockWriteResult writeClock(link::Link& link, const ClockValue& value, const std::atomic<bool>* stop = nullptr);

}  // namespace lumo::service
