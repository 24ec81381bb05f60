// lumo-cli state, start and stop: the polled table with the status panel, and the station's
// commands, against the in-process simulated controller. (Over a pseudo-terminal, where the
// controller outlives one run: cli_device_pty_test.cpp.)

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "support/process.h"

namespace {

using lumo::testing::binaryPath;
using lumo::testing::outputLines;
using lumo::testing::run;

using lumo::testing::kCli;

// A file for a background run's output, removed at the end.
class ScratchOut {
public:
    ScratchOut()
        : m_path((std::filesystem::temp_directory_path() /
                  ("lumo-cli-state-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand())))
                     .string()) {}
    ~ScratchOut() { std::remove(m_path.c_str()); }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

TEST(CliState, PollPrintsSixColumnsAndTheStatusPanel) {
    auto r = run({kCli, "state", "--once", "--port", "sim:controller:1409", "--locale", "ru"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto out = outputLines(r.out);
    ASSERT_GT(out.size(), 10u);
    EXPECT_EQ(out[0], "Адрес\tНаименование\tЕдин. измер.\tMin значение\tМах значение\tТекущее значение");
    EXPECT_EQ(out[1], "$5003\tСлово состояния\t \t0\t0\t$C000");  // its unit label is a blank
    for (std::size_t i = 1; i < out.size() && out[i][0] == '$'; ++i)
        EXPECT_EQ(std::count(out[i].begin(), out[i].end(), '\t'), 5) << out[i];
    EXPECT_NE(r.out.find("\nОстанов: 1 Останов\nГотовность: 1 Готов\nРежим: 00 Останов\n"), std::string::npos);
    EXPECT_NE(r.out.find("\nКод останова: $00\n"), std::string::npos);
    EXPECT_EQ(r.out.find("Вид останова"), std::string::npos);  // code 0
    // After the link test's progress, the window's caption (period 0: no " сек.").
    const std::string caption = "\nТекущее состояние станции управления\n";
    ASSERT_GE(r.err.size(), caption.size());
    EXPECT_EQ(r.err.substr(r.err.size() - caption.size()), caption) << r.err;
}

TEST(CliState, GroupFamilyAddressesAndReducedPanel) {
    auto r = run({kCli, "state", "--period", "0", "--port", "sim:controller:1304"});  // period 0: one poll
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\n15,00\t"), std::string::npos);
    EXPECT_NE(r.out.find("\nАПВ: 0 нет АПВ\n"), std::string::npos);
    EXPECT_EQ(r.out.find("Торможение"), std::string::npos);
    std::size_t headers = 0;
    for (const auto& l : outputLines(r.out)) headers += l.rfind("Адрес\t", 0) == 0;
    EXPECT_EQ(headers, 1u);
}

// Without --once the polls go on until Ctrl+C (here SIGINT after the second poll has been
// printed): each poll prints the table again, and the run ends normally.
TEST(CliState, PollsAtThePeriodUntilInterrupted) {
    const std::string command =
        "(" + lumo::testing::shellQuote(kCli) +
        " state --period 1 --port sim:controller:1421 & pid=$!;"
        " for i in $(seq 1800); do [ \"$(grep -c '^Адрес' \"$0\")\" -ge 2 ] && break; sleep 0.1; done;"
        " kill -INT $pid; wait $pid)";
    ScratchOut out;
    const int rc = std::system(
        ("bash -c " + lumo::testing::shellQuote(command) + " " + out.path() + " > " + out.path() + " 2>/dev/null")
            .c_str());
    EXPECT_EQ(WEXITSTATUS(rc), 0);
    std::size_t headers = 0;
    for (const auto& l : outputLines(lumo::testing::readFile(out.path()))) headers += l.rfind("Адрес\t", 0) == 0;
    EXPECT_GE(headers, 2u);
}

TEST(CliState, StartAndStopSendTheirCommands) {
    // Each lumo-cli run has its own simulated controller: the command's own outcome is checked,
    // then the status word polled once after it.
    const std::pair<const char*, const char*> cases[] = {{"start", "Работа"}, {"stop", "Останов"}};
    for (const auto& [sub, state] : cases) {
        auto r = run({kCli, sub, "--port", "sim:controller:1421"});
        EXPECT_EQ(r.exitCode, 0) << sub << r.err;
        const auto out = outputLines(r.out);
        ASSERT_FALSE(out.empty()) << sub;
        EXPECT_EQ(out[0].size(), 5u) << out[0];
        EXPECT_EQ(out[0][0], '$') << out[0];
        EXPECT_NE(r.out.find(state), std::string::npos) << sub << "\n" << r.out;
    }
}

// A refusal or no answer is no success: the text of the outcome and exit 1.
TEST(CliState, StartAndStopReportARefusalOrNoAnswer) {
    struct Case {
        const char* command;
        const char* port;
        const char* text;
    };
    const Case cases[] = {
        {"stop", "sim:controller:1304:local-control", "Нет доступа к управлению (управление местное)\n"},
        {"start", "sim:controller:1421:only-register=6400:silent=1000000", "Не получен ответ от контроллера\n"},
        {"start", "sim:controller:1421:only-register=6400:wrong-crc", "Ошибка контрольной суммы\n"},
        {"stop", "sim:controller:1421:only-register=6400:exception=2", "Неверный адрес\n"},
    };
    for (const auto& c : cases) {
        auto r = run({kCli, c.command, "--port", c.port, "--quiet"});
        EXPECT_EQ(r.exitCode, 1) << c.port << r.err;
        EXPECT_EQ(r.out, c.text) << c.port;
    }
}

TEST(CliState, FailuresAndBadUsage) {
    auto r = run({kCli, "state", "--once", "--port", "sim:controller:1403"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "Контроллер не поддерживает обмен или обрыв линии связи\n");
    r = run({kCli, "state", "--once", "--port", "sim:registrator:logs=0"});
    EXPECT_EQ(r.exitCode, 1);
    const std::vector<std::vector<std::string>> usage = {
        {kCli, "state"},
        {kCli, "state", "dance", "--port", "sim:controller:1421"},
        {kCli, "state", "--once"},
        {kCli, "state", "--port", "sim:controller:1421", "--period", "-1"},
        {kCli, "state", "--port", "sim:controller:1421", "--period", "x"},
        {kCli, "state", "--port", "sim:controller:1421", "--period", "2", "--once"},
        {kCli, "state", "--port", "sim:controller:1421", "--count", "2"},
        {kCli, "start", "--port", "sim:controller:1421", "--bogus"},
        {kCli, "stop"},
    };
    for (const auto& argv : usage) {
        auto u = run(argv);
        EXPECT_EQ(u.exitCode, 2) << argv.back();
        EXPECT_FALSE(u.err.empty()) << argv.back();
    }
}

}  // namespace
