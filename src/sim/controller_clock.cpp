#include "sim/controller_clock.h"

#include <ctime>
#include <mutex>

namespace lumo::sim {
namespace {

using namespace std::chrono;

// Calendar arithmetic without time zones: the registers hold a local time, and the clock
// only ever moves it on by whole seconds.
sys_seconds toSeconds(const ClockFields& f) {
    return sys_days{year{f.year} / month{static_cast<unsigned>(f.month)} / day{static_cast<unsigned>(f.day)}} +
           hours{f.hour} + minutes{f.minute} + seconds{f.second};
}

ClockFields fromSeconds(sys_seconds t) {
    const auto dayStart = floor<days>(t);
    const year_month_day ymd{dayStart};
    const hh_mm_ss hms{t - dayStart};
    return ClockFields{static_cast<int>(ymd.year()),
                       static_cast<int>(static_cast<unsigned>(ymd.month())),
                       static_cast<int>(static_cast<unsigned>(ymd.day())),
                       static_cast<int>(hms.hours().count()),
                       static_cast<int>(hms.minutes().count()),
                       static_cast<int>(hms.seconds().count())};
}

ClockFields localNow() {
    // std::localtime shares one buffer in the whole process.
    static std::mutex mutex;
    const std::time_t now = std::time(nullptr);
    std::lock_guard lock(mutex);
    const std::tm* tm = std::localtime(&now);
    if (!tm) return fromSeconds(floor<seconds>(system_clock::now()));
    return ClockFields{tm->tm_year + 1900, tm->tm_mon + 1, tm->tm_mday, tm->tm_hour, tm->tm_min, tm->tm_sec};
}

}  // namespace

ControllerClock::ControllerClock(bool olderFamily) : m_older(olderFamily), m_base(steady_clock::now()) {
    m_registers = toRegisters(localNow());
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
    if (f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31 || f.hour > 23 || f.minute > 59 || f.second > 59)
        return false;
    if (f.year > 2099) return false;
    return year_month_day{year{f.year} / month{static_cast<unsigned>(f.month)} / day{static_cast<unsigned>(f.day)}}
        .ok();
}

void ControllerClock::set(const ClockRegisters& registers, bool running) {
    m_registers = registers;
    m_running = running;
    m_base = std::chrono::steady_clock::now();
}

ClockRegisters ControllerClock::current() const {
    const ClockFields f = toFields(m_registers);
    if (!m_running || !valid(f)) return m_registers;
    const auto elapsed = duration_cast<seconds>(steady_clock::now() - m_base);
    if (elapsed.count() == 0) return m_registers;
    return toRegisters(fromSeconds(toSeconds(f) + elapsed));
}

void ControllerClock::setRegister(int index, std::uint16_t value) {
    ClockRegisters r = current();
    r[static_cast<std::size_t>(index)] = value;
    set(r, m_running);
}

}  // namespace lumo::sim
