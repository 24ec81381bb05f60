#pragma once
// The broken-down local time of a moment, the one place that knows each platform's
// thread-safe call for it.

#include <ctime>

namespace lumo::platform {

// Local time of t; all fields zero when the system cannot convert it.
std::tm localTime(std::time_t t);

}  // namespace lumo::platform
