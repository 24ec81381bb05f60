#include "core/platform/regional.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace lumo::platform {
namespace {

// One value of the user's locale as UTF-8; "" when the system does not give it.
std::string userValue(LCTYPE type) {
    wchar_t buffer[128] = {};
    const int n = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, 128);
    if (n <= 1) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, buffer, n - 1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) WideCharToMultiByte(CP_UTF8, 0, buffer, n - 1, out.data(), size, nullptr, nullptr);
    return out;
}

}  // namespace

text::Locale systemLocale() {
    const std::string name = userValue(LOCALE_SNAME);
    text::Locale out = localeFromNames(name, name);
    if (!name.empty()) out.name = name;
    // The user may have changed any of these in the control panel: they win over the name.
    if (auto v = userValue(LOCALE_SDECIMAL); !v.empty()) out.decimalSeparator = v;
    if (auto v = userValue(LOCALE_SSHORTDATE); !v.empty()) out.shortDate = v;
    if (auto v = userValue(LOCALE_SSHORTTIME); !v.empty()) out.shortTime = v;
    if (auto v = userValue(LOCALE_STIMEFORMAT); !v.empty()) out.longTime = v;
    return out;
}

}  // namespace lumo::platform
