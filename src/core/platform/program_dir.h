#pragma once
// The folder of the running program file: the settings files and the setpoint description
// files live beside it.

#include <filesystem>

namespace lumo::platform {

// The folder holding the executable; the current folder when the system cannot tell.
std::filesystem::path programFolder();

}  // namespace lumo::platform
