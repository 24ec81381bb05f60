#include "core/platform/runtime_dir.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace lumo::platform {
namespace {

Outcome fail(const std::string& text, Fault fault = Fault::CannotWrite) { return Outcome::failure(fault, text); }

bool isFolder(const char* path) {
    struct stat st {};
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

Result<std::filesystem::path> userRuntimeDir() {
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && xdg[0] == '/' && isFolder(xdg))
        return std::filesystem::path(xdg);

    const uid_t uid = geteuid();
    const std::string path = "/tmp/lumo-" + std::to_string(uid);
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return fail(path + ": " + std::strerror(errno));

    // Someone else may have made the folder first: only a folder of our own will do, or
    // another user could hold our locks.
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return fail(path + ": " + std::strerror(errno));
    if (!S_ISDIR(st.st_mode)) return fail(path + ": not a folder", Fault::Busy);
    if (st.st_uid != uid) return fail(path + ": belongs to another user", Fault::Busy);
    if ((st.st_mode & 077) != 0 && chmod(path.c_str(), 0700) != 0) return fail(path + ": " + std::strerror(errno));
    return std::filesystem::path(path);
}

}  // namespace lumo::platform
