// lumo-cli COMMAND --help and COMMAND VERB --help: every command and verb answers with its
// usage on stdout and exit 0, runs nothing (no port, file or confirmation is needed), and the
// group help lists the verbs each group has, including those registered from other files.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/process.h"

namespace {

using lumo::testing::binaryPath;
using lumo::testing::outputLines;
using lumo::testing::run;

using lumo::testing::kCli;

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The first word of each line of the command list that `lumo-cli --help` prints.
std::set<std::string> listedCommands() {
    const auto r = run({kCli, "--help"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::set<std::string> names;
    bool inList = false;
    for (const std::string& line : outputLines(r.out)) {
        if (line == "Commands:") {
            inList = true;
            continue;
        }
        if (inList && line.empty()) break;
        if (inList) names.insert(words(line).front());
    }
    return names;
}

// The verbs `lumo-cli GROUP --help` lists ("  GROUP VERB ..." under "Verbs:"); empty for a
// command without verbs.
std::set<std::string> listedVerbs(const std::string& group, const std::string& helpText) {
    std::set<std::string> verbs;
    bool inList = false;
    for (const std::string& line : outputLines(helpText)) {
        if (line == "Verbs:") {
            inList = true;
            continue;
        }
        if (inList && line.empty()) break;
        if (!inList) continue;
        const auto w = words(line);
        EXPECT_GE(w.size(), 2u) << line;
        if (w.size() < 2) continue;
        EXPECT_EQ(w[0], group) << line;
        verbs.insert(w[1]);
    }
    return verbs;
}

bool startsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

TEST(CliHelp, EveryCommandAndVerbPrintsItsUsage) {
    // What the program must offer at the least; verbs other files register come on top.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"clock", {"read", "write"}},
        {"crc", {}},
        {"key", {"read", "write"}},
        {"link", {"search", "test"}},
        {"log", {"address-space", "export", "info", "list", "read", "report", "rows", "series", "setpoints", "stats"}},
        {"model", {"check", "dump", "factory", "show", "stats"}},
        {"registrator", {"clear", "list", "read"}},
        {"setpoints", {"read", "show", "write"}},
        {"start", {}},
        {"state", {}},
        {"stop", {}},
        {"version", {}},
    };
    const std::set<std::string> commands = listedCommands();
    for (const auto& [command, verbs] : expected) {
        EXPECT_TRUE(commands.count(command)) << command;
    }

    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const auto help = run({kCli, command, "--help"});
        ASSERT_EQ(help.exitCode, 0) << help.err;
        EXPECT_TRUE(help.err.empty()) << help.err;
        const std::set<std::string> verbs = listedVerbs(command, help.out);
        if (verbs.empty()) {
            EXPECT_TRUE(startsWith(help.out, command + " ")) << help.out;
        } else {
            EXPECT_TRUE(startsWith(help.out, "Usage: lumo-cli " + command + " VERB")) << help.out;
        }
        for (const auto& [name, wanted] : expected) {
            if (name != command) continue;
            for (const std::string& verb : wanted) {
                EXPECT_TRUE(verbs.count(verb)) << command << " " << verb;
            }
        }
        for (const std::string& verb : verbs) {
            const auto r = run({kCli, command, verb, "--help"});
            EXPECT_EQ(r.exitCode, 0) << command << " " << verb << "\n" << r.err;
            EXPECT_TRUE(r.err.empty()) << command << " " << verb << "\n" << r.err;
            EXPECT_TRUE(startsWith(r.out, command + " " + verb)) << r.out;
        }
    }
}

TEST(CliHelp, HelpWinsOverEveryOtherWordAndRunsNothing) {
    // A port, a file that does not exist, a missing confirmation: --help answers before any.
    const std::vector<std::vector<std::string>> cases = {
        {kCli, "registrator", "clear", "--port", "sim:registrator", "--help"},
        {kCli, "setpoints", "write", "/no/such/file.ust", "--port", "sim:controller:1421", "--help"},
        {kCli, "log", "stats", "/no/such/file.fls", "--locale", "xx", "--help"},
        {kCli, "version", "--port", "sim:controller:1421", "--help"},
    };
    for (const auto& argv : cases) {
        const auto r = run(argv);
        EXPECT_EQ(r.exitCode, 0) << argv[1] << "\n" << r.err;
        EXPECT_TRUE(startsWith(r.out, argv[1])) << r.out;
        EXPECT_EQ(r.out.find("Создан файл"), std::string::npos) << r.out;
    }
}

TEST(CliHelp, AGroupWithoutAVerbStillRefuses) {
    for (const std::string group : {"setpoints", "log", "model", "registrator", "link", "clock", "key"}) {
        const auto r = run({kCli, group});
        EXPECT_EQ(r.exitCode, 2) << group;
        const auto bad = run({kCli, group, "no-such-verb"});
        EXPECT_EQ(bad.exitCode, 2) << group;
        EXPECT_NE(bad.err.find("no-such-verb"), std::string::npos) << bad.err;
    }
}

}  // namespace
