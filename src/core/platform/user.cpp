#include "core/platform/user.h"

namespace lumo::platform {

std::string userNameFromSystem(std::string_view raw) {
    if (raw.size() > kMaxUserNameLength) return {};
    return std::string(raw);
}

std::string mailslotName(std::string_view user) {
    return std::string("\\\\.\\mailslot\\Lumo2_FileCom") + "_" + std::string(user);
}

std::string handOverEventName(std::string_view user) {
    return std::string("Lumo2_Com_Event") + "_" + std::string(user);
}

std::string portLockName(std::string_view user) { return std::string("Mutex_PortLumo_") + std::string(user); }

}  // namespace lumo::platform
