#pragma once
// A fresh folder under the system's temporary folder for one test, removed with
// everything in it afterwards; file helpers for Windows-1251 and raw bytes.
#include "core/text/atomic_file.h"
#include "core/text/codepage.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace lumo::app::testing {

class Scratch {
public:
    Scratch()
    {
        static std::atomic<int> counter{0};
        m_path = std::filesystem::temp_directory_path()
                 / ("lumo_app_" + std::to_string(std::random_device{}()) + "_"
                    + std::to_string(counter++));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~Scratch()
    {
        std::error_code ec;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(std::string_view utf8) const
    {
        return m_path / std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
    }

private:
    std::filesystem::path m_path;
};

inline void writeBytes(const std::filesystem::path& path, std::string_view bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void writeCp1251(const std::filesystem::path& path, std::string_view utf8)
{
    writeBytes(path, text::utf8ToCp1251(utf8));
}

inline std::string readBytes(const std::filesystem::path& path)
{
    std::string bytes;
    text::readFile(path, bytes);
    return bytes;
}

}  // namespace lumo::app::testing
