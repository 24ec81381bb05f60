#pragma once
// What the archive browser needs to know about one folder entry, from the system.
//
// Attribute letters: Windows has the four bits itself. POSIX has none of them, so they
// are taken from what plays their part there: read-only = the owner may not write,
// hidden = the name begins with ".", system = neither a regular file nor a folder
// (devices, sockets, pipes), archive = never.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumo::app {

struct EntryAttributes {
    bool readOnly = false;
    bool hidden = false;
    bool system = false;
    bool archive = false;

    bool operator==(const EntryAttributes&) const = default;
};

// A last-write time in local time, as shown.
struct LocalDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

struct EntryDetails {
    bool exists = false;
    bool folder = false;
    std::uint64_t size = 0;  // bytes; 0 for folders
    EntryAttributes attributes;
    std::optional<LocalDateTime> modified;  // nullopt when the system gives none or it
                                            // cannot be converted
};

// Reads the entry itself (a symbolic link is described by what it points to; a dangling
// link exists with no time). Never throws.
EntryDetails readEntryDetails(const std::filesystem::path& path);

// Entries the file search does not list: hidden or system ones (see above for POSIX).
bool isHiddenOrSystem(const std::filesystem::path& path);

// True when both paths are on the same mounted file system (always true on Windows, where
// every drive is searched on its own anyway). Used to keep a search of the whole computer
// from walking into another mount (searched separately) or into /proc, /sys, /dev.
bool sameVolume(const std::filesystem::path& a, const std::filesystem::path& b);

// Folders that hold no files of anyone's making: the kernel's views on POSIX (/proc, /sys,
// /dev); none on Windows. The file search never walks into them.
bool isKernelFolder(const std::filesystem::path& path);

}  // namespace lumo::app
