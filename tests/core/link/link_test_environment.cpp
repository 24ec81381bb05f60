// Shared helpers of the link tests. Every lock file the tests make goes into a private
// runtime folder that is removed at the end, not into the user's real one.
#include "fake_port.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace lumo::link::test {
namespace {

class RuntimeFolder : public ::testing::Environment {
public:
    void SetUp() override {
        std::random_device rd;
        m_dir = std::filesystem::temp_directory_path() / ("lumo-link-test-" + std::to_string(rd()));
        std::filesystem::create_directories(m_dir);
#ifndef _WIN32
        ::setenv("XDG_RUNTIME_DIR", m_dir.c_str(), 1);
#endif
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

private:
    std::filesystem::path m_dir;
};

[[maybe_unused]] const auto* const kRuntimeFolder = ::testing::AddGlobalTestEnvironment(new RuntimeFolder);

}  // namespace

std::string uniqueLockName(const char* what) {
    static std::atomic<int> counter{0};
    static const unsigned salt = std::random_device{}();
    return std::string("lumo_test_") + what + "_" + std::to_string(salt) + "_" + std::to_string(counter++);
}

}  // namespace lumo::link::test
