// lumo-cli model: the family tables as a script sees them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/text/codepage.h"
#include "support/process.h"

namespace {

using lumo::testing::binaryPath;
using lumo::testing::run;

using lumo::testing::kCli;

TEST(CliModel, StatsListsEveryFamilyWithItsSizes) {
    const auto r = run({kCli, "model", "stats"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("family\tcells\tgroups\trows\twritable\n", 0), 0u);
    EXPECT_NE(r.out.find("\n1421\t534\t40\t349\t331\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n1403\t234\t27\t0\t0\n"), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 19);
}

TEST(CliModel, ShowAppliesTheVersionPatch) {
    const auto family = run({kCli, "model", "show", "1421", "--group", "0"});
    EXPECT_EQ(family.exitCode, 0);
    EXPECT_NE(family.out.find("0\t0\t000 Режим работы\t0\t3\t1/1\t0\t1\t0\t1\tРучной; Автомат.\n"), std::string::npos)
        << family.out;
    const auto version = run({kCli, "model", "show", "1422", "--group", "0"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.out.find("000 Режим работы\t0\t2\t1/1\t0\t2\t0\t1\tОткл.; Ручной; Автомат.\n"), std::string::npos)
        << version.out;
}

TEST(CliModel, DumpPrintsRecordLinesOfTheDataFormat) {
    const auto r = run({kCli, "model", "dump", "1421", "--group", "59"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("(59,0) 1 3 4/2 | \"090 Номинальный ток ПЭД\" | max 20000 div 10 | \"А\"\n"),
              std::string::npos)
        << r.out;
}

TEST(CliModel, CheckFindsNoProblemInTheCompiledInData) {
    const auto r = run({kCli, "model", "check"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(CliModel, FactoryShowsWhatADescriptionFileChanges) {
    const auto dir = std::filesystem::temp_directory_path() / ("lumo_cli_model_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string csv =
        "Имя;Код;Группа;Параметр;ЗЕ06 - 630;ЗЕ06 - 400-1\n"
        "Автозапуск;073;0;2;45;60\n"
        "Режим;000;0;0;Автомат.;Ручной\n";
    // The content is Windows-1251, as the description files are; the name is the file system's.
    std::ofstream(dir / "Уставки1421.csv", std::ios::binary) << lumo::text::utf8ToCp1251(csv);
    const auto a = run({kCli, "model", "factory", "1421", "--station", "ЗЕ06 - 630", "--folder", dir.string()});
    EXPECT_EQ(a.exitCode, 0) << a.err;
    EXPECT_NE(a.out.find("0\t2\t073 Автозапуск время\t30\t45\n"), std::string::npos) << a.out;
    EXPECT_NE(a.out.find("0\t0\t000 Режим работы\t0\t1\n"), std::string::npos) << a.out;
    const auto b = run({kCli, "model", "factory", "1421", "--station", "ЗЕ06 - 400-1", "--folder", dir.string()});
    EXPECT_NE(b.out.find("0\t2\t073 Автозапуск время\t30\t60\n"), std::string::npos) << b.out;
    EXPECT_EQ(b.out.find("Режим работы"), std::string::npos) << "\"Ручной\" is already the factory value";
    std::filesystem::remove_all(dir);
}

TEST(CliModel, ErrorsAndUsage) {
    EXPECT_EQ(run({kCli, "model", "show", "1406"}).exitCode, 1);  // no family
    EXPECT_EQ(run({kCli, "model", "show", "x"}).exitCode, 2);
    EXPECT_EQ(run({kCli, "model", "show", "1421", "--group", "72"}).exitCode, 2);
    EXPECT_EQ(run({kCli, "model", "show", "1421", "--colour", "red"}).exitCode, 2);
    EXPECT_EQ(run({kCli, "model"}).exitCode, 2);
    EXPECT_EQ(run({kCli, "model", "frobnicate"}).exitCode, 2);
    EXPECT_EQ(run({kCli, "model", "factory", "1421"}).exitCode, 2);
    EXPECT_EQ(run({kCli, "model", "factory", "1421", "--station", "ЗЕ06"}).exitCode, 2);
    EXPECT_EQ(run({kCli, "model", "stats", "extra"}).exitCode, 2);
}

}  // namespace

// Without --folder the description files installed beside the program apply.
TEST(CliModelFactory, UsesTheDescriptionFilesBesideTheProgram) {
    const auto r = lumo::testing::run({lumo::testing::kCli, "model", "factory", "1421", "--station", "ЗЕ06 - 630"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("000 Режим работы\t0\t1"), std::string::npos) << r.out;
}
