#pragma once
// The PC's current local date and time, for logs whose clock is no valid date. Reads take
// the clock as a parameter so tests can fix "now".

#include <functional>

#include "core/eventlog/record.h"

namespace lumo::acquire {

using NowFunction = std::function<eventlog::EventTime()>;

// The current local time, to the second.
eventlog::EventTime currentLocalTime();

}  // namespace lumo::acquire
