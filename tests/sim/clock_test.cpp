// The controller's clock registers for both register maps, and refusal under local control.
#include <gtest/gtest.h>

#include "sim/controller_clock.h"
#include "sim/sim.h"
#include "sim_test_util.h"

namespace lumo::sim {
namespace {

using testing::Bytes;
using testing::hex;
using testing::read3;
using testing::withCrc;
using testing::write16;

struct ClockCase {
    std::uint16_t version;
    std::uint16_t timeRegister;
    std::uint16_t dateRegister;
    Bytes timeData;  // 14:07:09 in the family's order
};

class Clock : public ::testing::TestWithParam<ClockCase> {};

Bytes ask(Device& d, const Bytes& request) { return d.handle(request, d.acceptedLines()); }

TEST_P(Clock, WritesOfTimeAndDateAreReadBack) {
    const ClockCase& c = GetParam();
    Device controller(DeviceKind::Controller, c.version, defaultOptions(DeviceKind::Controller));
    controller.setClock({0, 0, 0, 1, 1, 1}, false);
    auto time = withCrc(
        {1, 0x10, static_cast<std::uint8_t>(c.timeRegister >> 8), static_cast<std::uint8_t>(c.timeRegister), 0, 3, 6});
    time.resize(time.size() - 2);
    time.insert(time.end(), c.timeData.begin(), c.timeData.end());
    time = withCrc(time);
    ASSERT_EQ(time.size(), 15u);
    EXPECT_EQ(hex(ask(controller, time)), hex(withCrc({1, 0x10, static_cast<std::uint8_t>(c.timeRegister >> 8),
                                                       static_cast<std::uint8_t>(c.timeRegister), 0, 3})));
    const Bytes date = write16(1, c.dateRegister, {5, 3, 7});
    EXPECT_EQ(ask(controller, date).size(), 8u);

    Bytes expected{1, 3, 12};
    expected.insert(expected.end(), c.timeData.begin(), c.timeData.end());
    for (std::uint8_t b : {0, 5, 0, 3, 0, 7}) expected.push_back(b);
    EXPECT_EQ(hex(ask(controller, read3(1, c.timeRegister, 6))), hex(withCrc(expected)));
}

TEST_P(Clock, LocalControlRefusesTheTimeWriteWithException4) {
    const ClockCase& c = GetParam();
    Device controller(DeviceKind::Controller, c.version, defaultOptions(DeviceKind::Controller));
    controller.setClock({1, 2, 3, 4, 5, 6}, false);
    controller.setLocalControl(true);
    EXPECT_EQ(hex(ask(controller, write16(1, c.timeRegister, {1, 1, 1}))), hex(withCrc({1, 0x90, 4})));
    EXPECT_EQ(controller.clock(), (ClockRegisters{1, 2, 3, 4, 5, 6}));
}

INSTANTIATE_TEST_SUITE_P(Families, Clock,
                         ::testing::Values(ClockCase{1421, 0x515D, 0x5160, {0, 9, 0, 7, 0, 14}},
                                           ClockCase{1304, 0x0B00, 0x0B03, {0, 14, 0, 7, 0, 9}}),
                         [](const auto& info) { return std::to_string(info.param.version); });

TEST(Clock, DocumentedReadOf1421Family) {
    Device controller(DeviceKind::Controller, 1421, defaultOptions(DeviceKind::Controller));
    controller.setClock({30, 59, 12, 5, 3, 7}, false);
    EXPECT_EQ(hex(ask(controller, read3(1, 0x515D, 6))),
              hex(withCrc({1, 3, 12, 0x00, 0x1E, 0x00, 0x3B, 0x00, 0x0C, 0x00, 0x05, 0x00, 0x03, 0x00, 0x07})));
}

TEST(Clock, ARunningClockThatFormsNoDateStaysAsSet) {
    Device controller(DeviceKind::Controller, 1421, defaultOptions(DeviceKind::Controller));
    const ClockRegisters feb31{9, 7, 14, 31, 2, 7};
    controller.setClock(feb31, true);
    EXPECT_EQ(controller.clock(), feb31);
}

TEST(Clock, CalendarValidity) {
    struct Case {
        ClockFields f;
        bool valid;
    };
    for (const Case& c :
         {Case{{2008, 2, 29, 23, 59, 59}, true}, Case{{2007, 2, 29, 12, 0, 0}, false},
          Case{{2007, 2, 31, 14, 7, 9}, false}, Case{{2007, 4, 31, 0, 0, 0}, false},
          Case{{2007, 12, 31, 24, 0, 0}, false}, Case{{2007, 13, 1, 0, 0, 0}, false},
          Case{{2007, 1, 0, 0, 0, 0}, false}, Case{{2007, 1, 1, 0, 60, 0}, false}, Case{{2000, 1, 1, 0, 0, 0}, true}})
        EXPECT_EQ(ControllerClock::valid(c.f), c.valid)
            << c.f.year << "-" << c.f.month << "-" << c.f.day << " " << c.f.hour << ":" << c.f.minute;
}

}  // namespace
}  // namespace lumo::sim
