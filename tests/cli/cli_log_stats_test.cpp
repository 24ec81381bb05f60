// lumo-cli log stats end to end: a hand-built log whose counts, durations and stop table
// are worked out by hand, the interval options and their correction, a generated log
// of each of two families against its facts, and the failures.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "core/eventlog/fls_builder.h"
#include "sim/log_generator.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using fls_test::Stamp;
using lumo::testing::binaryPath;
using lumo::testing::run;
using lumo::testing::writeFile;

using lumo::testing::kCli;

// The line that starts with `head`, with runs of blanks squeezed to one; "" when none.
std::string lineOf(const std::string& out, const std::string& head) {
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);)
        if (l.rfind(head, 0) == 0) return std::regex_replace(l, std::regex(" {2,}"), " ");
    return {};
}

class CliLogStats : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::random_device rd;
        s_dir = fs::temp_directory_path() / ("lumo_cli_log_stats_" + std::to_string(rd()));
        fs::create_directories(s_dir);
        // A 1405 log of 2 March 2010: an operator start at 10:00, two protective stops
        // (first code 2 "Дверь", the second with second code 4 "Ав.стоп") at 12:00 and
        // 12:30, operator starts at 13:00 and 13:30, an operator stop at 14:00, read at 15:00.
        fls_test::ImageBuilder b;
        const Stamp day{2010, 3, 2, 0, 0, 0, 0};
        b.header(1405, day.plusSeconds(15 * 3600));
        b.record(0x03, day.plusSeconds(10 * 3600).withSource(1));
        b.record(0x56, day.plusSeconds(11 * 3600));
        b.record(0x49, day.plusSeconds(12 * 3600), {2, 0});
        b.record(0x03, day.plusSeconds(13 * 3600).withSource(1));
        b.record(0x49, day.plusSeconds(13 * 3600 + 1800), {2, 4});
        b.record(0x03, day.plusSeconds(13 * 3600 + 2700).withSource(2));
        b.record(0x13, day.plusSeconds(14 * 3600).withSource(1));
        b.padTo(1000);
        writeFile(s_dir / "small.fls", b.bytes);
        std::ofstream(s_dir / "zeros.fls", std::ios::binary) << std::string(524488, '\0');
    }
    static void TearDownTestSuite() { fs::remove_all(s_dir); }
    static std::string file(const char* name) { return (s_dir / name).string(); }
    static fs::path s_dir;
};

fs::path CliLogStats::s_dir;

TEST_F(CliLogStats, WholeLog) {
    const auto r = run({kCli, "log", "stats", file("small.fls"), "--locale", "ru_RU"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(lineOf(r.out, "Событий"), "Событий 8");
    EXPECT_EQ(lineOf(r.out, "Пуск пит."), "Пуск пит. 0");
    EXPECT_EQ(lineOf(r.out, "Пуск ст."), "Пуск ст. 3");
    EXPECT_EQ(lineOf(r.out, "Стоп"), "Стоп 1");
    EXPECT_EQ(lineOf(r.out, "Остан."), "Остан. 2");
    EXPECT_EQ(lineOf(r.out, "Напр."), "Напр. 1");
    // 7 records of 6, 12, 18, 6, 18, 6, 6 bytes = 72 of 1000 bytes.
    EXPECT_EQ(lineOf(r.out, "Журнал"), "Журнал заполнен на 7,2%");
    // 10:00 to 15:00: work 10-12, 13-13:30, 13:45-14 (2:45); protective 12-13 and
    // 13:30-13:45 (1:15); operator stop 14-15 (1:00).
    EXPECT_EQ(lineOf(r.out, "Работа ПЭД"), "Работа ПЭД с 02.03.2010 10:00:00 по 02.03.2010 15:00:00");
    EXPECT_EQ(lineOf(r.out, "работа:"), "работа:02 час 45 мин 00 сек 55%");
    EXPECT_EQ(lineOf(r.out, "стоп оператор:"), "стоп оператор:01 час 00 мин 00 сек 20%");
    EXPECT_EQ(lineOf(r.out, "останов:"), "останов:01 час 15 мин 00 сек 25%");
    EXPECT_EQ(lineOf(r.out, "неопределенность:"), "неопределенность:00 час 00 мин 00 сек 0%");
    EXPECT_EQ(lineOf(r.out, "Общее время"), "Общее время - 0 сут 05 час 00 мин 00 сек");
    EXPECT_EQ(lineOf(r.out, "Останов"), "Останов Кол-во В %");
    EXPECT_EQ(lineOf(r.out, "Дверь"), "Дверь 2 66,67");
    EXPECT_EQ(lineOf(r.out, "Ав.стоп"), "Ав.стоп 1 33,33");
    EXPECT_EQ(lineOf(r.out, "Всего"), "Всего: 3 остановов");
}

TEST_F(CliLogStats, IntervalOptions) {
    const auto r = run({kCli, "log", "stats", file("small.fls"), "--locale", "ru_RU", "--from", "02.03.2010 13:15:00",
                        "--to", "02.03.2010 14:30"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(lineOf(r.out, "Работа ПЭД"), "Работа ПЭД с 02.03.2010 13:15:00 по 02.03.2010 14:30:00");
    // 13:15-13:30 work (an operator start before), 13:30-13:45 protective, 13:45-14:00
    // work, 14:00-14:30 operator stop.
    EXPECT_EQ(lineOf(r.out, "работа:"), "работа:00 час 30 мин 00 сек 40%");
    EXPECT_EQ(lineOf(r.out, "Дверь"), "Дверь 1 50");
    EXPECT_EQ(lineOf(r.out, "Всего"), "Всего: 2 остановов");
    // A start after the end, and an interval beyond the log, give the whole log.
    for (const auto& [from, to] :
         {std::pair{"02.03.2010 14:00:00", "02.03.2010 11:00:00"}, std::pair{"01.01.2009", "01.01.2011 00:00:00"}}) {
        const auto w = run({kCli, "log", "stats", file("small.fls"), "--locale", "ru_RU", "--from", from, "--to", to});
        ASSERT_EQ(w.exitCode, 0) << w.err;
        EXPECT_EQ(lineOf(w.out, "Работа ПЭД"), "Работа ПЭД с 02.03.2010 10:00:00 по 02.03.2010 15:00:00");
        EXPECT_EQ(lineOf(w.out, "Всего"), "Всего: 3 остановов");
    }
}

TEST_F(CliLogStats, GeneratedLogsAgreeWithTheirFacts) {
    for (const std::uint16_t version : {1421, 1308}) {
        SCOPED_TRACE(version);
        lumo::sim::LogOptions logOptions;
        logOptions.version = version;
        logOptions.records = 3000;
        logOptions.seed = 9;
        const auto g = lumo::sim::generateLogWithFacts(logOptions);
        const fs::path p = s_dir / ("gen" + std::to_string(version) + ".fls");
        writeFile(p, g.image);
        const auto r = run({kCli, "log", "stats", p.string(), "--locale", "C"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        using K = lumo::eventlog::EventKind;
        EXPECT_EQ(lineOf(r.out, "Остан."), "Остан. " + std::to_string(g.kinds[static_cast<int>(K::ProtectiveStop)]));
        EXPECT_EQ(lineOf(r.out, "Токи"), "Токи " + std::to_string(g.kinds[static_cast<int>(K::Currents)]));
        EXPECT_EQ(lineOf(r.out, "Сообщение"), "Сообщение " + std::to_string(g.kinds[static_cast<int>(K::Message)]));
        EXPECT_NE(lineOf(r.out, "работа:"), "");
        EXPECT_NE(lineOf(r.out, "Всего: "), "");
    }
}

TEST_F(CliLogStats, Failures) {
    const auto unknown = run({kCli, "log", "stats", file("zeros.fls"), "--locale", "ru_RU"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.err.find("неизвестного формата"), std::string::npos) << unknown.err;
    const auto missing = run({kCli, "log", "stats", file("absent.fls")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("Ошибка при работе с файлом"), std::string::npos) << missing.err;
    for (const char* bad : {"2010-03-02 10:00:00", "31.02.2010 10:00:00", "02.03.2010 10", "02.03.2010 25:00:00", ""}) {
        const auto r = run({kCli, "log", "stats", file("small.fls"), "--from", bad});
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_NE(r.err.find("dd.MM.yyyy HH:mm:ss"), std::string::npos) << r.err;
    }
    EXPECT_EQ(run({kCli, "log", "stats"}).exitCode, 2);
    EXPECT_EQ(run({kCli, "log", "stats", file("small.fls"), "--bogus"}).exitCode, 2);
}

}  // namespace
