#include "core/platform/user.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace lumo::platform {
namespace {

TEST(UserName, IsTheEffectiveUsersLoginName) {
    const passwd* pw = ::getpwuid(::geteuid());
    ASSERT_NE(pw, nullptr);
    const std::string expected = std::string(pw->pw_name).size() <= 15 ? pw->pw_name : "";
    EXPECT_EQ(userName(), expected);
}

}  // namespace
}  // namespace lumo::platform
