#pragma once
// Writing marked setpoint rows to the controller, one register at a time, each write
// optionally checked by reading the register back. Synchronous: the program runs it on a
// worker thread; the stop flag (the stop button, closing the window) is looked at before
// every exchange and between attempts.
//
// The pending list holds one text per row: the row's address-list text, ";" and the decimal
// target, e.g. "$5100;0;0;1" or "03,00;3;0;17". The first failure ends the write; the
// failing row stays at the head of what is left.
//
// A write that ends early fails with one of the result texts: Stopped (kWriteStoppedText),
// NoAnswer (kNoAnswerText), WrongAnswer (kCrcErrorText), DeviceRefused (exceptionText),
// Mismatch (kVerifyErrorText), LinkChanged (kSpeedChangedText) or BadValue (a pending text
// that does not parse: exceptionText of code 3). The status line shows kWriteDoneText for a
// write that succeeded, else the failure's text.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/link/link.h"
#include "core/model/param_table.h"
#include "core/setpoints/rows.h"
#include "core/text/locale.h"
#include "core/text/outcome.h"

namespace lumo::setpoints {

// Result texts.
inline constexpr const char* kWriteDoneText = "Запись успешна завершена";
inline constexpr const char* kWriteStoppedText = "Запись прервана пользователем";
inline constexpr const char* kNoAnswerText = "Не получен ответ от контроллера";
inline constexpr const char* kCrcErrorText = "Ошибка контрольной суммы";
inline constexpr const char* kVerifyErrorText = "Ошибки контроля записи";
inline constexpr const char* kSpeedChangedText = "Изменена скорость обмена";
// Refusals before a write starts (message boxes captioned "Информация").
inline constexpr const char* kLineBrokenText = "Обрыв линии связи!";
inline constexpr const char* kIncompatibleText = "Нельзя записывать уставки не совместимых версий!";
inline constexpr const char* kRefusalCaption = "Информация";

// The text of an exception answer (byte 1 0x86 or 0x90) with that code.
std::string exceptionText(std::uint8_t function, std::uint8_t code);

struct WriteOptions {
    bool verify = true;           // check each write by reading back
    bool multiRegister = true;    // function 16 (changed per row, see runWrite)
    bool groupAddresses = false;  // write to the group address (forced by a row without "$")
};

// "$5100;0;0" + ";" + decimal target.
std::string pendingText(const std::string& addressText, std::int32_t target);
// The pending list of the rows given (a tab's rows, in tab order) whose record is writable
// (access 3) and whose write mark is 1. A mark on any other cell (a file can hold one on the
// firmware version) is never written: the controller would refuse it and end the write
// before the rows after it.
std::vector<std::string> pendingList(const model::ParamTable& table, const std::vector<SetpointRow>& rows);
// Write marks of the table that pendingList never takes: on cells that are no access-3
// cell among `rows` (all rows of the window).
std::size_t ignoredMarks(const model::ParamTable& table, const std::vector<SetpointRow>& rows);
// The note shown for them ("" when there are none).
std::string ignoredMarksNote(std::size_t count);

// The text of a target its record cannot take; the editor limits an entry to the same range.
inline constexpr const char* kOutOfRangeText = "Значение вне допустимого диапазона";
// Refuses (BadValue) a marked target that is outside its record's min … max or outside 16
// bits (signed when min is negative): a register would get its low 16 bits and the check by
// reading back would compare only those. The first such row of the rows given (in order)
// whose mark pendingList takes is refused: the text is kOutOfRangeText, the row (address,
// name, target) and the range; the value is its position in the rows given (rows.size() on
// success).
Result<std::size_t> checkMarkedTargets(const model::ParamTable& table, const std::vector<SetpointRow>& rows,
                                       const text::Locale& locale);

// Before a write: reads the controller's version. Refused with kLineBrokenText (NoAnswer)
// when it is unreadable, with kIncompatibleText (Unsupported) when it and the window's
// version are not of one family (1403 never is). The value is the version read (also with
// the second refusal; 0 when unreadable).
Result<std::uint16_t> checkBeforeWrite(link::Link& link, std::uint16_t windowVersion);

// Called after each row written: rows written so far, total rows.
using WriteProgress = std::function<void(std::size_t written, std::size_t total)>;

// What became of the rows, whether the write succeeded or not.
struct WriteReport {
    std::vector<std::string> pending;  // rows not written; the head is the failing one
    std::uint8_t liveAddress = 1;      // the slave address in use at the end
};

// The writer. Per row: the register is the "$" address (the group address when group
// addresses is on or the row has none); family 1405 moves 0x5002 to 0x510F; in 1405, 1421,
// 1423 and the versions 1431 to 1433 function 16 is used exactly for rows whose register is
// not their group address and is at least 0x5100. Writing (11, 7) changes the live slave
// address at once; writing (11, 8) while the live speed is not 115200 ends the write with
// LinkChanged: the link must be closed. The check reads the "$" address (not the moved one).
// A stop set when the write ends makes it Stopped, whatever the last exchange gave. The
// report is complete on failure too.
Result<WriteReport> runWrite(link::Link& link, std::vector<std::string> pending, WriteOptions options,
                             std::uint16_t version, const std::atomic<bool>& stop, const WriteProgress& progress = {});

// The status line's text after a write: kWriteDoneText, or the failure's text.
std::string writeResultText(const Outcome& write);

// What the window does when the writer ends, on the table copy: rows (the tab's rows, in tab
// order) written lose their write mark; the first marked row still pending is the highlight
// (nullopt: none) and it and the rows after it keep their marks. With verify on and a
// write neither Stopped nor LinkChanged, the table is read again (readAll, no reset): the
// outcome is that read's (success when none was made), and the value is complete either
// way. After LinkChanged the link is set to status 0 and its port closed.
struct FinishResult {
    std::optional<std::size_t> highlight;  // position in rows
    bool reread = false;                   // a read was attempted
};
Result<FinishResult> finishWrite(link::Link& link, model::ParamTable& table, std::uint16_t family,
                                 std::uint16_t version, const std::vector<SetpointRow>& tabRows,
                                 const std::vector<SetpointRow>& allRows, const WriteOptions& options,
                                 const Result<WriteReport>& write);

}  // namespace lumo::setpoints
