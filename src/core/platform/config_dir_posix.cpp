#include "core/platform/config_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace lumo::platform {
namespace {

bool isAbsolute(const char* value) { return value != nullptr && value[0] == '/'; }

// The password database knows the home folder even when the environment was cleared
// (programs started by a service or by a desktop launcher with a bare environment).
std::optional<std::filesystem::path> homeFromPasswordDatabase() {
    long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 1024);
    passwd entry{};
    passwd* found = nullptr;
    for (;;) {
        const int rc = getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found);
        if (rc == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (rc != 0 || found == nullptr || !isAbsolute(found->pw_dir)) return std::nullopt;
        return std::filesystem::path(found->pw_dir);
    }
}

}  // namespace

Result<std::filesystem::path> userConfigDir() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); isAbsolute(xdg)) return std::filesystem::path(xdg) / "lumo";
    if (const char* home = std::getenv("HOME"); isAbsolute(home))
        return std::filesystem::path(home) / ".config" / "lumo";
    if (auto home = homeFromPasswordDatabase()) return *home / ".config" / "lumo";
    return Outcome::failure(Fault::NotFound, "Не удалось определить домашнюю папку пользователя");
}

}  // namespace lumo::platform
