#include "core/platform/config_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace lumo::platform {
namespace {

// Sets XDG_CONFIG_HOME and HOME for one test and puts the old values back.
class ConfigEnv : public ::testing::Test {
protected:
    void SetUp() override {
        save("XDG_CONFIG_HOME", m_xdg);
        save("HOME", m_home);
    }
    void TearDown() override {
        restore("XDG_CONFIG_HOME", m_xdg);
        restore("HOME", m_home);
    }

private:
    static void save(const char* name, std::optional<std::string>& slot) {
        if (const char* v = std::getenv(name)) slot = v;
    }
    static void restore(const char* name, const std::optional<std::string>& slot) {
        if (slot) ::setenv(name, slot->c_str(), 1);
        else ::unsetenv(name);
    }
    std::optional<std::string> m_xdg;
    std::optional<std::string> m_home;
};

TEST_F(ConfigEnv, XdgConfigHomeWhenAbsolute) {
    ::setenv("XDG_CONFIG_HOME", "/srv/cfg", 1);
    ::setenv("HOME", "/home/ivan", 1);
    EXPECT_EQ(userConfigDir().value(), std::filesystem::path("/srv/cfg/lumo"));
}

TEST_F(ConfigEnv, HomeConfigWhenXdgIsUnsetOrRelative) {
    ::setenv("HOME", "/home/ivan", 1);
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(userConfigDir().value(), std::filesystem::path("/home/ivan/.config/lumo"));
    ::setenv("XDG_CONFIG_HOME", "relative/cfg", 1);
    EXPECT_EQ(userConfigDir().value(), std::filesystem::path("/home/ivan/.config/lumo"));
}

TEST_F(ConfigEnv, PasswordDatabaseWithoutHome) {
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    const auto dir = userConfigDir();
    // Every account the tests run under has a home folder in the database.
    ASSERT_TRUE(dir) << dir.text();
    EXPECT_TRUE(dir->is_absolute());
    EXPECT_EQ(dir->filename(), "lumo");
    EXPECT_EQ(dir->parent_path().filename(), ".config");
}

}  // namespace
}  // namespace lumo::platform
