#pragma once
// The user's regional settings for numbers, dates and times, as the window program shows
// them. POSIX: the number format follows LC_ALL, else LC_NUMERIC, else LANG, and the date
// and time formats LC_ALL, else LC_TIME, else LANG (the order the C library uses). A
// locale the system has installed gives its own separator and formats (nl_langinfo); one
// it lacks is recognised by name ("ru..." Russian, "C"/"POSIX"/"en..." neutral). Win32:
// the user's locale (decimal separator, short date, short and long time).

#include <string>
#include <string_view>

#include "core/text/locale.h"

namespace lumo::platform {

text::Locale systemLocale();

// The name rule above with given values: `numbers` and `dates` are the names the two
// variable chains give (empty when none is set). Exposed so it can be checked anywhere.
text::Locale localeFromNames(std::string_view numbers, std::string_view dates);

}  // namespace lumo::platform
