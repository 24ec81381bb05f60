#pragma once
// The logged-on user's name and the per-user object names built from it. Every named
// system object of the program carries the user name, so that two users on one machine
// each get their own running copy and their own port lock.

#include <string>
#include <string_view>

namespace lumo::platform {

// The longest user name kept: the system call fills a buffer of 16 characters (15 plus
// the terminator), so a longer name makes the call fail and leaves the name empty.
inline constexpr std::size_t kMaxUserNameLength = 15;

// The logged-on user's login name, or "" when the system cannot tell it or the name is
// longer than kMaxUserNameLength. Computed on every call; cheap enough for start-up.
std::string userName();

// The rule above applied to a name the system returned: the name itself, or "" when it is
// longer than kMaxUserNameLength. Exposed so the rule can be checked on any platform.
std::string userNameFromSystem(std::string_view raw);

// "\\.\mailslot\Lumo2_FileCom_" + user: the single-instance mailslot.
std::string mailslotName(std::string_view user);
// "Lumo2_Com_Event_" + user: the event a second copy signals after writing the mailslot.
std::string handOverEventName(std::string_view user);
// "Mutex_PortLumo_" + user (no "_" separator before the user part): the port lock.
std::string portLockName(std::string_view user);

}  // namespace lumo::platform
