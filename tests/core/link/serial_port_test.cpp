#include "core/link/serial_port.h"

#include "fake_port.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lumo::link {
namespace {

struct SpeedCase {
    int speed;
    int interval;
    int multiplier;
};

// round(100000 / speed) + 40 and 2 * round(10000 / speed), as documented for each speed.
const SpeedCase kSpeeds[] = {
    {1200, 123, 16}, {2400, 82, 8},  {4800, 61, 4},  {9600, 50, 2},
    {19200, 45, 2},  {38400, 43, 0}, {57600, 42, 0}, {115200, 41, 0},
};

class TimeoutsPerSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(TimeoutsPerSpeed, RoundedToNearest) {
    const SpeedCase& c = GetParam();
    const ReadTimeouts t = ReadTimeouts::forSpeed(c.speed);
    EXPECT_EQ(t.intervalMs, c.interval);
    EXPECT_EQ(t.totalMultiplierMs, c.multiplier);
    EXPECT_EQ(t.totalConstantMs, 100);
    EXPECT_EQ(t.totalFor(133), 100 + 133 * c.multiplier);
}

INSTANTIATE_TEST_SUITE_P(AllSpeeds, TimeoutsPerSpeed, ::testing::ValuesIn(kSpeeds),
                         [](const auto& info) { return "baud" + std::to_string(info.param.speed); });

TEST(ReadTimeoutsTest, NoSpeedMeansNoDivision) {
    const ReadTimeouts t = ReadTimeouts::forSpeed(0);
    EXPECT_EQ(t.intervalMs, 0);
    EXPECT_EQ(t.totalMultiplierMs, 0);
    EXPECT_EQ(t.totalConstantMs, 100);
}

TEST(PortNames, DeviceNamespaceFromComTen) {
    EXPECT_EQ(systemPortName("COM12"), "\\\\.\\COM12");
    EXPECT_EQ(systemPortName("COM10"), "\\\\.\\COM10");
    EXPECT_EQ(systemPortName("COM9"), "COM9");
    EXPECT_EQ(systemPortName("COM1"), "COM1");
    EXPECT_EQ(systemPortName("\\\\.\\COM12"), "\\\\.\\COM12");
    EXPECT_EQ(systemPortName("/dev/ttyUSB12"), "/dev/ttyUSB12");
}

TEST(PortNames, NumberAfterThreeLetters) {
    EXPECT_EQ(portNumberOf("COM3"), 3);
    EXPECT_EQ(portNumberOf("COM12"), 12);
    EXPECT_EQ(portNumberOf("COM"), -1);
    EXPECT_EQ(portNumberOf("COM3x"), -1);
    EXPECT_EQ(portNumberOf("/dev/ttyUSB0"), -1);
    EXPECT_EQ(portNumberOf("sim:key"), -1);
}

TEST(PortSchemes, RegisteredPrefixGoesToItsFactoryAndLister) {
    auto line = std::make_shared<test::FakeLine>();
    std::string asked;
    registerPortScheme(
        "unit-scheme:",
        [&](const std::string& name) -> std::unique_ptr<SerialPort> {
            asked = name;
            if (name == "unit-scheme:missing") return nullptr;
            return std::make_unique<test::FakePort>(line, name);
        },
        [] {
            return std::vector<std::string>{"unit-scheme:a", "unit-scheme:b"};
        });

    OpenResult ok = openSerialPort("unit-scheme:a");
    ASSERT_TRUE(ok->port);
    EXPECT_EQ(asked, "unit-scheme:a");
    EXPECT_EQ(ok->nameUsed, "unit-scheme:a");

    OpenResult missing = openSerialPort("unit-scheme:missing");
    EXPECT_FALSE(missing->port);
    EXPECT_EQ(missing->nameUsed, "unit-scheme:missing");

    const std::vector<std::string> names = listPortNames();
    auto a = std::find(names.begin(), names.end(), "unit-scheme:a");
    ASSERT_NE(a, names.end());
    EXPECT_EQ(*(a + 1), "unit-scheme:b");
    // System ports come first.
    for (const std::string& system : listSystemPortNames()) EXPECT_LT(std::find(names.begin(), names.end(), system), a);
}

TEST(PortSchemes, UnknownNamesGoToTheSystem) {
    OpenResult r = openSerialPort("/nonexistent/lumo-port");
    EXPECT_FALSE(r->port);
    EXPECT_EQ(r->nameUsed, "/nonexistent/lumo-port");
}

}  // namespace
}  // namespace lumo::link
