#pragma once
// The folder where this user's settings live when the program's own folder cannot hold
// them (a program installed into a system folder the user may not write to).

#include <filesystem>
#include <optional>
#include <string>

namespace lumo::platform {

// POSIX: $XDG_CONFIG_HOME/lumo when XDG_CONFIG_HOME is an absolute path, else
// $HOME/.config/lumo (the home folder from the password database when HOME is unset).
// Win32: %APPDATA%\lumo.
// The folder is not created here; nullopt (and *error, when given) when no base folder is
// known at all.
std::optional<std::filesystem::path> userConfigDir(std::string* error = nullptr);

}  // namespace lumo::platform
