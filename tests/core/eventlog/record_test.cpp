#include "core/eventlog/record.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/eventlog/fls_builder.h"

using namespace lumo::eventlog;

namespace {

std::vector<std::uint8_t> startRecord(std::uint32_t stamp) {
    std::vector<std::uint8_t> r = {
        0x03, std::uint8_t(stamp >> 24), std::uint8_t(stamp >> 16), std::uint8_t(stamp >> 8), std::uint8_t(stamp), 0};
    r[5] = static_cast<std::uint8_t>(r[0] + r[1] + r[2] + r[3] + r[4]);
    return r;
}

}  // namespace

// 2003-12-01 10:20:30, start source 2 (timer), worked out by hand from the bit layout.
TEST(RecordTime, DecodesTheStampBits) {
    const auto bytes = startRecord(0x3C0A949Eu);
    EXPECT_EQ(bytes[1], 0x3C);
    const RecordView r(bytes);
    EXPECT_EQ(r.timeStamp(), 0x3C0A949Eu);
    EXPECT_EQ(recordTime(r), (EventTime{2003, 12, 1, 10, 20, 30}));
    EXPECT_EQ(r.startSource(), StartSource::Timer);
    EXPECT_TRUE(recordIsValid(r));
}

struct DateCase {
    int y, mo, d, h, mi, s;
    bool valid;
};

class StampValidity : public ::testing::TestWithParam<DateCase> {};

TEST_P(StampValidity, OnlyRealDatesAreValid) {
    const DateCase& c = GetParam();
    const fls_test::Stamp st{c.y, c.mo, c.d, c.h, c.mi, c.s};
    EXPECT_EQ(timeFromStamp(st.packed()).has_value(), c.valid)
        << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s;
}

INSTANTIATE_TEST_SUITE_P(Dates, StampValidity,
                         ::testing::Values(DateCase{2010, 2, 28, 0, 0, 0, true}, DateCase{2010, 2, 29, 0, 0, 0, false},
                                           DateCase{2012, 2, 29, 0, 0, 0, true}, DateCase{2000, 2, 29, 0, 0, 0, true},
                                           DateCase{2010, 2, 31, 0, 0, 0, false}, DateCase{2010, 4, 31, 0, 0, 0, false},
                                           DateCase{2010, 12, 31, 23, 59, 59, true},
                                           DateCase{2010, 0, 1, 0, 0, 0, false}, DateCase{2010, 13, 1, 0, 0, 0, false},
                                           DateCase{2010, 1, 0, 0, 0, 0, false}, DateCase{2010, 1, 1, 24, 0, 0, false},
                                           DateCase{2010, 1, 1, 0, 60, 0, false}, DateCase{2010, 1, 1, 0, 0, 60, false},
                                           DateCase{2015, 6, 15, 8, 8, 8, true}));

TEST(RecordTime, HeaderTimeComesFromItsWords) {
    fls_test::ImageBuilder b;
    b.header(1421, fls_test::Stamp{2014, 7, 9, 16, 5, 44});
    const RecordView h(b.bytes);
    EXPECT_TRUE(h.isHeader());
    EXPECT_EQ(h.kind(), EventKind::Header);
    EXPECT_EQ(recordTime(h), (EventTime{2014, 7, 9, 16, 5, 44}));
    EXPECT_FALSE(recordIsValid(h));
    b.put16(47, 31);  // day 31 ...
    b.put16(49, 6);   // ... of June
    EXPECT_FALSE(recordTime(RecordView(b.bytes)).has_value());
}

TEST(RecordView, ReadsAreBoundedByTheRecord) {
    const auto bytes = startRecord(0x3C0A949Eu);
    const RecordView r(std::span<const std::uint8_t>(bytes).first(6));
    EXPECT_EQ(r.byte(5), bytes[5]);
    EXPECT_EQ(r.byte(6), 0);
    EXPECT_EQ(r.byte(1000000), 0);
    EXPECT_EQ(r.uword(4), bytes[4] | (bytes[5] << 8));
    EXPECT_EQ(r.uword(5), 0);  // only one byte left
    EXPECT_EQ(r.uword(static_cast<std::size_t>(-1)), 0);
    const RecordView empty;
    EXPECT_EQ(empty.code(), 0);
    EXPECT_EQ(empty.timeStamp(), 0u);
    EXPECT_FALSE(recordTime(empty).has_value());
    EXPECT_FALSE(recordIsValid(empty));
}

TEST(RecordView, WordsAreLittleEndianSigned) {
    fls_test::ImageBuilder b;
    b.write26(31, 1, 0xFF9C, 0x0102, fls_test::Stamp{});
    const RecordView r(b.bytes);
    EXPECT_TRUE(recordIsValid(r));
    EXPECT_EQ(r.group(), 31);
    EXPECT_EQ(r.parameter(), 1);
    EXPECT_EQ(r.newValue(), 0xFF9C);
    EXPECT_EQ(r.word(7), -100);
    EXPECT_EQ(r.previousValue(), 0x0102);
}

TEST(RecordView, CheckByteIsTheSumOfThePrecedingBytes) {
    auto bytes = startRecord(0x3C0A949Eu);
    EXPECT_TRUE(recordIsValid(RecordView(bytes)));
    bytes[5] = static_cast<std::uint8_t>(bytes[5] + 1);
    EXPECT_FALSE(recordIsValid(RecordView(bytes)));
    // A view shorter than the code's length is no record.
    EXPECT_FALSE(recordIsValid(RecordView(std::span<const std::uint8_t>(bytes).first(5))));
}

TEST(CompareByTime, OrdersByTimeAndTreatsNoDateAsEqual) {
    const auto a = startRecord(fls_test::Stamp{2010, 1, 1, 0, 0, 0}.packed());
    const auto b = startRecord(fls_test::Stamp{2010, 1, 1, 0, 0, 1}.packed());
    const auto bad = startRecord(fls_test::Stamp{2010, 2, 30, 0, 0, 0}.packed());
    EXPECT_EQ(compareByTime(RecordView(a), RecordView(b)), -1);
    EXPECT_EQ(compareByTime(RecordView(b), RecordView(a)), 1);
    EXPECT_EQ(compareByTime(RecordView(a), RecordView(a)), 0);
    EXPECT_EQ(compareByTime(RecordView(bad), RecordView(a)), 0);
    EXPECT_EQ(compareByTime(RecordView(b), RecordView(bad)), 0);
}

TEST(EventTime, SecondsRoundTrip) {
    const EventTime cases[] = {{2000, 1, 1, 0, 0, 0},
                               {2000, 2, 29, 23, 59, 59},
                               {2015, 12, 31, 12, 30, 1},
                               {2100, 3, 1, 0, 0, 0},
                               {9999, 12, 31, 23, 59, 59}};
    for (const EventTime& t : cases) EXPECT_EQ(EventTime::fromSeconds(t.toSeconds()), t);
    EXPECT_EQ((EventTime{2000, 1, 1, 1, 0, 0}).toSeconds(), 3600);
    EXPECT_EQ((EventTime{2000, 3, 1, 0, 0, 0}).toSeconds(), 60 * 86400);  // 2000 is a leap year
}
