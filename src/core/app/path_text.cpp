#include "core/app/path_text.h"

namespace lumo::app {

std::string pathToUtf8(const std::filesystem::path& path) {
    const std::u8string s = path.u8string();
    return std::string(s.begin(), s.end());
}

std::filesystem::path pathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

char nativeSeparator() { return static_cast<char>(std::filesystem::path::preferred_separator); }

}  // namespace lumo::app
