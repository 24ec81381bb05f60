// The Modbus slave behaviour of each device kind: one request in, one answer (or silence) out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>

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

Bytes body(const Bytes& frame) { return Bytes(frame.begin(), frame.end() - 2); }

struct Case {
    const char* what;
    const char* device;
    Bytes request;  // complete frame
    Bytes answer;   // without CRC; empty = no answer
};

class SlaveCore : public ::testing::TestWithParam<Case> {};

TEST_P(SlaveCore, AnswersAsAModbusSlave) {
    const Case& c = GetParam();
    auto device = makeDevice(c.device);
    ASSERT_TRUE(device);
    const Bytes got = device->handle(c.request, device->acceptedLines());
    if (c.answer.empty()) {
        EXPECT_TRUE(got.empty()) << hex(got);
    } else {
        EXPECT_EQ(hex(got), hex(withCrc(c.answer)));
    }
}

const Bytes kEchoProbe1 = write6(1, 0x1901, 0);
const Bytes kEchoProbe2 = write6(1, 0x1902, 0);
const Bytes kClear = write6(1, 0x1903, 0x3333);

// A function-16 frame without the byte count but with a correct CRC, and the same data with
// a byte count (31 bytes), as a key sees them.
Bytes keyWrite(std::uint8_t level, bool withByteCount) {
    Bytes f{1, 0x10, 0, 0, 0, 11};
    if (withByteCount) f.push_back(22);
    f.push_back(level);
    f.resize(f.size() + 21, 0);
    return withCrc(f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SlaveCore,
    ::testing::Values(
        Case{"firmware 1421", "sim:controller:1421", read3(1, 0x0300, 1), {1, 3, 2, 0x05, 0x8D}},
        Case{"firmware 1304", "sim:controller:1304", read3(1, 0x0300, 1), {1, 3, 2, 0x05, 0x18}},
        // Register 0 is cell (0, 0), "Режим работы", at its factory value 0.
        Case{"documented CRC 84 0A accepted", "sim:controller:1421", {1, 3, 0, 0, 0, 1, 0x84, 0x0A}, {1, 3, 2, 0, 0}},
        Case{"wrong CRC ignored", "sim:controller:1421", {1, 3, 0, 0, 0, 1, 0x84, 0x0B}, {}},
        Case{"other address ignored", "sim:controller:1421", read3(2, 0x0300, 1), {}},
        Case{"broadcast ignored", "sim:controller:1421", write6(0, 0x1901, 0), {}},
        Case{"own address 5", "sim:controller:1421:address=5", read3(5, 0x0300, 1), {5, 3, 2, 0x05, 0x8D}},
        Case{"link test 1 echo", "sim:controller:1421", kEchoProbe1, body(kEchoProbe1)},
        Case{"link test 2 echo", "sim:controller:1421", kEchoProbe2, body(kEchoProbe2)},
        Case{"registrator link test 1", "sim:registrator", kEchoProbe1, body(kEchoProbe1)},
        Case{"version is read-only", "sim:controller:1421", write6(1, 0x0300, 1234), {1, 0x86, 2}},
        Case{"unknown function", "sim:controller:1421", withCrc({1, 4, 0, 0, 0, 1}), {1, 0x84, 1}},
        Case{"count 0", "sim:controller:1421", read3(1, 0x0300, 0), {1, 0x83, 3}},
        Case{"count 126", "sim:controller:1421", read3(1, 0x0300, 126), {1, 0x83, 3}},
        Case{"unknown register", "sim:controller:1421", read3(1, 0x7000, 1), {1, 0x83, 2}},
        // (71, 42) is the last cell; 0x472B names no parameter.
        Case{"range running off the map", "sim:controller:1421", read3(1, 0x472A, 3), {1, 0x83, 2}},
        Case{"pad and well 14xx",
             "sim:controller:1421",
             read3(1, 0x0300, 3),
             {1, 3, 6, 0x05, 0x8D, 0x00, 12, 0x01, 0x59}},
        Case{"pad and well older",
             "sim:controller:1304",
             read3(1, 0x0300, 7),
             {1, 3, 14, 0x05, 0x18, 0x01, 0x59, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 12}},
        Case{"state block mirrors version", "sim:controller:1421", read3(1, 0x5000, 1), {1, 3, 2, 0x05, 0x8D}},
        Case{"clock time write 14xx",
             "sim:controller:1421",
             write16(1, 0x515D, {9, 7, 14}),
             {1, 0x10, 0x51, 0x5D, 0, 3}},
        Case{"clock date write older",
             "sim:controller:1304",
             write16(1, 0x0B03, {5, 3, 7}),
             {1, 0x10, 0x0B, 0x03, 0, 3}},
        Case{"group past the table", "sim:controller:1421", read3(1, 0x4800, 1), {1, 0x83, 2}},
        Case{"write to read-only", "sim:controller:1421", write16(1, 0x0300, {1, 2}), {1, 0x90, 2}},
        Case{"byte count mismatch",
             "sim:controller:1421",
             withCrc({1, 0x10, 0x51, 0x5D, 0, 3, 4, 0, 9, 0, 7}),
             {1, 0x90, 3}},
        Case{"window data not writable on a controller", "sim:controller:1421", kClear, {1, 0x86, 2}},
        Case{"registrator has no firmware register", "sim:registrator", read3(1, 0x0300, 1), {1, 0x83, 2}},
        Case{"registrator clear echoed", "sim:registrator", kClear, body(kClear)},
        Case{"registrator other command", "sim:registrator", write6(1, 0x1903, 0x1234), {1, 0x86, 3}},
        Case{"key link-test probe", "sim:key", kEchoProbe1, {1, 0x86, 1}},
        Case{"key other register", "sim:key", {1, 3, 0, 0, 0, 1, 0x84, 0x0A}, {1, 0x83, 2}},
        Case{"key write answered", "sim:key", keyWrite(1, false), {1, 0x10, 0, 0, 0, 11}},
        Case{"key ignores a write with byte count", "sim:key", keyWrite(1, true), {}},
        Case{"key at another address", "sim:key", read3(2, 0, 0), {}}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(SlaveCore, KeyReadGivesTwentySevenBytesWithTheStoredContents) {
    auto key = makeDevice("sim:key");
    std::array<std::uint8_t, 22> contents{};
    contents[0] = 3;
    const char id[] = "ABCDEFGHIJKLMNOPQRST";  // exactly 20 characters, no zero byte
    std::copy(id, id + 20, contents.begin() + 2);
    key->setKeyBytes(contents);
    const Bytes got = key->handle(read3(1, 0, 0), key->acceptedLines());
    ASSERT_EQ(got.size(), 27u);
    EXPECT_EQ(got[0], 1);
    EXPECT_EQ(got[1], 3);
    EXPECT_EQ(got[2], 22);
    EXPECT_TRUE(testing::crcOk(got));
    EXPECT_EQ(Bytes(got.begin() + 3, got.begin() + 25), Bytes(contents.begin(), contents.end()));
}

TEST(SlaveCore, KeyWriteIsStoredAndReadBack) {
    auto key = makeDevice("sim:key");
    Bytes write{1, 0x10, 0, 0, 0, 11, 1, 0, 'K', 'E', 'Y'};
    write.resize(28, 0);
    write = withCrc(write);
    ASSERT_EQ(write.size(), 30u);
    ASSERT_EQ(key->handle(write, key->acceptedLines()).size(), 8u);
    const auto stored = key->keyBytes();
    EXPECT_EQ(Bytes(stored.begin(), stored.end()), Bytes(write.begin() + 6, write.begin() + 28));
    const Bytes read = key->handle(read3(1, 0, 0), key->acceptedLines());
    EXPECT_EQ(Bytes(read.begin() + 3, read.begin() + 25), Bytes(write.begin() + 6, write.begin() + 28));
}

TEST(SlaveCore, RegisterBankTakesRegistersAddedFromOutside) {
    auto controller = makeDevice("sim:controller:1421");
    controller->withRegisters([](RegisterBank& bank) {
        bank.define(0x0A00, 77, true);
        return 0;
    });
    EXPECT_EQ(hex(controller->handle(write6(1, 0x0A00, 78), controller->acceptedLines())), hex(write6(1, 0x0A00, 78)));
    EXPECT_EQ(hex(controller->handle(read3(1, 0x0A00, 1), controller->acceptedLines())),
              hex(withCrc({1, 3, 2, 0, 78})));
}

TEST(SlaveCore, CountsRequestsAnswersAndIgnoredFrames) {
    auto controller = makeDevice("sim:controller:1421");
    const auto lines = controller->acceptedLines();
    controller->handle(read3(1, 0x0300, 1), lines);
    controller->handle(read3(9, 0x0300, 1), lines);
    controller->handle(Bytes{1, 3, 0, 0, 0, 1, 0, 0}, lines);
    EXPECT_EQ(controller->requestsSeen(), 1u);
    EXPECT_EQ(controller->answersSent(), 1u);
    EXPECT_EQ(controller->framesIgnored(), 2u);
    ASSERT_EQ(controller->requestHistory().size(), 1u);
    EXPECT_EQ(controller->requestHistory()[0], read3(1, 0x0300, 1));
}

}  // namespace
}  // namespace lumo::sim
