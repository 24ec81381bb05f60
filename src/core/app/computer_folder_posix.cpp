#include "core/app/computer_folder.h"

#include "core/text/atomic_file.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace lumo::app {
namespace {

std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 1024);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr)
        return found->pw_dir;
    return {};
}

}  // namespace

std::vector<DriveEntry> computerDrives() {
    std::string mounts;
    if (!text::readFile("/proc/self/mounts", mounts)) text::readFile("/etc/mtab", mounts);
    std::vector<DriveEntry> drives = drivesFromMounts(mounts, homeFolder());
    for (DriveEntry& d : drives) d.ready = access(d.root.c_str(), R_OK | X_OK) == 0;
    return drives;
}

}  // namespace lumo::app
