#pragma once
// Clearing the registrator: the command (0x3333 written to 0x1903, answered by an exact
// echo) and the timed wait that follows it, after which the memory reads empty
// and the state is read again.

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

#include "core/link/link.h"
#include "core/text/outcome.h"

namespace lumo::acquire {

inline constexpr std::uint16_t kClearCommand = 0x3333;

// Sends the clear command (31 attempts). Only an exact echo of all 8 bytes is accepted: the
// status is then "Идет очистка регистратора" (texts::kClearing). Failures: NoAnswer with
// "При подаче команды на очистку не получен ответ!"; WrongAnswer (DeviceRefused for an
// exception) with "На команду очистки получен неверный ответ!". `stop` (when given) ends the
// attempts as if no answer came, with Fault::Stopped.
Outcome clearRegistrator(link::Link& link, const std::atomic<bool>* stop = nullptr);

// The wait after the command.
inline constexpr std::chrono::milliseconds kClearWait{15000};
inline constexpr std::chrono::milliseconds kClearWaitStep{100};

// Sleeps in steps of 100 ms (or less, for a shorter total) until `total` has passed or a stop
// is requested; onStep(elapsed) after every step. True when the whole time passed.
bool waitAfterClear(const std::atomic<bool>& stop, std::chrono::milliseconds total = kClearWait,
                    const std::function<void(std::chrono::milliseconds elapsed)>& onStep = {});

}  // namespace lumo::acquire
