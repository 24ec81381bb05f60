#include "core/platform/regional.h"

#include <langinfo.h>
#include <locale.h>
#include <cstdlib>
#include <functional>
#include <initializer_list>

namespace lumo::platform {
namespace {

std::string firstSet(std::initializer_list<const char*> variables) {
    for (const char* name : variables) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

bool isNeutral(std::string_view name) {
    return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.");
}

// The installed locale's own texts; false when the system does not have it.
bool fromInstalled(std::string_view name, int mask, const std::function<void(locale_t)>& take) {
    if (isNeutral(name)) return false;
    const locale_t l = ::newlocale(mask, std::string(name).c_str(), static_cast<locale_t>(nullptr));
    if (l == static_cast<locale_t>(nullptr)) return false;
    take(l);
    ::freelocale(l);
    return true;
}

}  // namespace

text::Locale systemLocale() {
    const std::string numbers = firstSet({"LC_ALL", "LC_NUMERIC", "LANG"});
    const std::string dates = firstSet({"LC_ALL", "LC_TIME", "LANG"});
    text::Locale out = localeFromNames(numbers, dates);
    fromInstalled(numbers, LC_NUMERIC_MASK, [&out](locale_t l) {
        const std::string radix = ::nl_langinfo_l(RADIXCHAR, l);
        if (!radix.empty()) out.decimalSeparator = radix;
    });
    fromInstalled(dates, LC_TIME_MASK, [&out](locale_t l) {
        if (auto date = text::patternFromStrftime(::nl_langinfo_l(D_FMT, l))) out.shortDate = *date;
        if (auto time = text::patternFromStrftime(::nl_langinfo_l(T_FMT, l))) {
            out.longTime = *time;
            out.shortTime = text::shortTimeOf(*time);
        }
    });
    return out;
}

}  // namespace lumo::platform
