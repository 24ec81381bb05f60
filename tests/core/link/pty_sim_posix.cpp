// End to end over a real pseudo-terminal: the POSIX port, the exchange and the link test
// against a simulated device served on the terminal's other side.
#include "core/link/frames.h"
#include "core/link/link_test.h"

#include "fake_port.h"
#include "sim/pty_server.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace lumo::link {
namespace {

class PtySim : public ::testing::Test {
protected:
    void serve(sim::DeviceKind kind)
    {
        device = std::make_shared<sim::Device>(kind, 1421, sim::defaultOptions(kind));
        server = std::make_unique<sim::PtyServer>(device);
        path = (std::filesystem::temp_directory_path() /
                ("lumo-pty-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                   .string();
        std::string error;
        ASSERT_TRUE(server->open(path, error)) << error;
        thread = std::thread([this] { server->serve([this] { return done.load(); }, 5); });
    }
    void TearDown() override
    {
        link.closePort();
        done = true;
        if (thread.joinable())
            thread.join();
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
TEST_F(PtySim, LinkTestFindsARegistratorOnATerminal)
{
    serve(sim::DeviceKind::Registrator);
    const LinkTestResult r = runLinkTest(link, {{path}, {"1200"}, {"1"}, true}, {}, stop, 0);
    EXPECT_EQ(r.status, LinkStatus::Registrator) << r.statusText;
    EXPECT_EQ(r.portPanelText, "Порт:" + path);
    EXPECT_TRUE(link.isOpen());

    // The open port carries on: one window block read of 133 bytes with its CRC.
    const Frame8 request = readHoldingRequest(1, kWindowBlock, 64);
    std::array<std::uint8_t, 133> answer{};
    const std::size_t n = link.exchange(request, answer, answer.size(), kDefaultAttempts);
    EXPECT_EQ(n, 133u);
    EXPECT_TRUE(crcOfFirst(std::span(answer.data(), n), 133));
}

TEST_F(PtySim, FirmwareVersionOverATerminal)
{
    serve(sim::DeviceKind::Controller);
    OpenResult opened = openSerialPort(path);
    ASSERT_TRUE(opened.port);
    link.attachPort(std::move(opened.port), path);
    ASSERT_TRUE(link.setTimeouts(ReadTimeouts::forSpeed(1200)));
    ASSERT_TRUE(link.applyLineSettings({1200, false, false}));
    EXPECT_EQ(ReadFirmwareVersion(link), 1421);

    // An answer with a broken CRC is no version.
    sim::Faults f;
    f.wrongCrc = true;
    device->setFaults(f);
    EXPECT_EQ(ReadFirmwareVersion(link), std::nullopt);
}

}  // namespace
}  // namespace lumo::link
