// The registrator against the simulated one: the state read and its lines, the reading of
// ticked logs, and the clear command with its wait.
#include "core/acquire/registrator_clear.h"
#include "core/acquire/registrator_read.h"
#include "core/acquire/registrator_state.h"

#include "acquire_support.h"
#include "core/eventlog/loader.h"
#include "sim/log_generator.h"

namespace lumo::acquire {
namespace {

using test::Bytes;

const eventlog::EventTime kPcNow{2026, 12, 16, 9, 5, 7};

class Registrator : public ::testing::Test {
protected:
    Registrator() : link(test::uniqueName("lock")) {
        sim::registerSimPorts();
        sim::resetDevices();
    }
    std::shared_ptr<sim::Device> open(const std::string& port = "sim:registrator:logs=3") {
        auto d = sim::deviceFor(port);
        EXPECT_TRUE(test::openByLinkTest(link, port));
        return d;
    }
    Result<RegistratorState> state() {
        return howFullRegistrator(link, text::Locale::ruRU(), [] { return kPcNow; });
    }
    RegistratorReadResult read(std::vector<SelectedLog>& selection) {
        RegistratorReadOptions o;
        o.archiveRoot = dir.path();
        o.now = [] { return kPcNow; };
        o.status = &status;
        return readRegistratorLogs(
            link, selection, o,
            [this](const Progress& p) {
                reports.push_back(p);
                if (stopAt && p.value >= *stopAt) stop = true;
            },
            stop);
    }
    // The header fields of a slot, for the expected texts.
    static std::string headerLine(const Bytes& slot, int number) {
        auto w = [&](std::size_t o) { return slot[o] | slot[o + 1] << 8; };
        char date[48], time[48];
        std::snprintf(date, sizeof date, "%02d.%02d.%04d", w(47), w(49), 2000 + w(51));
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", w(45), w(43), w(41));
        return std::to_string(number) + ":  куст_" + std::to_string(w(7)) + " скважина_" + std::to_string(w(9)) + " " +
               date + " " + time;
    }

    link::Link link;
    test::ScratchDir dir;
    StatusText status;
    std::atomic<bool> stop{false};
    std::optional<std::int64_t> stopAt;
    std::vector<Progress> reports;
};

TEST_F(Registrator, StateListsTheFilledSlotsWithTheirHeaders) {
    auto device = open();
    sim::LogOptions logOptions;
    logOptions.withHeader = false;
    logOptions.seed = 9;
    device->setSlotImage(5, sim::generateLog(logOptions));
    const Result<RegistratorState> sRead = state();
    const RegistratorState& s = *sRead;
    EXPECT_TRUE(sRead.ok());
    EXPECT_EQ(sRead.text(), "");
    ASSERT_EQ(s.lines.size(), 4u);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(s.lines[static_cast<std::size_t>(n - 1)].number, n);
    EXPECT_EQ(s.lines[0].text, headerLine(device->slotImage(1), 1));
    EXPECT_EQ(s.lines[1].text, "2:  Журнал регистрации");  // the simulator's log 2 has no header
    EXPECT_EQ(s.lines[2].text, headerLine(device->slotImage(3), 3));
    EXPECT_EQ(s.lines[3].text, "5:  Журнал регистрации");
    // The simulator's generated log N names pad 10 + N and well 100 + N.
    EXPECT_EQ(s.table[0].version, "1421");
    EXPECT_EQ(s.table[0].pad, "11");
    EXPECT_EQ(s.table[0].well, "101");
    EXPECT_TRUE(s.table[0].hasHeader);
    EXPECT_EQ(s.table[4].version, "");
    EXPECT_EQ(s.table[4].pad, "XX");
    EXPECT_EQ(s.table[15].date, "XX");
}

TEST_F(Registrator, HeaderClockOfNoValidDateShowsThePcTime) {
    auto device = open("sim:registrator:logs=0");
    Bytes image = sim::generateLog({});
    image[47] = 31;  // 31 February
    image[49] = 2;
    device->setSlotImage(2, image);
    const Result<RegistratorState> sRead = state();
    const RegistratorState& s = *sRead;
    ASSERT_EQ(s.lines.size(), 1u);
    EXPECT_EQ(s.lines[0].text, "2:  куст_" + s.table[1].pad + " скважина_" + s.table[1].well + " 16.12.2026 09:05:07");
}

struct StateFault {
    std::uint16_t reg;
    bool silent;
    bool wrongCrc;
    const char* text;
    Fault fault = Fault::None;  // the window-address table checks the texts only
};

TEST_F(Registrator, StateReadFailuresKeepTheLogsListedSoFar) {
    const StateFault cases[] = {
        {0x1901, true, false, "При установке старшего адреса не получен ответ!", Fault::NoAnswer},
        {0x1901, false, false, "При установке старшего адреса получен неверный ответ!", Fault::DeviceRefused},
        {0x1902, true, false, "При установке младшего адреса не получен ответ!", Fault::NoAnswer},
        {0x1902, false, false, "При установке младшего адреса получен неверный ответ!", Fault::DeviceRefused},
        {0x1903, true, false, "При чтении данных не получен ответ!", Fault::NoAnswer},
        {0x1903, false, true, "При чтении данных не совпадают контрольные суммы!", Fault::WrongAnswer},
    };
    for (const StateFault& c : cases) {
        SCOPED_TRACE(c.text);
        link.closePort();
        sim::resetDevices();
        auto device = open();
        sim::Faults f;
        f.onlyRegister = c.reg;
        if (c.silent) f.silentAttempts = 1 << 30;
        else if (c.wrongCrc) f.wrongCrc = true;
        else f.exception = 4;
        device->setFaults(f);
        const Result<RegistratorState> sRead = state();
        const RegistratorState& s = *sRead;
        EXPECT_TRUE(sRead.is(c.fault));
        EXPECT_EQ(sRead.text(), c.text);
        EXPECT_TRUE(s.lines.empty());
    }
    link.closePort();
    sim::resetDevices();
    auto device = open();
    sim::Faults f;
    f.silenceAfterBlocks = 2;
    device->setFaults(f);
    const Result<RegistratorState> sRead = state();
    const RegistratorState& s = *sRead;
    EXPECT_EQ(sRead.text(), "При чтении данных не получен ответ!");
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(s.lines[1].number, 2);
}

TEST_F(Registrator, ReadingLogsOneAndThreeWritesTwoFiles) {
    auto device = open();
    RegistratorState s = state().value();
    ASSERT_EQ(s.lines.size(), 3u);
    std::vector<std::size_t> answerSizes;
    link.setFrameTrace([&](bool sent, std::span<const std::uint8_t> bytes) {
        if (!sent) answerSizes.push_back(bytes.size());
    });
    auto selection = selectionFromLines({s.lines[0].text, s.lines[2].text}, s);
    ASSERT_EQ(selection.size(), 2u);
    EXPECT_EQ(selection[1].address, 2u * 0x42000);
    const auto r = read(selection);
    ASSERT_TRUE(r.ok()) << r.text();
    EXPECT_EQ(status.get(), "Считывание информации из регистратора закончено");
    ASSERT_EQ(r->size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const int n = i == 0 ? 1 : 3;
        const LogTableEntry& e = s.table[static_cast<std::size_t>(n - 1)];
        ASSERT_TRUE(e.clock);
        EXPECT_EQ((*r)[i].filename(), test::u8(logFileName(e.pad, e.well, *e.clock)));
        const Bytes file = test::readFileBytes((*r)[i]);
        ASSERT_EQ(file.size(), 524488u);
        const Bytes slot = device->slotImage(n);
        EXPECT_EQ(Bytes(file.begin(), file.begin() + 524416), slot);
        EXPECT_EQ(Bytes(file.begin() + 524416, file.end()), Bytes(72, 0));
        eventlog::LoadedLog log;
        EXPECT_TRUE(log.load((*r)[i]));
    }
    // Each log: two address echoes, then 4469 blocks; every 9th answer is 37 bytes.
    ASSERT_EQ(answerSizes.size(), 2u * (2 + 4469));
    for (std::size_t i = 0; i < 4469; ++i) ASSERT_EQ(answerSizes[2 + i], (i + 1) % 9 == 0 ? 37u : 133u) << i;
    // Progress: 1 at each log's start, positions, 0 after each file.
    std::vector<std::int64_t> marks;
    for (const Progress& p : reports)
        if (p.waited) marks.push_back(p.value);
    EXPECT_EQ(marks, (std::vector<std::int64_t>{1, 0, 1, 0}));
    EXPECT_EQ(reports[9].value, 8 * 128 + 32);
    EXPECT_EQ(reports[4469].value, 524416);
    EXPECT_EQ(reports[4469].statusText, "Идет считывание из регистратора журнала 1");
    EXPECT_EQ(reports[4472].statusText, "Идет считывание из регистратора журнала 3");
}

TEST_F(Registrator, BlockLengthsAddUpToOneLog) {
    std::size_t data = 0, shortOnes = 0;
    for (int i = 0; i < kRegistratorBlocks; ++i) {
        data += registratorBlockLength(i) - 5;
        shortOnes += registratorBlockLength(i) == 37;
    }
    EXPECT_EQ(data, 3973u * 128 + 496u * 32);
    EXPECT_EQ(data, kRegistratorLogBytes);
    EXPECT_EQ(shortOnes, 496u);
    EXPECT_EQ(registratorBlockLength(8), 37u);
    EXPECT_EQ(registratorBlockLength(9), 133u);
}

TEST_F(Registrator, ALaterFailureKeepsTheFilesAlreadyWritten) {
    auto device = open();
    RegistratorState s = state().value();
    auto selection = selectionFromLines({s.lines[0].text, s.lines[1].text}, s);
    sim::Faults f;
    f.silenceAfterBlocks = 4469 + 100;
    device->setFaults(f);
    const auto r = read(selection);
    EXPECT_TRUE(r.is(Fault::NoAnswer));
    EXPECT_EQ(r.text(), "при получении данных - данные не получены");
    EXPECT_EQ(status.get(), r.text());
    ASSERT_EQ(r->size(), 1u);
    EXPECT_TRUE(std::filesystem::exists((*r)[0]));
    EXPECT_EQ(dir.filesUnder("Archivs/Fls").size(), 1u);
}

TEST_F(Registrator, LogWithoutHeaderIsNamedFromItsRecordsAndThePcClock) {
    auto device = open("sim:registrator:logs=0");
    sim::LogOptions logOptions;
    logOptions.withHeader = false;
    logOptions.pad = 77;
    logOptions.well = 88;
    device->setSlotImage(4, sim::generateLog(logOptions));
    RegistratorState s = state().value();
    ASSERT_EQ(s.lines.size(), 1u);
    auto selection = selectionFromLines({s.lines[0].text}, s);
    const auto r = read(selection);
    ASSERT_TRUE(r.ok()) << r.text();
    ASSERT_EQ(r->size(), 1u);
    EXPECT_EQ((*r)[0].filename(), test::u8("куст_77_скважина_88_16-12-2026_09-05-07.fls"));
    EXPECT_EQ(selection[0].entry.pad, "77");
    EXPECT_EQ(selection[0].entry.well, "88");
}

TEST_F(Registrator, StopLeavesNoFileForTheLogCutShort) {
    open();
    RegistratorState s = state().value();
    auto selection = selectionFromLines({s.lines[0].text, s.lines[1].text}, s);
    stopAt = 200000;
    const auto r = read(selection);
    EXPECT_TRUE(r.is(Fault::Stopped));
    EXPECT_EQ(r.text(), "Считывание информации из регистратора прервано");
    EXPECT_EQ(status.get(), r.text());
    EXPECT_TRUE(r->empty());
    EXPECT_TRUE(dir.filesUnder("Archivs/Fls").empty());
}

TEST_F(Registrator, ReadErrorsOfTheWindowAddress) {
    const StateFault cases[] = {
        {0x1901, true, false, "при установке старшего адреса не получен ответ"},
        {0x1901, false, false, "при установке старшего адреса получен неверный ответ"},
        {0x1902, true, false, "при установке младшего адреса получен неверный ответ"},
        {0x1902, false, false, "при установке младшего адреса получен неверный ответ"},
        {0x1903, false, true, "при получении данных - несовпадение контрольной суммы"},
        // An exception has a right CRC but is no data: it used to be read as 4469 empty
        // blocks, each reported as a file written without a path.
        {0x1903, false, false, "при получении данных - несовпадение контрольной суммы"},
    };
    for (const StateFault& c : cases) {
        SCOPED_TRACE(c.text);
        link.closePort();
        sim::resetDevices();
        auto device = open();
        RegistratorState s = state().value();
        auto selection = selectionFromLines({s.lines[0].text}, s);
        sim::Faults f;
        f.onlyRegister = c.reg;
        if (c.silent) f.silentAttempts = 1 << 30;
        else if (c.wrongCrc) f.wrongCrc = true;
        else f.exception = 4;
        device->setFaults(f);
        const auto r = read(selection);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.text(), c.text);
        EXPECT_TRUE(r->empty());
        EXPECT_TRUE(dir.filesUnder("Archivs/Fls").empty());
    }
}

TEST_F(Registrator, BlockAnsweredLateIsReadAgainFromItsPlace) {
    // One block answer comes after its read gave up: the repeated read has moved the window
    // once more, so the block is read again from where it belongs (a 9th, short one among
    // them: the window counts words).
    for (int pass : {60, 62}) {
        SCOPED_TRACE(pass);
        link.closePort();
        sim::resetDevices();
        auto device = open();
        RegistratorState s = state().value();
        auto selection = selectionFromLines({s.lines[1].text}, s);
        sim::Faults f;
        f.onlyRegister = 0x1903;
        f.late = true;
        f.passFirst = pass;
        f.times = 1;
        device->setFaults(f);
        const auto r = read(selection);
        ASSERT_TRUE(r.ok()) << r.text();
        ASSERT_EQ(r->size(), 1u);
        const Bytes file = test::readFileBytes((*r)[0]);
        ASSERT_EQ(file.size(), 524488u);
        EXPECT_TRUE(Bytes(file.begin(), file.begin() + 524416) == device->slotImage(2)) << "the log is shifted";
        std::filesystem::remove((*r)[0]);
    }
}

TEST_F(Registrator, OnlyARegistratorIsConfirmed) {
    open();
    EXPECT_TRUE(confirmRegistrator(link, nullptr)) << "no version, and the short ninth block";
    link.closePort();
    // A controller on a line without modem lines passes the link test for a registrator.
    ASSERT_TRUE(test::openByLinkTest(link, "sim:controller:1421:lines=any"));
    EXPECT_EQ(link.status(), link::LinkStatus::Registrator);
    EXPECT_FALSE(confirmRegistrator(link, nullptr));
}

TEST_F(Registrator, ClearThenWaitLeavesItEmpty) {
    auto device = open();
    device->setClearDelay(std::chrono::milliseconds(20));
    ASSERT_EQ(state()->lines.size(), 3u);
    const Outcome c = clearRegistrator(link);
    EXPECT_TRUE(c.ok()) << c.text();
    int steps = 0;
    EXPECT_TRUE(waitAfterClear(stop, std::chrono::milliseconds(250), [&](std::chrono::milliseconds) { ++steps; }));
    EXPECT_EQ(steps, 3);  // 100, 200, 250 ms
    const Result<RegistratorState> afterRead = state();
    const RegistratorState& after = *afterRead;
    EXPECT_TRUE(afterRead.ok());
    EXPECT_TRUE(after.lines.empty());
    EXPECT_TRUE(checkReadStart(after).is(Fault::NotFound));
    EXPECT_EQ(checkReadStart(after).text(), "Регистратор чист!");
}

TEST_F(Registrator, ClearFailures) {
    auto device = open();
    sim::Faults f;
    f.exception = 3;
    device->setFaults(f);
    const Outcome refused = clearRegistrator(link);
    EXPECT_TRUE(refused.is(Fault::DeviceRefused));
    EXPECT_EQ(refused.text(), "На команду очистки получен неверный ответ!");
    f = {};
    f.silentAttempts = 1 << 30;
    device->setFaults(f);
    const Outcome c = clearRegistrator(link);
    EXPECT_TRUE(c.is(Fault::NoAnswer));
    EXPECT_EQ(c.text(), "При подаче команды на очистку не получен ответ!");
}

TEST(ClearWait, StopEndsTheWait) {
    std::atomic<bool> stop{true};
    EXPECT_FALSE(waitAfterClear(stop));  // would otherwise take 15 s
    stop = false;
    int steps = 0;
    EXPECT_FALSE(waitAfterClear(stop, std::chrono::milliseconds(15000), [&](std::chrono::milliseconds) {
        if (++steps == 2) stop = true;
    }));
    EXPECT_EQ(steps, 2);
}

TEST(Selection, LineNumbersAndTheEmptyList) {
    const std::pair<std::string, std::optional<int>> cases[] = {
        {"1:  куст_11 скважина_101 01.01.2010 00:00:00", 1},
        {"16:  Журнал регистрации", 16},
        {":  Журнал регистрации", std::nullopt},
        {"Журнал", std::nullopt},
        {"17: x", std::nullopt},
        {"0: x", std::nullopt},
        {"a1: x", std::nullopt},
    };
    for (const auto& [line, n] : cases) EXPECT_EQ(logNumberOfLine(line), n) << line;

    RegistratorState s;
    EXPECT_EQ(checkReadStart(s).text(), "Регистратор чист!");
    s.lines.push_back({2, "2:  Журнал регистрации"});
    s.table[1].pad = "5";
    EXPECT_TRUE(checkReadStart(s).ok());
    EXPECT_TRUE(selectionFromLines({}, s).empty());  // nothing ticked: nothing happens
    const auto sel = selectionFromLines({"2:  Журнал регистрации", ": x"}, s);
    ASSERT_EQ(sel.size(), 1u);
    EXPECT_EQ(sel[0].address, 0x42000u);
    EXPECT_EQ(sel[0].entry.pad, "5");
}

}  // namespace
}  // namespace lumo::acquire
