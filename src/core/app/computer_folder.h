#pragma once
// "Мой компьютер": the folder that lists the drives.
//
// Windows: the root of each drive letter present in the logical-drive mask ("C:\"), in
// letter order; a drive counts as ready when its volume information can be read (a
// CD drive without a disc is listed but not ready).
// POSIX: "/" first, then the user's home folder, then the mount points of real file
// systems (a device under /dev), in the order the system lists them, without pseudo file
// systems and without the system's own mounts (/boot, /proc, /sys, /dev, /run, /snap,
// /var, /usr and below, except removable media under /media, /mnt and /run/media).
// Every one counts as ready when it is a readable folder.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lumo::app {

inline constexpr const char* kComputerText = "Мой компьютер";

struct DriveEntry {
    std::string displayName;  // "C:\" style root text, "/" or the mount point
    std::filesystem::path root;
    std::string typeName;  // "Локальный диск", "Съёмный диск", "Домашняя папка"
    bool ready = true;

    bool operator==(const DriveEntry&) const = default;
};

// The drives of this machine, read now.
std::vector<DriveEntry> computerDrives();

// The POSIX rule above applied to the text of /proc/self/mounts (fields separated by
// blanks, "\040" and friends as octal escapes). Readiness is not checked here.
std::vector<DriveEntry> drivesFromMounts(std::string_view mountsText, const std::filesystem::path& home);

}  // namespace lumo::app
