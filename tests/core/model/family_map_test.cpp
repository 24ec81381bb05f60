#include <gtest/gtest.h>

#include <limits>

#include "core/app/ini.h"
#include "core/model/family_map.h"
#include "scratch_dir.h"

namespace lumo::model {
namespace {

FamilyMap mapFrom(std::string_view iniText) { return FamilyMap::fromIni(app::IniFile::parse(iniText)); }

TEST(FamilyMap, BuiltInListsWithoutSpoIni) {
    testing::ScratchDir dir;
    const FamilyMap map = FamilyMap::fromFile(dir.file("SPO.ini"));
    struct Case {
        std::uint16_t version;
        std::optional<std::uint16_t> family;
    };
    const Case cases[] = {
        {1433, 1424},         {1413, 1412},         {1414, 1412},         {1407, 1405},      {1408, 1409},
        {1403, 1403},         {1422, 1421},         {1311, 1308},         {1305, 1304},      {1202, 1202},
        {1406, std::nullopt}, {9999, std::nullopt}, {1434, std::nullopt}, {0, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(map.familyOf(c.version), c.family) << c.version;
    EXPECT_EQ(map.versions(1424).size(), 10u);
    EXPECT_TRUE(map.versions(1406).empty());
    for (std::uint16_t key : kSnapshotKeys) EXPECT_EQ(map.snapshotBlockSetting(key), SnapshotSetting{}) << key;
}

TEST(FamilyMap, SectionReplacesTheBuiltInList) {
    const FamilyMap map = mapFrom("[Ver1405]\na=1405\nb=1406\n");
    EXPECT_EQ(map.familyOf(1406), std::uint16_t{1405});
    EXPECT_EQ(map.familyOf(1405), std::uint16_t{1405});
    EXPECT_EQ(map.familyOf(1407), std::nullopt);
    // Families without a section keep their built-in lists.
    EXPECT_EQ(map.familyOf(1433), std::uint16_t{1424});
}

TEST(FamilyMap, EntriesAreTheTextAfterTheFirstEqualsSign) {
    // The entry is taken as written: " 1409" is not "1409"; "x=1=1410" gives "1=1410";
    // a line without "=" is an entry as a whole.
    const FamilyMap map = mapFrom("[Ver1409]\na= 1409\nx=1=1410\n1408\n");
    const std::vector<std::string> expected = {" 1409", "1=1410", "1408"};
    EXPECT_EQ(map.versions(1409), expected);
    EXPECT_EQ(map.familyOf(1409), std::nullopt);
    EXPECT_EQ(map.familyOf(1408), std::uint16_t{1409});
}

TEST(FamilyMap, SnapshotSettingsFromSizeInitBlockSections) {
    struct Case {
        const char* lines;
        SnapshotSetting expected;
    };
    const Case cases[] = {
        {"0=20\n1=25\n", {0, 0}},                            // N < M
        {"0=25\n1=3\n", {25, 3}}, {"10=25\n1=0\n", {0, 0}},  // a two-character key leaves "=25", which is no number
        {"0=25\n", {25, 0}},      {"0=25\n1=3\n2=99\n", {25, 3}},  // further lines are ignored
        {"0=-4\n1=0\n", {0, 0}},  {"0=30\n1=x\n", {30, 0}},       {"0=\n1=\n", {0, 0}},
    };
    for (const auto& c : cases) {
        const FamilyMap map = mapFrom(std::string("[SizeInitBlock1421]\n") + c.lines);
        EXPECT_EQ(map.snapshotBlockSetting(1421), c.expected) << c.lines;
        EXPECT_EQ(map.snapshotBlockSetting(1419), SnapshotSetting{}) << c.lines;
    }
}

TEST(FamilyMap, SnapshotBlockOfAVersion) {
    const FamilyMap map = mapFrom(
        "[SizeInitBlock1421]\n0=300\n1=12\n[SizeInitBlock1412]\n0=200\n1=10\n"
        "[SizeInitBlock1413]\n0=210\n1=11\n[SizeInitBlock1424]\n0=320\n1=14\n"
        "[SizeInitBlock1304]\n0=100\n1=5\n");
    struct Case {
        std::uint16_t version;
        SnapshotSetting expected;
    };
    const Case cases[] = {
        {1421, {300, 12}}, {1422, {306, 12}}, {1412, {200, 10}}, {1413, {210, 11}},
        {1414, {210, 11}}, {1424, {320, 14}}, {1426, {325, 14}}, {1429, {324, 14}},
        {1431, {327, 14}}, {1433, {328, 14}}, {1305, {101, 5}},  {1307, {103, 5}},
        {1403, {0, 0}},    {1406, {0, 0}},    {1420, {0, 0}},  // family 1419 has no block configured: the addition adds
                                                               // none
    };
    for (const auto& c : cases) EXPECT_EQ(map.snapshotBlockForVersion(c.version), c.expected) << c.version;
}

// SPO.ini may give any block length: one near the top of the int range takes a version's
// addition without overflow, staying at the top.
TEST(FamilyMap, SnapshotBlockOfAVersionNearTheIntLimit) {
    const FamilyMap map = mapFrom("[SizeInitBlock1421]\n0=2147483647\n1=3\n[SizeInitBlock1424]\n0=2147483641\n1=14\n");
    constexpr int kTop = std::numeric_limits<int>::max();
    struct Case {
        std::uint16_t version;
        SnapshotSetting expected;
    };
    const Case cases[] = {
        {1421, {kTop, 3}},      {1422, {kTop, 3}},       // addition 6
        {1424, {kTop - 6, 14}}, {1426, {kTop - 1, 14}},  // addition 5
        {1431, {kTop, 14}},     {1433, {kTop, 14}},      // additions 7 and 8
    };
    for (const auto& c : cases) EXPECT_EQ(map.snapshotBlockForVersion(c.version), c.expected) << c.version;
}

TEST(FamilyMap, SameFamilyAndMembership) {
    const FamilyMap map;
    EXPECT_TRUE(map.sameFamily(1424, 1433));
    EXPECT_TRUE(map.sameFamily(1421, 1421));
    EXPECT_FALSE(map.sameFamily(1421, 1424));
    EXPECT_FALSE(map.sameFamily(1406, 1406));
    EXPECT_TRUE(map.isInFamily(1414, 1412));
    EXPECT_FALSE(map.isInFamily(1414, 1415));
    EXPECT_FALSE(map.isInFamily(1414, 1414));
}

TEST(FamilyMap, VersionLabels) {
    EXPECT_EQ(versionLabel(9999), "XXXX");
    EXPECT_EQ(versionLabel(1424), "14.21");
    EXPECT_EQ(versionLabel(1425), "1421.");
    EXPECT_EQ(versionLabel(1426), "14,21");
    EXPECT_EQ(versionLabel(1421), "1421");
    EXPECT_EQ(versionLabel(1201), "1201");
}

TEST(FamilyMap, ProcessWideMapFromAWindows1251File) {
    testing::ScratchDir dir;
    const auto spo = dir.file("SPO.ini");
    testing::writeCp1251(spo, "; Настройки\r\n[Ver1405]\r\na=1405\r\nb=1406\r\n[SizeInitBlock1405]\r\n0=50\r\n1=2\r\n");
    loadFamilyMap(spo);
    EXPECT_EQ(familyOf(1406), std::uint16_t{1405});
    EXPECT_TRUE(isInFamily(1406, 1405));
    EXPECT_TRUE(sameFamily(1405, 1406));
    EXPECT_EQ(snapshotBlockSetting(1405), (SnapshotSetting{50, 2}));
    EXPECT_EQ(snapshotBlockForVersion(1406), (SnapshotSetting{50, 2}));

    loadFamilyMap(dir.file("absent.ini"));
    EXPECT_EQ(familyOf(1406), std::nullopt);
    EXPECT_EQ(familyOf(1407), std::uint16_t{1405});
    EXPECT_EQ(snapshotBlockSetting(1405), SnapshotSetting{});
}

TEST(FamilyMap, SnapshotKeys) {
    const FamilyMap map;
    EXPECT_EQ(snapshotKeyFor(map, 1413), std::uint16_t{1413});
    EXPECT_EQ(snapshotKeyFor(map, 1414), std::uint16_t{1413});
    EXPECT_EQ(snapshotKeyFor(map, 1412), std::uint16_t{1412});
    EXPECT_EQ(snapshotKeyFor(map, 1403), std::nullopt);
    EXPECT_EQ(snapshotKeyFor(map, 1406), std::nullopt);
    EXPECT_EQ(snapshotKeyFor(map, 1309), std::uint16_t{1308});
}

}  // namespace
}  // namespace lumo::model
