// lumo-cli's clock and key commands as a script sees them: output, texts and exit codes,
// against the in-process simulator and, where state must outlive one run, against lumo-sim
// on a real pseudo-terminal.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "device_pty.h"
#include "support/process.h"

namespace {

using lumo::testing::Background;
using lumo::testing::run;
using lumo::testing::waitForPath;

using lumo::testing::kCli;
using lumo::testing::kPtySpeed;
using lumo::testing::kSim;
using lumo::testing::ScratchFolder;

TEST(CliService, ClockDateIsRefusedForItsRealReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"31.12.9999 23:59:59",
         "lumo-cli: clock write: --at: контроллер хранит год двумя цифрами: допустимы годы от "
         "2000 до 2099, не 9999\n"},
        {"29.02.2023 10:00:00", "lumo-cli: clock write: --at: нет такого дня: 29.02.2023\n"},
    };
    for (const auto& [at, err] : cases) {
        auto r = run({kCli, "clock", "write", "--port", "sim:controller:1421", "--at", at});
        EXPECT_EQ(r.exitCode, 2) << at;
        EXPECT_EQ(r.err, err);
    }
}

TEST(CliService, BadUsageExitsWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {kCli, "clock"},
        {kCli, "clock", "stop"},
        {kCli, "clock", "read"},  // no port
        {kCli, "clock", "read", "--port", "a", "--port", "b"},
        {kCli, "clock", "read", "--port", "sim:key", "--bogus"},
        {kCli, "clock", "write", "--port", "sim:key", "--at", "31.02.2007 00:00:00"},
        {kCli, "clock", "write", "--port", "sim:key", "--at", "05.03.1999 12:00:00"},
        {kCli, "clock", "write", "--port", "sim:key", "--at", "31.12.9999 23:59:59"},  // year 7999 in the register
        {kCli, "clock", "write", "--port", "sim:key", "--at", "01.01.2100 00:00:00"},
        {kCli, "clock", "write", "--port", "sim:key", "--at", "29.02.2023 10:00:00"},
        {kCli, "clock", "write", "--port", "sim:key", "--at", "2007-03-05 12:00:00"},
        {kCli, "clock", "write", "--port", "sim:key"},  // neither --pc nor --at
        {kCli, "clock", "write", "--port", "sim:key", "--pc", "--at", "05.03.2007 14:07:09"},
        {kCli, "clock", "set", "--port", "sim:key", "--pc"},  // the old name is gone
        {kCli, "key"},
        {kCli, "key", "erase", "--port", "sim:key"},
        {kCli, "key", "write", "--port", "sim:key", "--id", "A"},     // no level
        {kCli, "key", "write", "--port", "sim:key", "--level", "1"},  // no identifier
        {kCli, "key", "write", "--port", "sim:key", "--level", "4", "--id", "A"},
        {kCli, "key", "write", "--port", "sim:key", "--level", "Полный", "--id", "A"},
        {kCli, "key", "write", "--port", "sim:key", "--level", "3", "--id", "A"},
        {kCli, "key", "write", "--port", "sim:key", "--level", "1", "--id", "ABCDEFGHIJKLMNOPQRSTU"},
        {kCli, "key", "write", "--port", "sim:key", "--level", "1", "--id", "5€"},
    };
    for (auto& argv : cases) {
        auto r = run(argv);
        EXPECT_EQ(r.exitCode, 2) << argv.back();
        EXPECT_FALSE(r.err.empty()) << argv.back();
        EXPECT_EQ(r.out, "") << argv.back();
        EXPECT_EQ(r.out, "") << argv.back();
    }
}

TEST(CliService, ClockReadOnBothRegisterMaps) {
    const std::regex shown(R"(^\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d\nЧтение проведено успешно!\n$)");
    for (const char* port : {"sim:controller:1421:lines=any", "sim:controller:1304:lines=any"}) {
        auto r = run({kCli, "clock", "read", "--port", port});
        EXPECT_EQ(r.exitCode, 0) << port << r.err;
        EXPECT_TRUE(std::regex_match(r.out, shown)) << port << ": " << r.out;
    }
}

TEST(CliService, ClockWriteWithAGivenTimeAndWithThePcsTime) {
    auto given =
        run({kCli, "clock", "write", "--port", "sim:controller:1421:lines=any", "--at", "05.03.2007 14:07:09"});
    EXPECT_EQ(given.exitCode, 0) << given.err;
    EXPECT_EQ(given.out, "05.03.2007 14:07:09\nЗапись проведена успешно!\n");

    auto now = run({kCli, "clock", "write", "--port", "sim:controller:1304:lines=any", "--pc"});
    EXPECT_EQ(now.exitCode, 0) << now.err;
    EXPECT_TRUE(
        std::regex_match(now.out, std::regex(R"(^\d\d\.\d\d\.20\d\d \d\d:\d\d:\d\d\nЗапись проведена успешно!\n$)")))
        << now.out;
}

TEST(CliService, WrongDeviceOrNoDevice) {
    struct Case {
        std::vector<std::string> argv;
        std::string out;
    };
    const Case cases[] = {
        {{kCli, "clock", "read", "--port", "sim:key"},
         "Контроллер не поддерживает обмен или обрыв линии связи (на линии найден электронный ключ)\n"},
        {{kCli, "key", "read", "--port", "sim:controller:1421:lines=any"},
         "Электронный ключ не поддерживает обмен или обрыв линии связи (на линии найден регистратор)\n"},
        {{kCli, "key", "read", "--port", "/nonexistent/ttyX9", "--probe-pause", "0"},
         "Ошибка открытия порта: /nonexistent/ttyX9 (нет такого порта)\n"},
        {{kCli, "clock", "read", "--port", "sim:controller:1421:wrong-crc", "--probe-pause", "0"},
         "Устройство не найдено\n"},
    };
    for (const Case& c : cases) {
        auto r = run(c.argv);
        EXPECT_EQ(r.exitCode, 1) << c.argv[4];
        EXPECT_EQ(r.out, c.out) << c.argv[4];
    }
}

TEST(CliService, KeyReadAndWriteOnTheSimulatedKey) {
    auto read = run({kCli, "key", "read", "--port", "sim:key"});
    EXPECT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(read.out, "Доступ: Меню\nИндетефикатор: СМЕНА 2\nЗначение ключа получено успешно\n");

    for (const char* level : {"0", "Статус", "Меню"}) {
        auto write = run({kCli, "key", "write", "--port", "sim:key", "--level", level, "--id", "Иванов"});
        EXPECT_EQ(write.exitCode, 0) << level << write.err;
        EXPECT_EQ(write.out, "Значение ключа записано успешно\n") << level;
    }
    auto full = run({kCli, "key", "write", "--port", "sim:key", "--level", "Полный", "--id", "", "--full-access"});
    EXPECT_EQ(full.exitCode, 0) << full.err;

    auto badCrc = run({kCli, "key", "write", "--port", "sim:key:wrong-crc", "--level", "1", "--id", "x"});
    EXPECT_EQ(badCrc.exitCode, 1);
}

// The key keeps what was written between two runs of the program: lumo-sim serves it. A key
// is looked for at 115200 only.
TEST(CliServiceOverPty, KeyWrittenThenReadBack) {
    ScratchFolder dir("service-key");
    Background sim({kSim, "--device", "key", "--link", dir.link()});
    ASSERT_TRUE(sim.started());
    ASSERT_TRUE(waitForPath(dir.link()));

    auto write = run({kCli, "key", "write", "--port", dir.link(), "--level", "Полный", "--id", "Ёлкин П.Р. смена 3",
                      "--full-access"});
    EXPECT_EQ(write.exitCode, 0) << write.out << write.err;
    EXPECT_EQ(write.out, "Значение ключа записано успешно\n");

    auto read = run({kCli, "key", "read", "--port", dir.link()});
    EXPECT_EQ(read.exitCode, 0) << read.out << read.err;
    EXPECT_EQ(read.out, "Доступ: Полный\nИндетефикатор: Ёлкин П.Р. смена 3\nЗначение ключа получено успешно\n");
}

// Set on a 13xx controller, then read back in another run: the clock has gone on from the
// value written, by no more than the time the two runs took.
TEST(CliServiceOverPty, ClockWrittenThenReadBack) {
    ScratchFolder dir("service-clock");
    Background sim({kSim, "--device", "controller", "--version", "1304", "--link", dir.link()});
    ASSERT_TRUE(sim.started());
    ASSERT_TRUE(waitForPath(dir.link()));

    auto set = run({kCli, "clock", "write", "--port", dir.link(), "--speed", kPtySpeed, "--at", "31.12.2029 23:58:30"});
    EXPECT_EQ(set.exitCode, 0) << set.out << set.err;
    EXPECT_EQ(set.out, "31.12.2029 23:58:30\nЗапись проведена успешно!\n");

    auto read = run({kCli, "clock", "read", "--port", dir.link(), "--speed", kPtySpeed});
    EXPECT_EQ(read.exitCode, 0) << read.out << read.err;
    std::smatch m;
    ASSERT_TRUE(
        std::regex_match(read.out, m, std::regex(R"(^31\.12\.2029 23:(\d\d):(\d\d)\nЧтение проведено успешно!\n$)")))
        << read.out;
    const int seconds = std::stoi(m[1]) * 60 + std::stoi(m[2]);
    EXPECT_GE(seconds, 58 * 60 + 30);

    // The PC's clock: what is read back is the date written.
    auto pc = run({kCli, "clock", "write", "--pc", "--port", dir.link(), "--speed", kPtySpeed});
    EXPECT_EQ(pc.exitCode, 0) << pc.out << pc.err;
    const auto written = pc.out.substr(0, 10);
    EXPECT_TRUE(std::regex_match(written, std::regex(R"(\d\d\.\d\d\.20\d\d)"))) << pc.out;
    auto again = run({kCli, "clock", "read", "--port", dir.link(), "--speed", kPtySpeed});
    EXPECT_EQ(again.exitCode, 0) << again.out << again.err;
    EXPECT_EQ(again.out.substr(0, 10), written);  // a run across midnight would differ: not worth a retry
}

TEST(CliServiceOverPty, LocalControlRefusesTheClock) {
    ScratchFolder dir("service-local");
    Background sim({kSim, "--device", "controller", "--version", "1421", "--local-control", "--link", dir.link()});
    ASSERT_TRUE(sim.started());
    ASSERT_TRUE(waitForPath(dir.link()));

    auto set = run({kCli, "clock", "write", "--port", dir.link(), "--speed", kPtySpeed, "--at", "05.03.2007 14:07:09"});
    EXPECT_EQ(set.exitCode, 1) << set.err;
    EXPECT_EQ(set.out, "Нет доступа к управлению (управление местное)\n");

    auto read = run({kCli, "clock", "read", "--port", dir.link(), "--speed", kPtySpeed});
    EXPECT_EQ(read.exitCode, 0) << read.out << read.err;
}

}  // namespace
