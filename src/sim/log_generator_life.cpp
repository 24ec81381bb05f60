// Time stamps, record bytes, random numbers and header words of the log generator.
#include "sim/log_generator_life.h"

#include <algorithm>

#include "core/model/param_table.h"
#include "sim/log_generator_records.h"

namespace lumo::sim::loggen {

std::uint64_t Rng::next() {
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::int64_t Rng::range(std::int64_t lo, std::int64_t hi) {
    if (hi <= lo) return lo;
    const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
    return lo + static_cast<std::int64_t>(next() % span);
}

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

const std::int64_t kEpochDays = daysFromCivil(2000, 1, 1);

}  // namespace

std::int64_t secondsOf(int year, int month, int day, int hour, int minute, int second) {
    return (daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpochDays) * 86400 +
           hour * 3600 + minute * 60 + second;
}

Civil civilOf(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    Civil c{};
    civilFromDays(days + kEpochDays, c.year, c.month, c.day);
    c.hour = static_cast<int>(rest / 3600);
    c.minute = static_cast<int>(rest / 60 % 60);
    c.second = static_cast<int>(rest % 60);
    return c;
}

std::uint32_t timeStamp(std::int64_t seconds, int source) {
    const Civil c = civilOf(seconds);
    return static_cast<std::uint32_t>((c.year - 2000) & 0x0F) << 28 | static_cast<std::uint32_t>(c.month) << 24 |
           static_cast<std::uint32_t>(c.day) << 19 | static_cast<std::uint32_t>(c.hour) << 14 |
           static_cast<std::uint32_t>(c.minute) << 8 | static_cast<std::uint32_t>(source & 3) << 6 |
           static_cast<std::uint32_t>(c.second);
}

std::vector<std::uint8_t> Event::bytes() const {
    const std::size_t n = length();
    std::vector<std::uint8_t> r(n, 0);
    r[0] = code;
    const std::uint32_t stamp = timeStamp(t, source);
    for (int i = 0; i < 4; ++i) r[static_cast<std::size_t>(1 + i)] = static_cast<std::uint8_t>(stamp >> (24 - 8 * i));
    for (std::size_t i = 0; i < payload.size() && 5 + i < n - 1; ++i) r[5 + i] = payload[i];
    unsigned sum = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) sum += r[i];
    r[n - 1] = static_cast<std::uint8_t>(sum & 0xFF);
    return r;
}

std::optional<std::uint16_t> familyFor(const LogOptions& logOptions) {
    const model::FamilyMap& map = logOptions.families ? *logOptions.families : model::familyMap();
    return map.familyOf(logOptions.version);
}

namespace {

std::uint16_t layoutFamily(const LogOptions& logOptions) { return familyFor(logOptions).value_or(1421); }

}  // namespace

std::vector<std::uint16_t> headerMeasuredWords(const LogOptions& logOptions, bool running, Rng& rng) {
    const std::uint16_t family = layoutFamily(logOptions);
    std::int32_t ratio = 0;
    if (const model::ParamTable* t = model::familyTable(family)) {
        const model::ParamRecord& r = t->at(3, 2);
        ratio = std::clamp(r.factory, r.min, std::max(r.min, r.max));
    }
    return headerWordsOf(measure(running, Disturbance::None, 0.8, rng), family, ratio);
}

}  // namespace lumo::sim::loggen
