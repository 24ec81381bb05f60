// The controller log read over a real pseudo-terminal, the simulated controller on its other
// side answering one block read late: the read must neither fail nor shift the log.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <thread>

#include "acquire_support.h"
#include "core/acquire/controller_read.h"
#include "sim/pty_server.h"

namespace lumo::acquire {
namespace {

using test::Bytes;

TEST(PtyControllerRead, OneLateBlockAnswerNeitherFailsNorShiftsTheLog) {
    auto device = std::make_shared<sim::Device>(sim::DeviceKind::Controller, 1421,
                                                sim::defaultOptions(sim::DeviceKind::Controller));
    device->prepareMemory();
    sim::PtyServer server(device);
    test::ScratchDir dir;
    const std::string path = (dir.path() / "ttyLUMO").string();
    std::string error;
    ASSERT_TRUE(server.open(path, error)) << error;
    std::atomic<bool> done{false};
    std::thread serving([&] { server.serve([&] { return done.load(); }, 5); });

    link::Link link(test::uniqueName("ptyread"));
    link::OpenResult opened = link::openSerialPort(path);
    ASSERT_TRUE(opened->port);
    link.attachPort(std::move(opened->port), path);
    link.setSpeed(115200);
    ASSERT_TRUE(link.setTimeouts(link::ReadTimeouts::forSpeed(115200)));  // 100 ms for a block
    ASSERT_TRUE(link.applyLineSettings({115200, false, false}));

    // The 200th block read is answered 150 ms late, 1.5 times its time-out.
    sim::Faults f;
    f.late = true;
    f.lateDelayMs = 150;
    f.onlyRegister = 0x1903;
    f.passFirst = 199;
    f.times = 1;
    device->setFaults(f);
    ControllerReadOptions o;
    o.archiveRoot = dir.path();
    std::atomic<bool> stop{false};
    const auto r = readControllerLog(link, o, {}, stop);
    done = true;
    serving.join();
    ASSERT_TRUE(r.ok()) << r.text();
    const Bytes file = test::readFileBytes(r->file);
    ASSERT_EQ(file.size(), 524488u);
    EXPECT_TRUE(Bytes(file.begin() + 128, file.begin() + 128 + 524288) == device->readMemory(0, 524288))
        << "the log is shifted";
}

}  // namespace
}  // namespace lumo::acquire
