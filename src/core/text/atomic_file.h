// Writing a whole file so that a reader never sees half of it: the bytes go to a
// temporary file in the same folder, which then replaces the target by a rename.
// When anything fails the target keeps its old content and the temporary file is
// removed. Used for every file the program writes (INI files, exports, logs).
//
// A symbolic link is written through: its target (in the target's folder) gets the new
// content and the link stays. A target that exists and is no regular file (a device,
// a folder, a pipe) is refused with a reason: the rename would replace it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace lumo::text {

// Returns true on success. On failure returns false and, when `error` is given, sets
// it to a Russian text naming the file and the system's reason.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

// Reads a whole file as bytes; false when it cannot be opened or read.
bool readFile(const std::filesystem::path& path, std::string& bytes);

} // namespace lumo::text
