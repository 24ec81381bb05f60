#include "core/app/file_details.h"

#include <sys/stat.h>
#include <time.h>

namespace lumo::app {
namespace {

std::optional<LocalDateTime> localTime(time_t t) {
    struct tm parts {};
    if (localtime_r(&t, &parts) == nullptr) return std::nullopt;
    return LocalDateTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                         parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

bool nameIsHidden(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    return !name.empty() && name.front() == '.' && name != "." && name != "..";
}

}  // namespace

EntryDetails readEntryDetails(const std::filesystem::path& path) {
    EntryDetails d;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        struct stat link {};
        if (lstat(path.c_str(), &link) != 0) return d;
        // A link pointing nowhere: listed, but with nothing to tell about it.
        d.exists = true;
        d.attributes.hidden = nameIsHidden(path);
        return d;
    }
    d.exists = true;
    d.folder = S_ISDIR(st.st_mode);
    d.size = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
    d.attributes.readOnly = (st.st_mode & S_IWUSR) == 0;
    d.attributes.hidden = nameIsHidden(path);
    d.attributes.system = !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
    d.modified = localTime(st.st_mtime);
    return d;
}

bool isHiddenOrSystem(const std::filesystem::path& path) {
    if (nameIsHidden(path)) return true;
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return true;  // vanished or unreadable: nothing to list
    return !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

bool sameVolume(const std::filesystem::path& a, const std::filesystem::path& b) {
    struct stat sa {};
    struct stat sb {};
    if (lstat(a.c_str(), &sa) != 0 || lstat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev;
}

bool isKernelFolder(const std::filesystem::path& path) {
    const std::filesystem::path p = path.lexically_normal();
    return p == "/proc" || p == "/sys" || p == "/dev";
}

}  // namespace lumo::app
