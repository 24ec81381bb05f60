// What the simulated station does beyond plain registers: a written network address or
// exchange speed changes how it answers from then on, local control refuses writes and
// commands, and the registrator holds its three default logs.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/eventlog/loader.h"
#include "core/link/serial_port.h"
#include "sim/event_memory.h"
#include "sim/sim.h"
#include "sim_test_util.h"

namespace lumo::sim {
namespace {

using testing::Bytes;
using testing::hex;
using testing::makeDevice;
using testing::read3;
using testing::withCrc;
using testing::write16;
using testing::write6;

Bytes ask(Device& device, const Bytes& request, int baud = 115200) {
    link::LineSettings lines{baud, false, false};
    return device.handle(request, lines);
}

// The network address (11, 7), written at its group address 0x0B07 with function 6 or with
// function 16 (the 14xx writer's multi-register form), in families of both register maps.
struct AddressCase {
    const char* port;
    bool multiRegister;
};

class NetworkAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(NetworkAddress, IsAnsweredAtTheOldAddressThenUsed) {
    auto device = makeDevice(GetParam().port);
    ASSERT_TRUE(device);
    const Bytes write = GetParam().multiRegister ? write16(1, 0x0B07, {5}) : write6(1, 0x0B07, 5);
    const Bytes answer = ask(*device, write);
    ASSERT_FALSE(answer.empty());
    EXPECT_EQ(answer[0], 1);         // the answer still comes from address 1
    EXPECT_EQ(answer[1], write[1]);  // accepted, no exception
    EXPECT_EQ(device->options().address, 5);
    EXPECT_TRUE(ask(*device, read3(1, 0x0B07, 1)).empty());
    EXPECT_EQ(hex(ask(*device, read3(5, 0x0B07, 1))), hex(withCrc({5, 3, 2, 0, 5})));
    // Back to 1 through the new address.
    EXPECT_EQ(ask(*device, write6(5, 0x0B07, 1)), write6(5, 0x0B07, 1));
    EXPECT_EQ(device->options().address, 1);
}

INSTANTIATE_TEST_SUITE_P(Families, NetworkAddress,
                         ::testing::Values(AddressCase{"sim:controller:1421", false},
                                           AddressCase{"sim:controller:1421", true},
                                           AddressCase{"sim:controller:1304", false},
                                           AddressCase{"sim:controller:1202", false}));

TEST(NetworkAddress, AValueOutOfTheSetpointsLimitsIsRefusedAndChangesNothing) {
    auto device = makeDevice("sim:controller:1421");
    EXPECT_EQ(hex(ask(*device, write6(1, 0x0B07, 200))), hex(withCrc({1, 0x86, 3})));  // limit 127
    EXPECT_EQ(device->options().address, 1);
}

// The speed (11, 8) is an entry of the cell's list: 0 = 1200 ... 7 = 115200; entry 6 is
// 57600 in the 14xx families and 76800 in the 13xx families.
struct SpeedCase {
    const char* port;
    std::uint16_t entry;
    int baud;
};

class ExchangeSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(ExchangeSpeed, TheNextRequestsAreAnsweredOnlyAtTheNewSpeed) {
    const SpeedCase& c = GetParam();
    resetDevices();
    auto port = openSimPort(c.port);
    ASSERT_TRUE(port);
    ASSERT_TRUE(port->applySettings(link::LineSettings{115200, false, false}));
    ASSERT_TRUE(port->setTimeouts(link::ReadTimeouts{20, 0, 60}));
    auto exchange = [&](const Bytes& request, std::size_t expected) {
        port->write(request);
        Bytes buffer(expected);
        buffer.resize(port->read(buffer));
        return buffer;
    };
    const Bytes write = write6(1, 0x0B08, c.entry);
    EXPECT_EQ(exchange(write, 8), write);  // answered at the speed it came in
    EXPECT_EQ(deviceFor(c.port)->options().listenBaud, c.baud);
    EXPECT_TRUE(exchange(read3(1, 0x0300, 1), 7).empty());
    ASSERT_TRUE(port->applySettings(link::LineSettings{c.baud, false, false}));
    EXPECT_EQ(exchange(read3(1, 0x0B08, 1), 7), withCrc({1, 3, 2, 0, static_cast<std::uint8_t>(c.entry)}));
    port.reset();
    resetDevices();
}

INSTANTIATE_TEST_SUITE_P(Families, ExchangeSpeed,
                         ::testing::Values(SpeedCase{"sim:controller:1421", 0, 1200},
                                           SpeedCase{"sim:controller:1421", 6, 57600},
                                           SpeedCase{"sim:controller:1304", 6, 76800},
                                           SpeedCase{"sim:controller:1412", 4, 19200}));

// Under local control every write and command is refused with exception 4; reads, and the
// memory window a log read needs, still work.
TEST(LocalControl, RefusesWritesAndCommandsButNotReads) {
    for (const char* port : {"sim:controller:1421:local-control", "sim:controller:1304:local-control"}) {
        SCOPED_TRACE(port);
        auto device = makeDevice(port);
        ASSERT_TRUE(device);
        EXPECT_TRUE(device->localControl());
        const std::uint16_t clock = device->olderFamily() ? 0x0B00 : 0x515D;
        EXPECT_EQ(hex(ask(*device, write6(1, 0x0B07, 5))), hex(withCrc({1, 0x86, 4})));
        EXPECT_EQ(hex(ask(*device, write16(1, clock, {1, 2, 3}))), hex(withCrc({1, 0x90, 4})));
        EXPECT_EQ(hex(ask(*device, withCrc({1, 5, 0x19, 0, 0xFF, 0}))), hex(withCrc({1, 0x85, 4})));
        EXPECT_EQ(device->options().address, 1);
        EXPECT_EQ(ask(*device, write6(1, 0x1901, 0)), write6(1, 0x1901, 0));
        EXPECT_EQ(ask(*device, read3(1, 0x1903, 64)).size(), 133u);
        EXPECT_EQ(ask(*device, read3(1, 0x0B07, 1)).size(), 7u);

        device->setLocalControl(false);
        EXPECT_EQ(ask(*device, write6(1, 0x0B07, 1)), write6(1, 0x0B07, 1));
        EXPECT_EQ(ask(*device, withCrc({1, 5, 0x19, 0, 0xFF, 0})), withCrc({1, 5, 0x19, 0, 0xFF, 0}));
    }
}

TEST(LocalControl, IsOffUnlessAsked) {
    auto device = makeDevice("sim:controller:1421");
    EXPECT_FALSE(device->localControl());
    EXPECT_FALSE(parsePortName("sim:controller:1421:local-control=1"));
}

// Out of the box the registrator holds three logs of different families, the second one
// without a header; logs=0 gives an empty one.
TEST(RegistratorLogs, ThreeOfDifferentFamiliesByDefault) {
    auto device = makeDevice("sim:registrator");
    ASSERT_TRUE(device);
    const std::uint16_t families[] = {1421, 1304, 1412};
    for (int slot = 1; slot <= 3; ++slot) {
        SCOPED_TRACE(slot);
        const Bytes image = device->slotImage(slot);
        ASSERT_EQ(image.size(), kRegistratorLogSize);
        const bool header = std::all_of(image.begin(), image.begin() + 5, [](std::uint8_t b) { return b == 0xAA; });
        EXPECT_EQ(header, slot != 2);
        EXPECT_FALSE(std::all_of(image.begin(), image.begin() + 101, [](std::uint8_t b) { return b == 0xFF; }));
        if (header) {
            EXPECT_EQ(image[7] | image[8] << 8, 10 + slot);    // pad
            EXPECT_EQ(image[9] | image[10] << 8, 100 + slot);  // well
        }
        // What a read of the slot saves: the 524416 bytes and zeros up to the file's size.
        Bytes file = image;
        file.resize(524488, 0);
        eventlog::LoadedLog log;
        ASSERT_TRUE(log.loadImage(file));
        EXPECT_EQ(log.family(), families[slot - 1]);
    }
    EXPECT_EQ(device->slotImage(4), Bytes(kRegistratorLogSize, 0xFF));

    auto empty = makeDevice("sim:registrator:logs=0");
    for (int slot = 1; slot <= 16; ++slot) EXPECT_EQ(empty->slotImage(slot), Bytes(kRegistratorLogSize, 0xFF));
}

}  // namespace
}  // namespace lumo::sim
