#include "core/platform/regional.h"

namespace lumo::platform {

text::Locale localeFromNames(std::string_view numbers, std::string_view dates) {
    const text::Locale n = text::Locale::byName(numbers).value_or(text::Locale::C());
    const text::Locale d = text::Locale::byName(dates).value_or(text::Locale::C());
    text::Locale out = d;
    out.decimalSeparator = n.decimalSeparator;
    // The name tells the number side: "ru-RU" when the numbers are Russian.
    out.name = n.name;
    return out;
}

}  // namespace lumo::platform
