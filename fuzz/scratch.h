#pragma once
// Files a harness needs on disk live in a folder of its own process, removed at exit, so
// that long runs side by side leave nothing behind.
#include <stdlib.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/platform/runtime_dir.h"

namespace lumo::fuzz {

inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumo-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratchFolder(), ec);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// The port lock's file of a link made with this name is removed at exit.
inline void removeLockFileAtExit(const std::string& lockName) {
    static std::string name;
    name = lockName;
    std::atexit([] {
        std::error_code ec;
        if (const auto dir = platform::userRuntimeDir()) std::filesystem::remove(dir.value() / name, ec);
    });
}

}  // namespace lumo::fuzz
