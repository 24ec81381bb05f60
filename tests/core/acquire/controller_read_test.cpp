// The controller log read against the simulated controller: the file it writes, its name,
// the progress it reports, and what every failure and a stop leave behind.
#include "core/acquire/controller_read.h"

#include <fstream>

#include "acquire_support.h"
#include "core/acquire/texts.h"
#include "core/app/path_text.h"
#include "core/eventlog/loader.h"
#include "core/link/crc.h"

namespace lumo::acquire {
namespace {

// The status line a window shows at the end of the read.
std::string statusOf(const ControllerReadResult& r) { return r ? texts::kControllerDone : r.text(); }

using test::Bytes;

const eventlog::EventTime kPcNow{2026, 12, 16, 9, 5, 7};
const char* kPcNowName = "16-12-2026_09-05-07";

class ControllerRead : public ::testing::Test {
protected:
    ControllerRead() : link(test::uniqueName("lock")) {
        sim::registerSimPorts();
        sim::resetDevices();
    }
    // The simulated controller, with its clock stopped at 14:07:09 on 5 March 2007.
    std::shared_ptr<sim::Device> controller(const std::string& name) {
        auto d = sim::deviceFor(name);
        if (d->olderFamily()) d->setClock({14, 7, 9, 5, 3, 7}, false);
        else d->setClock({9, 7, 14, 5, 3, 7}, false);
        return d;
    }
    // Opens the port by a link test, then sets the faults (which the link test would hit).
    ControllerReadResult read(const std::string& port, const std::optional<sim::Faults>& faults = std::nullopt) {
        if (!link.isOpen()) {
            EXPECT_TRUE(test::openByLinkTest(link, port));
        }
        if (faults) sim::deviceFor(port)->setFaults(*faults);
        ControllerReadOptions o;
        o.archiveRoot = dir.path();
        o.now = [] { return kPcNow; };
        o.status = &status;
        return readControllerLog(
            link, o,
            [this](const Progress& p) {
                reports.push_back(p);
                if (stopAt && p.value >= *stopAt) stop = true;
            },
            stop);
    }
    std::vector<std::string> flsFiles() const { return dir.filesUnder("Archivs/Fls"); }

    link::Link link;
    test::ScratchDir dir;
    StatusText status;
    std::atomic<bool> stop{false};
    std::optional<std::int64_t> stopAt;
    std::vector<Progress> reports;
};

TEST_F(ControllerRead, Family1421WritesTheWholeMemoryBehindTheHeader) {
    auto device = controller("sim:controller:1421");
    const auto r = read("sim:controller:1421");
    ASSERT_TRUE(r.ok()) << r.text();
    EXPECT_EQ(statusOf(r), "Считывание информации из контроллера закончено");
    EXPECT_EQ(status.get(), statusOf(r));
    EXPECT_TRUE(r->headerWritten);

    const std::string name = "куст_12_скважина_345_05-03-2007_14-07-09.fls";
    ASSERT_EQ(flsFiles(), std::vector<std::string>{name});
    EXPECT_EQ(r->file, dir.path() / "Archivs" / "Fls" / test::u8(name));
    const Bytes file = test::readFileBytes(r->file);
    ASSERT_EQ(file.size(), 524488u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 5), Bytes(5, 0xAA));
    EXPECT_EQ(file[5] | file[6] << 8, 1421);
    EXPECT_EQ(file[7] | file[8] << 8, 12);
    EXPECT_EQ(file[9] | file[10] << 8, 345);
    const Bytes clock{file[41], file[43], file[45], file[47], file[49], file[51]};
    EXPECT_EQ(clock, (Bytes{9, 7, 14, 5, 3, 7}));
    EXPECT_EQ(Bytes(file.begin() + 53, file.begin() + 128), Bytes(75, 0));
    EXPECT_EQ(Bytes(file.begin() + 128, file.begin() + 128 + 524288), device->readMemory(0, 524288));
    EXPECT_EQ(Bytes(file.begin() + 524416, file.end()), Bytes(72, 0));

    eventlog::LoadedLog log;
    ASSERT_TRUE(log.load(r->file));
    EXPECT_EQ(log.version(), 1421);
    EXPECT_TRUE(log.hasHeader());
    EXPECT_GT(log.size(), 10000u);
}

TEST_F(ControllerRead, ProgressRunsFromTheHeaderToTheFile) {
    controller("sim:controller:1421");
    const auto r = read("sim:controller:1421");
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(reports.size(), 2u + 4096u + 1u);
    EXPECT_EQ(reports[0].value, 1);
    EXPECT_TRUE(reports[0].waited);
    EXPECT_EQ(reports[0].statusText, "Идет считывание журнала из контроллера ");
    EXPECT_EQ(reports[1].value, 128);
    EXPECT_TRUE(reports[1].waited);
    for (std::size_t i = 2; i < 2 + 4096; ++i) {
        ASSERT_EQ(reports[i].value, static_cast<std::int64_t>(128 + 128 * (i - 1))) << i;
        ASSERT_FALSE(reports[i].waited);
        ASSERT_EQ(reports[i].kind, ProgressKind::Controller);
    }
    const Progress& last = reports.back();
    EXPECT_EQ(last.value, 0);
    EXPECT_TRUE(last.waited);
    EXPECT_EQ(last.filePath, app::pathToUtf8(r->file));
    EXPECT_EQ(last.statusText, app::pathToUtf8(r->file));
}

TEST_F(ControllerRead, OlderFamilyHeaderLeavesTheFourUnreadValuesZero) {
    controller("sim:controller:1304");
    const auto r = read("sim:controller:1304");
    ASSERT_TRUE(r.ok()) << r.text();
    const Bytes file = test::readFileBytes(r->file);
    EXPECT_EQ(file[5] | file[6] << 8, 1304);
    EXPECT_EQ(Bytes(file.begin() + 23, file.begin() + 31), Bytes(8, 0));
    EXPECT_EQ(r->file.filename(), test::u8("куст_12_скважина_345_05-03-2007_14-07-09.fls"));
    eventlog::LoadedLog log;
    EXPECT_TRUE(log.load(r->file));
}

TEST_F(ControllerRead, ClockOfNoValidDateNamesTheFileWithThePcTime) {
    auto device = sim::deviceFor("sim:controller:1421");
    device->setClock({9, 7, 14, 31, 2, 7}, false);  // 31 February
    const auto r = read("sim:controller:1421");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->file.filename(), test::u8(std::string("куст_12_скважина_345_") + kPcNowName + ".fls"));
}

TEST_F(ControllerRead, FailedVersionReadGivesAFileWithoutHeaderNamedFromItsRecords) {
    auto device = controller("sim:controller:1421");
    sim::Faults f;
    f.silentAttempts = 1 << 30;
    f.onlyRegister = 0x0300;
    const auto r = read("sim:controller:1421", f);
    ASSERT_TRUE(r.ok()) << r.text();
    EXPECT_FALSE(r->version);
    EXPECT_FALSE(r->headerWritten);
    // The generated memory's setpoint writes name pad 12 and well 345.
    EXPECT_EQ(r->file.filename(), test::u8(std::string("куст_12_скважина_345_") + kPcNowName + ".fls"));
    const Bytes file = test::readFileBytes(r->file);
    ASSERT_EQ(file.size(), 524488u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 524288), device->readMemory(0, 524288));
    EXPECT_EQ(reports[1].value, 1);  // nothing in the image before the blocks
}

TEST_F(ControllerRead, StopDuringTheBlocksLeavesNoFile) {
    controller("sim:controller:1421");
    stopAt = 100000;
    const auto r = read("sim:controller:1421");
    EXPECT_TRUE(r.is(Fault::Stopped));
    EXPECT_EQ(statusOf(r), "Считывание информации из контроллера прервано");
    EXPECT_EQ(status.get(), statusOf(r));
    EXPECT_TRUE(flsFiles().empty());
    EXPECT_LT(reports.back().value, 110000);
}

TEST_F(ControllerRead, StopBeforeTheBlocksSendsNoBlockRead) {
    auto device = controller("sim:controller:1421");
    stopAt = 1;  // pressed while the header is read
    EXPECT_TRUE(test::openByLinkTest(link, "sim:controller:1421"));
    device->clearHistory();
    const auto r = read("sim:controller:1421");
    EXPECT_TRUE(r.is(Fault::Stopped));
    EXPECT_EQ(statusOf(r), "Считывание информации из контроллера прервано");
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_TRUE(device->requestHistory().empty());
    EXPECT_TRUE(flsFiles().empty());
}

struct FaultCase {
    const char* name;
    sim::Faults faults;
    const char* text;
    Fault fault;
};

sim::Faults faultAt(std::uint16_t reg, bool silent, bool wrongCrc = false, int silenceAfter = -1) {
    sim::Faults f;
    f.onlyRegister = reg;
    if (silent) f.silentAttempts = 1 << 30;
    else if (!wrongCrc && silenceAfter < 0) f.exception = 4;
    f.wrongCrc = wrongCrc;
    f.silenceAfterBlocks = silenceAfter;
    return f;
}

// One "busy" exception (code 6) to the request after the first `pass` it would hit.
sim::Faults busyOnce(std::uint16_t reg, int pass) {
    sim::Faults f;
    f.onlyRegister = reg;
    f.exception = 6;
    f.passFirst = pass;
    f.times = 1;
    return f;
}

TEST_F(ControllerRead, EveryFailureHasItsTextAndLeavesNoFile) {
    const FaultCase cases[] = {
        {"high unanswered", faultAt(0x1901, true), "при установке старшего адреса не получен ответ", Fault::NoAnswer},
        {"high not echoed", faultAt(0x1901, false), "при установке старшего адреса получен неверный ответ",
         Fault::DeviceRefused},
        {"low unanswered", faultAt(0x1902, true), "при установке младшего адреса получен неверный ответ",
         Fault::NoAnswer},
        {"low not echoed", faultAt(0x1902, false), "при установке младшего адреса получен неверный ответ",
         Fault::DeviceRefused},
        {"silence after 10 blocks", faultAt(0x1903, false, false, 10), "при получении данных - данные не получены",
         Fault::NoAnswer},
        {"wrong CRC", faultAt(0x1903, false, true), "при получении данных - несовпадение контрольной суммы",
         Fault::WrongAnswer},
        // Answers with a right CRC that are no data: they used to be saved as zeros.
        {"exception to every block", faultAt(0x1903, false), "при получении данных - несовпадение контрольной суммы",
         Fault::DeviceRefused},
        {"one busy exception among the blocks", busyOnce(0x1903, 100),
         "при получении данных - несовпадение контрольной суммы", Fault::DeviceRefused},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        controller("sim:controller:1421");
        const auto r = read("sim:controller:1421", c.faults);
        EXPECT_TRUE(r.is(c.fault));
        EXPECT_EQ(statusOf(r), c.text);
        EXPECT_EQ(status.get(), c.text);
        EXPECT_TRUE(flsFiles().empty());
    }
}

// A log that cannot be saved is no log read: the folder is taken by a file.
TEST_F(ControllerRead, AFileThatCannotBeWrittenFailsTheRead) {
    controller("sim:controller:1421");
    std::filesystem::create_directories(dir.path() / "Archivs");
    { std::ofstream(dir.path() / "Archivs" / "Fls") << "not a folder"; }
    const auto r = read("sim:controller:1421");
    EXPECT_TRUE(r.is(Fault::CannotWrite));
    EXPECT_FALSE(r.text().empty());
    EXPECT_EQ(status.get(), r.text());
    EXPECT_EQ(r->version, 1421) << "what was read is kept";
    EXPECT_TRUE(r->headerWritten);
    EXPECT_TRUE(r->file.empty());
}

TEST_F(ControllerRead, SilenceAfterSomeBlocksStopsWhereTheDataEnded) {
    controller("sim:controller:1421");
    const auto r = read("sim:controller:1421", faultAt(0x1903, false, false, 10));
    EXPECT_EQ(statusOf(r), "при получении данных - данные не получены");
    EXPECT_EQ(reports.back().value, 128 + 10 * 128);
}

TEST_F(ControllerRead, LateAnswerToTheLowAddressDoesNotShiftTheLog) {
    // The low-address write is answered once after the read gave up: it goes again, and the
    // first answer, still on the line, must not be taken for the first block.
    auto device = controller("sim:controller:1421");
    sim::Faults late;
    late.onlyRegister = 0x1902;
    late.late = true;
    late.times = 1;
    const auto r = read("sim:controller:1421", late);
    ASSERT_TRUE(r.ok()) << r.text();
    const Bytes file = test::readFileBytes(r->file);
    ASSERT_EQ(file.size(), 524488u);
    EXPECT_TRUE(Bytes(file.begin() + 128, file.begin() + 128 + 524288) == device->readMemory(0, 524288))
        << "the log is shifted";
}

Bytes withCrc(Bytes frame) {
    const std::uint16_t crc = link::modbusCrc(frame);
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    return frame;
}

// A block answer of address 1, function 3 and `count` data bytes of `fill`, `extra` more
// bytes after them, and a right CRC.
Bytes blockAnswer(std::uint8_t count, std::uint8_t fill, std::size_t extra = 0, std::uint8_t address = 1,
                  std::uint8_t function = 3) {
    Bytes a{address, function, count};
    a.insert(a.end(), count + extra, fill);
    return withCrc(a);
}

struct ScriptedRead {
    ControllerReadResult result{ControllerLog{}};
    std::vector<std::int64_t> values;
    test::ScratchDir dir;
};

// A controller without a version whose first block answer is `first`, every later one a
// whole block of 0x22.
void readWithFirstBlock(const Bytes& first, ScriptedRead& out) {
    int blocks = 0;
    auto port = std::make_unique<test::ScriptedPort>([&, first](const Bytes& req) -> Bytes {
        if (req[1] == 6) return req;                      // window address echoed
        if (req[2] == 0x03 && req[3] == 0x00) return {};  // no version: no header
        if (req[2] != 0x19 || req[3] != 0x03) return {};
        return blocks++ == 0 ? first : blockAnswer(128, 0x22);
    });
    link::Link l(test::uniqueName("lock"));
    l.attachPort(std::move(port), "scripted");
    std::atomic<bool> stop{false};
    ControllerReadOptions o;
    o.archiveRoot = out.dir.path();
    o.now = [] { return kPcNow; };
    out.result = readControllerLog(
        l, o, [&](const Progress& p) { out.values.push_back(p.value); }, stop);
}

// A short block answer whose byte count says 32 contributes 32 bytes.
TEST(ControllerReadScripted, OnlyTheAnsweredByteCountIsAppended) {
    ScriptedRead s;
    readWithFirstBlock(blockAnswer(32, 0x11), s);
    const ControllerReadResult& r = s.result;
    ASSERT_TRUE(r.ok()) << r.text();
    EXPECT_EQ(s.values[2], 32);
    EXPECT_EQ(s.values[3], 160);
    const Bytes file = test::readFileBytes(r->file);
    ASSERT_EQ(file.size(), 524488u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 32), Bytes(32, 0x11));
    EXPECT_EQ(Bytes(file.begin() + 32, file.begin() + 32 + 128), Bytes(128, 0x22));
    EXPECT_EQ(file[32 + 4095 * 128 - 1], 0x22);
    EXPECT_EQ(Bytes(file.begin() + 32 + 4095 * 128, file.end()), Bytes(524488 - 32 - 4095 * 128, 0));
    EXPECT_EQ(r->file.filename(), test::u8(std::string("куст_XX_скважина_XX_") + kPcNowName + ".fls"));
}

// Frames with a right CRC that are no block answer fail the read as a checksum mismatch and
// leave no file, not even a temporary one.
TEST(ControllerReadScripted, AnswersThatAreNoBlockFailTheRead) {
    const struct {
        const char* what;
        Bytes answer;
    } cases[] = {
        {"byte count 32 in a whole block", blockAnswer(32, 0x11, 96)},
        {"another slave address", blockAnswer(128, 0x11, 0, 2)},
        {"function 4", blockAnswer(128, 0x11, 0, 1, 4)},
        {"exception busy", withCrc({1, 0x83, 6})},
        {"late echo of the low-address write", withCrc({1, 6, 0x19, 0x02, 0, 0})},
        {"no data bytes", blockAnswer(0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedRead s;
        readWithFirstBlock(c.answer, s);
        EXPECT_FALSE(s.result.ok());
        EXPECT_EQ(statusOf(s.result), "при получении данных - несовпадение контрольной суммы");
        EXPECT_TRUE(s.dir.filesUnder("").empty()) << "no file and no temporary file";
        for (std::size_t i = 1; i < s.values.size(); ++i) EXPECT_GT(s.values[i], 0) << "no report of a written file";
    }
}

TEST(RemainingTime, MinutesLeftAtTheLiveSpeed) {
    struct Case {
        std::int64_t value;
        int speed;
        int minutes;
    };
    const Case cases[] = {
        {1, 115200, 1},    {524488, 115200, 0}, {1, 9600, 12}, {262244, 9600, 6},
        {393366, 9600, 3}, {1, 1200, 96},       {0, 0, 0},     {1000, -5, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(remainingMinutes(c.value, c.speed), c.minutes) << c.value << " " << c.speed;
}

}  // namespace
}  // namespace lumo::acquire
