// lumo-cli's link commands as a script sees them: output, texts and exit codes, against the
// in-process simulator and against lumo-sim on a real pseudo-terminal.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/link/link.h"
#include "core/platform/user.h"
#include "support/process.h"

#include <fcntl.h>
#include <sys/file.h>
#include <chrono>

namespace {

using lumo::testing::binaryPath;
using lumo::testing::run;

using lumo::testing::kCli;
using lumo::testing::kSim;

struct CrcCase {
    std::vector<std::string> words;
    std::string expected;
};

TEST(CliCrc, PrintsTheTwoBytesInWireOrder) {
    const CrcCase cases[] = {
        {{"01", "03", "00", "00", "00", "01"}, "84 0A\n"},  // the Modbus document's example
        {{"010300000001"}, "84 0A\n"},
        {{"0x01,0x03,0x00,0x00,0x00,0x01"}, "84 0A\n"},
        {{}, "FF FF\n"},                                    // nothing: the initial value
        {{"11", "03", "00", "6B", "00", "03"}, "76 87\n"},  // read 3 registers at 108 from slave 17
    };
    for (auto& c : cases) {
        std::vector<std::string> argv{kCli, "crc"};
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        auto r = run(argv);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, c.expected);
    }
}

TEST(CliUsage, BadUsageExitsWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {kCli},
        {kCli, "no-such-command"},
        {kCli, "crc", "zz"},
        {kCli, "link"},
        {kCli, "link", "dance"},
        {kCli, "link", "test"},                         // no port
        {kCli, "link", "search", "--port", "sim:key"},  // no box ticked
        {kCli, "link", "test", "--port", "sim:key", "--bogus"},
        {kCli, "version", "--port", "a", "--port", "b"},
    };
    for (auto& argv : cases) {
        auto r = run(argv);
        EXPECT_EQ(r.exitCode, 2) << argv.back();
        EXPECT_FALSE(r.err.empty()) << argv.back();
    }
}

// A bad address or an empty port is a usage error naming what is allowed, at once (it used to
// become address 1 and fail after the whole link test).
TEST(CliUsage, BadPortOptionValuesExitWithTwo) {
    const std::string range = "--address takes a slave address from 1 to 247";
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{kCli, "version", "--port", "sim:controller:1421", "--address", "abc"}, range},
        {{kCli, "version", "--port", "sim:controller:1421", "--address", "0"}, range},
        {{kCli, "state", "--once", "--port", "sim:controller:1421", "--address", "300"}, range},
        {{kCli, "clock", "read", "--port", "sim:controller:1421", "--address", "-1"}, range},
        {{kCli, "link", "test", "--port", "sim:controller:1421", "--address", "1x"}, range},
        {{kCli, "registrator", "list", "--port", "sim:registrator", "--address", ""}, range},
        {{kCli, "version", "--port", ""}, "--port takes a port name"},
        {{kCli, "link", "test", "--port", ""}, "--port takes a port name"},
        {{kCli, "setpoints", "read", "--port", ""}, "--port takes a port name"},
    };
    for (const auto& [argv, text] : cases) {
        auto r = run(argv);
        EXPECT_EQ(r.exitCode, 2) << argv.back();
        EXPECT_NE(r.err.find(text), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << argv.back();
    }
    // 247 is an address: the controller listening there is found.
    auto r = run({kCli, "version", "--port", "sim:controller:1421:address=247", "--address", "247", "--quiet"});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "1421\n");
}

// A command that runs a link test shows its progress on stderr; --quiet keeps it silent.
TEST(CliLink, DeviceCommandsShowTheLinkTestOnStderr) {
    auto r = run({kCli, "clock", "read", "--port", "sim:controller:1421"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.rfind("Ждите,идет поиск устройства...\n", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("Порт:sim:controller:1421  Скорость:115200  Адрес:1"), std::string::npos) << r.err;
    auto quiet = run({kCli, "clock", "read", "--port", "sim:controller:1421", "--quiet"});
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.err, "");
}

TEST(CliLink, SingleTestFindsTheSimulatedRegistrator) {
    auto r = run({kCli, "link", "test", "--port", "sim:registrator", "--speed", "115200", "--address", "1"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "device: registrator\nport: sim:registrator\nspeed: 115200\naddress: 1\n"
              "Устройство готово к обмену\n");
}

TEST(CliLink, PortThatCannotBeOpened) {
    auto single = run({kCli, "link", "test", "--port", "/nonexistent/ttyX9", "--probe-pause", "0"});
    EXPECT_EQ(single.exitCode, 1);
    EXPECT_EQ(single.out, "Ошибка открытия порта: /nonexistent/ttyX9 (нет такого порта)\n");

    auto search = run({kCli, "link", "search", "--port", "/nonexistent/ttyX9", "--all-ports", "--probe-pause", "0"});
    EXPECT_EQ(search.exitCode, 1);
    EXPECT_EQ(search.out, "Устройство не найдено\n");
}

TEST(CliLink, SearchOverAllPortsNeverTakesASimulatedOne) {
    // It used to "find" the simulator when nothing real answered, and the reads that followed
    // filed generated logs as real ones.
    auto all = run({kCli, "link", "search", "--port", "/nonexistent/ttyX9", "--port", "sim:key", "--all-ports",
                    "--probe-pause", "0"});
    EXPECT_EQ(all.exitCode, 1) << all.err;
    EXPECT_EQ(all.out, "Устройство не найдено\n");
    EXPECT_NE(all.err.find("/nonexistent/ttyX9"), std::string::npos);
    EXPECT_EQ(all.err.find("sim:key"), std::string::npos) << "never tried";

    // Chosen by name, it is searched as any port.
    auto named = run({kCli, "link", "search", "--port", "sim:key", "--all-addresses", "--probe-pause", "0"});
    EXPECT_EQ(named.exitCode, 0) << named.err;
    EXPECT_NE(named.out.find("device: key\nport: sim:key\nspeed: 115200\naddress: 1\n"), std::string::npos)
        << named.out;
}

// Another copy of this user's program keeps the port lock and never lets go (suspended with
// Ctrl+Z, say). The lock lives in the runtime folder, here one of the test's own, so that no
// other test's programs wait for it.
TEST(CliLink, PortLockHeldByAnotherCopy) {
    const auto dir = std::filesystem::temp_directory_path() / ("lumo-cli-lock-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto lockFile = dir / lumo::platform::portLockName(lumo::platform::userName());
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const std::string env = "XDG_RUNTIME_DIR=" + dir.string();
    using Clock = std::chrono::steady_clock;

    // SIGTERM ends the wait (it used to go on until the holder let go).
    auto start = Clock::now();
    auto stopped = run({"timeout", "1", "env", env, kCli, "version", "--port", "sim:controller:1421"});
    EXPECT_NE(stopped.exitCode, 0);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));

    // A wait longer than any exchange may hold the lock ends with the reason.
    start = Clock::now();
    auto held = run({"env", env, kCli, "version", "--port", "sim:controller:1421", "--quiet"});
    EXPECT_EQ(held.exitCode, 1);
    EXPECT_EQ(held.out, std::string(lumo::link::kTextPortHeldByUser) + "\n");
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(30));

    ::close(fd);
    auto free = run({"env", env, kCli, "version", "--port", "sim:controller:1308", "--probe-pause", "0", "--quiet"});
    EXPECT_EQ(free.out, "1308\n");
    std::filesystem::remove_all(dir);
}

TEST(CliVersion, ReadsTheSimulatedControllersVersion) {
    auto r = run({kCli, "version", "--port", "sim:controller:1308", "--probe-pause", "0", "--quiet"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "1308\n");
}

// The whole chain over a real pseudo-terminal: lumo-sim serves, the POSIX serial port talks.
TEST(CliOverPty, LinkTestAndVersionAgainstLumoSim) {
    auto dir = std::filesystem::temp_directory_path() / ("lumo-cli-pty-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto linkPath = (dir / "ttyLUMO").string();
    {
        lumo::testing::Background sim({kSim, "--device", "controller", "--version", "1419", "--link", linkPath});
        ASSERT_TRUE(sim.started());
        ASSERT_TRUE(lumo::testing::waitForPath(linkPath));

        // A pseudo-terminal has no modem lines: the controller answers the first try, with
        // DTR/RTS on, which the link test takes for a registrator.
        // 1200 baud: the longest read time-outs, so a busy machine cannot make the
        // simulator's answer miss them (a pseudo-terminal has no real speed).
        auto test = run({kCli, "link", "test", "--port", linkPath, "--speed", "1200", "--address", "1"});
        EXPECT_EQ(test.exitCode, 0) << test.err;
        EXPECT_NE(test.out.find("port: " + linkPath + "\n"), std::string::npos) << test.out;

        auto version = run({kCli, "version", "--port", linkPath, "--speed", "1200", "--quiet"});
        EXPECT_EQ(version.exitCode, 0) << version.err;
        EXPECT_EQ(version.out, "1419\n");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
