// The recent-file list: order, limit, the FilesGEv section and what its saving keeps.
#include "app_scratch.h"

#include "core/app/recent_files.h"
#include "core/app/settings.h"

#include <gtest/gtest.h>

namespace lumo::app {
namespace {

namespace fs = std::filesystem;
using testing::Scratch;
using Paths = std::vector<std::string>;

TEST(RecentFiles, AnEleventhFileDropsTheOldestAndReopeningMovesToTheFront) {
    RecentFiles list;
    for (int i = 1; i <= 10; ++i) list.add("/a/" + std::to_string(i) + ".fls");
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list.paths().front(), "/a/10.fls");
    EXPECT_EQ(list.paths().back(), "/a/1.fls");

    list.add("/a/11.fls");
    EXPECT_EQ(list.size(), 10u);
    EXPECT_EQ(list.paths().front(), "/a/11.fls");
    EXPECT_EQ(list.paths().back(), "/a/2.fls") << "the oldest, 1.fls, is gone";

    list.add("/a/5.fls");
    EXPECT_EQ(list.size(), 10u);
    EXPECT_EQ(list.paths()[0], "/a/5.fls");
    EXPECT_EQ(list.paths()[1], "/a/11.fls");
    EXPECT_EQ(std::count(list.paths().begin(), list.paths().end(), "/a/5.fls"), 1);
    EXPECT_EQ(list.paths().back(), "/a/2.fls");
    EXPECT_EQ(list.menuCaptions()[0], "0 /a/5.fls");
    EXPECT_EQ(list.menuCaptions()[9], "9 /a/2.fls");
}

TEST(RecentFiles, ReadsTheSectionInFileOrderSkippingEmptyAndRepeatedEntries) {
    const IniFile spo = IniFile::parse(
        "[Ver1421]\r\n1421\r\n[FilesGEv]\r\n0=C:\\Archivs\\Fls\\a b.fls\r\n1=\r\n"
        "5=D:\\x.ust\r\n2=C:\\Archivs\\Fls\\a b.fls\r\nnot a key\r\n3=Е:\\журнал.fls\r\n");
    EXPECT_EQ(RecentFiles::fromIni(spo).paths(), (Paths{"C:\\Archivs\\Fls\\a b.fls", "D:\\x.ust", "Е:\\журнал.fls"}));
}

TEST(RecentFiles, ReadsAtMostTen) {
    std::string text = "[FilesGEv]\r\n";
    for (int i = 0; i < 12; ++i) text += std::to_string(i) + "=/f" + std::to_string(i) + ".fls\r\n";
    const RecentFiles list = RecentFiles::fromIni(IniFile::parse(text));
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list.paths().back(), "/f9.fls");
}

TEST(RecentFiles, SavingRewritesOnlyItsSectionAndTheStartUpReadsItBack) {
    Scratch program;
    const SettingsLocation loc{program.path(), program.path(), true};
    testing::writeCp1251(loc.spoPath(),
                         "[Ver1421]\r\n1421\r\n1422\r\n[FilesGEv]\r\n0=/old/a.fls\r\n1=/old/b.fls\r\n"
                         "[SizeInitBlock1421]\r\n12\r\n3\r\n");
    StartupSettings start = loadAtStartup(loc, program.path());
    EXPECT_EQ(start.recent.paths(), (Paths{"/old/a.fls", "/old/b.fls"}));

    start.recent.add("/new/журнал.fls");
    const Outcome saved = start.recent.save(loc.spoForReading(), loc.spoPath());
    ASSERT_TRUE(saved) << saved.text();

    const auto ini = IniFile::load(loc.spoPath());
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->sectionLines("Ver1421"), (Paths{"1421", "1422"}));
    EXPECT_EQ(ini->sectionLines("SizeInitBlock1421"), (Paths{"12", "3"}));
    EXPECT_EQ(ini->sectionLines("FilesGEv"), (Paths{"0=/new/журнал.fls", "1=/old/a.fls", "2=/old/b.fls"}));
    EXPECT_EQ(loadAtStartup(loc, program.path()).recent.paths(),
              (Paths{"/new/журнал.fls", "/old/a.fls", "/old/b.fls"}));
}

TEST(RecentFiles, SavingCreatesAMissingFile) {
    Scratch program;
    RecentFiles list;
    list.add("/x.ust");
    ASSERT_TRUE(list.save(program / "SPO.ini", program / "SPO.ini"));
    EXPECT_EQ(testing::readBytes(program / "SPO.ini"), "[FilesGEv]\r\n0=/x.ust\r\n");
}

TEST(RecentFiles, AnUnreadableFileIsNotReplaced) {
    Scratch program;
    fs::create_directories(program / "SPO.ini");  // exists, cannot be read as a file
    RecentFiles list;
    list.add("/x.ust");
    const Outcome saved = list.save(program / "SPO.ini", program / "SPO.ini");
    EXPECT_TRUE(saved.is(Fault::CannotRead));
    EXPECT_NE(saved.text().find("SPO.ini"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(program / "SPO.ini"));
}

}  // namespace
}  // namespace lumo::app
