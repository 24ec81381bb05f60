// The in-process "sim:" port: line settings, read time-outs and every fault switch.
#include <gtest/gtest.h>

#include "core/link/serial_port.h"
#include "sim/sim.h"
#include "sim_test_util.h"

namespace lumo::sim {
namespace {

using testing::Bytes;
using testing::hex;
using testing::read3;
using testing::withCrc;
using testing::write6;

// Small time-outs: a missing answer costs a few tens of milliseconds.
const link::ReadTimeouts kQuick{20, 0, 60};

class SimPortTest : public ::testing::Test {
protected:
    void SetUp() override { resetDevices(); }
    void TearDown() override { resetDevices(); }

    std::unique_ptr<link::SerialPort> open(const std::string& name, bool lines, int baud = 115200) {
        auto port = openSimPort(name);
        EXPECT_TRUE(port) << name;
        if (!port) return nullptr;
        EXPECT_TRUE(port->applySettings(link::LineSettings{baud, lines, lines}));
        EXPECT_TRUE(port->setTimeouts(kQuick));
        return port;
    }

    static Bytes exchange(link::SerialPort& port, const Bytes& request, std::size_t expected) {
        port.write(request);
        return readSome(port, expected);
    }

    static Bytes readSome(link::SerialPort& port, std::size_t expected) {
        Bytes buffer(expected);
        buffer.resize(port.read(buffer));
        return buffer;
    }
};

const Bytes kVersion = read3(1, 0x0300, 1);
const Bytes kVersionAnswer = withCrc({1, 3, 2, 0x05, 0x8D});

TEST_F(SimPortTest, ControllerAnswersOnlyWithTheLinesOff) {
    auto port = open("sim:controller:1421", true);
    EXPECT_TRUE(exchange(*port, kVersion, 7).empty());
    ASSERT_TRUE(port->applySettings(link::LineSettings{115200, false, false}));
    EXPECT_EQ(hex(exchange(*port, kVersion, 7)), hex(kVersionAnswer));
}

TEST_F(SimPortTest, RegistratorAnswersOnlyWithTheLinesOn) {
    auto port = open("sim:registrator", false);
    const Bytes probe = write6(1, 0x1901, 0);
    EXPECT_TRUE(exchange(*port, probe, 8).empty());
    ASSERT_TRUE(port->applySettings(link::LineSettings{115200, true, true}));
    EXPECT_EQ(exchange(*port, probe, 8), probe);
}

TEST_F(SimPortTest, KeyAnswersWithAnyLines) {
    for (bool lines : {true, false}) {
        auto port = open("sim:key", lines);
        EXPECT_EQ(hex(exchange(*port, write6(1, 0x1901, 0), 8)), hex(withCrc({1, 0x86, 1})));
    }
}

TEST_F(SimPortTest, ADeviceWithAListenSpeedIgnoresOtherSpeeds) {
    auto port = open("sim:controller:1421:baud=9600", false, 115200);
    EXPECT_TRUE(exchange(*port, kVersion, 7).empty());
    ASSERT_TRUE(port->applySettings(link::LineSettings{9600, false, false}));
    EXPECT_EQ(exchange(*port, kVersion, 7), kVersionAnswer);
    EXPECT_EQ(deviceFor("sim:controller:1421:baud=9600")->framesIgnored(), 1u);
}

TEST_F(SimPortTest, SilentAttemptsLeaveTheFirstRequestsUnanswered) {
    auto port = open("sim:controller:1421:silent=2", false);
    EXPECT_TRUE(exchange(*port, kVersion, 7).empty());
    EXPECT_TRUE(exchange(*port, kVersion, 7).empty());
    EXPECT_EQ(exchange(*port, kVersion, 7), kVersionAnswer);
}

TEST_F(SimPortTest, ShortAnswerEndsTheReadOnTheIntervalTimeOut) {
    auto port = open("sim:controller:1421", false);
    deviceFor("sim:controller:1421")->setFaults(Faults{.shortAnswer = true});
    const Bytes got = exchange(*port, read3(1, 0x1903, 64), 133);
    EXPECT_EQ(got.size(), 66u);
    EXPECT_EQ(got[0], 1);
    EXPECT_EQ(got[1], 3);
}

TEST_F(SimPortTest, ShortAnswerOfChosenLength) {
    auto port = open("sim:controller:1421", false);
    deviceFor("sim:controller:1421")->setFaults(Faults{.shortAnswer = true, .shortLength = 1});
    EXPECT_EQ(exchange(*port, read3(1, 0x1903, 64), 133), Bytes{1});
}

TEST_F(SimPortTest, WrongCrcSpoilsOnlyTheLastByte) {
    auto port = open("sim:controller:1421:wrong-crc", false);
    const Bytes got = exchange(*port, kVersion, 7);
    ASSERT_EQ(got.size(), 7u);
    EXPECT_FALSE(testing::crcOk(got));
    EXPECT_EQ(Bytes(got.begin(), got.end() - 1), Bytes(kVersionAnswer.begin(), kVersionAnswer.end() - 1));
}

TEST_F(SimPortTest, ExceptionAnswersEveryRequest) {
    auto port = open("sim:controller:1421:exception=4", false);
    EXPECT_EQ(hex(exchange(*port, kVersion, 7)), hex(withCrc({1, 0x83, 4})));
    EXPECT_EQ(hex(exchange(*port, write6(1, 0x1901, 0), 8)), hex(withCrc({1, 0x86, 4})));
}

TEST_F(SimPortTest, LateAnswerComesAfterTheReadGaveUpAndIsNotPurged) {
    auto port = open("sim:controller:1421:late", false);
    EXPECT_TRUE(exchange(*port, kVersion, 7).empty());
    // The next exchange finds the previous answer first.
    deviceFor("sim:controller:1421:late")->setFaults(Faults{});
    EXPECT_EQ(exchange(*port, write6(1, 0x1901, 0), 7), kVersionAnswer);
    EXPECT_EQ(readSome(*port, 8), write6(1, 0x1901, 0));
}

TEST_F(SimPortTest, SilenceAfterBlocksStopsOnlyBlockReads) {
    auto port = open("sim:controller:1421:silence-after=2", false);
    EXPECT_EQ(exchange(*port, read3(1, 0x1903, 64), 133).size(), 133u);
    EXPECT_EQ(exchange(*port, read3(1, 0x1903, 64), 133).size(), 133u);
    EXPECT_TRUE(exchange(*port, read3(1, 0x1903, 64), 133).empty());
    EXPECT_EQ(exchange(*port, kVersion, 7), kVersionAnswer);
    EXPECT_TRUE(exchange(*port, read3(1, 0x1903, 64), 133).empty());
}

// Mute after N: the Nth answer to an aimed request is the device's last, to any register.
TEST_F(SimPortTest, MuteAfterAnswersNAimedRequestsThenNothingAtAll) {
    auto port = open("sim:controller:1421:mute-after=2:only-register=0x1903", false);
    EXPECT_EQ(exchange(*port, kVersion, 7), kVersionAnswer);  // another register: not counted
    EXPECT_EQ(exchange(*port, read3(1, 0x1903, 64), 133).size(), 133u);
    EXPECT_EQ(exchange(*port, kVersion, 7), kVersionAnswer);
    EXPECT_EQ(exchange(*port, read3(1, 0x1903, 64), 133).size(), 133u);
    EXPECT_TRUE(exchange(*port, kVersion, 7).empty());
    EXPECT_TRUE(exchange(*port, write6(1, 0x1901, 0), 8).empty());
    EXPECT_TRUE(exchange(*port, read3(1, 0x1903, 64), 133).empty());
    // Zero: not even the first aimed request is answered.
    auto zero = open("sim:controller:1421:mute-after=0:only-register=0x1901", false);
    EXPECT_EQ(exchange(*zero, kVersion, 7), kVersionAnswer);
    EXPECT_TRUE(exchange(*zero, write6(1, 0x1901, 0), 8).empty());
    EXPECT_TRUE(exchange(*zero, kVersion, 7).empty());
}

// Noise: rubbish first, then the whole answer; the noise never starts with the address.
TEST_F(SimPortTest, NoiseComesBeforeTheWholeAnswer) {
    auto port = open("sim:controller:1421:noise=3", false);
    const Bytes got = exchange(*port, kVersion, 10);
    ASSERT_EQ(got.size(), 10u);
    EXPECT_EQ(Bytes(got.begin() + 3, got.end()), kVersionAnswer);
    for (int i = 0; i < 3; ++i) EXPECT_NE(got[static_cast<std::size_t>(i)], 1) << i;
    // A reader that takes the expected count gets noise and a cut answer.
    EXPECT_FALSE(testing::crcOk(exchange(*port, kVersion, 7)));
}

// Vanish: the aimed request goes out and the port is dead from then on, as a pulled
// adapter's; the device stays, and a port opened on it again works.
TEST_F(SimPortTest, VanishKillsThePortNotTheDevice) {
    const std::string name = "sim:controller:1421:vanish:only-register=0x1903:times=1";
    auto port = open(name, false);
    EXPECT_EQ(exchange(*port, kVersion, 7), kVersionAnswer);
    EXPECT_FALSE(port->lost());
    EXPECT_TRUE(port->write(read3(1, 0x1903, 64)));  // it went out; nothing comes back
    EXPECT_TRUE(port->lost());
    EXPECT_TRUE(readSome(*port, 133).empty());
    EXPECT_FALSE(port->write(kVersion));
    EXPECT_TRUE(readSome(*port, 7).empty());
    link::LineSettings lines;
    EXPECT_FALSE(port->readSettings(lines));
    EXPECT_FALSE(port->applySettings(link::LineSettings{115200, false, false}));
    port.reset();
    auto again = open(name, false);
    EXPECT_FALSE(again->lost());
    EXPECT_EQ(exchange(*again, read3(1, 0x1903, 64), 133).size(), 133u);  // times=1: spent
}

TEST_F(SimPortTest, FaultsCanBeAimedAtOneRegister) {
    auto port = open("sim:controller:1421", false);
    deviceFor("sim:controller:1421")->setFaults(Faults{.wrongCrc = true, .onlyRegister = 0x1903});
    EXPECT_EQ(exchange(*port, kVersion, 7), kVersionAnswer);
    EXPECT_FALSE(testing::crcOk(exchange(*port, read3(1, 0x1903, 64), 133)));
}

TEST_F(SimPortTest, TheFirstRequestsAFaultWouldHitCanPass) {
    auto port = open("sim:controller:1421:silent=5:only-register=0x1901:pass-first=2", false);
    EXPECT_EQ(exchange(*port, kVersion, 7), kVersionAnswer);  // not counted: another register
    EXPECT_EQ(exchange(*port, write6(1, 0x1901, 0), 8), write6(1, 0x1901, 0));
    EXPECT_EQ(exchange(*port, write6(1, 0x1901, 0), 8), write6(1, 0x1901, 0));
    EXPECT_TRUE(exchange(*port, write6(1, 0x1901, 0), 8).empty());
}

TEST_F(SimPortTest, PacedAnswerThatOutlastsTheReadIsFinishedByTheNextRead) {
    // At 4800 baud 133 bytes take about 300 ms: a read that gives up after 60 ms gets part of
    // the answer at most, and the rest stays queued.
    auto port = open("sim:controller:1421:pacing", false, 4800);
    const Bytes first = exchange(*port, read3(1, 0x1903, 64), 133);
    EXPECT_LT(first.size(), 133u);
    ASSERT_TRUE(port->setTimeouts(link::ReadTimeouts{1000, 0, 5000}));
    const Bytes rest = readSome(*port, 133 - first.size());
    Bytes whole = first;
    whole.insert(whole.end(), rest.begin(), rest.end());
    ASSERT_EQ(whole.size(), 133u);
    EXPECT_TRUE(testing::crcOk(whole));
}

TEST_F(SimPortTest, ANameIsOpenOnOnePortAtATimeAndTheDeviceOutlivesIt) {
    auto port = open("sim:controller:1421", false);
    EXPECT_FALSE(openSimPort("sim:controller:1421"));
    exchange(*port, write6(1, 0x1902, 0x4000), 8);
    port.reset();
    auto again = open("sim:controller:1421", false);
    ASSERT_TRUE(again);
    EXPECT_EQ(deviceFor("sim:controller:1421")->windowAddress(), 0x4000u);
}

TEST_F(SimPortTest, ReachableThroughTheLinkLayerByName) {
    registerSimPorts();
    registerSimPorts();
    auto opened = link::openSerialPort("sim:key");
    ASSERT_TRUE(opened->port);
    EXPECT_EQ(opened->port->name(), "sim:key");
    const auto names = link::listPortNames();
    for (const char* n : {"sim:controller:1421", "sim:registrator", "sim:key"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
}

TEST_F(SimPortTest, MalformedNamesOpenNothing) {
    EXPECT_FALSE(openSimPort("sim:toaster"));
    EXPECT_FALSE(openSimPort("sim:controller:1421:address=300"));
    EXPECT_FALSE(openSimPort("sim:controller:1421:log=/nonexistent/file.fls"));
}

TEST_F(SimPortTest, SettingsAreReadBackAndNonsenseIsRefused) {
    auto port = open("sim:key", false, 19200);
    link::LineSettings s;
    ASSERT_TRUE(port->readSettings(s));
    EXPECT_EQ(s.baud, 19200);
    EXPECT_FALSE(s.dtr);
    EXPECT_FALSE(port->applySettings(link::LineSettings{0, true, true}));
    EXPECT_FALSE(port->setTimeouts(link::ReadTimeouts{-1, 0, 0}));
}

struct NameCase {
    const char* name;
    bool valid;
    DeviceKind kind;
    std::uint16_t version;
    std::uint8_t address;
    std::optional<bool> lines;
    int baud;
};

class PortNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(PortNames, Parse) {
    const NameCase& c = GetParam();
    std::string error;
    const auto deviceConfig = parsePortName(c.name, &error);
    ASSERT_EQ(deviceConfig.has_value(), c.valid) << error;
    if (!deviceConfig) {
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_EQ(deviceConfig->kind, c.kind);
    EXPECT_EQ(deviceConfig->version, c.version);
    EXPECT_EQ(deviceConfig->options.address, c.address);
    EXPECT_EQ(deviceConfig->options.requiredLines, c.lines);
    EXPECT_EQ(deviceConfig->options.listenBaud, c.baud);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PortNames,
    ::testing::Values(NameCase{"sim:controller:1421", true, DeviceKind::Controller, 1421, 1, false, 0},
                      NameCase{"sim:controller:1421:address=5:baud=9600:lines=on", true, DeviceKind::Controller, 1421,
                               5, true, 9600},
                      NameCase{"sim:controller", true, DeviceKind::Controller, 0, 1, false, 0},
                      NameCase{"sim:registrator", true, DeviceKind::Registrator, 0, 1, true, 0},
                      NameCase{"sim:registrator:lines=any", true, DeviceKind::Registrator, 0, 1, std::nullopt, 0},
                      NameCase{"sim:key", true, DeviceKind::Key, 0, 1, std::nullopt, 0},
                      NameCase{"sim:key:baud=115200", true, DeviceKind::Key, 0, 1, std::nullopt, 115200},
                      NameCase{"sim:toaster", false, {}, 0, 0, {}, 0},
                      NameCase{"sim:controller:1421:address=0", false, {}, 0, 0, {}, 0},
                      NameCase{"sim:controller:1421:lines=maybe", false, {}, 0, 0, {}, 0},
                      NameCase{"sim:controller:1421:frobnicate", false, {}, 0, 0, {}, 0},
                      NameCase{"sim:registrator:logs=17", false, {}, 0, 0, {}, 0},
                      NameCase{"COM3", false, {}, 0, 0, {}, 0}));

TEST(PortNameOptions, MuteNoiseAndVanish) {
    const auto parsed = parsePortName("sim:registrator:mute-after=5:noise=3:vanish");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->options.faults.muteAfter, 5);
    EXPECT_EQ(parsed->options.faults.noiseBytes, 3);
    EXPECT_TRUE(parsed->options.faults.vanish);
    for (const char* bad : {"sim:key:noise=0", "sim:key:noise", "sim:key:vanish=1", "sim:key:mute-after=x"}) {
        std::string error;
        EXPECT_FALSE(parsePortName(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(PortNameOptions, FaultsAndLogPath) {
    const auto deviceConfig = parsePortName(
        "sim:controller:1304:silent=3:short:wrong-crc:exception=4:late:silence-after=7:"
        "clear-delay=10:pacing:only-register=0x1903:pass-first=2:local-control:log=C:\\logs\\a:b.fls");
    ASSERT_TRUE(deviceConfig);
    const Faults& f = deviceConfig->options.faults;
    EXPECT_EQ(f.silentAttempts, 3);
    EXPECT_TRUE(f.shortAnswer);
    EXPECT_TRUE(f.wrongCrc);
    EXPECT_EQ(f.exception, std::optional<std::uint8_t>(4));
    EXPECT_TRUE(f.late);
    EXPECT_EQ(f.silenceAfterBlocks, 7);
    EXPECT_EQ(f.onlyRegister, std::optional<std::uint16_t>(0x1903));
    EXPECT_EQ(f.passFirst, 2);
    EXPECT_EQ(f.muteAfter, -1);
    EXPECT_EQ(f.noiseBytes, 0);
    EXPECT_FALSE(f.vanish);
    EXPECT_TRUE(deviceConfig->options.localControl);
    EXPECT_EQ(deviceConfig->options.clearDelayMs, 10);
    EXPECT_TRUE(deviceConfig->options.pacing);
    EXPECT_EQ(deviceConfig->options.logFile, "C:\\logs\\a:b.fls");
}

}  // namespace
}  // namespace lumo::sim
