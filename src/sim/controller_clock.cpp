#include "sim/controller_clock.h"

#include <ctime>

namespace lumo::sim {
namespace {

std::tm toTm(const ClockFields& f) {
    std::tm tm{};
    tm.tm_year = f.year - 1900;
    tm.tm_mon = f.month - 1;
    tm.tm_mday = f.day;
    tm.tm_hour = f.hour;
    tm.tm_min = f.minute;
    tm.tm_sec = f.second;
    return tm;
}

ClockFields fromTm(const std::tm& tm) {
    return ClockFields{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace

ControllerClock::ControllerClock(bool olderFamily) : m_older(olderFamily), m_base(std::chrono::steady_clock::now()) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    m_registers = toRegisters(fromTm(tm));
}

ClockRegisters ControllerClock::toRegisters(const ClockFields& f) const {
    auto u = [](int v) { return static_cast<std::uint16_t>(v); };
    if (m_older) return {u(f.hour), u(f.minute), u(f.second), u(f.day), u(f.month), u(f.year - 2000)};
    return {u(f.second), u(f.minute), u(f.hour), u(f.day), u(f.month), u(f.year - 2000)};
}

ClockFields ControllerClock::toFields(const ClockRegisters& r) const {
    ClockFields f;
    f.hour = m_older ? r[0] : r[2];
    f.minute = r[1];
    f.second = m_older ? r[2] : r[0];
    f.day = r[3];
    f.month = r[4];
    f.year = 2000 + r[5];
    return f;
}

bool ControllerClock::valid(const ClockFields& f) {
    if (f.month < 1 || f.month > 12 || f.day < 1 || f.hour > 23 || f.minute > 59 || f.second > 59) return false;
    if (f.year > 2099) return false;
    std::tm tm = toTm(f);
    const std::time_t t = timegm(&tm);
    std::tm back{};
    gmtime_r(&t, &back);
    return back.tm_mday == f.day && back.tm_mon == f.month - 1;
}

void ControllerClock::set(const ClockRegisters& registers, bool running) {
    m_registers = registers;
    m_running = running;
    m_base = std::chrono::steady_clock::now();
}

ClockRegisters ControllerClock::current() const {
    const ClockFields f = toFields(m_registers);
    if (!m_running || !valid(f)) return m_registers;
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - m_base).count();
    if (elapsed == 0) return m_registers;
    std::tm tm = toTm(f);
    const std::time_t t = timegm(&tm) + static_cast<std::time_t>(elapsed);
    std::tm now{};
    gmtime_r(&t, &now);
    return toRegisters(fromTm(now));
}

void ControllerClock::setRegister(int index, std::uint16_t value) {
    ClockRegisters r = current();
    r[static_cast<std::size_t>(index)] = value;
    set(r, m_running);
}

}  // namespace lumo::sim
