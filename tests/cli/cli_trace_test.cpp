// lumo-cli --trace: every device command can show what went over the line, decoded, on
// stderr, while its stdout stays what a script reads.

#include <gtest/gtest.h>

#include <cctype>

#include "device_pty.h"

namespace {

using lumo::testing::kCli;
using lumo::testing::outputLines;
using lumo::testing::run;

struct TraceCase {
    std::vector<std::string> words;
    const char* request;  // a decoded request the command must show
};

// One command per group of the program: each goes through the link test and its own reads.
const TraceCase kCases[] = {
    {{"version", "--port", "sim:controller:1421"}, "чтение регистров $0300, кол-во 1"},
    {{"link", "test", "--port", "sim:controller:1421"}, "запись регистра $1901 = 0"},
    {{"clock", "read", "--port", "sim:controller:1421"}, "чтение регистров"},
    {{"key", "read", "--port", "sim:key"}, "чтение регистров"},
    {{"state", "--once", "--port", "sim:controller:1421"}, "чтение регистров"},
    {{"registrator", "list", "--port", "sim:registrator"}, "чтение регистров"},
};

class CliTrace : public ::testing::TestWithParam<TraceCase> {};

TEST_P(CliTrace, ShowsEveryRequestWithItsAnswerOnStderr) {
    std::vector<std::string> argv{kCli};
    argv.insert(argv.end(), GetParam().words.begin(), GetParam().words.end());
    argv.insert(argv.end(), {"--trace", "--quiet"});
    const auto traced = run(argv);
    ASSERT_EQ(traced.exitCode, 0) << traced.err;
    EXPECT_FALSE(traced.out.empty());
    EXPECT_EQ(traced.out.find("  |  "), std::string::npos) << "the trace stays off what a script reads";
    std::size_t requests = 0, answers = 0;
    for (const auto& line : outputLines(traced.err)) {
        ASSERT_GE(line.size(), 16u) << line;
        EXPECT_EQ(line[2], ':') << line;
        EXPECT_NE(line.find("  |  "), std::string::npos) << line;
        if (line.find("  ->  ") != std::string::npos) ++requests;
        if (line.find("  <-  ") != std::string::npos && line.find("CRC верна") != std::string::npos) ++answers;
    }
    EXPECT_GT(requests, 0u);
    EXPECT_GT(answers, 0u);
    EXPECT_NE(traced.err.find(GetParam().request), std::string::npos) << traced.err;
}

INSTANTIATE_TEST_SUITE_P(Commands, CliTrace, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const auto& w : info.param.words) {
        if (w == "--port") break;
        for (char c : w)
            if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    }
    return name;
});

TEST(CliTraceFaults, ExceptionAndSilenceAreNamed) {
    const auto busy = run({kCli, "version", "--port", "sim:controller:1421:exception=6", "--trace", "--quiet"});
    EXPECT_EQ(busy.exitCode, 1);
    EXPECT_NE(busy.err.find("01 86 06"), std::string::npos) << busy.err;
    EXPECT_NE(busy.err.find("исключение на запись регистра: устройство занято"), std::string::npos) << busy.err;
    const auto silent = run({kCli, "version", "--port", "sim:controller:1421:silent=1000000", "--trace", "--quiet"});
    EXPECT_EQ(silent.exitCode, 1);
    EXPECT_NE(silent.err.find("(нет байт)  |  нет ответа за"), std::string::npos) << silent.err;
    EXPECT_NE(silent.err.find(", попытка 31"), std::string::npos) << "every attempt is numbered";
}

// Over a real pseudo-terminal the trace names the port the user gave.
TEST(CliTracePty, NamesTheRealPort) {
    lumo::testing::ScratchFolder folder("trace");
    lumo::testing::SimOnPty sim(folder, {"--device", "controller", "--version", "1421"});
    ASSERT_TRUE(sim.ready());
    const auto r = sim.cli({"version", "--trace", "--quiet"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "1421\n");
    EXPECT_NE(r.err.find("  ->  " + sim.port() + "  01 03 03 00 00 01 84 4E  |  адр. 1, чтение регистров $0300"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("  <-  " + sim.port() + "  01 03 02 05 8D 7B 71  |"), std::string::npos) << r.err;
}

}  // namespace
