// lumo-cli setpoints read/write/show as a script sees them: the grid, files and exit codes
// against the in-process simulator (each run is a fresh controller with its factory setpoints).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "core/model/family_map.h"
#include "core/model/param_table.h"
#include "core/model/setpoints_file.h"
#include "support/process.h"
#include "support/scratch_dir.h"

namespace {

using lumo::testing::binaryPath;
using lumo::testing::outputLines;
using lumo::testing::run;

using lumo::testing::kCli;
const std::string kPort = "sim:controller:1421:lines=any";
const std::string kHeaderTsv =
    "Адрес\tНаименование\tЕдин. измер.\tMin значение\tМах значение\tТекущее значение\tЗаписывать\tЗаданное значение";

class TempDir : public lumo::testing::ScratchDir {
public:
    TempDir() : lumo::testing::ScratchDir("lumo-cli-setpoints") {}
    std::string path(const std::string& name) const { return file(name).string(); }
};

// The controller's setpoints as a file, read once per test through the command itself.
lumo::model::LoadedSetpoints readFile(const TempDir& dir, const std::string& name) {
    const std::string file = dir.path(name);
    const auto r = run({kCli, "setpoints", "read", "--port", kPort, "--quiet", "--save", file});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    auto loaded = lumo::model::loadSetpointsFile(file, lumo::model::FamilyMap());
    EXPECT_TRUE(loaded.ok()) << loaded.text();
    return loaded.ok() ? loaded.value() : lumo::model::LoadedSetpoints{};
}

std::string saveMarked(const TempDir& dir, const std::string& name, const lumo::model::ParamTable& table) {
    const std::string path = dir.path(name);
    EXPECT_TRUE(lumo::model::saveSetpointsFile(table, 1421, path));
    return path;
}

TEST(CliSetpoints, BadUsageExitsWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {kCli, "setpoints"},
        {kCli, "setpoints", "erase", "--port", kPort},
        {kCli, "setpoints", "read"},
        {kCli, "setpoints", "read", "--port", kPort, "--bogus"},
        {kCli, "setpoints", "read", "--port", kPort, "--locale", "xx"},
        {kCli, "setpoints", "write", "--port", kPort},
        {kCli, "setpoints", "show"},
        {kCli, "setpoints", "show", "a.ust", "b.ust"},
    };
    for (const auto& argv : cases) {
        const auto r = run(argv);
        EXPECT_EQ(r.exitCode, 2) << argv.back();
        EXPECT_FALSE(r.err.empty()) << argv.back();
    }
}

TEST(CliSetpoints, ReadPrintsTheGridTabByTabAndSavesTheFile) {
    TempDir dir;
    const std::string file = dir.path("read.ust");
    const auto r = run({kCli, "setpoints", "read", "--port", kPort, "--quiet", "--save", file});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const auto lines = outputLines(r.out);
    ASSERT_GT(lines.size(), 50u);
    EXPECT_EQ(lines[0], "Текущее значение уставок станции управления");
    const auto tab = std::find(lines.begin(), lines.end(), "[Режим работы]");
    ASSERT_NE(tab, lines.end()) << r.out;
    ASSERT_NE(tab + 1, lines.end());
    EXPECT_EQ((tab + 1)->rfind("Адрес  Наименование", 0), 0u) << *(tab + 1);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[Система]"), lines.end());
    // The pad row: one line, at its last address, with the simulated controller's pad 12.
    const auto pads = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("$5241", 0) == 0 && l.find(" 12 ") != std::string::npos;
    });
    EXPECT_EQ(pads, 1) << r.out;
    const auto loaded = lumo::model::loadSetpointsFile(file, lumo::model::FamilyMap());
    ASSERT_TRUE(loaded.ok()) << loaded.text();
    EXPECT_EQ(loaded->version, 1421);
    EXPECT_EQ(loaded->table.at(3, 1).value, 12);
}

TEST(CliSetpoints, TsvGridHasEightCellsALine) {
    const auto r = run({kCli, "setpoints", "read", "--port", kPort, "--quiet", "--tsv"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = outputLines(r.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "[Режим работы]");
    EXPECT_EQ(lines[1], kHeaderTsv);
    int rows = 0;
    for (const auto& line : lines) {
        if (line.empty() || line.front() == '[') continue;
        ++rows;
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 7) << line;
    }
    EXPECT_GT(rows, 300);
}

TEST(CliSetpoints, ShowPrintsOneTabOfAFile) {
    TempDir dir;
    const auto file = readFile(dir, "show.ust");
    auto table = file.table;
    table.at(0, 2).target = 45;
    table.at(0, 2).write = 1;
    const std::string path = saveMarked(dir, "marked.ust", table);
    const auto r = run({kCli, "setpoints", "show", path, "--tab", "режим работы", "--tsv"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = outputLines(r.out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "[Режим работы]");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kHeaderTsv), 1);  // that tab alone
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) {
                               return l.find("\t073 Автозапуск время\tсек\t5\t9999\t") != std::string::npos &&
                                      l.ends_with("\tДа\t45");
                           }),
              lines.end())
        << r.out;

    const auto unknown = run({kCli, "setpoints", "show", path, "--tab", "Нет такой"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("Режим работы"), std::string::npos) << unknown.err;
}

TEST(CliSetpoints, WriteMarkedRowsAndRefuseAnotherFamily) {
    TempDir dir;
    auto table = readFile(dir, "write.ust").table;
    table.at(3, 1).target = 4321;  // pad
    table.at(3, 1).write = 1;
    const std::string marked = saveMarked(dir, "marked.ust", table);

    const std::string archive = dir.path("archive");
    const auto ok = run({kCli, "setpoints", "write", marked, "--port", kPort, "--quiet", "--archive", archive});
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    // The backup comes first and is named by pad, well and the PC's clock.
    const std::string backupFolder = archive + "/Archivs/Ust/Резерв/";
    const std::string backupLine = "Резервная копия: " + backupFolder + "12_345_";
    EXPECT_EQ(ok.out.rfind(backupLine, 0), 0u) << ok.out;
    EXPECT_NE(ok.out.find(".ust\nЗапись успешна завершена\n"), std::string::npos) << ok.out;
    std::size_t backups = 0;
    for (const auto& e : std::filesystem::directory_iterator(backupFolder)) {
        ++backups;
        const auto saved = lumo::model::loadSetpointsFile(e.path(), lumo::model::familyMap());
        ASSERT_TRUE(saved.ok()) << saved.text();
        EXPECT_EQ(saved->table.at(3, 1).value, 12);  // the controller's pad before the write
    }
    EXPECT_EQ(backups, 1u);

    // A refused write makes no backup.
    const auto other = run({kCli, "setpoints", "write", marked, "--port", "sim:controller:1302:lines=any", "--quiet",
                            "--archive", archive});
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_EQ(other.out, "Нельзя записывать уставки не совместимых версий!\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(backupFolder), std::filesystem::directory_iterator()),
              1);
}

// A pad above its limit is refused before any request, naming the row; with --tab the
// write takes only the rows of that tab and so never reaches it.
TEST(CliSetpoints, RefusedRowIsNamedAndTabLimitsTheWrite) {
    TempDir dir;
    auto table = readFile(dir, "tab.ust").table;
    table.at(0, 2).target = 45;  // "Режим работы"
    table.at(0, 2).write = 1;
    table.at(3, 1).target = table.at(3, 1).max + 1;
    table.at(3, 1).write = 1;
    const std::string path = saveMarked(dir, "refused.ust", table);

    const auto all =
        run({kCli, "setpoints", "write", path, "--port", kPort, "--no-backup", "--archive", dir.path(""), "--quiet"});
    EXPECT_EQ(all.exitCode, 1);
    EXPECT_EQ(all.out, "Значение вне допустимого диапазона: $5241 " + table.at(3, 1).name + " = " +
                           std::to_string(table.at(3, 1).max + 1) + " (от 0 до " + std::to_string(table.at(3, 1).max) +
                           ")\n");

    const auto tab = run({kCli, "setpoints", "write", path, "--port", kPort, "--no-backup", "--archive", dir.path(""),
                          "--quiet", "--tab", "Режим работы", "--no-verify"});
    EXPECT_EQ(tab.exitCode, 0) << tab.out << tab.err;
    EXPECT_EQ(tab.out, "Запись успешна завершена\n");
}

// The motor's rated current (59, 0), max 2000,0 A, with a target of 70000 raw: its low 16
// bits (446,4 A) would have been written and read back as a success.
TEST(CliSetpoints, TargetBeyondItsRecordIsRefusedBeforeTheFirstRequest) {
    TempDir dir;
    auto table = readFile(dir, "wrap.ust").table;
    table.at(0, 2).target = 45;  // a good row first: not written either
    table.at(0, 2).write = 1;
    table.at(59, 0).target = 70000;
    table.at(59, 0).write = 1;
    const std::string path = saveMarked(dir, "wrap_marked.ust", table);
    const auto r = run({kCli, "setpoints", "write", path, "--port", kPort, "--no-backup", "--archive", dir.path("")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("Значение вне допустимого диапазона: $"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" Номинальный ток ПЭД = 7000 (от 0 до 2000)\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find("1/"), std::string::npos) << r.err;  // no row written
}

// A mark on the firmware version (3, 0) is not written (the controller would refuse it and
// end the write); it is counted in a note and the marked rows are written.
TEST(CliSetpoints, MarksOnCellsThatAreNotWrittenAreCountedAndSkipped) {
    TempDir dir;
    auto table = readFile(dir, "version.ust").table;
    table.at(3, 0).write = 1;
    table.at(3, 1).target = 4321;
    table.at(3, 1).write = 1;
    const std::string path = saveMarked(dir, "version_marked.ust", table);
    const std::string note = "Отметки записи на уставках, которые не записываются, пропущены: 1\n";
    const auto show = run({kCli, "setpoints", "show", path});
    EXPECT_EQ(show.exitCode, 0);
    EXPECT_EQ(show.err, note);
    const auto r =
        run({kCli, "setpoints", "write", path, "--port", kPort, "--no-backup", "--archive", dir.path(""), "--quiet"});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "Запись успешна завершена\n");
    EXPECT_EQ(r.err, note);
}

// Version 1403 has no setpoint rows: its marks are no "nothing marked".
TEST(CliSetpoints, Version1403HasNoSetpointsToWrite) {
    TempDir dir;
    auto table = *lumo::model::copyFamilyTable(1403);
    table.at(3, 0).value = 1403;
    for (int p = 0; p < 6; ++p) {
        table.at(0, p).write = 1;
        table.at(0, p).target = 1;
    }
    const std::string path = dir.path("v1403.ust");
    ASSERT_TRUE(lumo::model::saveSetpointsFile(table, 1403, path));
    const auto r = run({kCli, "setpoints", "write", path, "--port", "sim:controller:1403:lines=any", "--no-backup",
                        "--archive", dir.path(""), "--quiet"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "Для версии 1403 нет уставок для записи в контроллер\n");
    EXPECT_EQ(r.err, "Отметки записи на уставках, которые не записываются, пропущены: 6\n");
}

TEST(CliSetpoints, NothingMarkedWritesNothing) {
    TempDir dir;
    readFile(dir, "plain.ust");
    const auto r = run({kCli, "setpoints", "write", dir.path("plain.ust"), "--port", kPort, "--no-backup", "--archive",
                        dir.path(""), "--quiet"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("no row is marked"), std::string::npos);
}

TEST(CliSetpoints, MissingOrForeignFileIsRefused) {
    const auto r = run({kCli, "setpoints", "write", "/nonexistent/a.ust", "--port", kPort});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "Файл:/nonexistent/a.ust не найден\n");
    TempDir dir;
    const std::string odd = dir.path("odd.ust");
    ASSERT_TRUE(std::system(("head -c 100 /dev/zero > '" + odd + "'").c_str()) == 0);
    const auto s = run({kCli, "setpoints", "show", odd});
    EXPECT_EQ(s.exitCode, 1);
    EXPECT_EQ(s.out, "Файл:" + odd + " неизвестного формата\n");
}

}  // namespace
