#include <gtest/gtest.h>

#include <limits>

#include "core/model/setpoints_file.h"
#include "scratch_dir.h"

namespace lumo::model {
namespace {

using testing::ScratchDir;

std::string pathText(const std::filesystem::path& p) {
    const auto s = p.u8string();
    return std::string(s.begin(), s.end());
}

ParamTable sampleTable(std::int32_t version) {
    ParamTable t;
    ParamRecord& ver = t.at(3, 0);
    ver.name = "386 Версия ПО ЛУМО";
    ver.kind = 1;
    ver.access = 2;
    ver.max = 9999;
    ver.min = 1;
    ver.factory = 1421;
    ver.value = version;
    ver.labels = {" "};
    ParamRecord& mode = t.at(0, 0);
    mode.name = "000 Режим работы";
    mode.labels = {"Ручной", "Автомат."};
    mode.max = 1;
    mode.access = 3;
    mode.menu = 1;
    mode.item = 1;
    mode.value = 1;
    mode.write = 1;
    mode.target = 0;
    ParamRecord& corr = t.at(31, 1);
    corr.kind = 1;
    corr.min = -100;
    corr.max = 100;
    corr.value = -42;
    corr.target = -7;
    corr.write = 1;
    for (auto [g, p] : {std::pair{21, 2}, {21, 7}, {24, 2}}) {
        ParamRecord& pw = t.at(g, p);
        pw.name = "Пароль";
        pw.kind = 1;
        pw.access = 3;
        pw.max = 9999;
        pw.value = 1234;
        pw.target = 4321;
        pw.write = 1;
    }
    t.at(4, 3).labels = {" ", "атм", "атм", "Гр"};
    t.at(4, 4).link = 1 + cellIndex(4, 3);
    return t;
}

TEST(SetpointsFile, LayoutOfTheImage) {
    const std::string bytes = setpointsFileBytes(sampleTable(1421), 1421);
    ASSERT_EQ(bytes.size(), 2476800u);
    // The version sits at byte 103 980, little-endian.
    EXPECT_EQ(static_cast<unsigned char>(bytes[103980]), 1421 & 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[103981]), 1421 >> 8);
    EXPECT_EQ(bytes[103982], 0);
    // Record (0, 0) starts the file; the last record is the default record.
    EXPECT_EQ(bytes[0], 16);
    const auto last = toBytes(defaultRecord());
    EXPECT_EQ(bytes.substr(800 * 3095), std::string(last.begin(), last.end()));
}

TEST(SetpointsFile, SaveAndLoadGiveTheSameTableButThePassword) {
    struct Case {
        std::uint16_t version, family;
        std::optional<std::pair<int, int>> password;
    };
    const Case cases[] = {
        {1421, 1421, std::pair{21, 2}}, {1425, 1424, std::pair{21, 2}}, {1423, 1423, std::pair{21, 7}},
        {1309, 1308, std::pair{24, 2}}, {1202, 1202, std::pair{24, 2}}, {1410, 1410, std::nullopt},
        {1304, 1304, std::nullopt},
    };
    const FamilyMap map;
    ScratchDir dir;
    for (const auto& c : cases) {
        const ParamTable original = sampleTable(c.version);
        const auto path = dir.file("куст_1_скважина_2_" + std::to_string(c.version) + ".ust");
        ASSERT_TRUE(saveSetpointsFile(original, c.family, path));
        EXPECT_EQ(std::filesystem::file_size(path), 2476800u);

        const Result<LoadedSetpoints> loaded = loadSetpointsFile(path, map);
        ASSERT_TRUE(loaded.ok()) << loaded.text();
        EXPECT_EQ(loaded->version, c.version);
        EXPECT_EQ(loaded->family, c.family);
        ParamTable expected = original;
        if (c.password) {
            ParamRecord& pw = expected.at(c.password->first, c.password->second);
            pw.value = 0;
            pw.target = 0;
            pw.write = 0;
        }
        EXPECT_EQ(loaded->table, expected) << c.version;
        // The caller's table keeps its password.
        EXPECT_EQ(original.at(21, 2).value, 1234);
    }
}

TEST(SetpointsFile, LinksAreRebuiltFromAnyNonZeroMark) {
    std::string bytes = setpointsFileBytes(sampleTable(1304), 1304);
    // A writer may store any number as the mark; (4, 4) is record 176.
    const std::size_t linkAt = 800 * 176 + 796;
    bytes[linkAt] = 1;
    bytes[linkAt + 1] = bytes[linkAt + 2] = bytes[linkAt + 3] = 0;
    const std::size_t otherAt = 800 * cellIndex(7, 5) + 796;
    bytes[otherAt + 3] = static_cast<char>(0x80);
    const auto loaded = parseSetpointsFile(bytes, "x.ust", FamilyMap());
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded->table.at(4, 4).link, 1 + cellIndex(4, 3));
    EXPECT_EQ(loaded->table.at(7, 5).link, 1 + cellIndex(7, 3));
    EXPECT_EQ(loaded->table.at(4, 5).link, 0);
}

TEST(SetpointsFile, Refusals) {
    ScratchDir dir;
    const FamilyMap map;
    const auto missing = dir.file("нет.ust");
    EXPECT_EQ(loadSetpointsFile(missing, map).text(), "Файл:" + pathText(missing) + " не найден");

    const std::string good = setpointsFileBytes(sampleTable(1421), 1421);
    const auto longer = dir.file("long.ust");
    testing::writeBytes(longer, good + '\0');
    auto r = loadSetpointsFile(longer, map);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.text(), "Файл:" + pathText(longer) + " неизвестного формата");

    const auto shorter = dir.file("short.ust");
    testing::writeBytes(shorter, good.substr(1));
    EXPECT_EQ(loadSetpointsFile(shorter, map).text(), "Файл:" + pathText(shorter) + " неизвестного формата");

    for (std::int32_t version : {1406, 9999, 0, -1, 1421 + 65536}) {
        const auto path = dir.file("v.ust");
        testing::writeBytes(path, setpointsFileBytes(sampleTable(version), 1421));
        r = loadSetpointsFile(path, map);
        EXPECT_FALSE(r.ok()) << version;
        EXPECT_EQ(r.text(), "Файл:" + pathText(path) + " неизвестного формата") << version;
    }

    // Family 1403 is a family: its files open (a window without tabs).
    const auto old = dir.file("1403.ust");
    testing::writeBytes(old, setpointsFileBytes(sampleTable(1403), 1403));
    EXPECT_TRUE(loadSetpointsFile(old, map).ok());
}

TEST(SetpointsFile, SaveReplacesAndReportsFailures) {
    ScratchDir dir;
    const auto path = dir.file("a.ust");
    testing::writeBytes(path, "old");
    ASSERT_TRUE(saveSetpointsFile(sampleTable(1421), 1421, path));
    EXPECT_EQ(std::filesystem::file_size(path), 2476800u);

    const auto nowhere = dir.file("нет папки") / "a.ust";
    EXPECT_FALSE(saveSetpointsFile(sampleTable(1421), 1421, nowhere));
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    // Nothing but the saved file is left in the folder.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1);
}

TEST(SetpointsFile, ProposedNames) {
    ParamTable t;
    t.at(11, 0).value = 14;
    t.at(11, 1).value = 5;
    t.at(11, 2).value = 9;
    t.at(11, 3).value = 7;
    t.at(11, 4).value = 3;
    t.at(11, 5).value = 9;
    t.at(3, 1).value = 12;
    t.at(3, 2).value = 345;
    EXPECT_EQ(proposedSetpointsFileName(t, 1421), "куст_12_скважина_345_07-03-2009_14-05-09.ust");
    EXPECT_EQ(proposedSetpointsFileName(t, 1405), "куст_12_скважина_345_07-03-2009_14-05-09.ust");

    ParamTable older = t;
    older.at(3, 6).value = 12;
    older.at(3, 1).value = 345;
    older.at(3, 2).value = 1;
    EXPECT_EQ(proposedSetpointsFileName(older, 1304), "куст_12_скважина_345_07-03-2009_14-05-09.ust");
    EXPECT_EQ(proposedSetpointsFileName(older, 1202), "куст_12_скважина_345_07-03-2009_14-05-09.ust");

    t.at(11, 0).value = 23;
    t.at(11, 3).value = 31;
    t.at(11, 4).value = 12;
    t.at(11, 5).value = 15;
    EXPECT_EQ(proposedSetpointsFileName(t, 1424), "куст_12_скважина_345_31-12-2015_23-05-09.ust");
}

// A file may hold any 32-bit number in its year cell (a damaged or foreign file): the
// proposed name of the loaded file says what is there, and 2000 + the cell never overflows.
TEST(SetpointsFile, ProposedNameOfAYearCellAtTheLimits) {
    struct Case {
        std::int32_t cell;
        const char* year;
    };
    const Case cases[] = {
        {std::numeric_limits<std::int32_t>::max(), "2147485647"},
        {std::numeric_limits<std::int32_t>::max() - 1999, "2147483648"},
        {std::numeric_limits<std::int32_t>::min(), "-2147481648"},
        {-2001, "-1"},
    };
    const FamilyMap map;
    ScratchDir dir;
    for (const Case& c : cases) {
        ParamTable table = sampleTable(1421);
        table.at(11, 5).value = c.cell;
        const auto path = dir.file("год.ust");
        ASSERT_TRUE(saveSetpointsFile(table, 1421, path));
        const Result<LoadedSetpoints> loaded = loadSetpointsFile(path, map);
        ASSERT_TRUE(loaded.ok()) << loaded.text();
        EXPECT_EQ(proposedSetpointsFileName(loaded->table, loaded->family),
                  std::string("куст_0_скважина_0_00-00-") + c.year + "_00-00-00.ust")
            << c.cell;
    }
}

TEST(SetpointsFile, ClockStamp) {
    ParamTable t;
    stampClockCells(t, 2009, 3, 7, 14, 5, 9);
    t.at(3, 1).value = 12;
    t.at(3, 2).value = 345;
    EXPECT_EQ(proposedSetpointsFileName(t, 1421), "куст_12_скважина_345_07-03-2009_14-05-09.ust");
    stampClockCells(t, 2003, 1, 2, 3, 4, 5);
    EXPECT_EQ(t.at(11, 5).value, 5);
    stampClockCells(t, 2005, 1, 2, 3, 4, 5);
    EXPECT_EQ(t.at(11, 5).value, 5);
    stampClockCells(t, 2026, 1, 2, 3, 4, 5);
    EXPECT_EQ(t.at(11, 5).value, 26);
}

}  // namespace
}  // namespace lumo::model
