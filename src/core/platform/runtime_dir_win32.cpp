#include "core/platform/runtime_dir.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace lumo::platform {

Result<std::filesystem::path> userRuntimeDir() {
    char buffer[MAX_PATH + 1] = {};
    DWORD n = GetTempPathA(sizeof(buffer), buffer);
    if (n == 0 || n > MAX_PATH) return Outcome::failure(Fault::CannotWrite, "GetTempPath failed");
    return std::filesystem::path(std::string(buffer, n));
}

}  // namespace lumo::platform
