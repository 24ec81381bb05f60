// The link monitor: what the engineer reads about each frame, the counters, the bounded
// ring, and the events a Link reports through its observer.
#include "core/link/link_monitor.h"
#include "core/link/link.h"

#include "fake_port.h"

#include <gtest/gtest.h>

#include <array>

namespace lumo::link {
namespace {

using Bytes = std::vector<std::uint8_t>;

LinkEvent event(LinkEvent::Kind kind, const Bytes& b, int attempt = 1, int answerUs = 0) {
    return LinkEvent{kind, b, attempt, std::chrono::microseconds{answerUs}, "COM1"};
}

struct DecodeCase {
    const char* what;
    Bytes request;
    Bytes answer;  // empty: the request itself is decoded
    const char* text;
    bool error;
};

// The frames and CRCs are taken from the Modbus RTU documents' examples, not computed here.
const DecodeCase kDecodeCases[] = {
    {"read request",
     {0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A},
     {},
     "адр. 1, чтение регистров $0000, кол-во 1",
     false},
    {"read answer",
     {0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A},
     {0x01, 0x03, 0x02, 0x00, 0x00, 0xB8, 0x44},
     "адр. 1, ответ на чтение, 2 байт данных, CRC верна, ответ через 12,5 мс",
     false},
    {"exception answer",
     {0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A},
     {0x01, 0x83, 0x02, 0xC0, 0xF1},
     "адр. 1, исключение на чтение регистров: недопустимый адрес данных, CRC верна, ответ через 12,5 мс",
     true},
    {"bad CRC",
     {0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A},
     {0x01, 0x03, 0x02, 0x00, 0x00, 0xB8, 0x45},
     "адр. 1, ответ на чтение, 2 байт данных, CRC неверна, ответ через 12,5 мс",
     true},
    {"count other than asked",
     {0x01, 0x03, 0x00, 0x00, 0x00, 0x02, 0xC4, 0x0B},
     {0x01, 0x03, 0x02, 0x00, 0x00, 0xB8, 0x44},
     "адр. 1, ответ на чтение, 2 байт данных (запрошено 4), CRC верна, ответ через 12,5 мс",
     true},
    {"another slave",
     {0x02, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x39},
     {0x01, 0x03, 0x02, 0x00, 0x00, 0xB8, 0x44},
     "адр. 1 (ответ другого устройства), ответ на чтение, 2 байт данных, CRC верна, ответ через 12,5 мс",
     true},
    {"write single", {0x11, 0x06, 0x00, 0x01, 0x00, 0x03, 0x9A, 0x9B}, {}, "адр. 17, запись регистра $0001 = 3", false},
    {"write single echo",
     {0x11, 0x06, 0x00, 0x01, 0x00, 0x03, 0x9A, 0x9B},
     {0x11, 0x06, 0x00, 0x01, 0x00, 0x03, 0x9A, 0x9B},
     "адр. 17, подтверждение записи $0001 = 3, CRC верна, ответ через 12,5 мс",
     false},
    {"write multiple",
     {0x11, 0x10, 0x00, 0x01, 0x00, 0x02, 0x04, 0x00, 0x0A, 0x01, 0x02, 0xC6, 0xF0},
     {},
     "адр. 17, запись регистров с $0001, кол-во 2: 10 258",
     false},
    {"short answer",
     {0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A},
     {0x01, 0x03, 0x02},
     "неполный кадр (3 байт), CRC неверна, ответ через 12,5 мс",
     true},
};

class Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, GivesTheEngineersText) {
    const DecodeCase& c = GetParam();
    FrameDecoder d;
    const auto req = d.decode(event(LinkEvent::Kind::Request, c.request));
    if (c.answer.empty()) {
        EXPECT_EQ(req.text, c.text);
        EXPECT_TRUE(req.crcValid) << "the request's CRC is the document's";
        return;
    }
    const auto ans = d.decode(event(LinkEvent::Kind::Answer, c.answer, 1, 12500));
    EXPECT_EQ(ans.text, c.text);
    EXPECT_EQ(ans.error, c.error);
}

INSTANTIATE_TEST_SUITE_P(Frames, Decode, ::testing::ValuesIn(kDecodeCases), [](const auto& info) {
    std::string n = info.param.what;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST(LinkMonitor, KeepsOnlyTheLastFramesAndCountsThemAll) {
    LinkMonitor m(3);
    const Bytes req = {0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A};
    for (int i = 0; i < 5; ++i) {
        m.onLinkEvent(event(LinkEvent::Kind::Request, req, 1));
        m.onLinkEvent(event(LinkEvent::Kind::NoAnswer, {}, 1, 100000));
    }
    const auto kept = m.recordsAfter(0);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept.front().sequence, 8u);
    EXPECT_EQ(kept.back().sequence, 10u);
    EXPECT_EQ(m.recordsAfter(9).size(), 1u);
    EXPECT_TRUE(m.recordsAfter(10).empty());
    EXPECT_TRUE(kept.back().error);
    EXPECT_EQ(m.counters().requests, 5u);
    EXPECT_EQ(m.counters().timeouts, 5u);
    EXPECT_EQ(m.counters().bytesSent, 40u);

    m.clear();
    EXPECT_TRUE(m.recordsAfter(0).empty());
    EXPECT_EQ(m.counters().requests, 0u);
    m.onLinkEvent(event(LinkEvent::Kind::Request, req));
    ASSERT_EQ(m.recordsAfter(10).size(), 1u) << "sequences go on after a clear";
    EXPECT_EQ(m.recordsAfter(10).front().sequence, 11u);
}

TEST(LinkMonitor, NotRecordingIgnoresEverything) {
    LinkMonitor m;
    m.setRecording(false);
    m.onLinkEvent(event(LinkEvent::Kind::Request, {0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A}));
    EXPECT_TRUE(m.recordsAfter(0).empty());
    EXPECT_EQ(m.counters().requests, 0u);
}

TEST(LinkMonitor, LineShowsTimeDirectionPortBytesAndDecoding) {
    MonitorRecord r;
    r.kind = LinkEvent::Kind::Request;
    r.port = "/dev/ttyUSB0";
    r.bytes = {0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A};
    r.decoded = "адр. 1, чтение регистров $0000, кол-во 1";
    r.time = std::chrono::system_clock::now();
    const std::string line = monitorLine(r);
    EXPECT_NE(line.find("  ->  /dev/ttyUSB0  01 03 00 00 00 01 84 0A  |  адр. 1, чтение"), std::string::npos) << line;
    ASSERT_GE(line.size(), 12u);
    EXPECT_EQ(line[2], ':');
    EXPECT_EQ(line[8], '.');
}

// Through a real Link: a silent first attempt, then an exception, then a repeat that is
// answered; the observer sees each attempt with its number and the answer times.
TEST(LinkObserverTest, LinkReportsEveryAttemptWithItsNumber) {
    auto line = std::make_shared<test::FakeLine>();
    Link link(test::uniqueLockName("monitor"));
    link.attachPort(std::make_unique<test::FakePort>(line), "COM7");
    LinkMonitor m;
    link.setObserver(&m);
    const Bytes req = {0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A};
    line->script = {{}, {0x01, 0x03, 0x02, 0x00, 0x00, 0xB8, 0x44}};
    std::array<std::uint8_t, 7> answer{};
    ASSERT_EQ(link.exchange(req, answer, 7, 31), 7u);
    line->script = {{0x01, 0x83, 0x06, 0x01, 0x32}};
    link.exchange(req, answer, 7, 31);

    const auto r = m.recordsAfter(0);
    std::vector<LinkEvent::Kind> kinds;
    for (const auto& x : r)
        if (x.kind != LinkEvent::Kind::Dropped) kinds.push_back(x.kind);
    using K = LinkEvent::Kind;
    EXPECT_EQ(kinds, (std::vector<K>{K::Request, K::NoAnswer, K::Request, K::Answer, K::Request, K::Answer}));
    EXPECT_EQ(r[2].attempt, 2);
    EXPECT_EQ(r[0].port, "COM7");
    const MonitorCounters c = m.counters();
    EXPECT_EQ(c.requests, 3u);
    EXPECT_EQ(c.repeats, 1u);
    EXPECT_EQ(c.timeouts, 1u);
    EXPECT_EQ(c.answers, 2u);
    EXPECT_EQ(c.exceptions, 1u);
    EXPECT_EQ(c.bytesReceived, 12u);
    EXPECT_GE(c.answerTimeLongest, c.meanAnswerTime());
    EXPECT_NE(r.back().decoded.find("устройство занято"), std::string::npos) << r.back().decoded;

    link.setObserver(nullptr);
    link.exchange(req, answer, 7, 1);
    EXPECT_EQ(m.counters().requests, 3u) << "a detached monitor hears nothing more";
}

}  // namespace
}  // namespace lumo::link
