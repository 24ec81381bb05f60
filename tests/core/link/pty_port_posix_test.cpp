// The POSIX port over a real pseudo-terminal: the read rules of a Win32 COM port (count
// complete, total time-out, interval time-out only after the first byte), bytes kept for
// the next read, exclusive opening and the line settings.
#include "core/link/link.h"
#include "core/link/serial_port.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace lumo::link {
namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

long long msSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

class PtyPort : public ::testing::Test {
protected:
    void SetUp() override {
        int slave = -1;
        char name[256] = {};
        ASSERT_EQ(::openpty(&m_master, &slave, name, nullptr, nullptr), 0);
        ::close(slave);  // the port opens the device by name, as any port
        m_name = name;
        OpenResult r = openSerialPort(m_name);
        ASSERT_TRUE(r->port) << m_name;
        EXPECT_EQ(r->nameUsed, m_name);
        port = std::move(r->port);
        ASSERT_TRUE(port->applySettings(LineSettings{9600, true, true}));
    }
    void TearDown() override {
        port.reset();
        if (m_master >= 0) ::close(m_master);
    }

    void deviceSends(const Bytes& bytes) const {
        ASSERT_EQ(::write(m_master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    Bytes deviceReceives(std::size_t n) const {
        Bytes got;
        while (got.size() < n) {
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0) break;
            std::uint8_t b[64];
            ssize_t k = ::read(m_master, b, std::min(sizeof b, n - got.size()));
            if (k <= 0) break;
            got.insert(got.end(), b, b + k);
        }
        return got;
    }
    std::size_t readInto(Bytes& buffer) { return port->read(buffer); }

    int m_master = -1;
    std::string m_name;
    std::unique_ptr<SerialPort> port;
};

TEST_F(PtyPort, ReadReturnsAsSoonAsTheCountIsComplete) {
    ASSERT_TRUE(port->setTimeouts({0, 0, 30000}));  // a read that times out would take 30 s
    deviceSends({1, 2, 3, 4, 5, 6, 7, 8});
    Bytes buffer(8);
    const auto start = Clock::now();
    EXPECT_EQ(readInto(buffer), 8u);
    EXPECT_LT(msSince(start), 15000);
    EXPECT_EQ(buffer, (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(PtyPort, TotalTimeOutWithNothingReceived) {
    // Interval 10 ms must not end a read in which no byte has come yet.
    ASSERT_TRUE(port->setTimeouts({10, 10, 100}));  // 100 + 10 * 8 = 180 ms
    Bytes buffer(8);
    const auto start = Clock::now();
    EXPECT_EQ(readInto(buffer), 0u);
    EXPECT_GE(msSince(start), 180);
}

TEST_F(PtyPort, IntervalTimeOutEndsAReadAfterTheFirstBytes) {
    ASSERT_TRUE(port->setTimeouts({50, 0, 30000}));
    deviceSends({0x01, 0x86, 0x01});
    Bytes buffer(8);
    const auto start = Clock::now();
    EXPECT_EQ(readInto(buffer), 3u);
    EXPECT_GE(msSince(start), 50);
    EXPECT_LT(msSince(start), 15000) << "the interval, not the total, ended the read";
}

TEST_F(PtyPort, BytesBeyondTheCountStayForTheNextRead) {
    ASSERT_TRUE(port->setTimeouts({0, 0, 100}));
    Bytes buffer(4);
    EXPECT_EQ(readInto(buffer), 0u);  // timed out, nothing there yet
    deviceSends({1, 2, 3, 4, 5, 6});  // a late answer
    EXPECT_EQ(readInto(buffer), 4u);
    EXPECT_EQ(buffer, (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(readInto(buffer), 2u);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 2), (Bytes{5, 6}));
}

TEST_F(PtyPort, WriteGoesOutUnchanged) {
    // Raw mode: no CR/LF translation, no echo, every byte value passes.
    const Bytes frame = {0x01, 0x0A, 0x0D, 0x11, 0x13, 0x7F, 0x00, 0xFF};
    ASSERT_TRUE(port->write(frame));
    EXPECT_EQ(deviceReceives(frame.size()), frame);
    ASSERT_TRUE(port->setTimeouts({0, 0, 50}));
    Bytes buffer(8);
    EXPECT_EQ(readInto(buffer), 0u) << "no echo of our own request";
}

TEST_F(PtyPort, OpenIsExclusive) {
    OpenResult second = openSerialPort(m_name);
    EXPECT_FALSE(second->port);
    EXPECT_EQ(second->nameUsed, m_name);
    port.reset();
    OpenResult third = openSerialPort(m_name);
    EXPECT_TRUE(third->port) << "closing the port frees it";
}

TEST_F(PtyPort, SettingsAcceptTheListedSpeedsOnly) {
    for (int speed : {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200}) {
        EXPECT_TRUE(port->applySettings({speed, false, false})) << speed;
        LineSettings read;
        ASSERT_TRUE(port->readSettings(read));
        EXPECT_EQ(read.baud, speed);
    }
    EXPECT_FALSE(port->applySettings({12345, true, true}));
}

TEST(SystemPorts, OnlyExistingDevicesAreListed) {
    for (const std::string& name : listSystemPortNames()) {
        EXPECT_EQ(::access(name.c_str(), F_OK), 0) << name;
        EXPECT_TRUE(name.starts_with("/dev/ttyS") || name.starts_with("/dev/ttyUSB") || name.starts_with("/dev/ttyACM"))
            << name;
    }
}

// A port another program holds is refused with the reason, whichever of the conventions
// that program keeps. (TIOCEXCL alone cannot be shown here: it does not bind root.)
class HeldPort : public ::testing::Test {
protected:
    void SetUp() override {
        int slave = -1;
        char name[256] = {};
        ASSERT_EQ(::openpty(&m_master, &slave, name, nullptr, nullptr), 0);
        ::close(slave);
        m_name = name;
        std::string base = m_name.substr(5);  // "pts/3"
        std::replace(base.begin(), base.end(), '/', '_');
        m_lockFile = "/run/lock/LCK.." + base;
        ::unlink(m_lockFile.c_str());
    }
    void TearDown() override {
        ::unlink(m_lockFile.c_str());
        ::close(m_master);
    }
    void writeLockFile(long pid) const {
        FILE* f = std::fopen(m_lockFile.c_str(), "w");
        ASSERT_NE(f, nullptr) << m_lockFile;
        std::fprintf(f, "%10ld\n", pid);
        std::fclose(f);
    }
    static long deadPid() {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(0);
        ::waitpid(child, nullptr, 0);
        return child;
    }

    int m_master = -1;
    std::string m_name;
    std::string m_lockFile;
};

TEST_F(HeldPort, EachConventionIsHonouredAndNamed) {
    const std::string busy = "Ошибка открытия порта: " + m_name + " (порт занят другой программой)";
    {
        // flock on the device node, as another lumo has it.
        const int fd = ::open(m_name.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);
        const OpenResult r = openSerialPort(m_name);
        EXPECT_FALSE(r->port);
        EXPECT_EQ(r.text(), busy);
        ::close(fd);
    }
    {
        // A UUCP lock file of a live process (minicom, picocom).
        writeLockFile(::getppid());
        const OpenResult r = openSerialPort(m_name);
        EXPECT_FALSE(r->port);
        EXPECT_EQ(r.text(), busy);
    }
    {
        // The lock file of a dead process is stale: removed, and the port is ours.
        writeLockFile(deadPid());
        OpenResult r = openSerialPort(m_name);
        ASSERT_TRUE(r->port);
        char content[32] = {};
        FILE* f = std::fopen(m_lockFile.c_str(), "r");
        ASSERT_NE(f, nullptr) << "the open port is held by its own lock file";
        ASSERT_NE(std::fgets(content, sizeof content, f), nullptr);
        std::fclose(f);
        EXPECT_EQ(std::atol(content), static_cast<long>(::getpid()));
        EXPECT_EQ(std::string(content).size(), 11u) << "ten characters and a newline";
        const OpenResult second = openSerialPort(m_name);
        EXPECT_EQ(second.text(), busy);
        r->port.reset();
        EXPECT_NE(::access(m_lockFile.c_str(), F_OK), 0) << "closing removes the lock file";
    }
    const OpenResult missing = openSerialPort("/nonexistent/ttyX9");
    EXPECT_EQ(missing.text(), "Ошибка открытия порта: /nonexistent/ttyX9 (нет такого порта)");
}

TEST_F(PtyPort, LeftoverInputIsPurged) {
    deviceSends({1, 2, 3});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    port->purgeInput();
    deviceSends({4});
    Bytes buffer(4);
    ASSERT_TRUE(port->setTimeouts({0, 0, 200}));
    EXPECT_EQ(readInto(buffer), 1u);
    EXPECT_EQ(buffer[0], 4);
}

TEST(SystemPorts, NotATerminalIsRefused) {
    OpenResult r = openSerialPort("/dev/null");
    EXPECT_FALSE(r->port);
}

// A device that goes from the system (here: the other side of the terminal closes, as the
// driver hangs up a pulled USB adapter) is seen by the read that meets it, in one attempt:
// the exchange then ends without its 31 repeats, and every later one at once, until a port
// is attached again.
TEST_F(PtyPort, AVanishedDeviceEndsTheExchangeAtOnce) {
    ASSERT_TRUE(port->setTimeouts(ReadTimeouts::forSpeed(1200)));  // 31 attempts: 31 x 0.2 s at least
    EXPECT_FALSE(port->lost());
    const std::string portName = m_name;
    Link link("lumo-test-vanish-" + std::to_string(::getpid()));
    link.attachPort(std::move(port), portName);
    std::string noticed;
    int notices = 0;
    link.setPortLostNotice([&](const std::string& name) {
        noticed = name;
        ++notices;
    });
    std::thread device([this] {
        // Takes the request, then goes away instead of answering.
        deviceReceives(8);
        ::close(m_master);
        m_master = -1;
    });
    const Bytes request{1, 3, 3, 0, 0, 1, 0x84, 0x4E};
    Bytes answer(7);
    const auto start = Clock::now();
    const Link::Exchanged first = link.exchangeCounted(request, answer, answer.size(), kDefaultAttempts);
    const auto took = msSince(start);
    device.join();
    EXPECT_EQ(first.got, 0u);
    EXPECT_LE(first.attempts, 2);  // the write may still have gone out once more
    EXPECT_LT(took, 5000);         // one read time-out at most, not 31
    EXPECT_TRUE(link.portLost());
    EXPECT_EQ(link.lostPortName(), portName);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(noticed, portName);
    EXPECT_EQ(portLostText(portName), "Порт " + portName + " отключен");

    const auto again = Clock::now();
    const Link::Exchanged second = link.exchangeCounted(request, answer, answer.size(), kDefaultAttempts);
    EXPECT_EQ(second.attempts, 0);
    EXPECT_LT(msSince(again), 1000);
    EXPECT_TRUE(link.readLineSettings().is(lumo::Fault::PortUnavailable));
    EXPECT_EQ(notices, 1);

    // A new port (a new link test) starts afresh.
    int master = -1, slave = -1;
    char name[256] = {};
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    ::close(slave);
    OpenResult r = openSerialPort(name);
    ASSERT_TRUE(r->port);
    link.attachPort(std::move(r->port), name);
    EXPECT_FALSE(link.portLost());
    EXPECT_EQ(link.lostPortName(), "");
    ::close(master);
}

}  // namespace
}  // namespace lumo::link
