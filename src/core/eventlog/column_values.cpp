#include "core/eventlog/column_values.h"
#include "core/text/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace lumo::eventlog {

namespace {

// The line voltage the controller's currents are referred to.
constexpr double kReferenceVoltage = 380.0;

// Quotients like 100 * 380 / 760 come out a hair below their exact value in binary;
// nudging them by far less than a display step keeps 50 from showing as 49,9.
constexpr double kNudge = 1e-9;

std::optional<long long> integerOf(std::string_view s) { return text::wholeNumber<long long>(s); }

// A decimal cell as mantissa × 10^-decimals. Mantissas are kept below 10^12 and scales
// at most 6, so three of them scaled, summed and multiplied by 300 stay inside 64 bits.
constexpr long long kMaxMantissa = 1'000'000'000'000LL;
constexpr int kMaxDecimals = 6;

struct Decimal {
    long long mantissa = 0;
    int decimals = 0;
    long long scaledTo(int scale) const {
        long long m = mantissa;
        for (int d = decimals; d < scale; ++d) m *= 10;
        return m;
    }
};

// Same grammar as text::parseNumber; nullopt for anything else or for a value too long
// to compute with exactly.
std::optional<Decimal> decimalOf(std::string_view s, const text::Locale& locale) {
    if (!text::parseNumber(s, locale)) return std::nullopt;
    bool negative = false;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    Decimal d;
    bool fraction = false;
    const std::string_view sep = locale.decimalSeparator;
    while (i < s.size()) {
        if (!fraction && !sep.empty() && s.substr(i).starts_with(sep)) {
            fraction = true;
            i += sep.size();
            continue;
        }
        d.mantissa = d.mantissa * 10 + (s[i++] - '0');
        if (fraction) ++d.decimals;
        if (d.mantissa >= kMaxMantissa || d.decimals > kMaxDecimals) return std::nullopt;
    }
    if (negative) d.mantissa = -d.mantissa;
    return d;
}

std::int32_t divisorOf(std::int32_t d) { return d == 0 ? 1 : d; }

}  // namespace

std::string truncatedText(double x, const text::Locale& locale) {
    if (!std::isfinite(x)) return {};
    // One decimal: scale by ten so the step is exact.
    const double tenths = std::trunc(x * 10.0 + (x >= 0 ? kNudge : -kNudge));
    return text::formatNumber(tenths / 10.0, locale);
}

std::string spreadImbalance(std::string_view a, std::string_view b, std::string_view c, CellsAs as,
                            const text::Locale& locale) {
    std::optional<Decimal> va, vb, vc;
    if (as == CellsAs::Integers) {
        const auto ia = integerOf(a), ib = integerOf(b), ic = integerOf(c);
        if (ia && ib && ic && std::llabs(*ia) <= kMaxMantissa && std::llabs(*ib) <= kMaxMantissa &&
            std::llabs(*ic) <= kMaxMantissa) {
            va = Decimal{*ia, 0};
            vb = Decimal{*ib, 0};
            vc = Decimal{*ic, 0};
        }
    } else {
        va = decimalOf(a, locale);
        vb = decimalOf(b, locale);
        vc = decimalOf(c, locale);
    }
    if (!va || !vb || !vc) return {};
    // The cells are decimal texts: on a common scale they are exact integers, so a sum that
    // is zero in decimal is zero here (917,8 + -951,4 + 33,6 is not 1e-13).
    const int scale = std::max({va->decimals, vb->decimals, vc->decimals});
    const long long x = va->scaledTo(scale), y = vb->scaledTo(scale), z = vc->scaledTo(scale);
    const long long sum = x + y + z;
    if (sum == 0) return {};
    const long long spread = std::max({x, y, z}) - std::min({x, y, z});
    // spread * 100 / (sum / 3), the division exact; integer division truncates toward
    // zero as the integer part does.
    return std::to_string(spread * 300 / sum);
}

std::string motorCurrent(std::string_view motorCell, std::string_view current, std::int32_t ratedVoltage,
                         const text::Locale& locale) {
    if (!motorCell.empty()) return std::string(motorCell);
    if (current.empty() || ratedVoltage == 0) return std::string(current);
    const auto i = text::parseNumber(current, locale);
    if (!i) return std::string(current);
    return truncatedText(*i * kReferenceVoltage / ratedVoltage, locale);
}

std::string motorLoad(std::string_view loadCell, std::string_view activeCurrent, const MotorRating& rating,
                      const text::Locale& locale) {
    if (!loadCell.empty()) return std::string(loadCell);
    if (rating.voltage == 0 || rating.current == 0 || rating.limit == 0 || activeCurrent.empty()) return {};
    const auto i = text::parseNumber(activeCurrent, locale);
    if (!i) return {};
    const double l = static_cast<double>(rating.voltage) / divisorOf(rating.voltageDivisor);
    const double k = static_cast<double>(rating.current) / divisorOf(rating.currentDivisor);
    const double j = static_cast<double>(rating.limit) / divisorOf(rating.limitDivisor);
    return truncatedText(*i * kReferenceVoltage * 100.0 / (l * k * j), locale);
}

std::string cosPhi(std::string_view cosCell, std::string_view fullCurrent, std::string_view activeCurrent,
                   const text::Locale& locale) {
    if (!cosCell.empty()) return std::string(cosCell);
    if (fullCurrent.empty() || activeCurrent.empty() || fullCurrent == "0") return {};
    const auto full = text::parseNumber(fullCurrent, locale);
    const auto active = text::parseNumber(activeCurrent, locale);
    // "0,0" or "-0" would divide by zero just as "0" would.
    if (!full || !active || *full == 0.0) return {};
    return truncatedText(*active / *full, locale);
}

std::string motorCurrentImbalance(std::string_view imbalanceCell, std::string_view a, std::string_view b,
                                  std::string_view c, const text::Locale& locale) {
    if (!imbalanceCell.empty()) return std::string(imbalanceCell);
    return spreadImbalance(a, b, c, CellsAs::Reals, locale);
}

std::string motorCurrent1403(std::string_view current, std::int32_t ratedVoltage, const text::Locale& locale) {
    return motorCurrent({}, current, ratedVoltage, locale);
}

}  // namespace lumo::eventlog
