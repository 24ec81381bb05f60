#include "core/app/ini.h"

#include "core/text/atomic_file.h"
#include "core/text/codepage.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace lumo::app {
namespace {

namespace fs = std::filesystem;

const char* const kSample =
    "; settings written by hand\r\n"
    "[Common]\r\n"
    "Path=C:\\Archive\r\n"
    "  LanguageRus =  1  \r\n"
    "\r\n"
    "[COM-port]\r\n"
    "Num=COM3\r\n"
    "Speed=19200\r\n"
    "Address=\"7\"\r\n"
    "[FilesGEv]\r\n"
    "0=C:\\Archivs\\Fls\\a b.fls\r\n"
    "; an old entry\r\n"
    "1=D:\\x.fls\r\n"
    "[Уставки]\r\n"
    "Куст=12\r\n";

TEST(IniFile, LookupIsCaseInsensitiveAndTrimmed) {
    const IniFile ini = IniFile::parse(kSample);
    EXPECT_EQ(ini.value("common", "PATH"), "C:\\Archive");
    EXPECT_EQ(ini.value("Common", "languagerus"), "1");
    EXPECT_EQ(ini.intValue("COMMON", " LanguageRus ", 99), 1);
    EXPECT_EQ(ini.value("com-port", "address"), "7");  // enclosing quotes dropped
    EXPECT_EQ(ini.value("УСТАВКИ", "куст"), "12");
    EXPECT_EQ(ini.value("уставки", "КУСТ", "?"), "12");
    EXPECT_EQ(ini.value("Common", "Missing", "?"), "?");
    EXPECT_EQ(ini.value("NoSuch", "Path"), std::nullopt);
    EXPECT_TRUE(ini.hasSection("com-PORT"));
    EXPECT_FALSE(ini.hasSection("COM"));
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Common", "COM-port", "FilesGEv", "Уставки"}));
    EXPECT_EQ(ini.keys("Common"), (std::vector<std::string>{"Path", "LanguageRus"}));
}

TEST(IniFile, SectionLinesAreRawAndSkipBlanksAndComments) {
    const IniFile ini = IniFile::parse(kSample);
    EXPECT_EQ(ini.sectionLines("filesgev"), (std::vector<std::string>{"0=C:\\Archivs\\Fls\\a b.fls", "1=D:\\x.fls"}));
    EXPECT_EQ(ini.sectionLines("Common"), (std::vector<std::string>{"Path=C:\\Archive", "  LanguageRus =  1  "}));
    EXPECT_TRUE(ini.sectionLines("NoSuch").empty());
}

TEST(IniFile, IntValueRules) {
    const IniFile ini = IniFile::parse(
        "[S]\nneg=-99\nhex=0x1F\ntext=abc\nempty=\n"
        "unit=12 сек\nhuge=99999999999\n");
    struct Case {
        const char* key;
        int expected;
    };
    const Case cases[] = {{"neg", -99}, {"hex", 31}, {"text", 5},  {"empty", 5},
                          {"unit", 12}, {"huge", 5}, {"absent", 5}};
    for (const Case& c : cases) EXPECT_EQ(ini.intValue("S", c.key, 5), c.expected) << c.key;
}

TEST(IniFile, MalformedLinesAreSkipped) {
    const IniFile ini = IniFile::parse(
        "orphan=1\n[Broken\nx=1\n[A]\nnoequals\n=bare\nk=v\n"
        "[]\nq=2\n   [ Spaced ]   \nz=3\r[Mac]\rm=4");
    EXPECT_EQ(ini.value("", "orphan"), std::nullopt);  // before any section
    EXPECT_FALSE(ini.hasSection("Broken"));
    // x=1 after a broken header stays with the section before it: none here.
    EXPECT_EQ(ini.value("A", "k"), "v");
    EXPECT_EQ(ini.value("A", "noequals"), std::nullopt);
    EXPECT_EQ(ini.sectionLines("A"), (std::vector<std::string>{"noequals", "=bare", "k=v"}));
    EXPECT_EQ(ini.value("Spaced", "z"), "3");
    EXPECT_EQ(ini.value("Mac", "m"), "4");
    EXPECT_EQ(ini.value("", "q"), "2");  // "[]" is a section with an empty name, as in Windows
}

TEST(IniFile, DuplicatesResolveToTheFirst) {
    IniFile ini = IniFile::parse("[A]\nk=1\nK=2\n[a]\nk=3\n");
    EXPECT_EQ(ini.value("A", "k"), "1");
    ini.setValue("A", "k", "9");
    EXPECT_EQ(ini.toText(), "[A]\r\nk=9\r\nK=2\r\n[a]\r\nk=3\r\n");
    ini.eraseSection("A");  // every section of that name goes
    EXPECT_FALSE(ini.hasSection("a"));
    EXPECT_EQ(ini.toText(), "");
}

TEST(IniFile, SetValueEditsInPlaceOrAppends) {
    IniFile ini = IniFile::parse("; top\r\n[Common]\r\nPath = old\r\n\r\n[COM-port]\r\nNum=COM1\r\n");
    ini.setValue("common", "PATH", "D:\\Новый архив");
    ini.setValue("Common", "LanguageRus", "1");
    ini.setValue("CurrentStat", "freq", "5");
    ini.setValue("COM-port", "Speed", "a\r\nb");  // no way to inject a line
    EXPECT_EQ(ini.toText(),
              "; top\r\n[Common]\r\nPath=D:\\Новый архив\r\nLanguageRus=1\r\n\r\n"
              "[COM-port]\r\nNum=COM1\r\nSpeed=a  b\r\n[CurrentStat]\r\nfreq=5\r\n");
    ini.eraseKey("com-port", "NUM");
    EXPECT_EQ(ini.value("COM-port", "Num"), std::nullopt);
    ini.setSectionLines("FilesGEv", {"0=C:\\a.fls", "1=C:\\b.fls"});
    EXPECT_EQ(ini.sectionLines("FilesGEv"), (std::vector<std::string>{"0=C:\\a.fls", "1=C:\\b.fls"}));
}

TEST(IniFile, TextRoundTripKeepsEveryLine) {
    const IniFile ini = IniFile::parse(kSample);
    EXPECT_EQ(ini.toText(), kSample);
    EXPECT_EQ(IniFile::parse(ini.toText()).toText(), kSample);
}

class IniFileOnDisk : public ::testing::Test {
protected:
    lumo::testing::ScratchDir m_scratch{"lumo_ini"};
    const fs::path m_dir = m_scratch.path();
};

TEST_F(IniFileOnDisk, StoredInWindows1251) {
    // Written by hand in 1251: "[Уставки]\r\nКуст=12\r\n".
    const std::string bytes = "[\xD3\xF1\xF2\xE0\xE2\xEA\xE8]\r\n\xCA\xF3\xF1\xF2=12\r\n";
    {
        std::ofstream out(m_dir / "SPO.ini", std::ios::binary);
        out << bytes;
    }
    auto ini = IniFile::load(m_dir / "SPO.ini");
    ASSERT_TRUE(ini.has_value());
    EXPECT_EQ(ini->value("уставки", "КУСТ"), "12");

    ini->setValue("Уставки", "Скважина", "305");
    const Outcome saved = ini->save(m_dir / "SPO.ini");
    ASSERT_TRUE(saved) << saved.text();
    std::string written;
    ASSERT_TRUE(lumo::text::readFile(m_dir / "SPO.ini", written));
    EXPECT_EQ(written, bytes + "\xD1\xEA\xE2\xE0\xE6\xE8\xED\xE0=305\r\n");
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(IniFileOnDisk, MissingFileIsNoIni) {
    EXPECT_FALSE(IniFile::load(m_dir / "absent.ini").has_value());
    EXPECT_FALSE(IniFile::load(m_dir).has_value());  // a folder is no file
}

TEST_F(IniFileOnDisk, FailedSaveLeavesTheOldFile) {
    // The target is a folder with content: the rename cannot replace it.
    const fs::path target = m_dir / "OptSPO.ini";
    fs::create_directories(target / "inside");
    IniFile ini;
    ini.setValue("Common", "Path", "C:\\");
    const Outcome saved = ini.save(target);
    EXPECT_TRUE(saved.is(Fault::CannotWrite));
    EXPECT_NE(saved.text().find("OptSPO.ini"), std::string::npos) << saved.text();
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);

    // A folder that does not exist.
    const Outcome nowhere = ini.save(m_dir / "no" / "such.ini");
    EXPECT_TRUE(nowhere.is(Fault::CannotWrite));
    EXPECT_FALSE(nowhere.text().empty());
}

}  // namespace
}  // namespace lumo::app
