// The steps of an atomic write that differ by platform (atomic_file_posix.cpp,
// atomic_file_win32.cpp). Internal to lumo::text.
#pragma once

#include "core/text/atomic_file.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace lumo::text::detail {

unsigned long currentProcessId();

// True only when no process with this id runs on this computer; a process this one may
// not look at still runs.
bool processGone(unsigned long id);

enum class ReplaceResult {
    Done,
    TemporaryExists,  // `temp` is taken (nothing was touched): try another name
    Failed,           // `reason` says why; the target is as it was and `temp` is gone
};

// Creates `temp` (never opening an existing file), writes `bytes` into it, puts it on the
// device, closes it, renames it over `target` and puts the rename on the device where the
// platform can. Calls faultPoint after each step.
ReplaceResult replaceFile(const std::filesystem::path& temp, const std::filesystem::path& target,
                          std::string_view bytes, std::string& reason);

// The crash tests' hook (atomic_file.cpp).
void faultPoint(AtomicWriteStep step);
// The longest single write to the temporary file; never 0.
std::size_t chunkLimit();

}  // namespace lumo::text::detail
