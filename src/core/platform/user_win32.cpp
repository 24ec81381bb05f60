#include "core/platform/user.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace lumo::platform {

std::string userName() {
    // A 16-character buffer on purpose: a longer name makes the call fail, and the
    // names of the per-user objects are then formed with an empty user part.
    char buffer[kMaxUserNameLength + 1] = {};
    DWORD size = sizeof(buffer);
    if (!GetUserNameA(buffer, &size)) return {};
    return userNameFromSystem(buffer);
}

}  // namespace lumo::platform
