#include "core/eventlog/loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/eventlog/fls_builder.h"
#include "support/scratch_dir.h"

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

Outcome loadBytes(LoadedLog& log, const std::vector<std::uint8_t>& bytes) { return log.loadImage(bytes, builtIn()); }

// Offsets of the loaded EventList, for comparing with the builder's offsets.
std::vector<std::uint32_t> offsets(const LoadedLog& log) { return log.eventList(); }

const Stamp kDay1{2010, 3, 1, 12, 0, 0};
const Stamp kDay2{2010, 3, 2, 12, 0, 0};
const Stamp kRead{2010, 3, 3, 9, 30, 15};

class TempDir : public lumo::testing::ScratchDir {
public:
    TempDir() : lumo::testing::ScratchDir("lumo_eventlog") {}
    std::filesystem::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const auto p = path() / name;
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p;
    }
};

}  // namespace

TEST(Loader, AllZeroStandardFileIsUnknownFormat) {
    TempDir dir;
    const auto file = dir.write("zero.fls", std::vector<std::uint8_t>(524488, 0));
    LoadedLog log;
    EXPECT_TRUE(log.load(file, builtIn()).is(Fault::BadFormat));
    EXPECT_FALSE(log.loaded());
    EXPECT_TRUE(log.empty());
}

TEST(Loader, HeaderAloneIsNoRecord) {
    ImageBuilder b;
    b.header(1421, kRead).padTo(524488);
    LoadedLog log;
    EXPECT_TRUE(loadBytes(log, b.bytes).is(Fault::BadFormat));
    EXPECT_FALSE(log.loaded());
}

TEST(Loader, UnreadableFileGivesMinus2) {
    TempDir dir;
    LoadedLog log;
    const Outcome missing = log.load(dir.path() / "missing.fls", builtIn());
    EXPECT_TRUE(missing.is(Fault::CannotRead));
    EXPECT_EQ(missing.text(), loadErrorMessage(Fault::CannotRead, (dir.path() / "missing.fls").string()));
    EXPECT_TRUE(log.load(dir.path(), builtIn()).is(Fault::CannotRead));  // a folder
    EXPECT_FALSE(log.loaded());
}

TEST(Loader, EmptyFileIsUnknownFormat) {
    TempDir dir;
    LoadedLog log;
    EXPECT_TRUE(log.load(dir.write("empty.fls", {}), builtIn()).is(Fault::BadFormat));
}

TEST(Loader, LoadsFromFileWithHeaderAndRecords) {
    ImageBuilder b;
    b.header(1421, kRead);
    const auto start = b.record(0x03, kDay1.withSource(1));
    const auto stop = b.record(0x13, kDay1.plusSeconds(60).withSource(1));
    b.padTo(524488);
    TempDir dir;
    LoadedLog log;
    ASSERT_TRUE(log.load(dir.write("log.fls", b.bytes), builtIn()));
    EXPECT_TRUE(log.loaded());
    EXPECT_EQ(log.image().size(), 524488u);
    EXPECT_EQ(offsets(log), (std::vector<std::uint32_t>{std::uint32_t(start), std::uint32_t(stop), 0}));
    EXPECT_EQ(log.version(), 1421);
    EXPECT_EQ(log.family(), 1421);
    EXPECT_TRUE(log.hasHeader());
    EXPECT_EQ(log.headerEvents(), (std::vector<std::uint32_t>{2}));
    EXPECT_EQ(log.kind(2), EventKind::Header);
    EXPECT_EQ(log.record(2).size(), 128u);
    EXPECT_EQ(log.time(2), (EventTime{2010, 3, 3, 9, 30, 15}));
    EXPECT_EQ(log.record(0).startSource(), StartSource::Operator);
}

// Version without header: the last write of (3, 0) in list order wins.
TEST(Loader, VersionFromTheLastVersionRecord) {
    ImageBuilder b;
    b.write(3, 0, 1421, kDay1);
    b.write(3, 0, 1419, kDay1.plusSeconds(10));
    b.write(3, 0, 1421, kDay1.plusSeconds(20));
    b.padTo(4096);
    LoadedLog log;
    ASSERT_TRUE(loadBytes(log, b.bytes));
    EXPECT_FALSE(log.hasHeader());
    EXPECT_EQ(log.version(), 1421);
    EXPECT_EQ(log.family(), 1421);
    EXPECT_EQ(log.params().at(3, 0).value, 1421);
    EXPECT_EQ(log.params().at(3, 0).factory, 1421);
}

TEST(Loader, VersionInNoFamilyFailsAndKeepsThePreviousLog) {
    ImageBuilder good;
    good.header(1421, kRead);
    good.record(0x03, kDay1);
    LoadedLog log;
    ASSERT_TRUE(loadBytes(log, good.bytes));

    ImageBuilder bad;
    bad.header(1406, kRead);
    bad.record(0x03, kDay1);
    bad.record(0x13, kDay1.plusSeconds(5));
    EXPECT_TRUE(loadBytes(log, bad.bytes).is(Fault::BadFormat));
    EXPECT_TRUE(log.loaded());
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(log.version(), 1421);

    // Without header and without a version record the version stays 9999: no family.
    ImageBuilder noVersion;
    noVersion.record(0x03, kDay1);
    LoadedLog other;
    EXPECT_TRUE(loadBytes(other, noVersion.bytes).is(Fault::BadFormat));
}

TEST(Loader, VersionOf1202FamilyIsAccepted) {
    ImageBuilder b;
    b.header(1202, kRead);
    b.record(0x4D, kDay1, {14, 0});
    LoadedLog log;
    ASSERT_TRUE(loadBytes(log, b.bytes));
    EXPECT_EQ(log.family(), 1202);
    EXPECT_EQ(log.kindList(EventKind::ProtectiveStop), (std::vector<std::uint32_t>{0}));
}

// The ring: the newest records at the start of the area, the oldest after them.
TEST(Loader, SeamInTheMiddleUnrollsTheRing) {
    ImageBuilder b;
    b.header(1421, kRead);
    const auto n1 = b.record(0x03, kDay2);
    const auto n2 = b.record(0x13, kDay2.plusSeconds(600).withSource(1));
    const auto o1 = b.record(0x03, kDay1);
    const auto o2 = b.record(0x13, kDay1.plusSeconds(600).withSource(1));
    b.padTo(2000);
    LoadedLog log;
    ASSERT_TRUE(loadBytes(log, b.bytes));
    ASSERT_TRUE(log.seam().has_value());
    EXPECT_EQ(*log.seam(), o1);
    EXPECT_EQ(offsets(log), (std::vector<std::uint32_t>{std::uint32_t(o1), std::uint32_t(o2), std::uint32_t(n1),
                                                        std::uint32_t(n2), 0}));
    EXPECT_FALSE(log.outOfOrder());
    EXPECT_EQ(log.eventsByTime(), (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(log.kindList(EventKind::Start), (std::vector<std::uint32_t>{0, 2}));
    EXPECT_EQ(log.kindList(EventKind::Stop), (std::vector<std::uint32_t>{1, 3}));
}

// A record dated 31 February is no record; the scan goes on at its second byte and finds
// the shorter record stored inside it. The seam search steps over the damaged record as
// a whole, so the inner record's earlier time cannot be taken for the seam.
TEST(Loader, InvalidDateShiftsTheScanByOneByte) {
    ImageBuilder b;
    b.header(1421, kRead);
    const auto a = b.record(0x03, kDay2);
    Stamp feb31{2010, 2, 31, 8, 0, 0};
    const Stamp inner = kDay1;
    const std::uint32_t s = inner.packed();
    const std::uint8_t innerSum =
        static_cast<std::uint8_t>(0x03 + (s >> 24) + ((s >> 16) & 0xFF) + ((s >> 8) & 0xFF) + (s & 0xFF));
    const auto outer =
        b.record(0x49, feb31,
                 {0x03, std::uint8_t(s >> 24), std::uint8_t(s >> 16), std::uint8_t(s >> 8), std::uint8_t(s), innerSum});
    b.padTo(1024);
    LoadedLog log;
    ASSERT_TRUE(loadBytes(log, b.bytes));
    EXPECT_FALSE(log.seam().has_value());
    EXPECT_EQ(offsets(log), (std::vector<std::uint32_t>{std::uint32_t(a), std::uint32_t(outer + 5), 0}));
    EXPECT_TRUE(log.kindList(EventKind::ProtectiveStop).empty());
    EXPECT_TRUE(log.outOfOrder());
    EXPECT_EQ(log.eventsByTime(), (std::vector<std::uint32_t>{1, 0, 2}));
}

TEST(Loader, DamagedCheckByteIsSkipped) {
    ImageBuilder b;
    b.header(1421, kRead);
    const auto bad = b.record(0x03, kDay1);
    b.bytes[bad + 5] ^= 0x01;
    const auto good = b.record(0x13, kDay1.plusSeconds(1));
    LoadedLog log;
    ASSERT_TRUE(loadBytes(log, b.bytes));
    EXPECT_EQ(offsets(log), (std::vector<std::uint32_t>{std::uint32_t(good), 0}));
}

// A record cut by the end of the file is not a record.
TEST(Loader, RecordRunningPastTheEndIsSkipped) {
    ImageBuilder b;
    b.header(1421, kRead);
    const auto whole = b.record(0x03, kDay1);
    b.record(0x6E, kDay1.plusSeconds(1));
    b.bytes.resize(b.bytes.size() - 1);
    LoadedLog log;
    ASSERT_TRUE(loadBytes(log, b.bytes));
    EXPECT_EQ(offsets(log), (std::vector<std::uint32_t>{std::uint32_t(whole), 0}));
}

// Marker bytes without room for a whole header: no header, the bytes are scanned.
TEST(Loader, ShortFileWithMarkerHasNoHeader) {
    ImageBuilder b;
    b.fill(5, 0xAA);
    b.write(3, 0, 1421, kDay1);
    LoadedLog log;
    ASSERT_TRUE(loadBytes(log, b.bytes));
    EXPECT_FALSE(log.hasHeader());
    EXPECT_EQ(offsets(log), (std::vector<std::uint32_t>{5}));
}

TEST(Loader, KindListsHoldEventListIndices) {
    ImageBuilder b;
    b.header(1421, kRead);
    const std::uint8_t codes[] = {0x03, 0x13, 0x25, 0x26, 0x38, 0x3B, 0x3C, 0x49, 0x4C, 0x4D, 0x56, 0x58,
                                  0x5A, 0x5B, 0x6E, 0x74, 0x75, 0x77, 0x79, 0x84, 0x94, 0xA4, 0xC5};
    int k = 0;
    for (const std::uint8_t c : codes) b.record(c, kDay1.plusSeconds(k++), {1, 2});
    LoadedLog log;
    ASSERT_TRUE(loadBytes(log, b.bytes));
    ASSERT_EQ(log.size(), 24u);
    using V = std::vector<std::uint32_t>;
    EXPECT_EQ(log.kindList(EventKind::Start), V{0});
    EXPECT_EQ(log.kindList(EventKind::Stop), V{1});
    EXPECT_EQ(log.kindList(EventKind::Write), (V{2, 3}));
    EXPECT_EQ(log.kindList(EventKind::Currents), (V{4, 5, 6}));
    EXPECT_EQ(log.kindList(EventKind::ProtectiveStop), (V{7, 8, 9}));
    EXPECT_EQ(log.kindList(EventKind::Voltage), (V{10, 11, 12, 13}));
    EXPECT_EQ(log.kindList(EventKind::Key), V{14});
    EXPECT_EQ(log.kindList(EventKind::Telemetry), (V{15, 16, 17, 18, 19, 20, 21}));
    EXPECT_EQ(log.kindList(EventKind::Message), V{22});
    EXPECT_EQ(log.headerEvents(), V{23});
    for (std::size_t i = 0; i < 23; ++i) {
        EXPECT_EQ(log.code(i), codes[i]);
        EXPECT_EQ(log.record(i).size(), 2u * (codes[i] & 0x0Fu));
    }
}

// A write outside the 72 x 43 table is a record for the scan but is stored nowhere.
TEST(Loader, WriteOutsideTheTableIsCountedButNotListed) {
    ImageBuilder b;
    b.header(1421, kRead);
    b.write(72, 0, 5, kDay1);
    b.write(0, 43, 5, kDay1);
    const auto kept = b.write(71, 42, 5, kDay1);
    b.padTo(1000);
    LoadedLog log;
    ASSERT_TRUE(loadBytes(log, b.bytes));
    EXPECT_EQ(offsets(log), (std::vector<std::uint32_t>{std::uint32_t(kept), 0}));
    EXPECT_EQ(log.kindList(EventKind::Write), (std::vector<std::uint32_t>{0}));
    EXPECT_DOUBLE_EQ(log.fillPercent(), 30.0 * 100.0 / 1000.0);
}

// A full controller log: header, 512 KiB of records, zero padding to 524 488 bytes.
TEST(Loader, FullLogFillsSlightlyBelow100Percent) {
    ImageBuilder b;
    b.header(1421, kRead);
    const std::uint8_t cycle[] = {0x38, 0x5B, 0x03, 0x13, 0x74, 0x25};  // 16+22+6+6+8+10 = 68
    std::size_t recordBytes = 0;
    std::size_t n = 0;
    // One record a minute, in time order: 28-day months keep the arithmetic simple.
    auto minute = [](std::size_t m) {
        const int day = static_cast<int>(m / 1440);
        return Stamp{2011, 1 + day / 28, 1 + day % 28, static_cast<int>(m / 60 % 24), static_cast<int>(m % 60), 0};
    };
    while (b.bytes.size() + 28 <= 128 + 524288) {
        const std::uint8_t c = cycle[n % 6];
        b.record(c, minute(n++), {1, 2, 3});
        recordBytes += 2u * (c & 0x0Fu);
    }
    while (b.bytes.size() + 6 <= 128 + 524288) {
        b.record(0x03, minute(n++));
        recordBytes += 6;
    }
    b.padTo(524488);
    LoadedLog log;
    ASSERT_TRUE(loadBytes(log, b.bytes));
    EXPECT_GT(log.size(), 30000u);
    EXPECT_DOUBLE_EQ(log.fillPercent(), static_cast<double>(recordBytes) * 100.0 / 524488.0);
    EXPECT_LT(log.fillPercent(), 100.0);
    EXPECT_GT(log.fillPercent(), 99.9);
}

TEST(Loader, ErrorMessages) {
    EXPECT_EQ(loadErrorMessage(Fault::CannotRead, "C:\\a.fls"),
              "Ошибка при работе с файлом C:\\a.fls-либо файл недоступен, либо не хватает памяти!");
    EXPECT_EQ(loadErrorMessage(Fault::BadFormat, "b.fls"), "Файл b.fls неизвестного формата!");
    EXPECT_EQ(loadErrorMessage(Fault::None, "b.fls"), "");
    EXPECT_EQ(loadStatusText(Fault::BadFormat), "- файл неизвестного формата");
    EXPECT_EQ(loadStatusText(Fault::CannotRead), "- не хватает свободной памяти для работы ПО");
}

// "Last" means last in list order, after the ring is unrolled, not last in the file.
TEST(Loader, VersionRecordOrderIsTheUnrolledOrder) {
    ImageBuilder b;
    const auto newer = b.write(3, 0, 1421, kDay2);  // newest part of the ring first
    const auto older = b.write(3, 0, 1419, kDay1);
    b.padTo(256);
    LoadedLog log;
    ASSERT_TRUE(loadBytes(log, b.bytes));
    EXPECT_EQ(offsets(log), (std::vector<std::uint32_t>{std::uint32_t(older), std::uint32_t(newer)}));
    EXPECT_EQ(log.version(), 1421);
    EXPECT_EQ(log.family(), 1421);
}

// Records out of order without a seam (less than an hour back) are sorted for
// EventsByTime; a header whose own time is no date stays at the end.
TEST(Loader, OutOfOrderRecordsAreSortedByTime) {
    ImageBuilder b;
    b.header(1421, Stamp{2010, 6, 31, 0, 0, 0});
    b.record(0x03, kDay1);
    b.record(0x13, kDay1.plusSeconds(-1800));
    b.record(0x03, kDay1.plusSeconds(-1800));
    b.record(0x13, kDay1.plusSeconds(-900));
    LoadedLog log;
    ASSERT_TRUE(loadBytes(log, b.bytes));
    EXPECT_FALSE(log.seam().has_value());
    EXPECT_TRUE(log.outOfOrder());
    EXPECT_FALSE(log.time(4).has_value());
    EXPECT_EQ(log.timeSeconds(4), -1);
    EXPECT_EQ(log.eventsByTime(), (std::vector<std::uint32_t>{1, 2, 3, 0, 4}));
    // The list itself keeps the file order.
    EXPECT_EQ(log.kind(0), EventKind::Start);
    EXPECT_EQ(log.time(1), (EventTime{2010, 3, 1, 11, 30, 0}));
}
