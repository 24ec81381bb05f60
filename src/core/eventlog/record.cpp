#include "core/eventlog/record.h"

namespace lumo::eventlog {

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

const std::int64_t kEpochDays = daysFromCivil(2000, 1, 1);

}  // namespace

std::int64_t EventTime::toSeconds() const {
    const std::int64_t days = daysFromCivil(year, month, day) - kEpochDays;
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

EventTime EventTime::fromSeconds(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Inverse of daysFromCivil.
    const std::int64_t z = days + kEpochDays + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    EventTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::optional<EventTime> timeFromStamp(std::uint32_t s) {
    EventTime t;
    t.year = 2000 + static_cast<int>(s >> 28);
    t.month = static_cast<int>((s >> 24) & 0x0Fu);
    t.day = static_cast<int>((s >> 19) & 0x1Fu);
    t.hour = static_cast<int>((s >> 14) & 0x1Fu);
    t.minute = static_cast<int>((s >> 8) & 0x3Fu);
    t.second = static_cast<int>(s & 0x3Fu);
    if (!isValidDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second)) return std::nullopt;
    return t;
}

std::uint16_t RecordView::uword(std::size_t offset) const {
    if (offset >= m_bytes.size() || m_bytes.size() - offset < 2) return 0;
    return static_cast<std::uint16_t>(m_bytes[offset] | (m_bytes[offset + 1] << 8));
}

std::uint32_t RecordView::timeStamp() const {
    if (isHeader() || m_bytes.size() < kTimeOffset + 4) return 0;
    return (std::uint32_t{m_bytes[1]} << 24) | (std::uint32_t{m_bytes[2]} << 16) | (std::uint32_t{m_bytes[3]} << 8) |
           std::uint32_t{m_bytes[4]};
}

std::optional<EventTime> recordTime(const RecordView& r) {
    if (r.isHeader()) {
        if (r.size() < kHeaderYearOffset + 2) return std::nullopt;
        EventTime t;
        t.second = r.uword(kHeaderSecondOffset);
        t.minute = r.uword(kHeaderSecondOffset + 2);
        t.hour = r.uword(kHeaderSecondOffset + 4);
        t.day = r.uword(kHeaderSecondOffset + 6);
        t.month = r.uword(kHeaderSecondOffset + 8);
        t.year = 2000 + r.uword(kHeaderYearOffset);
        if (!isValidDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second)) return std::nullopt;
        return t;
    }
    if (r.size() < kTimeOffset + 4) return std::nullopt;
    return timeFromStamp(r.timeStamp());
}

bool recordIsValid(const RecordView& r) {
    if (r.empty() || !isEventCode(r.code())) return false;
    const std::size_t len = recordLength(r.code());
    if (r.size() < len) return false;
    unsigned sum = 0;
    for (std::size_t i = 0; i + 1 < len; ++i) sum += r.bytes()[i];
    return static_cast<std::uint8_t>(sum) == r.bytes()[len - 1];
}

int compareByTime(const RecordView& a, const RecordView& b) {
    const auto ta = recordTime(a);
    const auto tb = recordTime(b);
    if (!ta || !tb) return 0;
    if (*ta < *tb) return -1;
    return *tb < *ta ? 1 : 0;
}

}  // namespace lumo::eventlog
