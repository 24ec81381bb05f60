#pragma once
// Numbers read from text, the one way the program reads them: the whole text is the number
// or there is none. A leading '-' is taken for signed types as std::from_chars takes it; no
// blank, no '+' and no base prefix is skipped, so a caller that allows them strips them first.

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace lumo::text {

// The integer written as all of `text` in `base`; nullopt for an empty text, any other
// character, or a value T cannot hold.
template <class T>
std::optional<T> wholeNumber(std::string_view text, int base = 10) {
    T value{};
    const char* const last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, value, base);
    if (text.empty() || ec != std::errc() || end != last) return std::nullopt;
    return value;
}

}  // namespace lumo::text
