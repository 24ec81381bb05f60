#include "core/platform/local_time.h"

namespace lumo::platform {

std::tm localTime(std::time_t t) {
    std::tm tm{};
#ifdef _WIN32
    if (localtime_s(&tm, &t) != 0) return std::tm{};
#else
    if (!localtime_r(&t, &tm)) return std::tm{};
#endif
    return tm;
}

}  // namespace lumo::platform
