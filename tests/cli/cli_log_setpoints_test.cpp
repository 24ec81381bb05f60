// lumo-cli log setpoints and log address-space end to end: small logs laid out byte by
// byte, generated 1429 and 1424 logs, the setpoints file and the spreadsheets they write,
// refusals and usage errors.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <sstream>

#include "core/eventlog/fls_builder.h"
#include "sim/log_generator.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using fls_test::ImageBuilder;
using fls_test::Stamp;
using lumo::testing::binaryPath;
using lumo::testing::readFile;
using lumo::testing::run;
using lumo::testing::writeFile;

using lumo::testing::kCli;

const Stamp kBase{2010, 5, 10, 10, 0, 0};

// Records one minute apart from kBase:
//   №1 (3,0) = 1421   №2 (0,2) = 45   №3 start   №4 0x26 (2,19) 10, was 5   №5 0x26 (0,2) 60, was 45
//   №6 (21,2) = 1234 (the master password)
std::vector<std::uint8_t> log1421() {
    ImageBuilder b;
    int k = 0;
    const auto at = [&] { return kBase.plusSeconds(60 * k++); };
    b.write(3, 0, 1421, at());
    b.write(0, 2, 45, at());
    b.record(0x03, at().withSource(1));
    b.write26(2, 19, 10, 5, at());
    b.write26(0, 2, 60, 45, at());
    b.write(21, 2, 1234, at());
    return b.bytes;
}

std::vector<std::uint8_t> log1403() {
    ImageBuilder b;
    b.write(3, 0, 1403, kBase);
    b.record(0x03, kBase.plusSeconds(60).withSource(1));
    return b.bytes;
}

class CliLogSetpoints : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::random_device rd;
        s_dir = fs::temp_directory_path() / ("lumo_cli_logust_" + std::to_string(rd()));
        fs::create_directories(s_dir);
        writeFile(s_dir / "l1421.fls", log1421());
        writeFile(s_dir / "l1403.fls", log1403());
        for (const std::uint16_t v : {1429, 1424}) {
            lumo::sim::LogOptions logOptions;
            logOptions.version = v;
            logOptions.records = 1500;
            logOptions.seed = 5;
            writeFile(s_dir / ("g" + std::to_string(v) + ".fls"), lumo::sim::generateLog(logOptions));
        }
    }
    static void TearDownTestSuite() { fs::remove_all(s_dir); }
    static std::string file(const std::string& name) { return (s_dir / name).string(); }

    static fs::path s_dir;
};

fs::path CliLogSetpoints::s_dir;

// The line of the listing for (group, parameter), tab-separated; empty when not listed.
std::string settingLine(const std::string& out, int g, int p) {
    std::istringstream in(out);
    const std::string prefix = std::to_string(g) + "\t" + std::to_string(p) + "\t";
    for (std::string l; std::getline(in, l);)
        if (l.rfind(prefix, 0) == 0) return l;
    return {};
}

TEST_F(CliLogSetpoints, LastLineListsTheKnownSettings) {
    const auto r = run({kCli, "log", "setpoints", file("l1421.fls"), "--line", "last", "--tsv", "--locale", "ru_RU"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("version: 1421\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("laUst: 10.05.2010 10:05:00\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("record: 6\n"), std::string::npos) << r.out;
    EXPECT_EQ(settingLine(r.out, 0, 2), "0\t2\t073 Автозапуск время\t60\t30");
    EXPECT_EQ(settingLine(r.out, 2, 19).substr(0, 5), "2\t19\t");
    // Never written: not listed.
    EXPECT_EQ(settingLine(r.out, 2, 17), "");
}

TEST_F(CliLogSetpoints, LineBeforeALaterChangeShowsItsPreviousValue) {
    const auto r = run({kCli, "log", "setpoints", file("l1421.fls"), "--line", "3", "--tsv", "--locale", "ru_RU"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("record: 3\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("laUst: 10.05.2010 10:02:00\n"), std::string::npos) << r.out;
    const std::string line = settingLine(r.out, 2, 19);
    ASSERT_FALSE(line.empty()) << r.out;
    // Value 5 (the change's previous value), factory 5.
    EXPECT_TRUE(line.size() > 4 && line.compare(line.size() - 4, 4, "\t5\t5") == 0) << line;
    EXPECT_EQ(settingLine(r.out, 0, 2), "0\t2\t073 Автозапуск время\t45\t30");
}

TEST_F(CliLogSetpoints, DateModeMovesToTheEarlierRecord) {
    const auto r =
        run({kCli, "log", "setpoints", file("l1421.fls"), "--at", "10.05.2010 10:01:30", "--tsv", "--locale", "ru_RU"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("laUst: 10.05.2010 10:01:00\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("record: 2\n"), std::string::npos) << r.out;
    EXPECT_EQ(settingLine(r.out, 0, 2), "0\t2\t073 Автозапуск время\t45\t30");
    // A date after the log is moved to its end.
    const auto late =
        run({kCli, "log", "setpoints", file("l1421.fls"), "--at", "2015-01-01 00:00:00", "--tsv", "--locale", "ru_RU"});
    ASSERT_EQ(late.exitCode, 0) << late.err;
    EXPECT_NE(late.out.find("record: 6\n"), std::string::npos) << late.out;
}

TEST_F(CliLogSetpoints, TreeShowsTheValuesOfItsParameterNodes) {
    const auto r =
        run({kCli, "log", "setpoints", file("l1421.fls"), "--line", "last", "--tree", "--tsv", "--locale", "ru_RU"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("TreeView1421\tvalue\tfactory\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n  Режим работы\n"), std::string::npos) << r.out;
    // (0, 2) in the tree 1421: "073 Автозапск время, сек", at level 2.
    EXPECT_NE(r.out.find("\n      073 Автозапск время, сек\t60\t30\n"), std::string::npos) << r.out;
    // A setpoint the log does not tell.
    EXPECT_NE(r.out.find("\tНет данных\t"), std::string::npos);
}

TEST_F(CliLogSetpoints, ExportsThePage) {
    const fs::path csv = s_dir / "page.csv";
    const auto r = run(
        {kCli, "log", "setpoints", file("l1421.fls"), "--line", "last", "--csv", csv.string(), "--locale", "ru_RU"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string text = readFile(csv);
    // Windows-1251: "Группы" is C3 F0 F3 EF EF FB.
    EXPECT_EQ(text.rfind("\xC3\xF0\xF3\xEF\xEF\xFB", 0), 0u) << text.substr(0, 40);
    EXPECT_NE(text.find("073 \xC0\xE2\xF2\xEE\xE7\xE0\xEF\xF1\xEA"), std::string::npos);  // "073 Автозапск"

    const fs::path folder = s_dir / "xls";
    fs::create_directories(folder);
    const auto x = run({kCli, "log", "setpoints", file("l1421.fls"), "--line", "last", "--xls", folder.string()});
    ASSERT_EQ(x.exitCode, 0) << x.err;
    EXPECT_TRUE(fs::exists(folder / fs::path(u8"Уставки_l1421.xls")));
}

std::int32_t storedValue(const std::string& ust, int g, int p) {
    const std::size_t at = 800u * static_cast<std::size_t>(g * 43 + p) + 780u;
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(static_cast<unsigned char>(ust[at + static_cast<std::size_t>(i)])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

TEST_F(CliLogSetpoints, SaveWritesTheSetpointsFile) {
    const fs::path out = s_dir / "saved.ust";
    const auto r = run(
        {kCli, "log", "setpoints", file("l1421.fls"), "--line", "last", "--save", out.string(), "--locale", "ru_RU"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string ust = readFile(out);
    ASSERT_EQ(ust.size(), 2476800u);
    EXPECT_EQ(storedValue(ust, 3, 0), 1421);
    EXPECT_EQ(storedValue(ust, 0, 2), 60);
    EXPECT_EQ(storedValue(ust, 21, 2), 0);  // the master password is cleared
    // The clock cells hold laUst: 10.05.2010 10:05:00.
    EXPECT_EQ(storedValue(ust, 11, 0), 10);
    EXPECT_EQ(storedValue(ust, 11, 1), 5);
    EXPECT_EQ(storedValue(ust, 11, 2), 0);
    EXPECT_EQ(storedValue(ust, 11, 3), 10);
    EXPECT_EQ(storedValue(ust, 11, 4), 5);
    EXPECT_EQ(storedValue(ust, 11, 5), 10);

    // A folder receives the proposed name: the log's name with ".ust".
    const fs::path folder = s_dir / "ust";
    fs::create_directories(folder);
    const auto inFolder = run({kCli, "log", "setpoints", file("l1421.fls"), "--line", "2", "--save", folder.string()});
    ASSERT_EQ(inFolder.exitCode, 0) << inFolder.err;
    EXPECT_TRUE(fs::exists(folder / "l1421.ust"));
}

TEST_F(CliLogSetpoints, A1403LogIsNotSaved) {
    const fs::path out = s_dir / "never.ust";
    const auto r = run({kCli, "log", "setpoints", file("l1403.fls"), "--line", "last", "--save", out.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Не поддерживается для текущей версии контроллера!"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(CliLogSetpoints, AddressSpaceOf1429AndNothingFor1424) {
    const fs::path out = s_dir / "as.xls";
    const auto r = run({kCli, "log", "address-space", file("g1429.fls"), "--xls", out.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string bytes = readFile(out);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x09\x08", 2));  // BOF
    // The register 0x5369 is there as a text cell.
    EXPECT_NE(bytes.find("5369"), std::string::npos);

    const fs::path none = s_dir / "none.xls";
    const auto refused = run({kCli, "log", "address-space", file("g1424.fls"), "--xls", none.string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_FALSE(fs::exists(none));

    const fs::path folder = s_dir / "report";
    fs::create_directories(folder);
    ASSERT_EQ(run({kCli, "log", "address-space", file("g1429.fls"), "--xls", folder.string()}).exitCode, 0);
    EXPECT_TRUE(fs::exists(folder / fs::path(u8"Адресное_пространство_g1429.xls")));
}

TEST_F(CliLogSetpoints, UsageAndLoadErrors) {
    const std::vector<std::vector<std::string>> usage = {
        {kCli, "log", "setpoints", file("l1421.fls")},
        {kCli, "log", "setpoints", file("l1421.fls"), "--line", "1", "--at", "10.05.2010 10:00:00"},
        {kCli, "log", "setpoints", file("l1421.fls"), "--line", "x"},
        {kCli, "log", "setpoints", file("l1421.fls"), "--at", "31.02.2010 10:00:00"},
        {kCli, "log", "setpoints", file("l1421.fls"), "--line", "1", "--csv", "a", "--xls", "b"},
        {kCli, "log", "setpoints", file("l1421.fls"), "--line", "1", "--bogus"},
        {kCli, "log", "address-space", file("g1429.fls")},
    };
    for (const auto& argv : usage) EXPECT_EQ(run(argv).exitCode, 2) << argv.back();

    const auto noLine = run({kCli, "log", "setpoints", file("l1421.fls"), "--line", "99"});
    EXPECT_EQ(noLine.exitCode, 1);
    const auto missing = run({kCli, "log", "setpoints", file("missing.fls"), "--line", "last"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("Ошибка при работе с файлом"), std::string::npos) << missing.err;
}

}  // namespace
