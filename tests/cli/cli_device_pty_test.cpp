// Every device operation of lumo-cli end to end: lumo-sim serves the device on a real
// pseudo-terminal, lumo-cli talks to it through the POSIX serial port, and the device keeps
// its state from one run to the next (a started station, a cleared registrator). Faults that
// lumo-sim injects end an operation with its text and leave no damaged file behind.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "core/eventlog/loader.h"
#include "device_pty.h"

namespace {

using lumo::testing::outputLines;
using lumo::testing::RunResult;
using lumo::testing::ScratchFolder;
using lumo::testing::SimOnPty;

const std::string kCreated = "Создан файл: ";

std::filesystem::path createdFile(const std::string& line) {
    if (line.rfind(kCreated, 0) != 0) return {};
    const std::string path = line.substr(kCreated.size());
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

std::string fileName(const std::filesystem::path& p) {
    const auto u8 = p.filename().u8string();
    return std::string(u8.begin(), u8.end());
}

TEST(DeviceOverPty, LogReadGivesAFileTheEventLogLoaderTakes) {
    ScratchFolder folder("pty-log");
    SimOnPty sim(folder, {"--device", "controller", "--version", "1421"});
    ASSERT_TRUE(sim.ready());
    const RunResult r = sim.cli({"log", "read", "--archive", folder.text()});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const auto out = outputLines(r.out);
    ASSERT_EQ(out.size(), 2u) << r.out;
    EXPECT_EQ(out[1], "Считывание информации из контроллера закончено");
    const auto file = createdFile(out[0]);
    EXPECT_EQ(fileName(file).rfind("куст_12_скважина_345_", 0), 0u) << out[0];
    EXPECT_EQ(folder.logFolderFiles(), std::vector<std::filesystem::path>{file});

    lumo::eventlog::LoadedLog log;
    ASSERT_TRUE(log.load(file));
    EXPECT_EQ(log.family(), 1421);
    EXPECT_EQ(log.version(), 1421);
    EXPECT_GT(log.size(), 10000u);  // a full ring of records
    EXPECT_EQ(log.image().size(), 524488u);
}

// Faults on the block reads: the read ends with its text and writes no file.
struct LogFault {
    std::vector<std::string> simArgs;
    // The speed sets the read time-outs: a silent block read costs 31 attempts of 2.2 s at
    // 1200 baud, of 0.6 s at 4800; at 115200 a loaded machine misses the 100 ms for an answer.
    std::string speed;
    const char* text;
};

class LogReadFaultOverPty : public ::testing::TestWithParam<LogFault> {};

TEST_P(LogReadFaultOverPty, EndsWithItsTextAndNoFile) {
    const LogFault& f = GetParam();
    ScratchFolder folder("pty-log-fault");
    std::vector<std::string> args{"--device", "controller", "--version", "1421"};
    args.insert(args.end(), f.simArgs.begin(), f.simArgs.end());
    SimOnPty sim(folder, args);
    ASSERT_TRUE(sim.ready());
    const RunResult r = lumo::testing::run({lumo::testing::kCli, "log", "read", "--port", sim.port(), "--speed",
                                            f.speed, "--archive", folder.text(), "--quiet"});
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    EXPECT_EQ(r.out, std::string(f.text) + "\n");
    EXPECT_TRUE(folder.logFolderFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LogReadFaultOverPty,
    ::testing::Values(LogFault{{"--silence-after", "40"}, "4800", "при получении данных - данные не получены"},
                      // The link test reads one block and sets the window address once: those pass.
                      LogFault{{"--wrong-crc", "--only-register", "0x1903", "--pass-first", "1"},
                               "1200",
                               "при получении данных - несовпадение контрольной суммы"},
                      LogFault{{"--short", "--only-register", "0x1903", "--pass-first", "60"},
                               "1200",
                               "при получении данных - несовпадение контрольной суммы"},
                      LogFault{{"--silent", "1000", "--only-register", "0x1901", "--pass-first", "1"},
                               "1200",
                               "при установке старшего адреса не получен ответ"},
                      LogFault{{"--exception", "4", "--only-register", "0x1901", "--pass-first", "1"},
                               "1200",
                               "при установке старшего адреса получен неверный ответ"},
                      LogFault{{"--short-length", "6", "--only-register", "0x1902", "--pass-first", "1"},
                               "1200",
                               "при установке младшего адреса получен неверный ответ"}));

// The registrator's default logs: list, read the one without a header (named from its own
// setpoint records), clear, and list again.
TEST(DeviceOverPty, RegistratorListReadAndClear) {
    ScratchFolder folder("pty-registrator");
    SimOnPty sim(folder, {"--device", "registrator", "--clear-delay", "10"});
    ASSERT_TRUE(sim.ready());

    const RunResult list = sim.cli({"registrator", "list"});
    ASSERT_EQ(list.exitCode, 0) << list.out << list.err;
    const auto lines = outputLines(list.out);
    ASSERT_EQ(lines.size(), 3u) << list.out;
    EXPECT_EQ(lines[0].rfind("1:  куст_11 скважина_101 ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "2:  Журнал регистрации");
    EXPECT_EQ(lines[2].rfind("3:  куст_13 скважина_103 ", 0), 0u) << lines[2];

    const RunResult read = sim.cli({"registrator", "read", "2", "--archive", folder.text()});
    ASSERT_EQ(read.exitCode, 0) << read.out << read.err;
    const auto out = outputLines(read.out);
    ASSERT_EQ(out.size(), 2u) << read.out;
    EXPECT_EQ(out[1], "Считывание информации из регистратора закончено");
    const auto file = createdFile(out[0]);
    EXPECT_EQ(fileName(file).rfind("куст_12_скважина_102_", 0), 0u) << out[0];
    lumo::eventlog::LoadedLog log;
    ASSERT_TRUE(log.load(file));
    EXPECT_EQ(log.family(), 1304);

    const RunResult clear = sim.cli({"registrator", "clear", "--yes", "--wait-ms", "200"});
    EXPECT_EQ(clear.exitCode, 0) << clear.out << clear.err;
    EXPECT_EQ(clear.out, "");
    EXPECT_NE(clear.err.find("Идет очистка регистратора"), std::string::npos) << clear.err;
    const RunResult after = sim.cli({"registrator", "list"});
    EXPECT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(after.out, "");
    const RunResult empty = sim.cli({"registrator", "read", "1", "--archive", folder.text()});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_EQ(empty.out, "Регистратор чист!\n");
}

// A later log that fails keeps the file of the earlier one, whole.
TEST(DeviceOverPty, RegistratorFailureKeepsTheFilesAlreadyWritten) {
    ScratchFolder folder("pty-registrator-fault");
    // 16 blocks for the state read, 4469 for log 1, then silence part-way through log 3.
    SimOnPty sim(folder, {"--device", "registrator", "--silence-after", std::to_string(16 + 4469 + 300)});
    ASSERT_TRUE(sim.ready());
    const RunResult r = lumo::testing::run({lumo::testing::kCli, "registrator", "read", "1", "3", "--port", sim.port(),
                                            "--speed", "4800", "--archive", folder.text(), "--quiet"});
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    const auto out = outputLines(r.out);
    ASSERT_EQ(out.size(), 2u) << r.out;
    EXPECT_EQ(out[1], "при получении данных - данные не получены");
    const auto file = createdFile(out[0]);
    EXPECT_EQ(fileName(file).rfind("куст_11_скважина_101_", 0), 0u) << out[0];
    EXPECT_EQ(folder.logFolderFiles(), std::vector<std::filesystem::path>{file});
    EXPECT_EQ(std::filesystem::file_size(file), 524488u);

    // The state read checks its blocks too.
    ScratchFolder other("pty-registrator-crc");
    SimOnPty crc(other, {"--device", "registrator", "--wrong-crc", "--only-register", "0x1903", "--pass-first", "1"});
    ASSERT_TRUE(crc.ready());
    const RunResult list = crc.cli({"registrator", "list"});
    EXPECT_EQ(list.exitCode, 1);
    EXPECT_EQ(list.out, "При чтении данных не совпадают контрольные суммы!\n");
}

std::string statusWordRow(const std::string& out) {
    for (const auto& line : outputLines(out))
        if (line.find("Слово состояния\t") != std::string::npos) return line.substr(line.rfind('\t') + 1);
    return {};
}

// Start and stop change the status word the next poll shows; under local control the
// station refuses them.
TEST(DeviceOverPty, StartAndStopChangeTheStatusWord) {
    ScratchFolder folder("pty-state");
    SimOnPty sim(folder, {"--device", "controller", "--version", "1421"});
    ASSERT_TRUE(sim.ready());
    const RunResult before = sim.cli({"state", "--once"});
    ASSERT_EQ(before.exitCode, 0) << before.out << before.err;
    EXPECT_EQ(statusWordRow(before.out), "$C000");
    EXPECT_NE(before.out.find("\nРежим: 00 Останов\n"), std::string::npos) << before.out;

    const RunResult start = sim.cli({"start"});
    EXPECT_EQ(start.exitCode, 0) << start.out << start.err;
    EXPECT_EQ(start.out.rfind("$6000\n", 0), 0u) << start.out;  // the status word polled after it
    const RunResult running = sim.cli({"state", "--once"});
    EXPECT_EQ(statusWordRow(running.out), "$6000");
    EXPECT_NE(running.out.find("\nГотовность: 1 Готов\nРежим: 10 Работа\n"), std::string::npos) << running.out;

    EXPECT_EQ(sim.cli({"stop"}).exitCode, 0);
    EXPECT_EQ(statusWordRow(sim.cli({"state", "--once"}).out), "$C000");

    ScratchFolder local("pty-state-local");
    SimOnPty refusing(local, {"--device", "controller", "--version", "1421", "--local-control"});
    ASSERT_TRUE(refusing.ready());
    const RunResult refused = refusing.cli({"start"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "Нет доступа к управлению (управление местное)\n");
    EXPECT_EQ(statusWordRow(refusing.cli({"state", "--once"}).out), "$C000");
}

// The adapter pulled out half-way through a log read: the read ends at once, with its text
// and the port's, and leaves no file, not even a temporary one. The block that met the
// vanished port is not repeated 31 times (at 1200 baud that would be over a minute).
TEST(DeviceOverPty, PortVanishingDuringALogReadEndsItAtOnce) {
    ScratchFolder folder("pty-log-vanish");
    // A port lock of its own: another program of this user at work on its own line must
    // not stretch the time this test measures.
    const auto runtime = folder.path() / "run";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    SimOnPty sim(folder, {"--device", "controller", "--version", "1421", "--vanish", "--only-register", "0x1903",
                          "--pass-first", "500", "--times", "1"});
    ASSERT_TRUE(sim.ready());
    const auto start = std::chrono::steady_clock::now();
    const RunResult r = sim.cli({"log", "read", "--archive", folder.text(), "--quiet"});
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    EXPECT_EQ(r.out, "при получении данных - данные не получены\nПорт " + sim.port() + " отключен\n");
    EXPECT_TRUE(folder.logFolderFiles().empty());
    // 500 healthy blocks take a second or two on a pseudo-terminal; one block's 31 attempts
    // alone would take 31 x 2.2 s.
    EXPECT_LT(took, std::chrono::seconds(30)) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count();

    // Plugged in again: the next read on the same port goes through.
    ASSERT_TRUE(lumo::testing::waitForPath(sim.port()));
    const RunResult again = sim.cli({"log", "read", "--archive", folder.text(), "--quiet"});
    EXPECT_EQ(again.exitCode, 0) << again.out << again.err;
    EXPECT_EQ(folder.logFolderFiles().size(), 1u);
    ::unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
