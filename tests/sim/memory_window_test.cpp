// The memory window (0x1901/0x1902/0x1903) of the controller and the registrator, the
// registrator's log slots and its clear command.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include "sim/event_memory.h"
#include "sim/sim.h"
#include "sim_test_util.h"
#include "support/process.h"

namespace lumo::sim {
namespace {

using testing::Bytes;
using testing::read3;
using testing::write6;

class Window {
public:
    explicit Window(Device& d) : m_device(d) {}

    void setAddress(std::uint32_t address) {
        ASSERT_EQ(ask(write6(1, 0x1901, static_cast<std::uint16_t>(address >> 16))).size(), 8u);
        ASSERT_EQ(ask(write6(1, 0x1902, static_cast<std::uint16_t>(address & 0xFFFF))).size(), 8u);
    }
    Bytes ask(const Bytes& request) { return m_device.handle(request, m_device.acceptedLines()); }
    // One block read; returns the whole answer.
    Bytes block() { return ask(read3(1, 0x1903, 64)); }

private:
    Device& m_device;
};

Bytes dataOf(const Bytes& answer) { return Bytes(answer.begin() + 3, answer.begin() + 3 + answer[2]); }

TEST(ControllerWindow, ConsecutiveReadsReturnConsecutiveMemory) {
    Device controller(DeviceKind::Controller, 1421, defaultOptions(DeviceKind::Controller));
    Window w(controller);
    w.setAddress(0x00012340);
    Bytes got;
    for (int i = 0; i < 3; ++i) {
        const Bytes answer = w.block();
        ASSERT_EQ(answer.size(), 133u);
        EXPECT_EQ(answer[2], 128);
        EXPECT_TRUE(testing::crcOk(answer));
        const Bytes data = dataOf(answer);
        got.insert(got.end(), data.begin(), data.end());
    }
    EXPECT_EQ(got, controller.readMemory(0x12340, 384));
    EXPECT_EQ(controller.windowAddress(), 0x12340u + 384u);
}

TEST(ControllerWindow, WholeMemoryIn4096BlocksAndTheAddressWraps) {
    Device controller(DeviceKind::Controller, 1421, defaultOptions(DeviceKind::Controller));
    ASSERT_EQ(controller.memorySize(), 524288u);
    Window w(controller);
    w.setAddress(0);
    Bytes all;
    for (int i = 0; i < 4096; ++i) {
        const Bytes data = dataOf(w.block());
        all.insert(all.end(), data.begin(), data.end());
    }
    EXPECT_EQ(all, controller.readMemory(0, 524288));
    // The next block starts over at the beginning.
    EXPECT_EQ(dataOf(w.block()), controller.readMemory(0, 128));
}

// True when the memory holds a setpoint write (0x25: code, time, group, parameter, value,
// check byte) of group 3, parameter 0 with that version.
bool holdsVersionRecord(const Bytes& m, std::uint16_t version) {
    for (std::size_t i = 0; i + 10 <= m.size(); ++i) {
        if (m[i] != 0x25 || m[i + 5] != 3 || m[i + 6] != 0 || (m[i + 7] | m[i + 8] << 8) != version) continue;
        unsigned sum = 0;
        for (std::size_t k = i; k < i + 9; ++k) sum += m[k];
        if (m[i + 9] == (sum & 0xFF)) return true;
    }
    return false;
}

class GeneratedMemory : public ::testing::TestWithParam<std::uint16_t> {};

TEST_P(GeneratedMemory, NamesTheControllersVersionInItsRecords) {
    Device controller(DeviceKind::Controller, GetParam(), defaultOptions(DeviceKind::Controller));
    EXPECT_TRUE(holdsVersionRecord(controller.readMemory(0, 524288), GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Versions, GeneratedMemory, ::testing::Values(1421, 1304));

class TempFile {
public:
    explicit TempFile(const Bytes& bytes) {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        m_path =
            std::filesystem::temp_directory_path() / ("lumo_sim_" + std::to_string(::getpid()) + "_" + name + ".fls");
        lumo::testing::writeFile(m_path, bytes);
    }
    ~TempFile() { std::filesystem::remove(m_path); }
    std::string path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

// A file as the controller read writes it: header, 512 KiB of events, 72 zero bytes.
Bytes flsFile(const Bytes& header) {
    Bytes file = header;
    for (std::size_t i = 0; i < 524288; ++i) file.push_back(static_cast<std::uint8_t>(i * 7 + i / 251));
    file.resize(524488, 0);
    return file;
}

// The registers the controller log read copies into the header, by header offset.
struct HeaderMap {
    std::uint16_t version;
    std::vector<std::pair<int, std::uint16_t>> offsets;
};

const HeaderMap k14xx{1421, {{5, 0x5000},  {7, 0x5001},  {9, 0x5002},  {11, 0x5008}, {13, 0x5009}, {15, 0x500A},
                             {17, 0x500C}, {19, 0x500D}, {21, 0x5013}, {23, 0x5015}, {25, 0x5016}, {27, 0x5019},
                             {29, 0x501B}, {31, 0x501C}, {33, 0x501D}, {35, 0x501E}, {37, 0x501F}, {39, 0x5020},
                             {41, 0x515D}, {43, 0x515E}, {45, 0x515F}, {47, 0x5160}, {49, 0x5161}, {51, 0x5162}}};
const HeaderMap kOlder{
    1304, {{5, 0x0300},  {7, 0x0306},  {9, 0x0301},  {11, 0x1E04}, {13, 0x1E05}, {15, 0x1E06}, {17, 0x1E00},
           {19, 0x1E01}, {21, 0x1E02}, {31, 0x1E0F}, {33, 0x0401}, {35, 0x0501}, {37, 0x0601}, {39, 0x0701},
           {41, 0x0B02}, {43, 0x0B01}, {45, 0x0B00}, {47, 0x0B03}, {49, 0x0B04}, {51, 0x0B05}}};

class HeaderFromLog : public ::testing::TestWithParam<HeaderMap> {};

TEST_P(HeaderFromLog, MemoryAndHeaderRegistersComeFromTheFile) {
    const HeaderMap& map = GetParam();
    LogHeaderValues values;
    values.version = map.version;
    values.pad = 7;
    values.well = 4321;
    for (std::size_t i = 0; i < values.measured.size(); ++i) values.measured[i] = static_cast<std::uint16_t>(100 + i);
    // 31 February: a clock that forms no date keeps its registers as they are.
    values.clock = {9, 7, 14, 31, 2, 7};
    const Bytes file = flsFile(makeLogHeader(values));
    TempFile temp(file);

    DeviceOptions options = defaultOptions(DeviceKind::Controller);
    options.logFile = temp.path();
    Device fromFile(DeviceKind::Controller, 0, options);
    Device fromImage(DeviceKind::Controller, map.version, defaultOptions(DeviceKind::Controller));
    fromImage.loadLogImage(file);
    EXPECT_EQ(fromFile.firmwareVersion(), map.version);

    for (Device* controller : {&fromFile, &fromImage}) {
        EXPECT_EQ(controller->readMemory(0, 524288), Bytes(file.begin() + 128, file.begin() + 128 + 524288));
        Window w(*controller);
        for (const auto& [offset, reg] : map.offsets) {
            const Bytes answer = w.ask(read3(1, reg, 1));
            ASSERT_EQ(answer.size(), 7u) << std::hex << reg;
            const auto at = static_cast<std::size_t>(offset);
            EXPECT_EQ(answer[3] << 8 | answer[4], file[at] | file[at + 1] << 8)
                << "offset " << offset << " register " << std::hex << reg;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, HeaderFromLog, ::testing::Values(k14xx, kOlder),
                         [](const auto& info) { return std::to_string(info.param.version); });

struct HeaderReads {
    std::uint16_t version;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> reads;  // first register, count
};

class HeaderReadSequence : public ::testing::TestWithParam<HeaderReads> {};

TEST_P(HeaderReadSequence, EveryReadOfTheFamilyIsAnswered) {
    Device controller(DeviceKind::Controller, GetParam().version, defaultOptions(DeviceKind::Controller));
    Window w(controller);
    for (const auto& [first, count] : GetParam().reads) {
        const Bytes answer = w.ask(read3(1, first, count));
        EXPECT_EQ(answer.size(), 5u + 2u * count) << std::hex << first;
        EXPECT_TRUE(testing::crcOk(answer));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Families, HeaderReadSequence,
    ::testing::Values(
        HeaderReads{1421, {{0x5000, 33}, {0x515D, 6}}}, HeaderReads{1433, {{0x5000, 33}, {0x515D, 6}}},
        HeaderReads{1202,
                    {{0x0300, 7}, {0x1E00, 19}, {0x0400, 12}, {0x0500, 12}, {0x0600, 12}, {0x0700, 12}, {0x0B00, 12}}},
        HeaderReads{1310,
                    {{0x0300, 7}, {0x1E00, 19}, {0x0400, 12}, {0x0500, 12}, {0x0600, 12}, {0x0700, 12}, {0x0B00, 12}}}),
    [](const auto& info) { return std::to_string(info.param.version); });

DeviceOptions registratorWithLogs(int logs) {
    DeviceOptions options = defaultOptions(DeviceKind::Registrator);
    options.generatedLogs = logs;
    return options;
}

TEST(Registrator, ReadingASlotGivesEveryNinthAnswer37BytesAndTheWholeLog) {
    Device registrator(DeviceKind::Registrator, 0, registratorWithLogs(3));
    Window w(registrator);
    w.setAddress((3 - 1) * 0x42000);
    Bytes log;
    for (int read = 1; read <= 4469; ++read) {
        const Bytes answer = w.block();
        ASSERT_EQ(answer.size(), read % 9 == 0 ? 37u : 133u) << "read " << read;
        ASSERT_TRUE(testing::crcOk(answer));
        const Bytes data = dataOf(answer);
        log.insert(log.end(), data.begin(), data.end());
    }
    ASSERT_EQ(log.size(), 524416u);
    EXPECT_EQ(log, generatedLogImage(3));
    EXPECT_EQ(log, registrator.slotImage(3));
    // The log begins with its header.
    EXPECT_EQ(Bytes(log.begin(), log.begin() + 5), Bytes(5, 0xAA));
}

TEST(Registrator, SlotsBeyondTheStoredLogsReadEmpty) {
    Device registrator(DeviceKind::Registrator, 0, registratorWithLogs(3));
    Window w(registrator);
    for (int slot = 1; slot <= 16; ++slot) {
        w.setAddress(static_cast<std::uint32_t>(slot - 1) * 0x42000);
        const Bytes data = dataOf(w.block());
        ASSERT_EQ(data.size(), 128u);
        const bool empty = std::all_of(data.begin(), data.begin() + 101, [](std::uint8_t b) { return b == 0xFF; });
        EXPECT_EQ(empty, slot > 3) << "slot " << slot;
    }
}

TEST(Registrator, ALogStoredInASlotIsWhatAReaderGets) {
    Device registrator(DeviceKind::Registrator, 0, registratorWithLogs(0));
    Bytes image(524488, 0);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i % 253);
    registrator.setSlotImage(16, image);
    EXPECT_EQ(registrator.slotImage(16), Bytes(image.begin(), image.begin() + 524416));
    EXPECT_EQ(registrator.slotImage(15), Bytes(524416, 0xFF));
}

TEST(Registrator, ClearKeepsTheLogsUntilTheDelayHasPassed) {
    Device registrator(DeviceKind::Registrator, 0, registratorWithLogs(2));
    Window w(registrator);
    ASSERT_EQ(w.ask(write6(1, 0x1903, 0x3333)), write6(1, 0x1903, 0x3333));
    EXPECT_TRUE(registrator.clearPending());
    w.setAddress(0);
    EXPECT_EQ(dataOf(w.block())[0], 0xAA);  // the default 15 s have not passed
}

TEST(Registrator, AfterAShortClearDelayTheMemoryReadsEmpty) {
    Device registrator(DeviceKind::Registrator, 0, registratorWithLogs(2));
    registrator.setClearDelay(std::chrono::milliseconds(20));
    Window w(registrator);
    ASSERT_EQ(w.ask(write6(1, 0x1903, 0x3333)).size(), 8u);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (registrator.clearPending() && std::chrono::steady_clock::now() < give_up) std::this_thread::yield();
    ASSERT_FALSE(registrator.clearPending());
    for (int slot : {1, 2}) {
        w.setAddress(static_cast<std::uint32_t>(slot - 1) * 0x42000);
        EXPECT_EQ(dataOf(w.block()), Bytes(128, 0xFF));
    }
}

TEST(Registrator, WithoutDelayTheClearIsImmediate) {
    Device registrator(DeviceKind::Registrator, 0, registratorWithLogs(1));
    registrator.setClearDelay(std::chrono::milliseconds(0));
    Window w(registrator);
    ASSERT_EQ(w.ask(write6(1, 0x1903, 0x3333)).size(), 8u);
    EXPECT_FALSE(registrator.clearPending());
    EXPECT_EQ(registrator.slotImage(1), Bytes(524416, 0xFF));
}

}  // namespace
}  // namespace lumo::sim
