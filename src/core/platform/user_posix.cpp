// The POSIX counterpart of the logged-on user's name is the name of the effective user:
// it is what owns the processes and files this program creates.
#include "core/platform/user.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace lumo::platform {

std::string userName() {
    long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 1024);
    passwd entry{};
    passwd* found = nullptr;
    for (;;) {
        int rc = getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found);
        if (rc == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (rc != 0 || found == nullptr || found->pw_name == nullptr) return {};
        return userNameFromSystem(found->pw_name);
    }
}

}  // namespace lumo::platform
