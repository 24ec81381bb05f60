// Any byte sequence loads or fails cleanly: random bytes, valid records mixed with
// garbage, every truncation and single-byte damage of a small log. Run under ASan/UBSan
// this proves that no read leaves the image.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "core/eventlog/fls_builder.h"
#include "core/eventlog/loader.h"
#include "core/eventlog/scan.h"

using namespace lumo::eventlog;
using fls_test::ImageBuilder;
using fls_test::Stamp;
using lumo::Fault;
using lumo::Outcome;

namespace {

const lumo::model::FamilyMap& builtIn() {
    static const lumo::model::FamilyMap map;
    return map;
}

// What every successful load guarantees, whatever the input.
void expectConsistent(const LoadedLog& log) {
    ASSERT_TRUE(log.loaded());
    const auto& img = log.image();
    ASSERT_FALSE(log.empty());
    std::size_t listed = 0;
    for (std::size_t i = 0; i < log.size(); ++i) {
        const std::uint32_t off = log.eventList()[i];
        const RecordView r = log.record(i);
        ASSERT_FALSE(r.empty());
        ASSERT_LE(off + r.size(), img.size());
        ASSERT_EQ(r.bytes().data(), img.data() + off);
        if (r.isHeader()) {
            EXPECT_EQ(off, 0u);
            EXPECT_EQ(i, log.size() - 1);
        } else {
            EXPECT_TRUE(recordIsValid(r));
            EXPECT_TRUE(recordTime(r).has_value());
            EXPECT_GE(log.timeSeconds(i), 0);
        }
        ++listed;
    }
    std::size_t inKinds = 0;
    for (int k = 1; k < kKindCount; ++k) {
        const auto& list = log.kindList(static_cast<EventKind>(k));
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
        for (const std::uint32_t i : list) {
            ASSERT_LT(i, log.size());
            EXPECT_EQ(log.kind(i), static_cast<EventKind>(k));
        }
        inKinds += list.size();
    }
    EXPECT_EQ(inKinds, listed);
    std::vector<std::uint32_t> perm = log.eventsByTime();
    std::sort(perm.begin(), perm.end());
    for (std::size_t i = 0; i < perm.size(); ++i) ASSERT_EQ(perm[i], i);
    for (std::size_t k = 1; k < log.eventsByTime().size(); ++k) {
        const auto a = log.timeSeconds(log.eventsByTime()[k - 1]);
        const auto b = log.timeSeconds(log.eventsByTime()[k]);
        if (log.outOfOrder() && a >= 0 && b >= 0) {
            EXPECT_LE(a, b);
        }
    }
    EXPECT_GT(log.fillPercent(), 0.0);
    EXPECT_EQ(builtIn().familyOf(log.version()), log.family());
}

void loadAndCheck(const std::vector<std::uint8_t>& bytes) {
    LoadedLog log;
    const Outcome r = log.loadImage(bytes, builtIn());
    ASSERT_TRUE(r.ok() || r.is(Fault::BadFormat));
    if (r.ok()) {
        expectConsistent(log);
    } else {
        EXPECT_FALSE(log.loaded());
    }
}

// A small ring log of mixed records with a seam and a version record.
std::vector<std::uint8_t> sampleLog() {
    ImageBuilder b;
    b.header(1421, Stamp{2013, 4, 2, 10, 0, 0});
    const std::uint8_t codes[] = {0x3C, 0x4D, 0x5B, 0x6E, 0x79, 0xC5, 0x26, 0x38};
    int k = 0;
    for (const std::uint8_t c : codes) b.record(c, Stamp{2013, 4, 2, 8, k++, 0}, {3, 0, 0x8D, 0x05});
    for (const std::uint8_t c : codes) b.record(c, Stamp{2013, 4, 1, 8, k++, 0}, {3, 0, 0x8D, 0x05});
    b.write(3, 0, 1421, Stamp{2013, 4, 1, 9, 0, 0});
    b.fill(40, 0xFF);
    return b.bytes;
}

}  // namespace

TEST(Robustness, RandomBytes) {
    std::mt19937 rng(20240611);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> bytes(rng() % 3000);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
        if (round % 3 == 0 && bytes.size() >= 8) {
            // Give every third image a header so the whole load path runs.
            std::fill_n(bytes.begin(), 5, 0xAA);
            bytes[5] = 0x8D;
            bytes[6] = 0x05;  // 1421
        }
        loadAndCheck(bytes);
    }
}

// Valid records of random codes and times between random bytes, so that many records are
// accepted, the seam search finds jumps and bytes inside records start false records.
TEST(Robustness, RecordSoup) {
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        ImageBuilder b;
        if (rng() % 2) b.header(static_cast<std::int16_t>(round % 2 ? 1421 : 1202), Stamp{2014, 1, 1, 0, 0, 0});
        const int n = static_cast<int>(rng() % 60);
        for (int i = 0; i < n; ++i) {
            const std::uint8_t code = kEventCodes[rng() % kEventCodes.size()];
            Stamp t{2000 + static_cast<int>(rng() % 16), 1 + static_cast<int>(rng() % 12),
                    1 + static_cast<int>(rng() % 31),    static_cast<int>(rng() % 24),
                    static_cast<int>(rng() % 60),        static_cast<int>(rng() % 60),
                    static_cast<int>(rng() % 4)};
            b.record(
                code, t,
                {static_cast<std::uint8_t>(rng() % 80), static_cast<std::uint8_t>(rng() % 50),
                 static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng())});
            const int junk = static_cast<int>(rng() % 5);
            for (int j = 0; j < junk; ++j) b.bytes.push_back(static_cast<std::uint8_t>(rng()));
        }
        if (rng() % 2) b.write(3, 0, 1421, Stamp{2014, 1, 1, 0, 0, 0});
        loadAndCheck(b.bytes);
    }
}

TEST(Robustness, EveryTruncation) {
    const auto full = sampleLog();
    LoadedLog whole;
    ASSERT_TRUE(whole.loadImage(full, builtIn()));
    EXPECT_TRUE(whole.seam().has_value());
    for (std::size_t n = 0; n <= full.size(); ++n) {
        loadAndCheck(std::vector<std::uint8_t>(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n)));
        if (HasFatalFailure()) FAIL() << "at length " << n;
    }
}

TEST(Robustness, EverySingleByteDamage) {
    const auto full = sampleLog();
    for (std::size_t i = 0; i < full.size(); ++i) {
        // Zero, the header marker, or a flipped top bit, in turn.
        const std::uint8_t values[] = {0x00, 0xAA, static_cast<std::uint8_t>(full[i] ^ 0x80)};
        auto bytes = full;
        bytes[i] = values[i % 3];
        loadAndCheck(bytes);
        if (HasFatalFailure()) FAIL() << "at byte " << i;
    }
}

TEST(Robustness, ScanFunctionsStayInsideAnySpan) {
    const std::vector<std::uint8_t> tiny = {0x4D};
    EXPECT_FALSE(acceptRecord(tiny, 0, true).has_value());
    EXPECT_FALSE(acceptRecord(tiny, 5, true).has_value());
    EXPECT_FALSE(findSeam(tiny, 0).has_value());
    EXPECT_FALSE(findSeam(tiny, 100).has_value());
    EXPECT_FALSE(findSeam({}, 0).has_value());
    EXPECT_EQ(eventAreaStart(std::vector<std::uint8_t>(127, 0xAA)), 0u);
    EXPECT_EQ(eventAreaStart(std::vector<std::uint8_t>(128, 0xAA)), 128u);
}
