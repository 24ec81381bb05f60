// End to end over a real pseudo-terminal: the POSIX port, the exchange and the link test
// against a simulated device served on the terminal's other side.
#include "core/link/frames.h"
#include "core/link/link_test.h"

#include "fake_port.h"
#include "sim/pty_server.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <array>
#include <chrono>
#include <filesystem>
#include <thread>

namespace lumo::link {
namespace {

class PtySim : public ::testing::Test {
protected:
    void serve(sim::DeviceKind kind) {
        device = std::make_shared<sim::Device>(kind, 1421, sim::defaultOptions(kind));
        server = std::make_unique<sim::PtyServer>(device);
        path = (std::filesystem::temp_directory_path() /
                ("lumo-pty-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                   .string();
        std::string error;
        ASSERT_TRUE(server->open(path, error)) << error;
        thread = std::thread([this] { server->serve([this] { return done.load(); }, 5); });
    }
    void TearDown() override {
        link.closePort();
        done = true;
        if (thread.joinable()) thread.join();
        server.reset();
    }

    static inline int counter = 0;
    std::shared_ptr<sim::Device> device;
    std::unique_ptr<sim::PtyServer> server;
    std::string path;
    std::thread thread;
    std::atomic<bool> done{false};
    Link link{test::uniqueLockName("ptysim")};
    std::atomic<bool> stop{false};
};

// 1200 baud leaves the most time for each answer: a pseudo-terminal has no speed, and a
// loaded machine must not turn a slow answer into a missing one.
TEST_F(PtySim, LinkTestFindsARegistratorOnATerminal) {
    serve(sim::DeviceKind::Registrator);
    const LinkTestResult r = runLinkTest(link, {{path}, {"1200"}, {"1"}, true}, {}, stop, 0);
    EXPECT_EQ(r->status, LinkStatus::Registrator) << r->statusText;
    EXPECT_EQ(r->portPanelText, "Порт:" + path);
    EXPECT_TRUE(link.isOpen());

    // The open port carries on: one window block read of 133 bytes with its CRC.
    const Frame8 request = readHoldingRequest(1, kWindowBlock, 64);
    std::array<std::uint8_t, 133> answer{};
    const std::size_t n = link.exchange(request, answer, answer.size(), kDefaultAttempts);
    EXPECT_EQ(n, 133u);
    EXPECT_TRUE(crcOfFirst(std::span(answer.data(), n), 133));
}

TEST_F(PtySim, FirmwareVersionOverATerminal) {
    serve(sim::DeviceKind::Controller);
    OpenResult opened = openSerialPort(path);
    ASSERT_TRUE(opened->port);
    link.attachPort(std::move(opened->port), path);
    ASSERT_TRUE(link.setTimeouts(ReadTimeouts::forSpeed(1200)));
    ASSERT_TRUE(link.applyLineSettings({1200, false, false}));
    EXPECT_EQ(readFirmwareVersion(link), 1421);

    // An answer with a broken CRC is no version.
    sim::Faults f;
    f.wrongCrc = true;
    device->setFaults(f);
    EXPECT_EQ(readFirmwareVersion(link), std::nullopt);
}

// A peer that answers one request 1.5 times its read time-out late, at 115200: the request
// goes again and the late answer is taken for the repeat's; the repeat's own answer then
// comes too. Every later answer must still be the answer to its own request (they used to be
// one behind for ever, until the next link test).
TEST_F(PtySim, OneLateAnswerDoesNotBreakTheLink) {
    serve(sim::DeviceKind::Controller);
    OpenResult opened = openSerialPort(path);
    ASSERT_TRUE(opened->port);
    link.attachPort(std::move(opened->port), path);
    link.setSpeed(115200);
    ASSERT_TRUE(link.setTimeouts(ReadTimeouts::forSpeed(115200)));  // 100 ms for an answer
    ASSERT_TRUE(link.applyLineSettings({115200, false, false}));
    sim::Faults f;
    f.late = true;
    f.lateDelayMs = 150;
    f.onlyRegister = kFirmwareVersionRegister;
    f.times = 1;
    device->setFaults(f);
    EXPECT_EQ(readFirmwareVersion(link), 1421);
    for (std::uint16_t i = 0; i < 20; ++i) {
        // Answers of two lengths and contents in turn: one left over from the request
        // before would show at once.
        const Frame8 write = writeSingleRequest(1, kWindowHigh, i);
        std::array<std::uint8_t, 8> echo{};
        const std::size_t n = link.exchange(write, echo, echo.size(), kDefaultAttempts);
        EXPECT_TRUE(isEcho(write, std::span(echo.data(), n))) << "round " << i;
        EXPECT_EQ(readFirmwareVersion(link), 1421) << "round " << i;
    }
}

// A client that stops reading leaves the server's answers queued on the terminal; the next
// client to open it must not get them as answers to its own requests.
TEST_F(PtySim, AnswersLeftByAnEarlierClientAreDropped) {
    serve(sim::DeviceKind::Controller);
    {
        OpenResult first = openSerialPort(path);
        ASSERT_TRUE(first->port);
        first->port->write(readHoldingRequest(1, kFirmwareVersionRegister, 1));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Closed with the answer unread.
    }
    // Raw, as a tool that never purges (mbpoll) opens the port.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::uint8_t buffer[64];
    EXPECT_LE(::read(fd, buffer, sizeof buffer), 0) << "bytes of the earlier client's answer";
    ::close(fd);
}

}  // namespace
}  // namespace lumo::link
