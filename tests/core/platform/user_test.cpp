#include "core/platform/user.h"

#include <gtest/gtest.h>

namespace lumo::platform {
namespace {

TEST(UserName, FifteenCharactersAreKeptSixteenAreNot) {
    EXPECT_EQ(userNameFromSystem("operator"), "operator");
    EXPECT_EQ(userNameFromSystem("abcdefghijklmno"), "abcdefghijklmno");  // 15
    EXPECT_EQ(userNameFromSystem("abcdefghijklmnop"), "");                // 16
    EXPECT_EQ(userNameFromSystem(""), "");
}

TEST(UserName, NamesCarryTheUser) {
    EXPECT_EQ(mailslotName("ivanov"), "\\\\.\\mailslot\\Lumo2_FileCom_ivanov");
    EXPECT_EQ(handOverEventName("ivanov"), "Lumo2_Com_Event_ivanov");
    EXPECT_EQ(portLockName("ivanov"), "Mutex_PortLumo_ivanov");
}

TEST(UserName, LongNameLeavesTheUserPartEmpty) {
    const std::string user = userNameFromSystem("a.very.long.user.name");
    EXPECT_EQ(mailslotName(user), "\\\\.\\mailslot\\Lumo2_FileCom_");
    EXPECT_EQ(handOverEventName(user), "Lumo2_Com_Event_");
    EXPECT_EQ(portLockName(user), "Mutex_PortLumo_");
}

}  // namespace
}  // namespace lumo::platform
