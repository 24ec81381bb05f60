// Settings files: first start, the read rules of OptSPO.ini, "Применить", the location.
#include "app_scratch.h"

#include "core/app/archive_tree.h"
#include "core/app/path_text.h"
#include "core/app/settings.h"
#include "core/app/settings_location.h"

#include <gtest/gtest.h>

namespace lumo::app {
namespace {

namespace fs = std::filesystem;
using testing::Scratch;

SettingsLocation besideProgram(const fs::path& folder) { return SettingsLocation{folder, folder, true}; }

void expectTree(const fs::path& root) {
    for (const char* name : {"Fls", "Ust", "Report", "PlantUst", "Recycler"})
        EXPECT_TRUE(fs::is_directory(root / "Archivs" / name)) << name;
}

TEST(SettingsStartup, FirstStartInAnEmptyFolderMakesTheTreeAndApplyWritesSixKeys) {
    Scratch program;
    Scratch current;
    const auto loc = besideProgram(program.path());

    StartupSettings start = loadAtStartup(loc, current.path());
    EXPECT_FALSE(start.optSpoFound);
    EXPECT_TRUE(start.notes.empty());
    EXPECT_EQ(start.settings, initialSettings(current.path()));
    EXPECT_EQ(start.settings.portName, "COM1");
    EXPECT_EQ(start.settings.speed, "38400");
    EXPECT_EQ(start.settings.address, "1");
    EXPECT_EQ(start.settings.pollPeriod, 5);
    EXPECT_EQ(start.settings.languageFlag, 1);
    EXPECT_TRUE(start.recent.empty());
    expectTree(current.path());
    EXPECT_FALSE(fs::exists(loc.optSpoPath())) << "nothing is written at start";

    Settings edited = start.settings;
    edited.portName = "COM3";
    edited.speed = "19200";
    edited.address = "7";
    edited.pollPeriod = 0;
    edited.languageFlag = 0;
    edited.archiveRoot = current / "Архив";
    edited.numberFormat = NumberFormat::Russian;
    edited.feedbackMail = "замечания@лумо.рф";
    EXPECT_TRUE(edited.backupBeforeWrite) << "the backup before a setpoint write is on by default";
    edited.backupBeforeWrite = false;
    const auto saved = applySettings(start.settings, edited, loc);
    ASSERT_TRUE(saved) << saved.text();
    EXPECT_EQ(start.settings, edited);
    expectTree(current / "Архив");

    // The file on disk, in Windows-1251, holds exactly the six keys.
    const auto ini = IniFile::load(loc.optSpoPath());
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->keys("Common"), (std::vector<std::string>{"Path", "LanguageRus"}));
    EXPECT_EQ(ini->keys("COM-port"), (std::vector<std::string>{"Num", "Speed", "Address"}));
    EXPECT_EQ(ini->keys("CurrentStat"), (std::vector<std::string>{"freq"}));
    EXPECT_EQ(ini->keys("Setpoints"), (std::vector<std::string>{"Backup"}));
    EXPECT_EQ(ini->value("Setpoints", "Backup", ""), "0");
    EXPECT_EQ(ini->value("Common", "Path", ""), pathToUtf8(current / "Архив"));
    EXPECT_EQ(ini->value("Common", "LanguageRus", ""), "0");
    EXPECT_EQ(ini->value("COM-port", "Num", ""), "COM3");
    EXPECT_EQ(ini->value("COM-port", "Speed", ""), "19200");
    EXPECT_EQ(ini->value("COM-port", "Address", ""), "7");
    EXPECT_EQ(ini->value("CurrentStat", "freq", ""), "0");
    // Then the number format and the feedback address.
    EXPECT_EQ(ini->keys("Formats"), (std::vector<std::string>{"Numbers"}));
    EXPECT_EQ(ini->value("Formats", "Numbers", ""), "ru_RU");
    EXPECT_EQ(ini->value("Maker", "Mail", ""), "замечания@лумо.рф");
    const std::string bytes = testing::readBytes(loc.optSpoPath());
    EXPECT_NE(bytes.find("\xC0\xF0\xF5\xE8\xE2"), std::string::npos) << "Архив in Windows-1251";

    // And the next start reads back what was applied.
    const StartupSettings again = loadAtStartup(loc, program.path());
    EXPECT_TRUE(again.optSpoFound);
    EXPECT_EQ(again.settings, edited);
}

TEST(SettingsStartup, AnArchivsFolderAlreadyThereIsFilledIn) {
    Scratch program;
    Scratch current;
    fs::create_directories(current / "Archivs");
    loadAtStartup(besideProgram(program.path()), current.path());
    expectTree(current.path());
}

struct ReadCase {
    const char* name;
    const char* optSpo;  // UTF-8 content
    Settings expected;   // archiveRoot filled in by the test when empty
    std::size_t notes;
};

Settings with(void (*change)(Settings&)) {
    Settings s;
    change(s);
    return s;
}

class OptSpoRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(OptSpoRead, FollowsTheReadRules) {
    const ReadCase& c = GetParam();
    Scratch program;
    Scratch current;
    testing::writeCp1251(program / "OptSPO.ini", c.optSpo);
    const StartupSettings start = loadAtStartup(besideProgram(program.path()), current.path());
    Settings expected = c.expected;
    if (expected.archiveRoot.empty()) expected.archiveRoot = current.path();
    EXPECT_TRUE(start.optSpoFound);
    EXPECT_EQ(start.settings, expected);
    EXPECT_EQ(start.notes.size(), c.notes);
    for (const std::string& n : start.notes) EXPECT_NE(n.find("OptSPO.ini"), std::string::npos) << n;
}

const std::vector<ReadCase> kReadCases = {
    ReadCase{"PathQuestionMarkIsAbsent", "[Common]\r\nPath=?\r\n", Settings{}, 0},
    ReadCase{"MarkersOfAbsentValues",
             "[Common]\r\nLanguageRus=99\r\n[COM-port]\r\nNum=?\r\nSpeed=?\r\nAddress=?\r\n"
             "[CurrentStat]\r\nfreq=-99\r\n",
             Settings{}, 0},
    ReadCase{"EveryValue",
             "[Common]\r\nLanguageRus=0\r\nFullAccessSwitch=/Full\r\n[COM-port]\r\nNum=COM7\r\n"
             "Speed=14400\r\nAddress=12\r\n[CurrentStat]\r\nfreq=0\r\n",
             with([](Settings& s) {
                 s.languageFlag = 0;
                 s.fullAccessSwitch = "/Full";
                 s.portName = "COM7";
                 s.speed = "14400";
                 s.address = "12";
                 s.pollPeriod = 0;
             }),
             0},
    ReadCase{"MalformedValuesKeepTheInitialOnes",
             "[Common]\r\nLanguageRus=abc\r\n[COM-port]\r\nNum=\r\nAddress=0\r\n"
             "[CurrentStat]\r\nfreq=12 сек\r\n",
             Settings{}, 4},
    ReadCase{"PeriodAndAddressOutOfRange", "[COM-port]\r\nAddress=248\r\n[CurrentStat]\r\nfreq=601\r\n", Settings{}, 2},
    ReadCase{"NumberFormatAndFeedbackAddress", "[Formats]\r\nNumbers=ru_RU\r\n[Maker]\r\nMail=service@lumo.example\r\n",
             with([](Settings& s) {
                 s.numberFormat = NumberFormat::Russian;
                 s.feedbackMail = "service@lumo.example";
             }),
             0},
    ReadCase{"NumberFormatOfTheSystem", "[Formats]\r\nNumbers=system\r\n", Settings{}, 0},
    ReadCase{"UnknownNumberFormatKeepsTheSystemOne", "[Formats]\r\nNumbers=de_DE\r\n", Settings{}, 1},
    ReadCase{"SpeedThatIsNoNumber", "[COM-port]\r\nSpeed=fast\r\n", Settings{}, 1},
    ReadCase{"SpeedZero", "[COM-port]\r\nSpeed=0\r\n", Settings{}, 1},
#ifndef _WIN32
    ReadCase{"WindowsPathOnAnotherSystem", "[Common]\r\nPath=C:\\Archive\r\n", Settings{}, 1},
#endif
    ReadCase{"NegativePeriodIsNoPeriod", "[CurrentStat]\r\nfreq=-5\r\n", Settings{}, 1},
    ReadCase{"BackupOff", "[Setpoints]\r\nBackup=0\r\n", with([](Settings& s) { s.backupBeforeWrite = false; }), 0},
    ReadCase{"BackupOn", "[Setpoints]\r\nBackup=1\r\n", Settings{}, 0},
    ReadCase{"BackupNeitherOnNorOff", "[Setpoints]\r\nBackup=да\r\n", Settings{}, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, OptSpoRead, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsRead, PathToAMissingFolderIsCreatedAndBecomesTheRoot) {
    Scratch program;
    Scratch current;
    const fs::path wanted = current / "deep/er/root";
    testing::writeCp1251(program / "OptSPO.ini", "[Common]\r\nPath=" + pathToUtf8(wanted) + "\r\n");
    const StartupSettings start = loadAtStartup(besideProgram(program.path()), current.path());
    EXPECT_EQ(start.settings.archiveRoot, wanted);
    expectTree(wanted);
}

TEST(SettingsRead, PathThatCannotBeMadeKeepsTheCurrentFolder) {
    Scratch program;
    Scratch current;
    testing::writeBytes(current / "file", "x");
    testing::writeCp1251(program / "OptSPO.ini", "[Common]\r\nPath=" + pathToUtf8(current / "file/sub") + "\r\n");
    const StartupSettings start = loadAtStartup(besideProgram(program.path()), current.path());
    EXPECT_EQ(start.settings.archiveRoot, current.path());
    ASSERT_EQ(start.notes.size(), 1u);
    EXPECT_NE(start.notes[0].find("Path"), std::string::npos);
    expectTree(current.path());
}

TEST(SettingsApply, KeepsEveryOtherLineOfTheFile) {
    Scratch program;
    const auto loc = besideProgram(program.path());
    testing::writeCp1251(loc.optSpoPath(),
                         "; поставлено установщиком\r\n[Common]\r\nFullAccessSwitch=/Полный\r\n"
                         "Path=?\r\n[Other]\r\nx=1\r\n");
    Settings s = loadAtStartup(loc, program.path()).settings;
    EXPECT_EQ(s.fullAccessSwitch, "/Полный");
    ASSERT_TRUE(applySettings(s, s, loc));
    const auto ini = IniFile::load(loc.optSpoPath());
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->value("Common", "FullAccessSwitch", ""), "/Полный");
    EXPECT_EQ(ini->value("Other", "x", ""), "1");
    EXPECT_EQ(ini->value("Common", "Path", ""), pathToUtf8(program.path()));
    EXPECT_EQ(text::cp1251ToUtf8(testing::readBytes(loc.optSpoPath())).rfind("; поставлено установщиком", 0), 0u);
}

TEST(SettingsApply, FailedWriteIsReportedAndTheNewValuesStayInMemory) {
    Scratch program;
    // A folder standing where the file should be: it can be neither read nor replaced.
    fs::create_directories(program / "OptSPO.ini");
    const auto loc = besideProgram(program.path());
    Settings s = initialSettings(program.path());
    Settings edited = s;
    edited.portName = "COM9";
    const auto out = applySettings(s, edited, loc);
    EXPECT_TRUE(out.is(Fault::CannotRead));
    EXPECT_FALSE(out.text().empty());
    EXPECT_EQ(s.portName, "COM9");
    EXPECT_TRUE(fs::is_directory(program / "OptSPO.ini"));
}

TEST(SettingsLocationChoice, BesideAWritableProgramFolder) {
    Scratch program;
    Scratch config;
    const auto loc = chooseSettingsLocation(program.path(), config / "lumo");
    EXPECT_TRUE(loc.besideProgram);
    EXPECT_EQ(loc.folder, program.path());
    EXPECT_EQ(loc.optSpoPath(), program / "OptSPO.ini");
    EXPECT_FALSE(fs::exists(config / "lumo"));
    // The probe leaves nothing behind.
    EXPECT_TRUE(fs::is_empty(program.path()));
}

TEST(SettingsLocationChoice, ConfigFolderWhenTheProgramFolderCannotBeWrittenWithShippedFilesRead) {
    Scratch root;
    // A program "folder" that is a file stands for one the user may not write to (tests
    // may run as the superuser, for whom permissions do not refuse anything).
    const fs::path program = root / "bin";
    testing::writeBytes(program, "not a folder");
    EXPECT_FALSE(isWritableFolder(program));
    const auto loc = chooseSettingsLocation(program, root / "config/lumo");
    EXPECT_FALSE(loc.besideProgram);
    EXPECT_EQ(loc.folder, root / "config/lumo");
    EXPECT_TRUE(fs::is_directory(root / "config/lumo"));
    EXPECT_EQ(loc.spoPath(), root / "config/lumo/SPO.ini");
}

TEST(SettingsLocationChoice, ShippedFilesAreReadUntilTheUsersOwnExist) {
    Scratch program;
    Scratch config;
    SettingsLocation loc{config.path(), program.path(), false};
    testing::writeCp1251(program / "OptSPO.ini", "[COM-port]\r\nNum=COM5\r\n");
    EXPECT_EQ(loc.optSpoForReading(), program / "OptSPO.ini");
    EXPECT_EQ(loc.spoForReading(), config / "SPO.ini") << "none shipped";

    Settings s = loadAtStartup(loc, config.path()).settings;
    EXPECT_EQ(s.portName, "COM5");
    ASSERT_TRUE(applySettings(s, s, loc));
    EXPECT_EQ(loc.optSpoForReading(), config / "OptSPO.ini");
    EXPECT_EQ(IniFile::load(config / "OptSPO.ini")->value("COM-port", "Num", ""), "COM5");
    EXPECT_EQ(testing::readBytes(program / "OptSPO.ini"), "[COM-port]\r\nNum=COM5\r\n");
}

}  // namespace
}  // namespace lumo::app
