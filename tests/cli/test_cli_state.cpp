// lumo-cli state: the polled table with the status panel, and start/stop, against the
// in-process simulated controller.

#include <gtest/gtest.h>

#include <sstream>

#include "support/process.h"

namespace {

using lumo::testing::binaryPath;
using lumo::testing::run;

const std::string kCli = binaryPath("src/cli/lumo-cli");

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(CliState, PollPrintsSixColumnsAndTheStatusPanel) {
    auto r = run({kCli, "state", "poll", "--port", "sim:controller:1409", "--locale", "ru"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto out = lines(r.out);
    ASSERT_GT(out.size(), 10u);
    EXPECT_EQ(out[0], "Адрес\tНаименование\tЕдин. измер.\tMin значение\tМах значение\tТекущее значение");
    EXPECT_EQ(out[1], "$5003\tСлово состояния\t \t0\t0\t$C000");  // its unit label is a blank
    for (std::size_t i = 1; i < out.size() && out[i][0] == '$'; ++i)
        EXPECT_EQ(std::count(out[i].begin(), out[i].end(), '\t'), 5) << out[i];
    EXPECT_NE(r.out.find("\nОстанов: 1 Останов\nГотовность: 1 Готов\nРежим: 00 Останов\n"), std::string::npos);
    EXPECT_NE(r.out.find("\nКод останова: $00\n"), std::string::npos);
    EXPECT_EQ(r.out.find("Вид останова"), std::string::npos);  // code 0
}

TEST(CliState, GroupFamilyAddressesAndReducedPanel) {
    auto r = run({kCli, "state", "poll", "--port", "sim:controller:1304", "--count", "2", "--period", "0"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\n15,00\t"), std::string::npos);
    EXPECT_NE(r.out.find("\nАПВ: 0 нет АПВ\n"), std::string::npos);
    EXPECT_EQ(r.out.find("Торможение"), std::string::npos);
    // Two polls: the header twice.
    std::size_t headers = 0;
    for (const auto& l : lines(r.out)) headers += l.rfind("Адрес\t", 0) == 0;
    EXPECT_EQ(headers, 2u);
}

TEST(CliState, StartAndStopSendTheirCommands) {
    // Each lumo-cli run has its own simulated controller: the command's own outcome is checked.
    for (const char* sub : {"start", "stop"}) {
        auto r = run({kCli, "state", sub, "--port", "sim:controller:1421"});
        EXPECT_EQ(r.exitCode, 0) << sub << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST(CliState, FailuresAndBadUsage) {
    auto r = run({kCli, "state", "poll", "--port", "sim:controller:1403"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "Контроллер не поддерживает обмен или обрыв линии связи\n");
    r = run({kCli, "state", "poll", "--port", "sim:registrator"});
    EXPECT_EQ(r.exitCode, 1);
    const std::vector<std::vector<std::string>> usage = {
        {kCli, "state"},
        {kCli, "state", "dance", "--port", "sim:controller:1421"},
        {kCli, "state", "poll"},
        {kCli, "state", "poll", "--port", "sim:controller:1421", "--count", "0"},
        {kCli, "state", "poll", "--port", "sim:controller:1421", "--period", "x"},
        {kCli, "state", "start", "--port", "sim:controller:1421", "--bogus"},
    };
    for (const auto& argv : usage) {
        auto u = run(argv);
        EXPECT_EQ(u.exitCode, 2) << argv.back();
        EXPECT_FALSE(u.err.empty()) << argv.back();
    }
}

}  // namespace
