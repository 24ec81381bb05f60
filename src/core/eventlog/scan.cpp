#include "core/eventlog/scan.h"

#include "core/eventlog/fls_format.h"
#include "core/eventlog/record.h"

namespace lumo::eventlog {

namespace {

constexpr std::int64_t kOneHour = 3600;

// A record that sets the controller clock moves time on purpose; the one that follows a
// write of (11, 14) is likewise stamped by a clock just changed.
bool isClockSetting(const RecordView& r) { return isSetpointWrite(r.code()) && r.group() == 11 && r.parameter() <= 5; }
bool isClockSetting14(const RecordView& r) {
    return isSetpointWrite(r.code()) && r.group() == 11 && r.parameter() == 14;
}
// A stop from power: the controller was switched off, and its clock may come back
// different.
bool isPowerStop(const RecordView& r) { return r.code() == code::Stop && r.startSource() == StartSource::Power; }

}  // namespace

bool hasLogHeader(std::span<const std::uint8_t> image) {
    if (image.size() < kHeaderSize) return false;
    for (std::size_t i = 0; i < kHeaderMarkerSize; ++i) {
        if (image[i] != kHeaderMarker) return false;
    }
    return true;
}

std::size_t eventAreaStart(std::span<const std::uint8_t> image) { return hasLogHeader(image) ? kHeaderSize : 0; }

std::optional<std::size_t> acceptRecord(std::span<const std::uint8_t> image, std::size_t p, bool checkTime) {
    if (p >= image.size()) return std::nullopt;
    const std::uint8_t c = image[p];
    if (!isEventCode(c)) return std::nullopt;
    const std::size_t len = recordLength(c);
    if (image.size() - p < len) return std::nullopt;
    const RecordView r(image.subspan(p, len));
    if (!recordIsValid(r)) return std::nullopt;
    if (checkTime && !timeFromStamp(r.timeStamp())) return std::nullopt;
    return len;
}

std::optional<std::size_t> findSeam(std::span<const std::uint8_t> image, std::size_t areaStart) {
    std::int64_t previousTime = 0;  // none yet: taken as the earliest time
    bool previousIsPowerStop = false;
    bool followsClock14 = false;
    std::size_t p = areaStart;
    while (p < image.size()) {
        const auto len = acceptRecord(image, p, false);
        if (!len) {
            ++p;
            continue;
        }
        const RecordView r(image.subspan(p, *len));
        if (const auto t = timeFromStamp(r.timeStamp())) {
            const std::int64_t time = t->toSeconds();
            bool exempt = followsClock14 || previousIsPowerStop || isClockSetting(r) || isPowerStop(r);
            followsClock14 = false;
            if (isClockSetting14(r)) {
                exempt = true;
                followsClock14 = true;
            }
            if (!exempt && time + kOneHour < previousTime) return p;
            previousTime = time;
            previousIsPowerStop = isPowerStop(r);
        }
        p += *len;
    }
    return std::nullopt;
}

}  // namespace lumo::eventlog
