#include "core/link/frames.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumo::link {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const Frame8& f) { return Bytes(f.begin(), f.end()); }

TEST(Frames, RequestsMatchPublishedExamples) {
    EXPECT_EQ(bytesOf(readHoldingRequest(0x11, 0x006B, 3)), (Bytes{0x11, 0x03, 0x00, 0x6B, 0x00, 0x03, 0x76, 0x87}));
    EXPECT_EQ(bytesOf(readHoldingRequest(1, 0, 1)), (Bytes{0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A}));
    EXPECT_EQ(bytesOf(writeSingleRequest(1, 1, 3)), (Bytes{0x01, 0x06, 0x00, 0x01, 0x00, 0x03, 0x98, 0x0B}));
    const std::uint16_t values[] = {0x000A, 0x0102};
    EXPECT_EQ(writeMultipleRequest(1, 1, values),
              (Bytes{0x01, 0x10, 0x00, 0x01, 0x00, 0x02, 0x04, 0x00, 0x0A, 0x01, 0x02, 0x92, 0x30}));
}

TEST(Frames, LinkRequestsOnTheWire) {
    EXPECT_EQ(bytesOf(writeSingleRequest(1, kWindowHigh, 0)), (Bytes{0x01, 0x06, 0x19, 0x01, 0x00, 0x00, 0xDF, 0x56}));
    EXPECT_EQ(bytesOf(writeSingleRequest(1, kWindowLow, 0)), (Bytes{0x01, 0x06, 0x19, 0x02, 0x00, 0x00, 0x2F, 0x56}));
    EXPECT_EQ(bytesOf(readHoldingRequest(1, kWindowBlock, 64)),
              (Bytes{0x01, 0x03, 0x19, 0x03, 0x00, 0x40, 0xB3, 0x66}));
    EXPECT_EQ(bytesOf(readHoldingRequest(1, kFirmwareVersionRegister, 1)),
              (Bytes{0x01, 0x03, 0x03, 0x00, 0x00, 0x01, 0x84, 0x4E}));
    EXPECT_EQ(bytesOf(readHoldingRequest(1, 0, 0)), (Bytes{0x01, 0x03, 0x00, 0x00, 0x00, 0x00, 0x45, 0xCA}));
    EXPECT_EQ(readHoldingAnswerLength(64), 133u);
}

TEST(Frames, WriteMultipleStopsAtTheProtocolLimit) {
    std::vector<std::uint16_t> values(200, 0x1234);
    const Bytes f = writeMultipleRequest(1, 0, values);
    EXPECT_EQ(f.size(), 9u + 2 * 123);
    EXPECT_EQ(f[5], 123);
    EXPECT_EQ(f[6], 246);
}

const Bytes kProbe = {0x01, 0x06, 0x19, 0x01, 0x00, 0x00, 0xDF, 0x56};
const Bytes kVersion = {0x01, 0x03, 0x02, 0x05, 0x8D, 0x7B, 0x71};  // 1421
const Bytes kException6 = {0x01, 0x86, 0x01, 0x83, 0xA0};
const Bytes kAck16 = {0x01, 0x10, 0x0B, 0x00, 0x00, 0x03, 0x82, 0x2C};
const Bytes kException16 = {0x01, 0x90, 0x04, 0x4D, 0xC3};

Bytes with(Bytes b, std::size_t i, std::uint8_t v) {
    b[i] = v;
    return b;
}
Bytes cut(const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)); }

struct CheckCase {
    const char* what;
    Bytes read;
    bool echo;     // echo of kProbe
    bool length7;  // length 7
    bool crc7;     // CRC-7
    bool crcRead;  // CRC-read
    bool ack16;
    bool exception6code1;
};

const CheckCase kChecks[] = {
    {"probe echoed", kProbe, true, false, false, true, false, false},
    {"echo with a wrong value", with(kProbe, 5, 1), false, false, false, false, false, false},
    {"echo cut short", cut(kProbe, 7), false, true, false, false, false, false},
    {"version answer", kVersion, false, true, true, true, false, false},
    {"version, bad CRC", with(kVersion, 6, 0x72), false, true, false, false, false, false},
    {"version from another address", with(with(kVersion, 0, 2), 5, 0x00), false, true, false, false, false, false},
    {"exception to function 6", kException6, false, false, false, true, false, true},
    {"exception code 2", with(kException6, 2, 2), false, false, false, false, false, false},
    {"ack of function 16", kAck16, false, false, false, true, true, false},
    {"exception to function 16", kException16, false, false, false, true, false, false},
    {"nothing", {}, false, false, false, false, false, false},
    {"two bytes FF FF", {0xFF, 0xFF}, false, false, false, false, false, false},
};

class AnswerChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(AnswerChecks, EachCheckDecidesOnTheBytesRead) {
    const CheckCase& c = GetParam();
    EXPECT_EQ(isEcho(kProbe, c.read), c.echo);
    EXPECT_EQ(hasLength(c.read, 7), c.length7);
    EXPECT_EQ(crcOfFirst(c.read, 7), c.crc7);
    EXPECT_EQ(crcOfRead(c.read), c.crcRead);
    EXPECT_EQ(isAck16(c.read), c.ack16);
    EXPECT_EQ(isException(c.read, kWriteSingle, 1), c.exception6code1);
}

INSTANTIATE_TEST_SUITE_P(Table, AnswerChecks, ::testing::ValuesIn(kChecks), [](const auto& info) {
    std::string n;
    for (const char* p = info.param.what; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
});

TEST(Frames, ExceptionCodesAndRegisters) {
    EXPECT_EQ(exceptionCode(kException16, kWriteMultiple), 4);
    EXPECT_TRUE(isException(kException16, kWriteMultiple, 4));
    EXPECT_FALSE(exceptionCode(kException16, kWriteSingle).has_value());
    EXPECT_FALSE(exceptionCode(cut(kException6, 2), kWriteSingle).has_value());
    EXPECT_EQ(answerRegister(kVersion, 0), 1421);
    EXPECT_FALSE(answerRegister(cut(kVersion, 4), 0).has_value());
    EXPECT_FALSE(answerRegister(kVersion, 1).has_value());
}

// A failed answer's kind: an exception only with its CRC, a stop before anything else.
TEST(Frames, AnswerFaultTellsSilenceRefusalAndDamage) {
    Bytes badCrc = kException16;
    badCrc.back() ^= 0xFF;
    const std::atomic<bool> stopped{true};
    const std::atomic<bool> running{false};
    EXPECT_EQ(answerFault({}, kWriteMultiple), Fault::NoAnswer);
    EXPECT_EQ(answerFault(kException16, kWriteMultiple), Fault::DeviceRefused);
    EXPECT_EQ(answerFault(kException16, kWriteMultiple, &running), Fault::DeviceRefused);
    EXPECT_EQ(answerFault(badCrc, kWriteMultiple), Fault::WrongAnswer);
    EXPECT_EQ(answerFault(kException16, kReadHolding), Fault::WrongAnswer) << "an exception to another function";
    EXPECT_EQ(answerFault(cut(kVersion, 6), kReadHolding), Fault::WrongAnswer);
    EXPECT_EQ(answerFault(kException16, kWriteMultiple, &stopped), Fault::Stopped);
    EXPECT_EQ(answerFault({}, kWriteMultiple, &stopped), Fault::Stopped);
}

}  // namespace
}  // namespace lumo::link
