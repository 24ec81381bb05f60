#pragma once
// A fresh folder under the system's temporary folder for one test, removed with everything
// in it when the object goes, even after the test took its permissions away.

#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace lumo::testing {

class ScratchDir {
public:
    // `prefix` names the tests the folder belongs to ("lumo_model"), for whoever finds one
    // a crashed test left behind.
    explicit ScratchDir(std::string_view prefix = "lumo_test") {
        static std::atomic<int> counter{0};
        static const unsigned salt = std::random_device{}();
        m_path = std::filesystem::temp_directory_path() /
                 (std::string(prefix) + "_" + std::to_string(salt) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // A path inside the folder for a UTF-8 file name.
    std::filesystem::path file(std::string_view utf8Name) const {
        return m_path / std::filesystem::path(std::u8string(utf8Name.begin(), utf8Name.end()));
    }
    std::filesystem::path operator/(std::string_view utf8Name) const { return file(utf8Name); }

private:
    std::filesystem::path m_path;
};

}  // namespace lumo::testing
