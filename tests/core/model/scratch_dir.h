#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it
// when the test ends; and a writer for Windows-1251 text files given as UTF-8.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <random>
#include <string_view>

#include "core/text/codepage.h"

namespace lumo::model::testing {

class ScratchDir {
public:
    ScratchDir() {
        static std::atomic<int> counter{0};
        m_path = std::filesystem::temp_directory_path() /
                 ("lumo_model_" + std::to_string(std::random_device{}()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // A path inside the folder for a UTF-8 file name.
    std::filesystem::path file(std::string_view utf8Name) const {
        return m_path / std::filesystem::path(std::u8string(utf8Name.begin(), utf8Name.end()));
    }

private:
    std::filesystem::path m_path;
};

inline void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void writeCp1251(const std::filesystem::path& path, std::string_view utf8) {
    writeBytes(path, text::utf8ToCp1251(utf8));
}

}  // namespace lumo::model::testing
