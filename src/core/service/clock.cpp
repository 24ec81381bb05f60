#include "core/service/clock.h"

#include "core/platform/local_time.h"

#include <charconv>
#include <ctime>
#include <vector>

#include "core/link/frames.h"
#include "core/model/family_map.h"
#include "core/text/calendar.h"

namespace lumo::service {
namespace {

// The families that keep the clock in the older register map.
constexpr std::uint16_t kOlderFamilies[] = {1201, 1202, 1301, 1302, 1303, 1304, 1308};

constexpr std::uint16_t kOlderTime = 0x0B00;
constexpr std::uint16_t kOlderDate = 0x0B03;
constexpr std::uint16_t kTime = 0x515D;
constexpr std::uint16_t kDate = 0x5160;
constexpr std::size_t kClockAnswerLength = link::readHoldingAnswerLength(6);  // 17

// One three-register write and its acknowledgement; the bytes read come back for the caller
// that looks at an exception.
std::vector<std::uint8_t> writeThree(link::Link& link, std::uint16_t first, const std::array<std::uint16_t, 3>& values,
                                     const std::atomic<bool>* stop) {
    const auto request = link::writeMultipleRequest(link.address(), first, values);
    std::array<std::uint8_t, link::kWriteAnswerLength> answer{};
    const std::size_t n = link.exchange(request, answer, answer.size(), link::kDefaultAttempts, stop);
    return {answer.begin(), answer.begin() + static_cast<std::ptrdiff_t>(n)};
}

// Stopped once the stop flag is set: whatever else went wrong, the user ended it.
Fault stopOr(const std::atomic<bool>* stop, Fault fault) { return stop && stop->load() ? Fault::Stopped : fault; }

// A failure that keeps the work done so far.
template <class T>
Result<T> failed(T value, Fault fault, const char* text) {
    return Result<T>(Outcome::failure(fault, text), std::move(value));
}

// Reads a whole decimal number of 1..maxDigits digits at text[pos]; advances pos.
std::optional<int> number(std::string_view text, std::size_t& pos, std::size_t maxDigits) {
    std::size_t end = pos;
    while (end < text.size() && end - pos < maxDigits && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == pos || (end < text.size() && text[end] >= '0' && text[end] <= '9')) return std::nullopt;
    int v = 0;
    std::from_chars(text.data() + pos, text.data() + end, v);
    pos = end;
    return v;
}

bool expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

bool isValidClock(const ClockValue& v) {
    return text::isValidDateTime(v.year, v.month, v.day, v.hour, v.minute, v.second);
}

ClockValue pcClock() {
    const std::time_t t = std::time(nullptr);
    const std::tm tm = platform::localTime(t);
    return {tm.tm_year + 1900, tm.tm_mon + 1,
            tm.tm_mday,        tm.tm_hour,
            tm.tm_min,         tm.tm_sec > 59 ? 59 : tm.tm_sec};  // a leap second is no time the controller knows
}

ClockRegisterSet clockRegistersFor(std::uint16_t firmwareVersion) {
    for (std::uint16_t family : kOlderFamilies)
        if (model::isInFamily(firmwareVersion, family)) return {kOlderTime, kOlderDate, true};
    return {kTime, kDate, false};
}

std::optional<ClockValue> clockFromRegisters(const ClockRegisters& r, bool hoursFirst) {
    ClockValue v;
    v.hour = hoursFirst ? r[0] : r[2];
    v.minute = r[1];
    v.second = hoursFirst ? r[2] : r[0];
    v.day = r[3];
    v.month = r[4];
    v.year = 2000 + r[5];
    if (!isValidClock(v)) return std::nullopt;
    return v;
}

std::array<std::uint16_t, 3> timeRegisterValues(const ClockValue& v, bool hoursFirst) {
    const auto h = static_cast<std::uint16_t>(v.hour);
    const auto m = static_cast<std::uint16_t>(v.minute);
    const auto s = static_cast<std::uint16_t>(v.second);
    return hoursFirst ? std::array<std::uint16_t, 3>{h, m, s} : std::array<std::uint16_t, 3>{s, m, h};
}

std::array<std::uint16_t, 3> dateRegisterValues(const ClockValue& v) {
    return {static_cast<std::uint16_t>(v.day), static_cast<std::uint16_t>(v.month),
            static_cast<std::uint16_t>(v.year - 2000)};
}

namespace {
// The fields of "dd.MM.yyyy HH:mm:ss" without any check of their values.
std::optional<ClockValue> clockFields(std::string_view text) {
    std::size_t pos = 0;
    auto day = number(text, pos, 2);
    if (!day || !expect(text, pos, '.')) return std::nullopt;
    auto month = number(text, pos, 2);
    if (!month || !expect(text, pos, '.')) return std::nullopt;
    const std::size_t yearStart = pos;
    auto year = number(text, pos, 4);
    if (!year || pos - yearStart != 4 || !expect(text, pos, ' ')) return std::nullopt;
    auto hour = number(text, pos, 2);
    if (!hour || !expect(text, pos, ':')) return std::nullopt;
    auto minute = number(text, pos, 2);
    if (!minute || !expect(text, pos, ':')) return std::nullopt;
    auto second = number(text, pos, 2);
    if (!second || pos != text.size()) return std::nullopt;
    return ClockValue{*year, *month, *day, *hour, *minute, *second};
}
}  // namespace

std::optional<ClockValue> parseClockText(std::string_view text) {
    const auto v = clockFields(text);
    if (!v || !isValidClock(*v)) return std::nullopt;
    return v;
}

Result<ClockValue> parseControllerClock(std::string_view text) {
    auto refused = [](std::string reason) { return Outcome::failure(Fault::BadValue, std::move(reason)); };
    const auto v = clockFields(text);
    if (!v) return refused("ожидается дата и время в виде \"дд.ММ.гггг чч:мм:сс\": " + std::string(text));
    if (v->month < 1 || v->month > 12) return refused("нет такого месяца: " + std::to_string(v->month));
    if (v->day < 1 || v->day > text::daysInMonth(v->year, v->month))
        return refused("нет такого дня: " + std::to_string(v->day) + "." + (v->month < 10 ? "0" : "") +
                       std::to_string(v->month) + "." + std::to_string(v->year));
    if (!isValidClock(*v)) return refused("нет такого времени суток: " + std::string(text.substr(text.find(' ') + 1)));
    if (v->year < kFirstControllerYear || v->year > kLastControllerYear)
        return refused("контроллер хранит год двумя цифрами: допустимы годы от 2000 до 2099, не " +
                       std::to_string(v->year));
    return *v;
}

std::string formatClock(const ClockValue& v, const text::Locale& locale) {
    return text::formatDate(v.year, v.month, v.day, locale.shortDate) + " " +
           text::formatTime(v.hour, v.minute, v.second, locale.longTime);
}

ClockReadResult readClock(link::Link& link, const std::atomic<bool>* stop) {
    ClockReading reading;
    reading.version = link::readFirmwareVersion(link, stop);
    if (!reading.version) return failed(std::move(reading), stopOr(stop, Fault::NoAnswer), kTextNoVersion);
    const ClockRegisterSet set = clockRegistersFor(*reading.version);
    const auto request = link::readHoldingRequest(link.address(), set.timeRegister, 6);
    std::array<std::uint8_t, kClockAnswerLength> answer{};
    const std::size_t n = link.exchange(request, answer, answer.size(), link::kDefaultAttempts, stop);
    const std::span<const std::uint8_t> read(answer.data(), n);

    // A damaged answer of the right length would otherwise set the pickers to a wrong time.
    if (!link::hasLength(read, kClockAnswerLength) || !link::crcOfFirst(read, kClockAnswerLength))
        return failed(std::move(reading), link::answerFault(read, link::kReadHolding, stop), kTextClockNotRead);
    ClockRegisters registers{};
    for (std::size_t i = 0; i < registers.size(); ++i) registers[i] = *link::answerRegister(read, i);
    const std::optional<ClockValue> value = clockFromRegisters(registers, set.hoursFirst);
    if (!value) return failed(std::move(reading), Fault::BadValue, kTextClockNotRead);
    reading.value = *value;
    return reading;
}

ClockWriteResult writeClock(link::Link& link, const ClockValue& value, const std::atomic<bool>* stop) {
    ClockWriting writing;
    // Year − 2000 goes into a register the controller shows with two digits.
    if (!isValidClock(value) || value.year < kFirstControllerYear || value.year > kLastControllerYear)
        return failed(std::move(writing), Fault::BadValue, kTextTimeAndDateNotWritten);
    writing.version = link::readFirmwareVersion(link, stop);
    if (!writing.version) return failed(std::move(writing), stopOr(stop, Fault::NoAnswer), kTextNoVersion);
    const ClockRegisterSet set = clockRegistersFor(*writing.version);

    const auto timeAnswer = writeThree(link, set.timeRegister, timeRegisterValues(value, set.hoursFirst), stop);
    writing.timeWritten = link::isAck16(timeAnswer);
    if (!writing.timeWritten && link::isException(timeAnswer, link::kWriteMultiple, 4))
        return failed(std::move(writing), Fault::DeviceRefused, kTextLocalControl);
    const auto dateAnswer = writeThree(link, set.dateRegister, dateRegisterValues(value), stop);
    writing.dateWritten = link::isAck16(dateAnswer);

    if (writing.timeWritten && writing.dateWritten) return writing;
    const Fault fault = link::answerFault(writing.dateWritten ? timeAnswer : dateAnswer, link::kWriteMultiple, stop);
    const char* text = !writing.timeWritten && !writing.dateWritten ? kTextTimeAndDateNotWritten
                       : !writing.timeWritten                       ? kTextTimeNotWritten
                                                                    : kTextDateNotWritten;
    return failed(std::move(writing), fault, text);
}

}  // namespace lumo::service
