#include "core/eventlog/column_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace lumo::eventlog {

namespace {

// The line voltage the controller's currents are referred to.
constexpr double kReferenceVoltage = 380.0;

// Quotients like 100 * 380 / 760 come out a hair below their exact value in binary;
// nudging them by far less than a display step keeps 50 from showing as 49,9.
constexpr double kNudge = 1e-9;

std::optional<long long> integerOf(std::string_view s) {
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

double truncateTo(double x, double step) {
    const double scaled = x / step;
    return std::trunc(scaled + (scaled >= 0 ? kNudge : -kNudge)) * step;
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
    if (as == CellsAs::Integers) {
        const auto va = integerOf(a);
        const auto vb = integerOf(b);
        const auto vc = integerOf(c);
        if (!va || !vb || !vc) return {};
        const long long sum = *va + *vb + *vc;
        if (sum == 0) return {};
        const long long spread = std::max({*va, *vb, *vc}) - std::min({*va, *vb, *vc});
        // spread * 100 / (sum / 3) with the division done exactly; integer division
        // truncates toward zero as the integer part does.
        return std::to_string(spread * 300 / sum);
    }
    const auto va = text::parseNumber(a, locale);
    const auto vb = text::parseNumber(b, locale);
    const auto vc = text::parseNumber(c, locale);
    if (!va || !vb || !vc) return {};
    const double sum = *va + *vb + *vc;
    if (sum == 0.0) return {};
    const double spread = std::max({*va, *vb, *vc}) - std::min({*va, *vb, *vc});
    const double result = truncateTo(spread * 100.0 / (sum / 3.0), 1.0);
    return std::to_string(static_cast<long long>(result));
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
