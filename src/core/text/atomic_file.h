// Writing a whole file so that a reader never sees half of it: the bytes go to a
// temporary file in the same folder, which is flushed to the device and then replaces the
// target by a rename; the folder is flushed after the rename where the platform allows it
// (POSIX: fsync of the folder; Win32: the rename is written through). When anything fails
// before the rename, the target keeps its old content and the temporary file is removed.
// A process killed at any point leaves the old file or the new one, whole, and at most a
// temporary file, which never stands in the way of a later write and is removed by one
// once it is old and its writer is gone. Used for every file the program writes (INI
// files, setpoints files, logs, exports, reports).
//
// A symbolic link is written through: its target (in the target's folder) gets the new
// content and the link stays. A target that exists and is no regular file (a device,
// a folder, a pipe) is refused with a reason: the rename would replace it.
#pragma once

#include "core/text/outcome.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace lumo::text {

// On failure: Fault::CannotWrite and "Не удалось записать файл <path>: <the system's
// reason>", the target as it was.
Outcome writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Reads a whole file as bytes; false when it cannot be opened or read.
bool readFile(const std::filesystem::path& path, std::string& bytes);

// Temporary files are named "<target name>.lumo-tmp-<process id>-<n>" beside the target.
inline constexpr std::string_view kTemporaryMarker = ".lumo-tmp-";
// A temporary file whose writer is gone is removed by the next write into its folder once
// it has not been modified for this long: a writer on another computer sharing the folder
// has a process id that means nothing here, and no write takes that long.
inline constexpr std::chrono::minutes kStaleTemporaryAge{60};

// Fault points, for the crash tests. When a hook is set, every atomic write of this
// process calls it on entry and after each step below, and no single write to the
// temporary file is longer than `chunkBytes` (0: no limit), so a test process that kills
// itself inside the hook shows what a crash at that step leaves on disk. nullptr restores
// plain writing.
enum class AtomicWriteStep {
    Begin,    // nothing touched yet
    Created,  // the temporary file exists, empty
    Wrote,    // one more piece of the content is in the temporary file
    Synced,   // the temporary file is on the device
    Closed,
    Renamed,       // the target is the new file
    FolderSynced,  // the rename is on the device
};
using AtomicWriteHook = void (*)(AtomicWriteStep step);
void setAtomicWriteHook(AtomicWriteHook hook, std::size_t chunkBytes = 0);

}  // namespace lumo::text
