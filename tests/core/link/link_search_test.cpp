// The link test's failure texts, attempt counts and progress, against scripted devices
// reached through a port scheme of their own.
#include "core/link/link_test.h"

#include "core/link/crc.h"
#include "core/link/frames.h"
#include "fake_port.h"

#include <gtest/gtest.h>

#include <map>

namespace lumo::link {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::FakeLine;
using test::FakePort;

// "scripted:NAME" opens the FakeLine registered under NAME; unknown names do not open.
std::map<std::string, std::shared_ptr<FakeLine>>& lines() {
    static std::map<std::string, std::shared_ptr<FakeLine>> m;
    return m;
}

void registerScripted() {
    registerPortScheme("scripted:", [](const std::string& name) -> std::unique_ptr<SerialPort> {
        auto it = lines().find(name);
        if (it == lines().end()) return nullptr;
        return std::make_unique<FakePort>(it->second, name);
    });
}

Bytes block133(bool goodCrc) {
    Bytes b(133, 0x5A);
    b[0] = 1;
    b[1] = 3;
    b[2] = 128;
    appendCrc(b, 131);
    if (!goodCrc) b[132] ^= 0xFF;
    return b;
}

std::uint16_t registerOf(const Bytes& request) { return static_cast<std::uint16_t>(request[2] << 8 | request[3]); }

// How a scripted device treats the three requests of the link test.
struct DeviceScript {
    bool echoProbe = true;
    enum { Echo, Silent, Wrong } second = Echo;
    enum { Good, Short, BadCrc } third = Good;
};

std::function<Bytes(const Bytes&)> deviceFor(DeviceScript s) {
    return [s](const Bytes& request) -> Bytes {
        if (request[1] == kWriteSingle && registerOf(request) == kWindowHigh) return s.echoProbe ? request : Bytes{};
        if (request[1] == kWriteSingle && registerOf(request) == kWindowLow) {
            if (s.second == DeviceScript::Silent) return {};
            Bytes answer = request;
            if (s.second == DeviceScript::Wrong) answer[5] ^= 1;
            return answer;
        }
        if (request[1] == kReadHolding && registerOf(request) == kWindowBlock) {
            if (s.third == DeviceScript::Short) return Bytes(100, 0);
            return block133(s.third == DeviceScript::Good);
        }
        return {};
    };
}

class LinkSearch : public ::testing::Test {
protected:
    LinkSearch() : link(test::uniqueLockName("search")) { registerScripted(); }
    ~LinkSearch() override { lines().clear(); }

    std::shared_ptr<FakeLine> addLine(const std::string& name) {
        auto line = std::make_shared<FakeLine>();
        lines()[name] = line;
        return line;
    }
    LinkTestResult single(const std::string& port, const std::string& speed = "9600",
                          const std::string& address = "1") {
        return run({{port}, {speed}, {address}, true});
    }
    LinkTestResult run(const LinkTestInput& input) {
        events.clear();
        return runLinkTest(
            link, input,
            [this](LinkProgressKind k, int v) {
                events.push_back({k, v});
            },
            stop, 0);
    }
    int steps() const {
        int n = 0;
        for (auto& e : events) n += e.first == LinkProgressKind::Step;
        return n;
    }

    Link link;
    std::atomic<bool> stop{false};
    std::vector<std::pair<LinkProgressKind, int>> events;
};

struct FailureCase {
    const char* what;
    DeviceScript script;
    bool failTimeouts, failRead, failApply;
    const char* text;   // single test result; a search always says "Устройство не найдено"
    lumo::Fault fault;  // what the caller is told, in a single test and a search alike
};

const FailureCase kFailures[] = {
    {"timeouts",
     {},
     true,
     false,
     false,
     "Ошибка записи временных интервалов для порта: scripted:a",
     lumo::Fault::PortUnavailable},
    {"read settings",
     {},
     false,
     true,
     false,
     "Ошибка чтения кофигурации порта: scripted:a",
     lumo::Fault::PortUnavailable},
    {"apply settings", {}, false, false, true, "Ошибка настройки порта: scripted:a", lumo::Fault::PortUnavailable},
    {"second silent",
     {true, DeviceScript::Silent, DeviceScript::Good},
     false,
     false,
     false,
     "Нет связи с устройством (доп.тест1)",
     lumo::Fault::NoAnswer},
    {"second wrong",
     {true, DeviceScript::Wrong, DeviceScript::Good},
     false,
     false,
     false,
     "Нет связи с устройством (доп.тест2)",
     lumo::Fault::WrongAnswer},
    {"third short",
     {true, DeviceScript::Echo, DeviceScript::Short},
     false,
     false,
     false,
     "Нет связи с устройством (доп.тест3)",
     lumo::Fault::WrongAnswer},
    {"third bad CRC",
     {true, DeviceScript::Echo, DeviceScript::BadCrc},
     false,
     false,
     false,
     "Нет связи с устройством (доп.тест4)",
     lumo::Fault::WrongAnswer},
    {"silent device", {false}, false, false, false, "Устройство не найдено", lumo::Fault::NoAnswer},
};

class LinkSearchFailures : public LinkSearch, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LinkSearchFailures, SingleTestShowsTheLastErrorSearchDoesNot) {
    const FailureCase& c = GetParam();
    for (bool singleTest : {true, false}) {
        auto line = addLine("scripted:a");
        line->device = deviceFor(c.script);
        line->failTimeouts = c.failTimeouts;
        line->failReadSettings = c.failRead;
        line->failApplySettings = c.failApply;
        const LinkTestResult r = run({{"scripted:a"}, {"9600"}, {"1"}, singleTest});
        EXPECT_EQ(r->status, LinkStatus::None);
        EXPECT_EQ(link.status(), LinkStatus::None);
        EXPECT_FALSE(link.isOpen()) << "nothing found closes the port";
        EXPECT_EQ(r->statusText, singleTest ? c.text : "Устройство не найдено");
        EXPECT_EQ(r.fault(), c.fault);
        EXPECT_EQ(r.text(), r->statusText);
        EXPECT_EQ(r->portPanelText, "Порт:");
        EXPECT_EQ(r->speedPanelText, "Скорость:");
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, LinkSearchFailures, ::testing::ValuesIn(kFailures), [](const auto& info) {
    std::string n;
    for (const char* p = info.param.what; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
});

TEST_F(LinkSearch, ErrorOfTheFirstTryIsClearedByTheSecond) {
    // With DTR/RTS on the further tests fail; with them off the probe is not answered.
    auto line = addLine("scripted:a");
    FakeLine* raw = line.get();
    auto device = deviceFor({true, DeviceScript::Silent, DeviceScript::Good});
    line->device = [raw, device](const Bytes& request) { return raw->applied.back().dtr ? device(request) : Bytes{}; };
    EXPECT_EQ(single("scripted:a")->statusText, "Устройство не найдено");
}

TEST_F(LinkSearch, RegistratorAnswersEveryRequestWithProgress) {
    auto line = addLine("scripted:a");
    line->device = deviceFor({});
    const LinkTestResult r = single("scripted:a", "19200", "7");
    EXPECT_EQ(r->status, LinkStatus::Registrator);
    EXPECT_EQ(r->statusText, "Устройство готово к обмену");
    EXPECT_EQ(r->portPanelText, "Порт:scripted:a");
    EXPECT_EQ(r->speedPanelText, "Скорость:19200");
    EXPECT_EQ(link.address(), 7);
    EXPECT_EQ(link.speed(), 19200);
    EXPECT_TRUE(link.isOpen());
    // Exactly the single test's five steps of 100 fill its bar of 500.
    EXPECT_EQ(steps() * kLinkTestProgressStep, 500);
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[0], std::make_pair(LinkProgressKind::Port, -1));
    EXPECT_EQ(events[2], std::make_pair(LinkProgressKind::Address, 7));
    EXPECT_EQ(events[3], std::make_pair(LinkProgressKind::Speed, 19200));
    EXPECT_EQ(line->timeouts.back().intervalMs, 45);
    // The three requests, each once.
    ASSERT_EQ(line->writes.size(), 3u);
    const Frame8 probe = writeSingleRequest(7, kWindowHigh, 0);
    const Frame8 second = writeSingleRequest(7, kWindowLow, 0);
    const Frame8 third = readHoldingRequest(7, kWindowBlock, 64);
    EXPECT_EQ(line->writes[0], Bytes(probe.begin(), probe.end()));
    EXPECT_EQ(line->writes[1], Bytes(second.begin(), second.end()));
    EXPECT_EQ(line->writes[2], Bytes(third.begin(), third.end()));
}

TEST_F(LinkSearch, ProbeAttemptsAre31AtTheFirstSpeedAnd3Later) {
    auto line = addLine("scripted:a");
    const LinkTestResult r = run({{"scripted:a"}, {"9600", "19200"}, {"1"}, false});
    EXPECT_EQ(r->status, LinkStatus::None);
    // 19200 first: two tries of 31; then 9600: one try of 3.
    EXPECT_EQ(line->writes.size(), 31u + 31u + 3u);
    ASSERT_EQ(line->applied.size(), 3u);
    EXPECT_EQ(line->applied[0].baud, 19200);
    EXPECT_TRUE(line->applied[0].dtr && line->applied[0].rts);
    EXPECT_FALSE(line->applied[1].dtr || line->applied[1].rts);
    EXPECT_EQ(line->applied[2].baud, 9600);
    EXPECT_TRUE(line->applied[2].dtr && line->applied[2].rts);
}

TEST_F(LinkSearch, UnopenablePortThenTheNextPort) {
    auto line = addLine("scripted:b");
    line->device = deviceFor({});
    const LinkTestResult r = run({{"scripted:missing", "scripted:b"}, {"9600"}, {"1"}, false});
    EXPECT_EQ(r->status, LinkStatus::Registrator);
    EXPECT_EQ(r->portName, "scripted:b");
    EXPECT_EQ(link.portName(), "scripted:b");

    const LinkTestResult s = single("scripted:missing");
    EXPECT_EQ(s->statusText, "Ошибка открытия порта: scripted:missing");
}

TEST_F(LinkSearch, SpeedThatIsNoNumberFailsAtTheTimeouts) {
    addLine("scripted:a")->device = deviceFor({});
    const LinkTestResult r = single("scripted:a", "fast");
    EXPECT_EQ(r->statusText, "Ошибка записи временных интервалов для порта: scripted:a");
}

TEST_F(LinkSearch, LockHeldByAnotherCopyEndsTheTestAsBusy) {
    // Another copy of the program keeps the user's port lock and never lets go.
    addLine("scripted:a")->device = deviceFor({});
    PortLock other(link.portLock().name());
    other.lock();
    link.setLockWaitLimit(std::chrono::milliseconds(50));
    const LinkTestResult r = single("scripted:a");
    other.unlock();
    EXPECT_TRUE(r.is(lumo::Fault::Busy));
    EXPECT_EQ(r.text(), kTextPortHeldByUser);
    EXPECT_EQ(r->statusText, kTextPortHeldByUser);
    EXPECT_EQ(r->lastError, kTextPortHeldByUser);
    EXPECT_FALSE(link.isOpen());
}

TEST_F(LinkSearch, StopBeforeStartLeavesEverythingClosed) {
    addLine("scripted:a")->device = deviceFor({});
    stop = true;
    const LinkTestResult r = single("scripted:a");
    EXPECT_TRUE(r.is(lumo::Fault::Stopped));
    EXPECT_EQ(r->status, LinkStatus::None);
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(r->statusText, "Устройство не найдено");
}

TEST(LinkTestInputs, DialogRules) {
    std::string box = "abc";
    LinkTestInput in = makeLinkTestInput(false, false, false, true, {"COM1", "COM2"}, "COM2", "9600", box);
    EXPECT_EQ(box, "1");
    EXPECT_EQ(in.addresses, std::vector<std::string>{"1"});
    EXPECT_EQ(in.ports, std::vector<std::string>{"COM2"});
    EXPECT_EQ(in.speeds, std::vector<std::string>{"9600"});
    EXPECT_EQ(linkTestProgressMaximum(in), 500);

    box = "17";
    in = makeLinkTestInput(true, true, false, false, {"COM1", "COM2"}, "COM2", "9600", box);
    EXPECT_EQ(box, "17");
    EXPECT_EQ(in.ports.size(), 2u);
    EXPECT_EQ(in.speeds.front(), "1200");
    EXPECT_EQ(in.speeds.back(), "115200");
    EXPECT_EQ(linkTestProgressMaximum(in), (2 * 8 * 1 + 2) * 100);

    in = makeLinkTestInput(true, true, true, false, {"COM1", "COM2"}, "COM2", "9600", box);
    EXPECT_EQ(in.addresses.size(), 127u);
    EXPECT_EQ(in.addresses.back(), "127");
    EXPECT_EQ(linkTestProgressMaximum(in), (2 * 8 * 127 + 2) * 100);

    // A simulated port answers like a device: a search over all ports leaves it out, a port
    // chosen by name is tried.
    registerPortScheme("inputs-sim:", [](const std::string&) { return std::unique_ptr<SerialPort>(); });
    in = makeLinkTestInput(true, false, false, false, {"COM1", "inputs-sim:controller:1421", "COM2"},
                           "inputs-sim:controller:1421", "9600", box);
    EXPECT_EQ(in.ports, (std::vector<std::string>{"COM1", "COM2"}));
    in = makeLinkTestInput(false, true, false, false, {"COM1"}, "inputs-sim:controller:1421", "9600", box);
    EXPECT_EQ(in.ports, std::vector<std::string>{"inputs-sim:controller:1421"});

    for (const char* bad : {"", " 5", "5 ", "0", "-3", "248", "1e2", "0x10"})
        EXPECT_EQ(addressTextOrDefault(bad), "1") << bad;
    for (const char* good : {"1", "127", "247"}) EXPECT_EQ(addressTextOrDefault(good), good);
}

}  // namespace
}  // namespace lumo::link
