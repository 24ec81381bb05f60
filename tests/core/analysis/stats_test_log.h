#pragma once
// Small hand-built logs for the statistics page: records at given times (within a few
// days of 1 March 2010), behind a log header that names the version. The header's
// reading time is the log's last moment unless a test says otherwise.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/eventlog/fls_builder.h"
#include "core/eventlog/loader.h"
#include "core/eventlog/record.h"

namespace stats_test {

// Seconds since 2000-01-01 of day d of March 2010 at h:m:s: 1 March 2010 is day 3712
// (ten years with three leap days, then January and February). Worked out here, not by
// the code under test, and usable in static case tables.
constexpr std::int64_t at(int d, int h, int m = 0, int s = 0) {
    return (3712 + d - 1) * std::int64_t{86400} + h * 3600 + m * 60 + s;
}
// The same within 1 March.
constexpr std::int64_t hours(int h, int m = 0, int s = 0) { return at(1, h, m, s); }

struct Ev {
    std::uint8_t code;
    std::int64_t time;
    int source = 0;          // start source of 0x03 / 0x13
    std::uint8_t first = 0;  // stop codes of 0x49 / 0x4C / 0x4D
    std::uint8_t second = 0;
};

inline fls_test::Stamp stampOf(std::int64_t seconds, int source = 0) {
    const auto t = lumo::eventlog::EventTime::fromSeconds(seconds);
    return fls_test::Stamp{t.year, t.month, t.day, t.hour, t.minute, t.second, source};
}

// Builds and loads the log; fails the test when it does not load.
inline void load(lumo::eventlog::LoadedLog& log, std::uint16_t version, std::int64_t readTime,
                 const std::vector<Ev>& events) {
    fls_test::ImageBuilder b;
    b.header(static_cast<std::int16_t>(version), stampOf(readTime));
    for (const Ev& e : events) b.record(e.code, stampOf(e.time, e.source), {e.first, e.second});
    b.padTo(4096);
    ASSERT_TRUE(log.loadImage(b.bytes));
}

}  // namespace stats_test
