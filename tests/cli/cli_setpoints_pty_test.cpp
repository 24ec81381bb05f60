// lumo-cli setpoints over a real pseudo-terminal: lumo-sim serves one controller for the
// whole test, so a value written in one run is read back by the next.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "core/model/family_map.h"
#include "core/model/setpoints_file.h"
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

// The cells of the grid line of an address in `--tsv` output.
std::vector<std::string> tsvRow(const std::string& out, const std::string& address) {
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(address + "\t", 0) != 0) continue;
        std::vector<std::string> cells;
        std::istringstream l(line);
        for (std::string c; std::getline(l, c, '\t');) cells.push_back(c);
        return cells;
    }
    return {};
}

TEST(CliSetpointsOverPty, ReadSavesTheControllersSetpoints) {
    ScratchFolder dir("setpoints-read");
    Background sim({kSim, "--device", "controller", "--version", "1304", "--link", dir.link()});
    ASSERT_TRUE(sim.started());
    ASSERT_TRUE(waitForPath(dir.link()));

    const std::string file = dir.file("read.ust");
    const auto r =
        run({kCli, "setpoints", "read", "--port", dir.link(), "--speed", kPtySpeed, "--quiet", "--save", file});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("\n[Настройка УМП]\n"), std::string::npos) << r.out;
    const auto loaded = lumo::model::loadSetpointsFile(file, lumo::model::FamilyMap());
    ASSERT_TRUE(loaded.ok()) << loaded.text();
    EXPECT_EQ(loaded->version, 1304);
    EXPECT_EQ(loaded->table.at(3, 0).value, 1304);
}

TEST(CliSetpointsOverPty, WrittenValuesAreReadBackByTheNextRun) {
    ScratchFolder dir("setpoints-write");
    Background sim({kSim, "--device", "controller", "--version", "1421", "--link", dir.link()});
    ASSERT_TRUE(sim.started());
    ASSERT_TRUE(waitForPath(dir.link()));

    const std::string file = dir.file("before.ust");
    ASSERT_EQ(run({kCli, "setpoints", "read", "--port", dir.link(), "--speed", kPtySpeed, "--quiet", "--save", file})
                  .exitCode,
              0);
    auto loaded = lumo::model::loadSetpointsFile(file, lumo::model::FamilyMap());
    ASSERT_TRUE(loaded.ok()) << loaded.text();
    auto table = loaded->table;
    table.at(3, 1).target = 4321;  // pad, $5241: function 16
    table.at(3, 1).write = 1;
    table.at(0, 2).target = 45;  // "073 Автозапуск время", $5102: function 16 too
    table.at(0, 2).write = 1;
    const std::string marked = dir.file("marked.ust");
    ASSERT_TRUE(lumo::model::saveSetpointsFile(table, 1421, marked));

    const auto write = run({kCli, "setpoints", "write", marked, "--port", dir.link(), "--speed", kPtySpeed, "--quiet",
                            "--archive", dir.text()});
    EXPECT_EQ(write.exitCode, 0) << write.out << write.err;
    const auto lines = lumo::testing::outputLines(write.out);
    ASSERT_EQ(lines.size(), 2u) << write.out;
    EXPECT_EQ(lines[0].rfind("Резервная копия: " + dir.text() + "/Archivs/Ust/Резерв/12_345_", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "Запись успешна завершена");

    const auto read = run({kCli, "setpoints", "read", "--port", dir.link(), "--speed", kPtySpeed, "--quiet", "--tsv"});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    const auto pad = tsvRow(read.out, "$5241");
    ASSERT_EQ(pad.size(), 8u) << read.out;
    EXPECT_EQ(pad[5], "4321");
    EXPECT_EQ(pad[6], "Нет");
    const auto autostart = tsvRow(read.out, "$5102");
    ASSERT_EQ(autostart.size(), 8u) << read.out;
    EXPECT_EQ(autostart[1], "073 Автозапуск время");
    EXPECT_EQ(autostart[5], "45");
}

}  // namespace
