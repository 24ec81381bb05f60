#include "core/acquire/local_time.h"

#include <ctime>

namespace lumo::acquire {

eventlog::EventTime currentLocalTime() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
#ifdef _WIN32
    if (localtime_s(&tm, &t) != 0) return {};
#else
    if (!localtime_r(&t, &tm)) return {};
#endif
    eventlog::EventTime e;
    e.year = tm.tm_year + 1900;
    e.month = tm.tm_mon + 1;
    e.day = tm.tm_mday;
    e.hour = tm.tm_hour;
    e.minute = tm.tm_min;
    e.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second is no valid time here
    return e;
}

}  // namespace lumo::acquire
