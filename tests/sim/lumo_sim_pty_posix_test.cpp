// End to end: the built lumo-sim program on a pseudo-terminal, talked to with plain termios
// code and with mbpoll as an independent Modbus master.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "sim_test_util.h"
#include "support/mbpoll.h"

namespace lumo::sim {
namespace {

using testing::Bytes;
using testing::hex;
using testing::read3;
using testing::withCrc;
using testing::write16;
using testing::write6;

const std::string kSimBinary = LUMO_BINARY_DIR "/src/sim/lumo-sim";

// Runs a program with its stdout (and stderr) captured through a pipe.
class Process {
public:
    explicit Process(const std::vector<std::string>& argv) {
        int out[2];
        if (::pipe(out) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(out[1], 1);
            ::dup2(out[1], 2);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<char*> args;
            for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
        ::close(out[1]);
        m_out = out[0];
    }
    ~Process() {
        if (m_pid > 0) {
            // Let it clean up (lumo-sim removes its link), and kill it only if it hangs.
            ::kill(m_pid, SIGTERM);
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (::waitpid(m_pid, nullptr, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > end) {
                    ::kill(m_pid, SIGKILL);
                    ::waitpid(m_pid, nullptr, 0);
                    break;
                }
                ::poll(nullptr, 0, 10);
            }
        }
        if (m_out >= 0) ::close(m_out);
    }

    // Output up to and including the first newline, waiting at most timeoutMs.
    std::string readLine(int timeoutMs = 10000) {
        std::string line;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        char c;
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{m_out, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            if (::read(m_out, &c, 1) != 1) break;
            line += c;
            if (c == '\n') break;
        }
        return line;
    }
    std::string readAll() {
        std::string all;
        char buf[4096];
        ssize_t n;
        while ((n = ::read(m_out, buf, sizeof buf)) > 0) all.append(buf, static_cast<std::size_t>(n));
        return all;
    }
    // Sends the signal and returns the exit code (-1 when it did not exit normally).
    int stop(int signal = SIGTERM) {
        ::kill(m_pid, signal);
        return wait();
    }
    int wait() {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
};

std::string linkPath(const std::string& tag) {
    return (std::filesystem::temp_directory_path() / ("lumo_sim_" + std::to_string(::getpid()) + "_" + tag)).string();
}

// The serial line seen from the master side, 115200 8N2 raw.
class Line {
public:
    explicit Line(const std::string& path) {
        m_fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
        if (m_fd < 0) return;
        termios tio{};
        ::tcgetattr(m_fd, &tio);
        ::cfmakeraw(&tio);
        ::cfsetispeed(&tio, B115200);
        ::cfsetospeed(&tio, B115200);
        tio.c_cflag |= CSTOPB | CLOCAL | CREAD;
        ::tcsetattr(m_fd, TCSANOW, &tio);
    }
    ~Line() {
        if (m_fd >= 0) ::close(m_fd);
    }
    bool ok() const { return m_fd >= 0; }

    bool send(const Bytes& request) {
        return ::write(m_fd, request.data(), request.size()) == static_cast<ssize_t>(request.size());
    }

    // Writes the request and reads until `expected` bytes came or nothing came for quietMs.
    Bytes exchange(const Bytes& request, std::size_t expected, int quietMs = 5000) {
        if (::write(m_fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) return {};
        Bytes got;
        std::uint8_t buf[512];
        while (got.size() < expected) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, quietMs) <= 0) break;
            const ssize_t n = ::read(m_fd, buf, sizeof buf);
            if (n <= 0) break;
            got.insert(got.end(), buf, buf + n);
        }
        return got;
    }

private:
    int m_fd = -1;
};

class LumoSimPty : public ::testing::Test {
protected:
    // Starts lumo-sim with the arguments and waits for its ready line.
    std::unique_ptr<Process> start(const std::string& link, std::vector<std::string> args) {
        std::vector<std::string> argv{kSimBinary, "--link", link};
        argv.insert(argv.end(), args.begin(), args.end());
        auto p = std::make_unique<Process>(argv);
        const std::string ready = p->readLine();
        EXPECT_NE(ready.find("lumo-sim: ready"), std::string::npos) << ready;
        return p;
    }
};

TEST_F(LumoSimPty, ControllerAnswersVersionWindowAndClockThenRemovesItsLink) {
    const std::string link = linkPath("controller");
    auto sim = start(link, {"--device", "controller", "--version", "1421"});
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    {
        Line line(link);
        ASSERT_TRUE(line.ok());
        EXPECT_EQ(hex(line.exchange(read3(1, 0x0300, 1), 7)), hex(withCrc({1, 3, 2, 0x05, 0x8D})));
        EXPECT_EQ(line.exchange(write6(1, 0x1901, 0), 8), write6(1, 0x1901, 0));
        EXPECT_EQ(line.exchange(write6(1, 0x1902, 0), 8), write6(1, 0x1902, 0));
        const Bytes block = line.exchange(read3(1, 0x1903, 64), 133);
        ASSERT_EQ(block.size(), 133u);
        EXPECT_TRUE(testing::crcOk(block));
        EXPECT_EQ(line.exchange(write16(1, 0x5160, {5, 3, 7}), 8).size(), 8u);
        // No answer for another slave; the next request is answered normally.
        EXPECT_TRUE(line.exchange(read3(7, 0x0300, 1), 7, 200).empty());
        EXPECT_EQ(line.exchange(read3(1, 0x5160, 3), 11), withCrc({1, 3, 6, 0, 5, 0, 3, 0, 7}));
    }
    EXPECT_EQ(sim->stop(SIGTERM), 0);
    EXPECT_NE(::lstat(link.c_str(), &st), 0) << "the link should be gone";
}

TEST_F(LumoSimPty, KeyTakesItsThirtyByteWriteAndReadsItBack) {
    const std::string link = linkPath("key");
    auto sim = start(link, {"--device", "key"});
    Line line(link);
    ASSERT_TRUE(line.ok());
    EXPECT_EQ(hex(line.exchange(write6(1, 0x1901, 0), 8)), hex(withCrc({1, 0x86, 1})));
    Bytes write{1, 0x10, 0, 0, 0, 11, 1, 0, 'L', 'U', 'M', 'O'};
    write.resize(28, 0);
    write = withCrc(write);
    EXPECT_EQ(hex(line.exchange(write, 8)), hex(withCrc({1, 0x10, 0, 0, 0, 11})));
    const Bytes read = line.exchange(read3(1, 0, 0), 27);
    ASSERT_EQ(read.size(), 27u);
    EXPECT_EQ(Bytes(read.begin(), read.begin() + 3), (Bytes{1, 3, 22}));
    EXPECT_EQ(Bytes(read.begin() + 3, read.begin() + 25), Bytes(write.begin() + 6, write.begin() + 28));
    EXPECT_EQ(sim->stop(SIGINT), 0);
}

TEST_F(LumoSimPty, RegistratorGivesA37ByteAnswerOnTheNinthBlock) {
    const std::string link = linkPath("registrator");
    auto sim = start(link, {"--device", "registrator"});
    Line line(link);
    ASSERT_TRUE(line.ok());
    // Log 3 of the default three, which has a header: window address 2 * 0x42000.
    EXPECT_EQ(line.exchange(write6(1, 0x1901, 0x0008), 8), write6(1, 0x1901, 0x0008));
    EXPECT_EQ(line.exchange(write6(1, 0x1902, 0x4000), 8), write6(1, 0x1902, 0x4000));
    for (int read = 1; read <= 9; ++read) {
        const Bytes answer = line.exchange(read3(1, 0x1903, 64), read == 9 ? 37 : 133);
        EXPECT_EQ(answer.size(), read == 9 ? 37u : 133u) << read;
        EXPECT_TRUE(testing::crcOk(answer));
        if (read == 1) {
            EXPECT_EQ(Bytes(answer.begin() + 3, answer.begin() + 8), Bytes(5, 0xAA));
        }
    }
}

// A written network address and speed hold for the rest of the run: the next requests must
// go to the new address, and paced answers come at the new speed (1200 baud: a block answer
// takes over a second instead of about 12 ms, so only a lower bound is checked).
TEST_F(LumoSimPty, WrittenAddressAndSpeedHoldFromTheNextRequestOn) {
    const std::string link = linkPath("settings");
    auto sim = start(link, {"--device", "controller", "--version", "1421", "--pacing", "--baud", "115200"});
    Line line(link);
    ASSERT_TRUE(line.ok());
    EXPECT_EQ(line.exchange(write6(1, 0x0B07, 9), 8), write6(1, 0x0B07, 9));
    EXPECT_TRUE(line.exchange(read3(1, 0x0300, 1), 7, 300).empty());
    EXPECT_EQ(line.exchange(read3(9, 0x0300, 1), 7), withCrc({9, 3, 2, 0x05, 0x8D}));

    EXPECT_EQ(line.exchange(write6(9, 0x0B08, 0), 8), write6(9, 0x0B08, 0));  // entry 0: 1200 baud
    const auto start = std::chrono::steady_clock::now();
    const Bytes block = line.exchange(read3(9, 0x1903, 64), 133);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(block.size(), 133u);
    EXPECT_GE(took, std::chrono::milliseconds(133 * 11 * 1000 / 1200));
}

TEST_F(LumoSimPty, SilentFaultSkipsTheFirstRequest) {
    const std::string link = linkPath("silent");
    auto sim = start(link, {"--device", "controller", "--silent", "1"});
    Line line(link);
    ASSERT_TRUE(line.ok());
    EXPECT_TRUE(line.exchange(read3(1, 0x0300, 1), 7, 200).empty());
    EXPECT_EQ(line.exchange(read3(1, 0x0300, 1), 7).size(), 7u);
}

TEST_F(LumoSimPty, SigtermEndsAWriteNobodyReads) {
    // A client sends many requests and reads none of the answers: the terminal fills up and
    // the server's write cannot go on. SIGTERM must still end it at once.
    const std::string link = linkPath("blocked");
    auto sim = start(link, {"--device", "controller"});
    Line line(link);
    ASSERT_TRUE(line.ok());
    const Bytes request = read3(1, 0x1903, 64);
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(line.send(request));
    ::poll(nullptr, 0, 500);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(sim->stop(SIGTERM), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST_F(LumoSimPty, HelpListsEveryOption) {
    Process help({kSimBinary, "--help"});
    const std::string text = help.readAll();
    EXPECT_EQ(help.wait(), 0);
    for (const char* option :
         {"--device",        "--version",       "--link",         "--address",       "--baud",      "--pacing",
          "--log",           "--logs",          "--clear-delay",  "--local-control", "--gap",       "--verbose",
          "--silent",        "--short",         "--short-length", "--wrong-crc",     "--exception", "--late",
          "--silence-after", "--only-register", "--pass-first",   "--times",         "--help"})
        EXPECT_NE(text.find(option), std::string::npos) << option;
}

TEST_F(LumoSimPty, BadUsageIsRefusedWithAMessage) {
    for (std::vector<std::string> args :
         {std::vector<std::string>{kSimBinary, "--device", "toaster", "--link", "/tmp/x"},
          std::vector<std::string>{kSimBinary, "--device", "key"},
          std::vector<std::string>{kSimBinary, "--device", "controller", "--link", "/tmp/x", "--log",
                                   "/nonexistent/a.fls"}}) {
        Process p(args);
        const std::string text = p.readAll();
        EXPECT_NE(p.wait(), 0) << text;
        EXPECT_NE(text.find("lumo-sim: "), std::string::npos) << text;
    }
}

// Two stop bits, as an RTU line without parity has them. mbpoll numbers references from 1
// unless told otherwise: register 0x0300 is reference 769.
std::string mbpoll(const std::string& link, const std::string& args, const std::string& values = "") {
    return lumo::testing::mbpoll(link, "-s 2 " + args, values);
}

class LumoSimMbpoll : public LumoSimPty {
protected:
    void SetUp() override {
        if (!lumo::testing::mbpollInstalled()) GTEST_SKIP() << "mbpoll is not installed";
    }
};

TEST_F(LumoSimMbpoll, ReadsTheFirmwareVersionAndSetsTheClock) {
    const std::string link = linkPath("mbpoll");
    auto sim = start(link, {"--device", "controller", "--version", "1304"});
    EXPECT_NE(mbpoll(link, "-t 4:hex -r 769 -c 1").find("[769]: \t0x0518"), std::string::npos);
    // Time 14:07:09 on an older-family controller: hours, minutes, seconds from 0x0B00.
    EXPECT_NE(mbpoll(link, "-t 4 -r 2817", "14 7 9").find("Written 3 references"), std::string::npos);
    const std::string clock = mbpoll(link, "-t 4 -r 2817 -c 3");
    EXPECT_NE(clock.find("[2817]: \t14"), std::string::npos) << clock;
    EXPECT_NE(clock.find("[2818]: \t7"), std::string::npos) << clock;
}

TEST_F(LumoSimMbpoll, SeesTheInjectedCrcFault) {
    const std::string link = linkPath("mbpoll_crc");
    auto sim = start(link, {"--device", "controller", "--wrong-crc"});
    EXPECT_NE(mbpoll(link, "-t 4:hex -r 769 -c 1").find("Invalid CRC"), std::string::npos);
}

}  // namespace
}  // namespace lumo::sim
