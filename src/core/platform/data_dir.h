#pragma once
// The folder of the program's read-only data: the setpoint description files and the
// operator manual.
//
// A build tree and a Windows installation keep them beside the program file. An installed
// POSIX program keeps them in <prefix>/share/lumo next to <prefix>/bin, because the
// binaries' folder (/usr/bin) is no place for data.

#include <filesystem>

namespace lumo::platform {

// <programFolder>/../share/lumo when that folder exists, else programFolder.
std::filesystem::path dataFolderFor(const std::filesystem::path& programFolder);

// dataFolderFor(programFolder()).
std::filesystem::path dataFolder();

}  // namespace lumo::platform
