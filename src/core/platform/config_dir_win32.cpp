#include "core/platform/config_dir.h"

#include <windows.h>

#include <vector>

namespace lumo::platform {

Result<std::filesystem::path> userConfigDir() {
    // The roaming application-data folder, as the environment names it for the user.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n = GetEnvironmentVariableW(L"APPDATA", buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) break;
        if (n < buffer.size()) return std::filesystem::path(std::wstring(buffer.data(), n)) / L"lumo";
        buffer.resize(n + 1);
    }
    return Outcome::failure(Fault::NotFound, "Не задана папка данных приложений пользователя (APPDATA)");
}

}  // namespace lumo::platform
