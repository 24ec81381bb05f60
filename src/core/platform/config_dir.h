#pragma once
// The folder where this user's settings live when the program's own folder cannot hold
// them (a program installed into a system folder the user may not write to).

#include "core/text/outcome.h"

#include <filesystem>

namespace lumo::platform {

// POSIX: $XDG_CONFIG_HOME/lumo when XDG_CONFIG_HOME is an absolute path, else
// $HOME/.config/lumo (the home folder from the password database when HOME is unset).
// Win32: %APPDATA%\lumo.
// The folder is not created here. When no base folder is known at all: Fault::NotFound and
// a Russian text saying which.
Result<std::filesystem::path> userConfigDir();

}  // namespace lumo::platform
