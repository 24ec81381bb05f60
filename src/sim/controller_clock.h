#pragma once
// The controller's clock as six holding registers. They hold plain binary numbers, in the
// family's order (older families: hours, minutes, seconds, day, month, year - 2000; the 14xx
// families: seconds, minutes, hours, day, month, year - 2000). A running clock advances with
// real time while its registers form a valid date; registers that form no valid date (a
// clock set to 31 February, say) stay as they are.

#include <chrono>

#include "sim/sim.h"

namespace lumo::sim {

struct ClockFields {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class ControllerClock {
public:
    // Starts at the PC's local time, running.
    explicit ControllerClock(bool olderFamily);

    void set(const ClockRegisters& registers, bool running);
    ClockRegisters current() const;
    // Writes one register (0..5) of the current value; the clock goes on from there.
    void setRegister(int index, std::uint16_t value);

    ClockRegisters toRegisters(const ClockFields& f) const;
    ClockFields toFields(const ClockRegisters& r) const;
    static bool valid(const ClockFields& f);

private:
    bool m_older;
    ClockRegisters m_registers{};
    bool m_running = true;
    std::chrono::steady_clock::time_point m_base;
};

}  // namespace lumo::sim
