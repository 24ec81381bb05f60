#pragma once
// Paths as the rest of the program sees them: UTF-8 text in memory, whatever the system's
// own path encoding is (UTF-16 on Windows, bytes taken as UTF-8 on POSIX).

#include <filesystem>
#include <string>
#include <string_view>

namespace lumo::app {

std::string pathToUtf8(const std::filesystem::path& path);
std::filesystem::path pathFromUtf8(std::string_view text);

// The folder separator users of this system see in path texts: "\" on Windows, "/" else.
char nativeSeparator();

}  // namespace lumo::app
