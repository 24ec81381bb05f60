#include "core/setpoints/number_editor.h"

#include <algorithm>
#include <cmath>

namespace lumo::setpoints {
namespace {

// Far above every 32-bit limit, far below overflow of the arithmetic here.
constexpr std::int64_t kSaturated = 100'000'000'000'000'000LL;  // 1e17

struct Decimal {
    bool negative = false;
    std::string intDigits;
    std::string fracDigits;
    bool separator = false;
};

// Optional "-", digits, optional separator and digits; at least one digit.
std::optional<Decimal> parseDecimal(std::string_view t, const text::Locale& locale) {
    Decimal d;
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-') {
        d.negative = true;
        ++i;
    }
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') d.intDigits.push_back(t[i++]);
    const std::string_view sep = locale.decimalSeparator;
    if (!sep.empty() && t.substr(i).starts_with(sep)) {
        d.separator = true;
        i += sep.size();
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') d.fracDigits.push_back(t[i++]);
    }
    if (i != t.size() || d.intDigits.size() + d.fracDigits.size() == 0) return std::nullopt;
    return d;
}

// k when divisor is 10^k (k = 0 … 9).
std::optional<int> decimalsOf(std::int32_t divisor) {
    std::int64_t p = 1;
    for (int k = 0; k <= 9; ++k, p *= 10)
        if (p == divisor) return k;
    return std::nullopt;
}

std::int64_t digitsValue(std::string_view digits) {
    std::int64_t v = 0;
    for (char c : digits) {
        if (v >= kSaturated / 10) return kSaturated;
        v = v * 10 + (c - '0');
    }
    return v;
}

// round(x × 10^k), halves to even, on the decimal digits.
std::int64_t scaledExact(const Decimal& d, int k) {
    std::string digits = d.intDigits;
    const std::size_t frac = d.fracDigits.size();
    digits += d.fracDigits.substr(0, std::min<std::size_t>(frac, static_cast<std::size_t>(k)));
    if (frac < static_cast<std::size_t>(k)) digits.append(static_cast<std::size_t>(k) - frac, '0');
    std::int64_t v = digitsValue(digits);
    if (frac > static_cast<std::size_t>(k) && v < kSaturated) {
        const std::string_view rest = std::string_view(d.fracDigits).substr(static_cast<std::size_t>(k));
        const char first = rest.front();
        const bool tail = rest.find_first_not_of('0', 1) != std::string_view::npos;
        if (first > '5' || (first == '5' && (tail || v % 2 != 0))) ++v;
    }
    return d.negative ? -v : v;
}

std::int32_t divisorOf(const model::ParamRecord& r) { return r.divisor < 1 ? 1 : r.divisor; }

}  // namespace

std::size_t charCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void removeLastChar(std::string& text) {
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

std::optional<std::int64_t> rawFromEditorText(std::string_view text, std::int32_t divisor, const text::Locale& locale) {
    const auto d = parseDecimal(text, locale);
    if (!d) return std::nullopt;
    if (divisor < 1) divisor = 1;
    if (const auto k = decimalsOf(divisor)) return scaledExact(*d, *k);
    const auto x = text::parseNumber(text, locale);
    if (!x) return std::nullopt;
    const double r = std::nearbyint(*x * divisor);
    if (!(std::fabs(r) < static_cast<double>(kSaturated))) return r < 0 ? -kSaturated : kSaturated;
    return static_cast<std::int64_t>(r);
}

bool numberEditorAccepts(const model::ParamRecord& record, std::string_view text, std::string_view ch,
                         const text::Locale& locale) {
    const bool digit = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
    if (!digit && (ch.empty() || ch != locale.decimalSeparator)) return false;
    if (charCount(text) >= kNumberEditorChars) return false;
    const std::string t = std::string(text) + std::string(ch);
    const auto d = parseDecimal(t, locale);
    if (!d) return false;
    const std::int32_t divisor = divisorOf(record);
    std::int64_t raw = 0;
    if (const auto k = decimalsOf(divisor)) {
        if (d->separator && *k == 0) return false;
        if (d->fracDigits.size() > static_cast<std::size_t>(*k)) return false;
        raw = scaledExact(*d, *k);
    } else {
        const auto x = text::parseNumber(t, locale);
        if (!x) return false;
        const double r = std::nearbyint(*x * divisor);
        if (std::fabs(r / divisor - *x) > 1e-9) return false;
        if (!(std::fabs(r) < static_cast<double>(kSaturated))) return false;
        raw = static_cast<std::int64_t>(r);
    }
    return raw <= record.max;
}

std::int32_t acceptedNumber(const model::ParamRecord& record, std::string_view text, const text::Locale& locale) {
    std::int64_t r = rawFromEditorText(text, divisorOf(record), locale).value_or(record.value);
    r = std::max<std::int64_t>(r, record.min);
    r = std::min<std::int64_t>(r, record.max);
    return static_cast<std::int32_t>(r);
}

std::string numberEditorText(const model::ParamRecord& record, const text::Locale& locale) {
    return text::formatRaw(record.target, divisorOf(record), locale);
}

ListChoices listChoicesOf(const model::ParamRecord& record) {
    ListChoices c;
    c.first = std::clamp(record.min, 0, model::kMaxLabels - 1);
    const int last = std::clamp(record.max, -1, model::kMaxLabels - 1);
    for (int i = c.first; i <= last; ++i) c.labels.push_back(record.label(i));
    return c;
}

int choiceOf(const ListChoices& choices, std::int32_t raw) {
    const std::int64_t line = static_cast<std::int64_t>(raw) - choices.first;
    if (line < 0 || line >= static_cast<std::int64_t>(choices.labels.size())) return 0;
    return static_cast<int>(line);
}

}  // namespace lumo::setpoints
