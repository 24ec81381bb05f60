// The link test against the device simulator: which device is found with which line
// settings, addresses and speeds, and what is left in the Link afterwards.
#include "core/link/link_test.h"

#include "core/link/frames.h"
#include "fake_port.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lumo::link {
namespace {

using Bytes = std::vector<std::uint8_t>;

class SimSearch : public ::testing::Test {
protected:
    SimSearch() : link(test::uniqueLockName("sim")) {
        sim::registerSimPorts();
        sim::resetDevices();
    }

    LinkTestResult single(const std::string& port, const std::string& speed, const std::string& address = "1") {
        return run({{port}, {speed}, {address}, true});
    }
    LinkTestResult search(std::vector<std::string> ports, std::vector<std::string> speeds,
                          std::vector<std::string> addresses = {"1"}) {
        return run({std::move(ports), std::move(speeds), std::move(addresses), false});
    }
    LinkTestResult run(const LinkTestInput& input) {
        return runLinkTest(
            link, input,
            [this](LinkProgressKind k, int v) {
                if (onProgress) onProgress(k, v);
            },
            stop, 0);
    }
    static int countRequestsAt(const sim::Device& device, std::uint8_t function, std::uint16_t reg) {
        int n = 0;
        for (const Bytes& r : device.requestHistory())
            n += r.size() >= 4 && r[1] == function && (r[2] << 8 | r[3]) == reg;
        return n;
    }

    Link link;
    std::atomic<bool> stop{false};
    std::function<void(LinkProgressKind, int)> onProgress;
};

TEST_F(SimSearch, RegistratorAnswersWithTheLinesOn) {
    const LinkTestResult r = single("sim:registrator", "115200");
    EXPECT_EQ(r->status, LinkStatus::Registrator);
    EXPECT_EQ(link.status(), LinkStatus::Registrator);
    EXPECT_EQ(r->statusText, "Устройство готово к обмену");
    EXPECT_EQ(r->portPanelText, "Порт:sim:registrator");
    EXPECT_EQ(r->speedPanelText, "Скорость:115200");
    ASSERT_TRUE(link.isOpen());
    const Result<LineSettings> lines = link.readLineSettings();
    ASSERT_TRUE(lines.ok());
    EXPECT_TRUE(lines->dtr && lines->rts);
    EXPECT_EQ(lines->baud, 115200);
    // The port is left usable: the firmware-version request reaches the same device.
    auto device = sim::deviceFor("sim:registrator");
    const std::size_t before = device->requestsSeen();
    readFirmwareVersion(link);
    EXPECT_GT(device->requestsSeen(), before);
}

TEST_F(SimSearch, ControllerAnswersOnlyWithTheLinesOff) {
    const LinkTestResult r = single("sim:controller:1421", "115200");
    EXPECT_EQ(r->status, LinkStatus::Controller);
    EXPECT_EQ(r->lastError, "");
    const Result<LineSettings> lines = link.readLineSettings();
    ASSERT_TRUE(lines.ok());
    EXPECT_FALSE(lines->dtr || lines->rts);
    auto device = sim::deviceFor("sim:controller:1421");
    EXPECT_EQ(device->framesIgnored(), 31u) << "the 31 probes sent with the lines on went unanswered";
    EXPECT_EQ(countRequestsAt(*device, kWriteSingle, kWindowLow), 1);
    EXPECT_EQ(countRequestsAt(*device, kReadHolding, kWindowBlock), 1);
    EXPECT_EQ(readFirmwareVersion(link), 1421);
}

TEST_F(SimSearch, EchoAtALaterSpeedIsTakenForAController) {
    const std::string port = "sim:controller:1421:baud=9600:lines=any";
    const LinkTestResult r = search({port}, {"9600", "115200"});
    EXPECT_EQ(r->status, LinkStatus::Controller);
    EXPECT_EQ(link.speed(), 9600);
    EXPECT_EQ(r->speedText, "9600");
    auto device = sim::deviceFor(port);
    EXPECT_EQ(countRequestsAt(*device, kWriteSingle, kWindowHigh), 1);
    EXPECT_EQ(countRequestsAt(*device, kWriteSingle, kWindowLow), 0) << "no further requests at a later speed";
    EXPECT_EQ(countRequestsAt(*device, kReadHolding, kWindowBlock), 0);
}

TEST_F(SimSearch, KeyAtAddressOneAnd115200) {
    const LinkTestResult r = single("sim:key", "115200");
    EXPECT_EQ(r->status, LinkStatus::Key);
    EXPECT_EQ(r->statusText, "Устройство готово к обмену");
    auto device = sim::deviceFor("sim:key");
    const std::vector<Bytes> history = device->requestHistory();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[1], (Bytes{0x01, 0x03, 0x00, 0x00, 0x00, 0x00, 0x45, 0xCA}));

    // A search over every speed finds it too: 115200 is tried first.
    link.closePort();
    EXPECT_EQ(search({"sim:key"}, speedList())->status, LinkStatus::Key);
}

TEST_F(SimSearch, KeyExceptionElsewhereIsIgnored) {
    struct Case {
        const char* port;
        const char* speed;
        const char* address;
    };
    for (const Case& c : {Case{"sim:key", "57600", "1"}, Case{"sim:key:address=5", "115200", "5"}}) {
        const LinkTestResult r = single(c.port, c.speed, c.address);
        EXPECT_EQ(r->status, LinkStatus::None) << c.port << " " << c.speed;
        EXPECT_EQ(r->statusText, "Устройство не найдено");
        EXPECT_EQ(countRequestsAt(*sim::deviceFor(c.port), kReadHolding, 0), 0) << "no key probe";
    }
}

TEST_F(SimSearch, UnopenablePort) {
    EXPECT_EQ(single("COM3", "9600")->statusText, "Ошибка открытия порта: COM3 (нет такого порта)");
    EXPECT_EQ(search({"COM3"}, {"9600"})->statusText, "Устройство не найдено");

    // A port held by someone else cannot be opened either.
    OpenResult held = openSerialPort("sim:registrator");
    ASSERT_TRUE(held->port);
    const LinkTestResult r = single("sim:registrator", "115200");
    EXPECT_EQ(r->status, LinkStatus::None);
    EXPECT_EQ(r->statusText, "Ошибка открытия порта: sim:registrator");
    EXPECT_FALSE(link.isOpen());
}

TEST_F(SimSearch, SearchGoesOnAfterAnUnopenablePort) {
    const LinkTestResult r = search({"COM3", "sim:registrator"}, {"115200"});
    EXPECT_EQ(r->status, LinkStatus::Registrator);
    EXPECT_EQ(link.portName(), "sim:registrator");
}

TEST_F(SimSearch, StopBeforeTheFirstProbeLeavesThePortClosed) {
    onProgress = [this, steps = 0](LinkProgressKind k, int) mutable {
        if (k == LinkProgressKind::Step && ++steps == 2)
            stop = true;  // the second step comes after the line settings of the first try
    };
    const std::string port = "sim:registrator:baud=1200";
    const LinkTestResult r = search({port}, speedList(), {"1", "2"});
    EXPECT_TRUE(r.is(lumo::Fault::Stopped));
    EXPECT_EQ(r->status, LinkStatus::None);
    EXPECT_EQ(link.status(), LinkStatus::None);
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(r->statusText, "Устройство не найдено");
    EXPECT_EQ(sim::deviceFor(port)->framesIgnored(), 0u) << "stopped before any probe";
}

TEST_F(SimSearch, StopBetweenProbeAttemptsEndsTheSearch) {
    // A device that never answers at these speeds; the stop comes with the third probe.
    const std::string port = "sim:registrator:baud=1200";
    int sent = 0;
    link.setFrameTrace([&](bool isSent, std::span<const std::uint8_t>) {
        if (isSent && ++sent == 3) stop = true;
    });
    const LinkTestResult r = search({port, "sim:key"}, speedList(), {"1", "2"});
    EXPECT_TRUE(r.is(lumo::Fault::Stopped));
    EXPECT_EQ(r->status, LinkStatus::None);
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(sim::deviceFor(port)->framesIgnored(), 3u);
    EXPECT_EQ(sim::deviceFor("sim:key")->requestsSeen(), 0u) << "the next port is never tried";
}

TEST_F(SimSearch, BadBlockChecksumThenSilenceWithTheLinesOff) {
    // The last error belongs to the last try: the registrator fails the checksum with the
    // lines on, then does not answer at all with them off.
    auto device = sim::deviceFor("sim:registrator");
    sim::Faults f;
    f.wrongCrc = true;
    f.onlyRegister = kWindowBlock;
    device->setFaults(f);
    const LinkTestResult r = single("sim:registrator", "115200");
    EXPECT_EQ(r->status, LinkStatus::None);
    EXPECT_EQ(r->statusText, "Устройство не найдено");

    device->setRequiredLines(std::nullopt);  // now the second try gets the same answer
    EXPECT_EQ(single("sim:registrator", "115200")->statusText, "Нет связи с устройством (доп.тест4)");
}

}  // namespace
}  // namespace lumo::link
