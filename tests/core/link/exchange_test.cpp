#include "core/link/frames.h"
#include "core/link/link.h"

#include "fake_port.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>

namespace lumo::link {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::FakeLine;
using test::FakePort;

const Bytes kProbe = {0x01, 0x06, 0x19, 0x01, 0x00, 0x00, 0xDF, 0x56};

class ExchangeTest : public ::testing::Test {
protected:
    ExchangeTest() : link(test::uniqueLockName("exchange")) {
        link.attachPort(std::make_unique<FakePort>(line), "fake");
    }
    std::size_t exchange(std::size_t expected, int attempts, const std::atomic<bool>* stop = nullptr) {
        return link.exchange(kProbe, answer, expected, attempts, stop);
    }

    std::shared_ptr<FakeLine> line = std::make_shared<FakeLine>();
    Link link;
    std::array<std::uint8_t, 16> answer{};
};

TEST_F(ExchangeTest, AnswerOnTheThirdAttemptIsAccepted) {
    line->script = {{}, {}, kProbe};
    EXPECT_EQ(exchange(8, 31), 8u);
    EXPECT_EQ(line->writes.size(), 3u);
    for (const Bytes& w : line->writes) EXPECT_EQ(w, kProbe);
    EXPECT_TRUE(isEcho(kProbe, std::span(answer.data(), 8)));
}

TEST_F(ExchangeTest, ShortAnswerEndsTheAttempts) {
    line->script = {{0x01, 0x86, 0x01, 0x83, 0xA0}};
    EXPECT_EQ(exchange(8, 31), 5u);
    EXPECT_EQ(line->writes.size(), 1u);
}

TEST_F(ExchangeTest, SilenceGivesNothingAfterEveryAttempt) {
    EXPECT_EQ(exchange(8, 31), 0u);
    EXPECT_EQ(line->writes.size(), 31u);
    EXPECT_EQ(exchange(8, 3), 0u);
    EXPECT_EQ(line->writes.size(), 34u);
}

TEST_F(ExchangeTest, StopFlagEndsTheAttempts) {
    std::atomic<bool> stop{false};
    line->onWrite = [&](std::size_t index) {
        if (index == 2) stop = true;
    };
    EXPECT_EQ(exchange(8, 31, &stop), 0u);
    EXPECT_EQ(line->writes.size(), 2u);
    EXPECT_EQ(exchange(8, 31, &stop), 0u);
    EXPECT_EQ(line->writes.size(), 2u) << "a stop already requested sends nothing";
}

TEST_F(ExchangeTest, LeftoverBytesAreDroppedBeforeTheNextRequest) {
    // 12 bytes come back to a request that expects 8; the 4 left over are no answer to the
    // next request (they used to be read as its first bytes).
    line->script = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, kProbe};
    EXPECT_EQ(exchange(8, 31), 8u);
    EXPECT_EQ(exchange(8, 31), 8u);
    EXPECT_EQ(Bytes(answer.begin(), answer.begin() + 8), kProbe);
    EXPECT_EQ(line->purged, 4u);
}

TEST_F(ExchangeTest, LateTwinOfARepeatedRequestIsDrainedWithIt) {
    // The first request is answered late, so late that the repeat is already out: both
    // answers come, one after the other. The second must not become the next answer.
    Bytes twice = kProbe;
    twice.insert(twice.end(), kProbe.begin(), kProbe.end());
    const Bytes other = {0x01, 0x06, 0x19, 0x02, 0x00, 0x00, 0x2F, 0x56};
    line->script = {{}, twice, other};
    EXPECT_EQ(exchange(8, 31), 8u);
    EXPECT_EQ(line->writes.size(), 2u);
    EXPECT_EQ(exchange(8, 31), 8u);
    EXPECT_EQ(Bytes(answer.begin(), answer.begin() + 8), other);
}

TEST_F(ExchangeTest, ExpectedCountIsBoundedByTheBuffer) {
    line->script = {Bytes(40, 0xAA)};
    EXPECT_EQ(exchange(40, 1), answer.size());
}

TEST_F(ExchangeTest, NothingExpectedIsWrittenOnce) {
    EXPECT_EQ(exchange(0, 31), 0u);
    EXPECT_EQ(line->writes.size(), 1u);
}

TEST_F(ExchangeTest, StateIsReadableWhileAPairHoldsTheLock) {
    std::lock_guard held(link.portLock());
    EXPECT_TRUE(link.isOpen());
    EXPECT_EQ(link.portName(), "fake");
    EXPECT_EQ(link.status(), LinkStatus::Unknown);
}

TEST_F(ExchangeTest, NoPortNoAttempt) {
    link.closePort();
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(exchange(8, 31), 0u);
    EXPECT_TRUE(line->writes.empty());
}

TEST_F(ExchangeTest, TraceSeesEveryFrame) {
    std::vector<std::pair<bool, Bytes>> seen;
    link.setFrameTrace([&](bool sent, std::span<const std::uint8_t> b) {
        seen.push_back({sent, Bytes(b.begin(), b.end())});
    });
    line->script = {{}, kProbe};
    exchange(8, 31);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(seen[0].first);
    EXPECT_TRUE(seen[1].second.empty());
    EXPECT_EQ(seen[3].second, kProbe);
}

TEST(LinkState, StartsUnknownWithNoPort) {
    Link link(test::uniqueLockName("state"));
    EXPECT_EQ(link.status(), LinkStatus::Unknown);
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(link.portName(), "");
    EXPECT_EQ(static_cast<int>(LinkStatus::Key), 3);
    EXPECT_EQ(static_cast<int>(LinkStatus::Unknown), -1);
}

// Firmware version: 7 bytes and CRC-7; address and function are not compared.
struct VersionCase {
    const char* what;
    Bytes answer;
    std::optional<std::uint16_t> version;
};

const VersionCase kVersions[] = {
    {"good", {0x01, 0x03, 0x02, 0x05, 0x8D, 0x7B, 0x71}, 1421},
    {"wrongCrc", {0x01, 0x03, 0x02, 0x05, 0x8D, 0x7B, 0x70}, std::nullopt},
    {"short", {0x01, 0x03, 0x02, 0x05, 0x8D, 0x7B}, std::nullopt},
    {"exception", {0x01, 0x83, 0x02, 0xC0, 0xF1}, std::nullopt},
    {"silence", {}, std::nullopt},
};

class FirmwareVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(FirmwareVersion, OnlyAWholeCheckedAnswerGivesAVersion) {
    auto line = std::make_shared<FakeLine>();
    Link link(test::uniqueLockName("version"));
    link.attachPort(std::make_unique<FakePort>(line), "fake");
    line->script = {GetParam().answer};
    EXPECT_EQ(readFirmwareVersion(link), GetParam().version);
    EXPECT_EQ(line->writes.front(), (Bytes{0x01, 0x03, 0x03, 0x00, 0x00, 0x01, 0x84, 0x4E}));
}

INSTANTIATE_TEST_SUITE_P(Answers, FirmwareVersion, ::testing::ValuesIn(kVersions),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(FirmwareVersionAddress, AnswerFromAnotherAddressIsAccepted) {
    // Request to address 5; the device answers with address byte 1 and a valid CRC.
    auto line = std::make_shared<FakeLine>();
    Link link(test::uniqueLockName("version"));
    link.attachPort(std::make_unique<FakePort>(line), "fake");
    link.setAddress(5);
    line->script = {{0x01, 0x03, 0x02, 0x05, 0x8D, 0x7B, 0x71}};
    EXPECT_EQ(readFirmwareVersion(link), 1421);
    EXPECT_EQ(line->writes.front()[0], 5);
}

}  // namespace
}  // namespace lumo::link
