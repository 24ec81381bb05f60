#include "core/platform/runtime_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace lumo::platform {
namespace {

// Sets or clears XDG_RUNTIME_DIR for one test and puts the old value back.
class RuntimeEnv : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* v = std::getenv("XDG_RUNTIME_DIR")) m_saved = v;
    }
    void TearDown() override {
        if (m_saved) ::setenv("XDG_RUNTIME_DIR", m_saved->c_str(), 1);
        else ::unsetenv("XDG_RUNTIME_DIR");
    }

private:
    std::optional<std::string> m_saved;
};

mode_t modeOf(const std::filesystem::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
}

TEST_F(RuntimeEnv, UsesXdgRuntimeDirWhenItExists) {
    const auto dir = std::filesystem::temp_directory_path() / ("lumo-xdg-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    EXPECT_EQ(userRuntimeDir().value(), dir);
    std::filesystem::remove_all(dir);
}

TEST_F(RuntimeEnv, FallsBackToAPrivateTmpFolder) {
    for (const char* value : {"", "relative/path", "/nonexistent/lumo-xdg"}) {
        ::setenv("XDG_RUNTIME_DIR", value, 1);
        const auto dir = userRuntimeDir();
        ASSERT_TRUE(dir) << dir.text();
        EXPECT_EQ(dir.value(), "/tmp/lumo-" + std::to_string(::geteuid())) << value;
        EXPECT_EQ(modeOf(dir.value()), 0700u);
    }
}

TEST_F(RuntimeEnv, OpenTmpFolderIsNarrowedToTheUser) {
    ::unsetenv("XDG_RUNTIME_DIR");
    const std::filesystem::path dir = "/tmp/lumo-" + std::to_string(::geteuid());
    ASSERT_TRUE(userRuntimeDir());
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    ASSERT_TRUE(userRuntimeDir());
    EXPECT_EQ(modeOf(dir), 0700u);
}

}  // namespace
}  // namespace lumo::platform
