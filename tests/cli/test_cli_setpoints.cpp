// lumo-cli setpoints read/write as a script sees them: output, files and exit codes against
// the in-process simulator (each run is a fresh controller with its factory setpoints).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "core/model/family_map.h"
#include "core/model/setpoints_file.h"
#include "support/process.h"

namespace {

using lumo::testing::binaryPath;
using lumo::testing::run;

const std::string kCli = binaryPath("src/cli/lumo-cli");

class TempDir {
public:
    TempDir()
        : m_dir(std::filesystem::temp_directory_path() / ("lumo-cli-setpoints-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_dir);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }

private:
    std::filesystem::path m_dir;
};

TEST(CliSetpoints, BadUsageExitsWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {kCli, "setpoints"},
        {kCli, "setpoints", "erase", "--port", "sim:controller:1421"},
        {kCli, "setpoints", "read"},
        {kCli, "setpoints", "read", "--port", "sim:controller:1421", "--bogus"},
        {kCli, "setpoints", "write", "--port", "sim:controller:1421"},
    };
    for (const auto& argv : cases) {
        const auto r = run(argv);
        EXPECT_EQ(r.exitCode, 2) << argv.back();
        EXPECT_FALSE(r.err.empty()) << argv.back();
    }
}

TEST(CliSetpoints, ReadPrintsRowsAndSavesTheFile) {
    TempDir dir;
    const std::string file = dir.path("read.ust");
    const auto r = run({kCli, "setpoints", "read", "--port", "sim:controller:1421:lines=any", "-o", file});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    // The pad row: group 3, parameter 1, the simulated controller's pad 12.
    EXPECT_NE(r.out.find("\n3\t1\t"), std::string::npos) << r.out;
    std::istringstream lines(r.out);
    std::string line;
    int rows = 0;
    while (std::getline(lines, line)) {
        ++rows;
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 3) << line;
    }
    EXPECT_GT(rows, 50);
    const auto loaded = lumo::model::LoadSetpointsFile(file, lumo::model::FamilyMap());
    ASSERT_TRUE(loaded.file) << loaded.error;
    EXPECT_EQ(loaded.file->version, 1421);
    EXPECT_EQ(loaded.file->table.at(3, 1).value, 12);
}

TEST(CliSetpoints, WriteMarkedRowsAndRefuseAnotherFamily) {
    TempDir dir;
    const std::string file = dir.path("write.ust");
    ASSERT_EQ(run({kCli, "setpoints", "read", "--port", "sim:controller:1421:lines=any", "-o", file}).exitCode, 0);
    auto loaded = lumo::model::LoadSetpointsFile(file, lumo::model::FamilyMap());
    ASSERT_TRUE(loaded.file);
    auto table = loaded.file->table;
    table.at(3, 1).target = 4321;  // pad
    table.at(3, 1).write = 1;
    const std::string marked = dir.path("marked.ust");
    ASSERT_EQ(lumo::model::SaveSetpointsFile(table, 1421, marked), "");

    const auto ok = run({kCli, "setpoints", "write", "--port", "sim:controller:1421:lines=any", marked});
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    EXPECT_EQ(ok.out, "Запись успешна завершена\n");

    const auto other = run({kCli, "setpoints", "write", "--port", "sim:controller:1302:lines=any", marked});
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_EQ(other.out, "Нельзя записывать уставки не совместимых версий!\n");

    // A pad above its limit: the controller refuses it, the row is named.
    table.at(3, 1).target = table.at(3, 1).max + 1;
    const std::string tooBig = dir.path("toobig.ust");
    ASSERT_EQ(lumo::model::SaveSetpointsFile(table, 1421, tooBig), "");
    const auto refused = run({kCli, "setpoints", "write", "--port", "sim:controller:1421:lines=any", tooBig});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out.rfind("Неверный счетчик регистров записи\n3\t1\t", 0), 0u) << refused.out;
}

TEST(CliSetpoints, MissingFileIsRefused) {
    const auto r = run({kCli, "setpoints", "write", "--port", "sim:controller:1421:lines=any", "/nonexistent/a.ust"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "Файл:/nonexistent/a.ust не найден\n");
}

}  // namespace
