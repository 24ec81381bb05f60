#pragma once
// A fresh folder under the system's temporary folder for one test, removed with
// everything in it afterwards; file helpers for Windows-1251 and raw bytes.
#include "core/text/atomic_file.h"
#include "core/text/codepage.h"
#include "support/scratch_dir.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace lumo::app::testing {

class Scratch : public lumo::testing::ScratchDir {
public:
    Scratch() : lumo::testing::ScratchDir("lumo_app") {}
};

inline void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void writeCp1251(const std::filesystem::path& path, std::string_view utf8) {
    writeBytes(path, text::utf8ToCp1251(utf8));
}

inline std::string readBytes(const std::filesystem::path& path) {
    std::string bytes;
    text::readFile(path, bytes);
    return bytes;
}

}  // namespace lumo::app::testing
