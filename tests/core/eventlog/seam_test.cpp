// Where the controller's ring wraps: a jump back of more than one hour between two
// consecutive records, except where the controller's clock moved on purpose.
#include "core/eventlog/scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/eventlog/fls_builder.h"
#include "core/eventlog/loader.h"

using namespace lumo::eventlog;
using fls_test::ImageBuilder;
using fls_test::Stamp;

namespace {

struct Rec {
    enum Type { Start, Stop, Write, BadDate } type;
    Stamp t;
    int group = 0;
    int param = 0;
};

struct SeamCase {
    std::string name;
    std::vector<Rec> recs;
    int seamAt;  // index into recs, -1 for none
};

const Stamp kDay1{2012, 5, 10, 12, 0, 0};
const Stamp kDay2{2012, 5, 11, 12, 0, 0};

Rec start(Stamp t, int source = 1) { return {Rec::Start, t.withSource(source)}; }
Rec stop(Stamp t, int source = 1) { return {Rec::Stop, t.withSource(source)}; }
Rec write(Stamp t, int g, int p) { return {Rec::Write, t, g, p}; }
Rec badDate() { return {Rec::BadDate, Stamp{2012, 2, 30, 12, 0, 0}}; }

std::ostream& operator<<(std::ostream& os, const SeamCase& c) { return os << c.name; }

class SeamTest : public ::testing::TestWithParam<SeamCase> {};

TEST_P(SeamTest, FindsTheSeamWhereTheCaseSays) {
    const SeamCase& c = GetParam();
    ImageBuilder b;
    b.header(1421, Stamp{2012, 6, 1, 0, 0, 0});
    b.write(3, 0, 1421, kDay1.plusSeconds(-3600 * 5));
    std::vector<std::size_t> at;
    for (const Rec& r : c.recs) {
        switch (r.type) {
        case Rec::Start: at.push_back(b.record(0x03, r.t)); break;
        case Rec::Stop: at.push_back(b.record(0x13, r.t)); break;
        case Rec::Write: at.push_back(b.write(r.group, r.param, 0, r.t)); break;
        case Rec::BadDate: at.push_back(b.record(0x13, r.t)); break;
        }
    }
    b.fill(64);
    const auto seam = findSeam(b.bytes, 128);
    if (c.seamAt < 0) {
        EXPECT_FALSE(seam.has_value()) << "seam at offset " << seam.value_or(0);
    } else {
        ASSERT_TRUE(seam.has_value());
        EXPECT_EQ(*seam, at[static_cast<std::size_t>(c.seamAt)]);
    }
    LoadedLog log;
    ASSERT_TRUE(log.loadImage(b.bytes, lumo::model::FamilyMap()));
    EXPECT_EQ(log.seam(), seam);
    if (seam) {
        EXPECT_EQ(log.eventList().front(), *seam);
    }
}

const Stamp k1200 = kDay1;

INSTANTIATE_TEST_SUITE_P(
    Cases, SeamTest,
    ::testing::Values(
        SeamCase{"InOrder", {start(k1200), stop(k1200.plusSeconds(60)), start(k1200.plusSeconds(120))}, -1},
        SeamCase{"BackExactlyOneHour", {start(k1200), start(k1200.plusSeconds(-3600))}, -1},
        SeamCase{"BackOneHourAndOneSecond", {start(k1200), start(k1200.plusSeconds(-3601))}, 1},
        SeamCase{"FirstOfTwoJumpsWins",
                 {start(kDay2), start(kDay1), start(kDay1.plusSeconds(60)), start(kDay1.plusSeconds(-7200))},
                 1},
        SeamCase{"ClockSetBackADay", {start(kDay2), write(kDay1, 11, 3), start(kDay1.plusSeconds(60))}, -1},
        SeamCase{"ClockSettingHours", {start(kDay2), write(kDay1, 11, 0)}, -1},
        SeamCase{"ClockSettingYear", {start(kDay2), write(kDay1, 11, 5)}, -1},
        SeamCase{"Parameter11_6IsNoClockSetting", {start(kDay2), write(kDay1, 11, 6)}, 1},
        SeamCase{"OtherGroupIsNoClockSetting", {start(kDay2), write(kDay1, 12, 3)}, 1},
        SeamCase{"Write11_14Itself", {start(kDay2), write(kDay1, 11, 14)}, -1},
        SeamCase{"RecordAfter11_14", {start(kDay2), write(kDay2.plusSeconds(60), 11, 14), start(kDay1)}, -1},
        SeamCase{"OnlyOneRecordAfter11_14",
                 {start(kDay2), write(kDay2.plusSeconds(60), 11, 14), start(kDay2.plusSeconds(120)), start(kDay1)},
                 3},
        SeamCase{"PowerStopGoingBack", {start(kDay2), stop(kDay1, 0)}, -1},
        SeamCase{"OperatorStopGoingBack", {start(kDay2), stop(kDay1, 1)}, 1},
        SeamCase{"RecordAfterPowerStop", {start(kDay2), stop(kDay2.plusSeconds(60), 0), start(kDay1)}, -1},
        SeamCase{"PowerStartIsNoException", {start(kDay2), start(kDay1, 0)}, 1},
        // A record with a good check byte but an impossible date takes no part: the next
        // record is compared with the one before it.
        SeamCase{"BadDateTakesNoPart", {start(kDay2), badDate(), start(kDay1)}, 2},
        SeamCase{"BadDateAfterPowerStopKeepsTheException",
                 {start(kDay2), stop(kDay2.plusSeconds(60), 0), badDate(), start(kDay1)},
                 -1}),
    [](const ::testing::TestParamInfo<SeamCase>& info) { return info.param.name; });

// Without header the search starts at byte 0; the very first record is never a seam.
TEST(Seam, WithoutHeaderStartsAtZero) {
    ImageBuilder b;
    const auto newest = b.write(3, 0, 1421, kDay2);
    const auto oldest = b.record(0x03, kDay1);
    const auto next = b.record(0x13, kDay1.plusSeconds(5).withSource(1));
    EXPECT_EQ(findSeam(b.bytes, 0), oldest);
    LoadedLog log;
    ASSERT_TRUE(log.loadImage(b.bytes, lumo::model::FamilyMap()));
    EXPECT_EQ(log.eventList(),
              (std::vector<std::uint32_t>{std::uint32_t(oldest), std::uint32_t(next), std::uint32_t(newest)}));
    EXPECT_EQ(log.version(), 1421);
}

}  // namespace
