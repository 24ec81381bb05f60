#pragma once
// The folder where this user's lock files live: private to the user and, where the system
// offers one, emptied when the user's session ends.

#include <filesystem>
#include <optional>
#include <string>

namespace lumo::platform {

// POSIX: $XDG_RUNTIME_DIR when it is set to an absolute path of an existing folder;
// otherwise /tmp/lumo-<uid>, created with mode 0700 when missing. An existing /tmp folder
// is used only when it is a real folder (not a link) owned by this user; its mode is
// narrowed to 0700 if others had access.
// Win32: the user's temporary folder.
// Returns nullopt and fills *error (when given) if no such folder can be had.
std::optional<std::filesystem::path> userRuntimeDir(std::string* error = nullptr);

}  // namespace lumo::platform
