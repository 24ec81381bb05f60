// Locale presets and the number/date/time texts the user sees.
#include "core/text/locale.h"

#include "core/text/codepage.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace lumo::text {

Locale Locale::ruRU() { return Locale{"ru-RU", ",", "dd.MM.yyyy", "HH:mm", "HH:mm:ss"}; }

Locale Locale::C() { return Locale{"C", ".", "yyyy-MM-dd", "HH:mm", "HH:mm:ss"}; }

std::optional<Locale> Locale::byName(std::string_view name) {
    const std::string lower = toLowerUtf8(name);
    const std::string_view n(lower);
    if (n == "c" || n == "posix" || n.starts_with("c.") || n.starts_with("en")) return C();
    if (n == "ru" || n.starts_with("ru_") || n.starts_with("ru-") || n.starts_with("ru.")) return ruRU();
    return std::nullopt;
}

Locale Locale::fromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(var);
        if (value == nullptr || *value == '\0') continue;
        // The first variable that is set decides, as the C library does.
        return byName(value).value_or(C());
    }
    return C();
}

std::optional<std::string> patternFromStrftime(std::string_view format) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%') {
            // Pattern letters in the format's literal text would be read as fields.
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) out += std::string("'") + c + "'";
            else out.push_back(c);
            continue;
        }
        if (++i == format.size()) return std::nullopt;
        char conversion = format[i];
        // Padding flags and the E/O modifiers change nothing a pattern can say.
        while (
            (conversion == '-' || conversion == '_' || conversion == '0' || conversion == 'E' || conversion == 'O') &&
            i + 1 < format.size())
            conversion = format[++i];
        switch (conversion) {
        case 'd': out += "dd"; break;
        case 'e': out += "d"; break;
        case 'm': out += "MM"; break;
        case 'Y': out += "yyyy"; break;
        case 'y': out += "yy"; break;
        case 'H': out += "HH"; break;
        case 'k': out += "H"; break;
        case 'M': out += "mm"; break;
        case 'S': out += "ss"; break;
        case 'T': out += "HH:mm:ss"; break;
        case 'R': out += "HH:mm"; break;
        case 'D': out += "MM/dd/yy"; break;
        case 'F': out += "yyyy-MM-dd"; break;
        case '%': out += "%"; break;
        default: return std::nullopt;
        }
    }
    if (out.empty()) return std::nullopt;
    return out;
}

std::string shortTimeOf(std::string_view longTime) {
    const auto s = longTime.find('s');
    if (s == std::string_view::npos) return std::string(longTime);
    // Back over the separator between the minutes and the seconds.
    std::size_t cut = s;
    while (cut > 0 && longTime[cut - 1] != 'm' && longTime[cut - 1] != 'n' && longTime[cut - 1] != 'M') --cut;
    std::size_t end = s;
    while (end < longTime.size() && longTime[end] == 's') ++end;
    return std::string(longTime.substr(0, cut)) + std::string(longTime.substr(end));
}

namespace {

// Places the decimal point into `digits` (no leading/trailing zeros except a lone
// "0") scaled by 10^exponent, where the value is 0.d1d2d3... * 10^(exponent + 1),
// i.e. d1 is the digit of 10^exponent.
std::string placePoint(const std::string& digits, int exponent, bool negative, const Locale& locale) {
    std::string intPart;
    std::string fracPart;
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        intPart = "0";
        fracPart = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= count) {
        intPart = digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        intPart = digits.substr(0, static_cast<std::size_t>(exponent + 1));
        fracPart = digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    while (!fracPart.empty() && fracPart.back() == '0') fracPart.pop_back();
    std::string out = negative ? "-" : "";
    out += intPart;
    if (!fracPart.empty()) out += locale.decimalSeparator + fracPart;
    return out;
}

}  // namespace

std::string formatNumber(double v, const Locale& locale) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    if (v == 0.0) return "0";
    // 15 significant digits, rounded by the C library (exact decimal rounding),
    // then trailing zeros dropped: 0.1 + 0.2 reads "0,3", not "0,30000000000000004".
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    const std::string text(buf);
    const auto ePos = text.find('e');
    std::string digits;
    for (std::size_t i = 0; i < ePos; ++i) {
        if (text[i] >= '0' && text[i] <= '9') digits.push_back(text[i]);
    }
    const int exponent = std::atoi(text.c_str() + ePos + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return placePoint(digits, exponent, v < 0, locale);
}

std::string formatRaw(int32_t raw, int32_t divisor, const Locale& locale) {
    int64_t value = raw;
    int64_t div = divisor;
    if (div < 0) {
        div = -div;
        value = -value;
    }
    if (div == 0 || div == 1) return std::to_string(value);
    int scale = 0;
    for (int64_t d = div; d > 1; d /= 10) {
        if (d % 10 != 0) return formatNumber(static_cast<double>(value) / static_cast<double>(div), locale);
        ++scale;
    }
    if (value == 0) return "0";
    const bool negative = value < 0;
    const std::string digits = std::to_string(negative ? -value : value);
    // digits * 10^-scale: the leading digit stands for 10^(size - 1 - scale).
    return placePoint(digits, static_cast<int>(digits.size()) - 1 - scale, negative, locale);
}

namespace {

void appendPadded(std::string& out, long value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    if (value < 0) out.push_back('-');
    out += digits;
}

struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// `lowerMIsMonth`: in a pure date pattern "dd-mm-yyyy" 'm' can only mean the month.
std::string formatPattern(const Fields& f, std::string_view pattern, bool lowerMIsMonth) {
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            const auto end = pattern.find(c, i + 1);
            const auto stop = end == std::string_view::npos ? pattern.size() : end;
            out.append(pattern.substr(i + 1, stop - i - 1));
            i = stop == pattern.size() ? stop : stop + 1;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        const int width = run >= 2 ? 2 : 1;
        switch (c) {
        case 'd': appendPadded(out, f.day, width); break;
        case 'M': appendPadded(out, f.month, width); break;
        case 'm': appendPadded(out, lowerMIsMonth ? f.month : f.minute, width); break;
        case 'y':
            if (run <= 2) appendPadded(out, ((f.year % 100) + 100) % 100, width);
            else appendPadded(out, f.year, 4);
            break;
        case 'h':
        case 'H': appendPadded(out, f.hour, width); break;
        case 'n': appendPadded(out, f.minute, width); break;
        case 's': appendPadded(out, f.second, width); break;
        default: out.append(run, c); break;
        }
        i += run;
    }
    return out;
}

}  // namespace

std::string formatDate(int year, int month, int day, std::string_view pattern) {
    return formatPattern(Fields{year, month, day, 0, 0, 0}, pattern, true);
}

std::string formatTime(int hour, int minute, int second, std::string_view pattern) {
    return formatPattern(Fields{0, 0, 0, hour, minute, second}, pattern, false);
}

std::string formatDateTime(int year, int month, int day, int hour, int minute, int second, std::string_view pattern) {
    return formatPattern(Fields{year, month, day, hour, minute, second}, pattern, false);
}

std::optional<double> parseNumber(std::string_view text, const Locale& locale) {
    std::string canonical;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) canonical.push_back(text[i++]);
    std::size_t intDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        canonical.push_back(text[i++]);
        ++intDigits;
    }
    std::size_t fracDigits = 0;
    const std::string_view sep = locale.decimalSeparator;
    if (!sep.empty() && text.substr(i).starts_with(sep)) {
        i += sep.size();
        canonical.push_back('.');
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            canonical.push_back(text[i++]);
            ++fracDigits;
        }
        if (fracDigits == 0 && intDigits == 0) return std::nullopt;
    }
    if (i != text.size() || intDigits + fracDigits == 0) return std::nullopt;
    // strtod reads '.' in the "C" locale the process runs in; the text is validated above.
    return std::strtod(canonical.c_str(), nullptr);
}

std::string formatHex(uint32_t value, int digits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    do {
        out.insert(out.begin(), kHex[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    if (static_cast<int>(out.size()) < digits) out.insert(0, static_cast<std::size_t>(digits) - out.size(), '0');
    return out;
}

}  // namespace lumo::text
