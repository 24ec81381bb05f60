// lumo-cli setpoints set / diff / write's backup against the in-process controller: the
// refusals a script meets, and a write whose backup cannot be read.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/model/family_map.h"
#include "core/model/setpoints_file.h"
#include "device_pty.h"
#include "support/process.h"

namespace {

using lumo::testing::kCli;
using lumo::testing::run;
using lumo::testing::ScratchFolder;

const std::string kPort = "sim:controller:1421:lines=any";

std::string readInto(const ScratchFolder& dir, const std::string& name, const std::string& port = kPort) {
    const std::string file = dir.file(name);
    const auto r = run({kCli, "setpoints", "read", "--port", port, "--quiet", "--save", file});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    return file;
}

TEST(CliSetpointsSafety, SetRefusesWhatTheEditorWouldNotTakeAndWritesNothing) {
    ScratchFolder dir("safety-set");
    const std::string in = readInto(dir, "in.ust");
    const std::string out = dir.file("out.ust");
    struct Case {
        std::vector<std::string> edits;
        int exitCode;
        std::string output;  // start of stdout
    };
    const Case cases[] = {
        {{"0,2=10000"}, 1, "Значение вне допустимого диапазона: $5102 073 Автозапуск время = 10000 (от 5 до 9999)\n"},
        {{"0,2=45", "55,3=1.255"}, 1, "00,02\t073 Автозапуск время\t45\tЗаписывать: Да\nЗначение \"1.255\" точнее"},
        {{"0,1=Может"},
         1,
         "Значение \"Может\" не из списка уставки $5101 072 Автозапуск при подаче питания (0 Откл., 1 Вкл.)\n"},
        {{"3,0=1422"}, 1, "Уставка $5000 386 Версия ПО КСУ только для чтения\n"},
        {{"0,2"}, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edits.front());
        std::vector<std::string> argv{kCli, "setpoints", "set", in};
        argv.insert(argv.end(), c.edits.begin(), c.edits.end());
        argv.insert(argv.end(), {"-o", out});
        const auto r = run(argv);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
        EXPECT_EQ(r.out.rfind(c.output, 0), 0u) << r.out;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    // The input is never the output.
    const auto same = run({kCli, "setpoints", "set", in, "0,2=45", "-o", in});
    EXPECT_EQ(same.exitCode, 2);

    const auto ok = run({kCli, "setpoints", "set", in, "0,1=откл.", "55,3=1,25", "-o", out});
    ASSERT_EQ(ok.exitCode, 0) << ok.out << ok.err;
    const auto file = lumo::model::loadSetpointsFile(out, lumo::model::familyMap());
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file->table.at(0, 1).target, 0);
    EXPECT_EQ(file->table.at(0, 1).write, 1);
    EXPECT_EQ(file->table.at(55, 3).target, 125);
    EXPECT_EQ(file->table.at(55, 3).write, 1);
    EXPECT_EQ(file->table.at(0, 2).write, 0);
}

TEST(CliSetpointsSafety, DiffRefusesFilesOfDifferentFamilies) {
    ScratchFolder dir("safety-diff");
    const std::string a = readInto(dir, "a.ust");
    const std::string b = readInto(dir, "b.ust", "sim:controller:1304:lines=any");
    const auto r = run({kCli, "setpoints", "diff", a, b});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "Уставки разных семейств контроллеров сравнивать нельзя: 1421 и 1304\n");
    const auto same = run({kCli, "setpoints", "diff", a, a});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_EQ(same.out, "Отличий нет\n");
}

// The controller refuses a block the backup reads: the write does not start and says why.
TEST(CliSetpointsSafety, WriteWithoutItsBackupDoesNotStart) {
    ScratchFolder dir("safety-backup");
    const std::string in = readInto(dir, "in.ust");
    const std::string marked = dir.file("marked.ust");
    ASSERT_EQ(run({kCli, "setpoints", "set", in, "0,2=45", "-o", marked}).exitCode, 0);
    const auto r = run({kCli, "setpoints", "write", marked, "--port", kPort + ":exception=2:only-register=0x5300",
                        "--archive", dir.text()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "Запись не начата: не удалось считать уставки контроллера для резервной копии\n");
    EXPECT_EQ(r.err.find("1/"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Archivs" / "Ust" / "Журнал записи уставок.csv"));
    // Without the backup the same write goes ahead.
    const auto plain = run({kCli, "setpoints", "write", marked, "--port", kPort + ":exception=2:only-register=0x5300",
                            "--archive", dir.text(), "--no-backup", "--quiet"});
    EXPECT_EQ(plain.exitCode, 0) << plain.out << plain.err;
    EXPECT_EQ(plain.out, "Запись успешна завершена\n");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "Archivs" / "Ust" / "Журнал записи уставок.csv"));
}

}  // namespace
