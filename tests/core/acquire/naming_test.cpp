// Naming of the files read from devices: from the header, from the latest pad and well
// setpoint records, or "XX", with the controller's clock or the PC's.
#include "core/acquire/controller_read.h"
#include "core/acquire/log_header.h"
#include "core/acquire/log_naming.h"
#include "core/acquire/registrator_read.h"

#include "acquire_support.h"

namespace lumo::acquire {
namespace {

using test::Bytes;
using test::setpointWrite;

const eventlog::EventTime kNow{2026, 12, 16, 9, 5, 7};

Bytes imageWith(const std::vector<Bytes>& records, std::size_t at = 0) {
    Bytes image(524488, 0);
    std::size_t p = at;
    for (const Bytes& r : records) {
        std::copy(r.begin(), r.end(), image.begin() + static_cast<std::ptrdiff_t>(p));
        p += r.size() + 3;  // a few unused bytes between records
    }
    return image;
}

void putWord(Bytes& image, std::size_t offset, std::uint16_t v) {
    image[offset] = static_cast<std::uint8_t>(v & 0xFF);
    image[offset + 1] = static_cast<std::uint8_t>(v >> 8);
}

Bytes headerImage(std::uint16_t pad, std::uint16_t well, std::array<std::uint16_t, 6> clock) {
    Bytes image(524488, 0);
    const LogHeader h = emptyHeader();
    std::copy(h.begin(), h.end(), image.begin());
    putWord(image, 5, 1421);
    putWord(image, 7, pad);
    putWord(image, 9, well);
    for (std::size_t i = 0; i < 6; ++i) putWord(image, 41 + 2 * i, clock[i]);
    return image;
}

TEST(LogFileName, KnownNames) {
    EXPECT_EQ(logFileName("12", "345", {2007, 3, 5, 14, 7, 9}), "куст_12_скважина_345_05-03-2007_14-07-09.fls");
    EXPECT_EQ(logFileName("XX", "XX", {2026, 12, 16, 0, 0, 0}), "куст_XX_скважина_XX_16-12-2026_00-00-00.fls");
    EXPECT_EQ(logFolder("root"), std::filesystem::path("root") / "Archivs" / "Fls");
}

struct NameCase {
    const char* what;
    Bytes image;
    std::uint16_t version;
    std::string expected;
};

TEST(ControllerLogFileName, FromHeaderRecordsOrXX) {
    const std::string now = "_16-12-2026_09-05-07.fls";
    const NameCase cases[] = {
        {"header", headerImage(12, 345, {9, 7, 14, 5, 3, 7}), 1421, "куст_12_скважина_345_05-03-2007_14-07-09.fls"},
        {"header, numbers signed", headerImage(0xFFFF, 0x8000, {0, 0, 0, 1, 1, 20}), 1421,
         "куст_-1_скважина_-32768_01-01-2020_00-00-00.fls"},
        {"header, 31 February", headerImage(12, 345, {9, 7, 14, 31, 2, 7}), 1421, "куст_12_скважина_345" + now},
        {"header, hour 24", headerImage(12, 345, {0, 0, 24, 1, 1, 7}), 1421, "куст_12_скважина_345" + now},
        {"no records", Bytes(524488, 0), 1421, "куст_XX_скважина_XX" + now},
        {"latest by time, not by place",
         imageWith({setpointWrite(3, 1, 7, 2010, 5, 1, 0, 0, 0), setpointWrite(3, 1, 5, 2009, 5, 1, 0, 0, 0),
                    setpointWrite(3, 2, 99, 2008, 1, 1, 0, 0, 0)}),
         1421, "куст_7_скважина_99" + now},
        {"older family cells 6 and 1",
         imageWith({setpointWrite(3, 1, 345, 2010, 5, 1, 0, 0, 0), setpointWrite(3, 6, 12, 2010, 5, 1, 0, 0, 0),
                    setpointWrite(3, 2, 77, 2010, 5, 1, 0, 0, 0)}),
         1304, "куст_12_скважина_345" + now},
        {"unknown version uses the 14xx cells",
         imageWith({setpointWrite(3, 1, 345, 2010, 5, 1, 0, 0, 0), setpointWrite(3, 6, 12, 2010, 5, 1, 0, 0, 0)}), 0,
         "куст_345_скважина_XX" + now},
        {"negative value", imageWith({setpointWrite(3, 1, -3, 2010, 5, 1, 0, 0, 0)}), 1421,
         "куст_-3_скважина_XX" + now},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(controllerLogFileName(c.image, 524416, c.version, kNow), c.expected) << c.what;
}

TEST(ControllerLogFileName, RecordsThatAreNoSetpointWritesDoNotCount) {
    Bytes badCheck = setpointWrite(3, 1, 50, 2011, 1, 1, 0, 0, 0);
    badCheck.back() ^= 1;
    const Bytes badDate = setpointWrite(3, 1, 60, 2011, 2, 31, 0, 0, 0);
    const Bytes good = setpointWrite(3, 1, 12, 2005, 1, 1, 0, 0, 0);
    EXPECT_EQ(controllerLogFileName(imageWith({good, badCheck, badDate}), 524416, 1421, kNow),
              "куст_12_скважина_XX_16-12-2026_09-05-07.fls");
    // A write past the position reached was never read.
    EXPECT_EQ(controllerLogFileName(imageWith({good}, 1000), 1000, 1421, kNow),
              "куст_XX_скважина_XX_16-12-2026_09-05-07.fls");
}

TEST(RegistratorLogFileName, HeaderLogsTakeTheirTableEntry) {
    LogTableEntry entry;
    entry.pad = "40000";  // the state read shows unsigned numbers
    entry.well = "7";
    entry.clock = eventlog::EventTime{2012, 11, 30, 23, 59, 58};
    entry.hasHeader = true;
    const Bytes image = headerImage(1, 2, {0, 0, 0, 1, 1, 1});
    EXPECT_EQ(registratorLogFileName(image, 524416, entry, kNow), "куст_40000_скважина_7_30-11-2012_23-59-58.fls");
}

TEST(RegistratorLogFileName, LogsWithoutHeaderAreNamedFromTheirRecords) {
    struct Case {
        const char* what;
        Bytes image;
        std::string pad, well;
    };
    const Case cases[] = {
        {"14xx version record",
         imageWith({setpointWrite(3, 0, 1421, 2010, 1, 1, 0, 0, 0), setpointWrite(3, 1, 15, 2010, 1, 2, 0, 0, 0),
                    setpointWrite(3, 2, 16, 2010, 1, 2, 0, 0, 0), setpointWrite(3, 6, 17, 2010, 1, 2, 0, 0, 0)}),
         "15", "16"},
        {"older version record",
         imageWith({setpointWrite(3, 0, 1304, 2010, 1, 1, 0, 0, 0), setpointWrite(3, 1, 15, 2010, 1, 2, 0, 0, 0),
                    setpointWrite(3, 2, 16, 2010, 1, 2, 0, 0, 0), setpointWrite(3, 6, 17, 2010, 1, 2, 0, 0, 0)}),
         "17", "15"},
        {"first version record decides",
         imageWith({setpointWrite(3, 0, 1304, 2010, 1, 1, 0, 0, 0), setpointWrite(3, 0, 1421, 2011, 1, 1, 0, 0, 0),
                    setpointWrite(3, 6, 17, 2010, 1, 2, 0, 0, 0), setpointWrite(3, 1, 15, 2010, 1, 2, 0, 0, 0)}),
         "17", "15"},
        {"nothing", Bytes(524488, 0xFF), "XX", "XX"},
    };
    for (const Case& c : cases) {
        LogTableEntry entry;
        EXPECT_EQ(registratorLogFileName(c.image, 524416, entry, kNow),
                  "куст_" + c.pad + "_скважина_" + c.well + "_16-12-2026_09-05-07.fls")
            << c.what;
        EXPECT_EQ(entry.pad, c.pad) << c.what;
        EXPECT_EQ(entry.well, c.well) << c.what;
    }
}

TEST(HeaderPlan, ReadsAndFieldsPerFamily) {
    const auto newer = headerReads(1421);
    ASSERT_EQ(newer.size(), 2u);
    EXPECT_EQ(newer[0].first, 0x5000);
    EXPECT_EQ(newer[0].count, 33);
    EXPECT_EQ(newer[1].first, 0x515D);
    EXPECT_EQ(newer[1].count, 6);
    EXPECT_EQ(headerReads(9999).size(), 2u);  // no family: as the 14xx families
    const auto older = headerReads(1202);
    ASSERT_EQ(older.size(), 7u);
    EXPECT_EQ(older[1].first, 0x1E00);
    EXPECT_EQ(older[1].count, 19);
    EXPECT_EQ(older[6].first, 0x0B00);
    EXPECT_EQ(older[6].count, 12);
    EXPECT_EQ(headerFields(1421).size(), 24u);
    EXPECT_EQ(headerFields(1308).size(), 20u);
    for (std::uint16_t v : {1201, 1202, 1301, 1302, 1303, 1304, 1305, 1308, 1311}) EXPECT_TRUE(isOlderFamily(v)) << v;
    for (std::uint16_t v : {1403, 1421, 1433, 1406, 0, 9999}) EXPECT_FALSE(isOlderFamily(v)) << v;
}

}  // namespace
}  // namespace lumo::acquire
