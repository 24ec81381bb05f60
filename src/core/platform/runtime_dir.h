#pragma once
// The folder where this user's lock files live: private to the user and, where the system
// offers one, emptied when the user's session ends.

#include "core/text/outcome.h"

#include <filesystem>

namespace lumo::platform {

// POSIX: $XDG_RUNTIME_DIR when it is set to an absolute path of an existing folder;
// otherwise /tmp/lumo-<uid>, created with mode 0700 when missing. An existing /tmp folder
// is used only when it is a real folder (not a link) owned by this user; its mode is
// narrowed to 0700 if others had access.
// Win32: the user's temporary folder.
// When no such folder can be had: Fault::CannotWrite (the folder cannot be made or narrowed,
// or the system names none) or Fault::Busy (the /tmp name is taken by something not ours),
// with the folder and the reason.
Result<std::filesystem::path> userRuntimeDir();

}  // namespace lumo::platform
