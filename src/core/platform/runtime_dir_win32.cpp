#include "core/platform/runtime_dir.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace lumo::platform {

std::optional<std::filesystem::path> userRuntimeDir(std::string* error) {
    char buffer[MAX_PATH + 1] = {};
    DWORD n = GetTempPathA(sizeof(buffer), buffer);
    if (n == 0 || n > MAX_PATH) {
        if (error) *error = "GetTempPath failed";
        return std::nullopt;
    }
    return std::filesystem::path(std::string(buffer, n));
}

}  // namespace lumo::platform
