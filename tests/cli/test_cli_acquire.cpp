// lumo-cli log-read and registrator as a script sees them: the files written, the list of
// logs, the texts and the exit codes, against the in-process simulator.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "support/process.h"

namespace {

using lumo::testing::binaryPath;
using lumo::testing::run;

const std::string kCli = binaryPath("src/cli/lumo-cli");

class CliAcquire : public ::testing::Test {
protected:
    CliAcquire()
        : root(std::filesystem::temp_directory_path() /
               ("lumo_cli_acquire_" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(root);
    }
    ~CliAcquire() override {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            out.push_back(text.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return out;
    }
    std::filesystem::path root;
};

TEST_F(CliAcquire, LogReadWritesTheControllerLogAndPrintsItsPath) {
    auto r = run({kCli, "log-read", "--port", "sim:controller:1421", "--archive", root.string()});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const auto out = lines(r.out);
    ASSERT_EQ(out.size(), 1u);
    const std::string prefix = (root / "Archivs" / "Fls").string() + "/куст_12_скважина_345_";
    EXPECT_EQ(out[0].rfind(prefix, 0), 0u) << out[0];
    EXPECT_EQ(out[0].substr(out[0].size() - 4), ".fls");
    const std::u8string u8(out[0].begin(), out[0].end());
    EXPECT_EQ(std::filesystem::file_size(std::filesystem::path(u8)), 524488u);
    EXPECT_NE(r.err.find("Считывание информации из контроллера закончено"), std::string::npos);
    EXPECT_NE(r.err.find("Осталось, мин:"), std::string::npos);
}

TEST_F(CliAcquire, RegistratorStateReadAndClear) {
    auto state = run({kCli, "registrator", "state", "--port", "sim:registrator:logs=3"});
    ASSERT_EQ(state.exitCode, 0) << state.err;
    const auto listed = lines(state.out);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].rfind("1:  куст_11 скважина_101 ", 0), 0u) << listed[0];
    EXPECT_EQ(listed[2].rfind("3:  куст_13 скважина_103 ", 0), 0u) << listed[2];

    auto read = run({kCli, "registrator", "read", "--port", "sim:registrator:logs=3", "--logs", "3,1", "--archive",
                     root.string()});
    ASSERT_EQ(read.exitCode, 0) << read.out << read.err;
    const auto files = lines(read.out);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_NE(files[0].find("/куст_11_скважина_101_"), std::string::npos);  // list order, not --logs order
    EXPECT_NE(files[1].find("/куст_13_скважина_103_"), std::string::npos);
    EXPECT_NE(read.err.find("Считывание информации из регистратора закончено"), std::string::npos);

    auto missing = run({kCli, "registrator", "read", "--port", "sim:registrator:logs=3", "--logs", "5", "--archive",
                        root.string()});
    EXPECT_EQ(missing.exitCode, 1);

    auto clear = run({kCli, "registrator", "clear", "--port", "sim:registrator:logs=3:clear-delay=10", "--wait-ms",
                      "100"});
    EXPECT_EQ(clear.exitCode, 0) << clear.out << clear.err;
    EXPECT_EQ(clear.out, "");  // nothing listed after the clear
    EXPECT_NE(clear.err.find("Идет очистка регистратора"), std::string::npos);
    EXPECT_NE(clear.err.find("Регистратор чист!"), std::string::npos);
}

TEST_F(CliAcquire, FailuresAndBadUsage) {
    auto empty = run({kCli, "registrator", "read", "--port", "sim:registrator", "--logs", "1", "--archive", root.string()});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_EQ(empty.out, "Регистратор чист!\n");

    auto wrongDevice = run({kCli, "log-read", "--port", "sim:key", "--archive", root.string()});
    EXPECT_EQ(wrongDevice.exitCode, 1);
    EXPECT_EQ(wrongDevice.out.rfind("no controller on the line: ", 0), 0u) << wrongDevice.out;

    const std::vector<std::vector<std::string>> usage = {
        {kCli, "log-read", "--port", "sim:controller:1421"},  // no archive
        {kCli, "log-read", "--archive", root.string()},       // no port
        {kCli, "registrator"},
        {kCli, "registrator", "wipe", "--port", "sim:registrator"},
        {kCli, "registrator", "read", "--port", "sim:registrator", "--logs", "0,17", "--archive", root.string()},
        {kCli, "registrator", "read", "--port", "sim:registrator", "--archive", root.string()},
        {kCli, "registrator", "clear", "--port", "sim:registrator", "--wait-ms", "soon"},
        {kCli, "registrator", "state", "--port", "sim:registrator", "--bogus"},
    };
    for (const auto& argv : usage) {
        auto r = run(argv);
        EXPECT_EQ(r.exitCode, 2) << argv[1] << " " << argv.back();
        EXPECT_FALSE(r.err.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(root / "Archivs"));
}

}  // namespace
