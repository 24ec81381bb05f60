// Roll-back, the journal of a failing write and the scripted edits end to end: lumo-sim serves
// one controller on a pseudo-terminal for a whole test, and mbpoll, an independent Modbus
// master, changes and reads its registers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/model/family_map.h"
#include "core/model/setpoints_file.h"
#include "core/text/atomic_file.h"
#include "core/text/codepage.h"
#include "device_pty.h"
#include "support/mbpoll.h"
#include "support/process.h"

namespace {

using lumo::testing::kCli;
using lumo::testing::mbpoll;
using lumo::testing::outputLines;
using lumo::testing::run;
using lumo::testing::ScratchFolder;
using lumo::testing::SimOnPty;

// mbpoll numbers references from 1: register R is reference R + 1.
std::string ref(int reg) { return std::to_string(reg + 1); }

// Every register of the 1421 setpoint blocks as mbpoll reads them ("[ref]: \tvalue" lines),
// but the controller's clock (0x515D … 0x5162), which runs.
std::string setpointRegisters(const std::string& port) {
    const std::pair<int, int> ranges[] = {{0x5000, 70}, {0x5100, 99}, {0x5200, 112}, {0x5300, 125}, {0x537D, 62}};
    std::string all;
    for (const auto& [first, count] : ranges) {
        const std::string out = mbpoll(port, "-t 4 -r " + ref(first) + " -c " + std::to_string(count));
        std::istringstream in(out);
        int values = 0;
        for (std::string line; std::getline(in, line);)
            if (line.rfind("[", 0) == 0) {
                ++values;
                const int reg = std::stoi(line.substr(1)) - 1;
                if (reg < 0x515D || reg > 0x5162) all += line + "\n";
            }
        EXPECT_EQ(values, count) << out;
    }
    return all;
}

// Read as part of a range that starts at 0x5100, so that a fault aimed at the register itself
// does not hit the read.
std::string registerValue(const std::string& port, int reg) {
    const std::string out = mbpoll(port, "-t 4 -r " + ref(0x5100) + " -c " + std::to_string(reg - 0x5100 + 1));
    const std::string key = "[" + ref(reg) + "]: \t";
    const auto at = out.find(key);
    if (at == std::string::npos) return "?" + out;
    return out.substr(at + key.size(), out.find('\n', at) - at - key.size());
}

std::vector<std::vector<std::string>> journal(const ScratchFolder& dir) {
    std::string bytes;
    EXPECT_TRUE(lumo::text::readFile(dir.path() / "Archivs" / "Ust" / "Журнал записи уставок.csv", bytes));
    std::vector<std::vector<std::string>> rows;
    for (const auto& line : outputLines(lumo::text::cp1251ToUtf8(bytes))) {
        std::vector<std::string> cells;
        std::istringstream in(line.substr(0, line.size() - (line.empty() || line.back() != '\r' ? 0 : 1)));
        for (std::string c; std::getline(in, c, ';');) cells.push_back(c);
        rows.push_back(cells);
    }
    return rows;
}

std::vector<std::filesystem::path> backups(const ScratchFolder& dir) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dir.path() / "Archivs" / "Ust" / "Резерв", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        out.push_back(it->path());
    return out;
}

class SetpointSafetyOverPty : public ::testing::Test {
protected:
    void SetUp() override {
        if (!lumo::testing::mbpollInstalled()) GTEST_SKIP() << "mbpoll is not installed";
    }
};

// Two setpoints are changed behind the program's back; the roll-back writes exactly those two
// back, after a backup of the changed state, and every setpoint register ends as it was.
TEST_F(SetpointSafetyOverPty, RestoreWritesExactlyTheCellsThatDiffered) {
    ScratchFolder dir("safety-restore");
    SimOnPty sim(dir, {"--device", "controller", "--version", "1421"});
    ASSERT_TRUE(sim.ready());
    const std::string original = dir.file("original.ust");
    ASSERT_EQ(sim.cli({"setpoints", "read", "--quiet", "--save", original}).exitCode, 0);
    const std::string before = setpointRegisters(sim.port());

    EXPECT_NE(mbpoll(sim.port(), "-t 4 -r " + ref(0x5102), "77").find("Written 1 references"), std::string::npos);
    EXPECT_NE(mbpoll(sim.port(), "-t 4 -r " + ref(0x5241), "4321").find("Written 1 references"), std::string::npos);
    ASSERT_NE(setpointRegisters(sim.port()), before);

    const auto r = sim.cli({"setpoints", "restore", original, "--quiet", "--archive", dir.text()});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const auto lines = outputLines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_EQ(lines[0], "$5102\t073 Автозапуск время\t77 -> 30");
    EXPECT_EQ(lines[1].rfind("$5241\t", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("\t4321 -> 12"), std::string::npos) << lines[1];
    // The backup is of the controller as it is now: pad 4321.
    EXPECT_EQ(lines[2].rfind("Резервная копия: " + dir.text() + "/Archivs/Ust/Резерв/4321_345_", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], "Запись успешна завершена");

    // mbpoll sees every setpoint register as it was before the changes.
    EXPECT_EQ(setpointRegisters(sim.port()), before);

    // The backup made first holds the changed state; diff shows what the roll-back undid.
    const auto made = backups(dir);
    ASSERT_EQ(made.size(), 1u);
    const auto diff = run({kCli, "setpoints", "diff", original, made[0].string(), "--tsv"});
    ASSERT_EQ(diff.exitCode, 0) << diff.out << diff.err;
    const auto diffLines = outputLines(diff.out);
    ASSERT_GE(diffLines.size(), 3u) << diff.out;
    EXPECT_EQ(diffLines[0], "[Режим работы]");
    EXPECT_EQ(diffLines[1], "Адрес\tНаименование\tЕдин. измер.\toriginal.ust\t" + made[0].filename().string());
    EXPECT_EQ(diffLines[2], "$5102\t073 Автозапуск время\tсек\t30\t77");
    EXPECT_NE(diff.out.find("\t12\t4321\n"), std::string::npos) << diff.out;

    const auto rows = journal(dir);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1][7], "$5102");
    EXPECT_EQ(rows[1][9], "77");
    EXPECT_EQ(rows[1][10], "30");
    EXPECT_EQ(rows[1][11], "записано, проверено чтением");
    EXPECT_EQ(rows[2][7], "$5241");

    // Nothing differs any more: a second roll-back writes nothing.
    const auto again = sim.cli({"setpoints", "restore", original, "--quiet", "--archive", dir.text()});
    EXPECT_EQ(again.exitCode, 0) << again.out << again.err;
    EXPECT_EQ(again.out, "Отличий нет\n");
    EXPECT_EQ(journal(dir).size(), 3u);
}

// The controller refuses the second of three rows: the journal says the first went, the
// second ended the write and why, the third was never sent, and mbpoll agrees.
TEST_F(SetpointSafetyOverPty, WriteFailingPartWayLeavesAJournalOfWhatWent) {
    ScratchFolder dir("safety-fault");
    SimOnPty sim(dir, {"--device", "controller", "--version", "1421", "--exception", "4", "--only-register", "0x5104"});
    ASSERT_TRUE(sim.ready());
    const std::string original = dir.file("original.ust");
    ASSERT_EQ(sim.cli({"setpoints", "read", "--quiet", "--save", original}).exitCode, 0);
    const std::string marked = dir.file("marked.ust");
    const auto set = run({kCli, "setpoints", "set", original, "0,2=45", "0,4=61", "0,5=31", "-o", marked});
    ASSERT_EQ(set.exitCode, 0) << set.out << set.err;

    const auto r = sim.cli({"setpoints", "write", marked, "--quiet", "--archive", dir.text()});
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("\nНет доступа к управлению (управление местное)\n$5104\t075 Программа: время работы\t61\n"),
              std::string::npos)
        << r.out;

    EXPECT_EQ(registerValue(sim.port(), 0x5102), "45");
    EXPECT_EQ(registerValue(sim.port(), 0x5104), "60");
    EXPECT_EQ(registerValue(sim.port(), 0x5105), "30");

    const auto rows = journal(dir);
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<std::vector<std::string>> expected = {
        {"$5102", "30", "45", "записано, проверено чтением"},
        {"$5104", "60", "61", "Нет доступа к управлению (управление местное)"},
        {"$5105", "30", "31", "не записано"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(rows[i + 1].size(), 13u);
        EXPECT_EQ((std::vector<std::string>{rows[i + 1][7], rows[i + 1][9], rows[i + 1][10], rows[i + 1][11]}),
                  expected[i]);
        EXPECT_EQ(rows[i + 1][3], sim.port());
    }
    // The input files are never changed by set or write.
    const auto loaded = lumo::model::loadSetpointsFile(original, lumo::model::familyMap());
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded->table.at(0, 2).write, 0);
}

}  // namespace
