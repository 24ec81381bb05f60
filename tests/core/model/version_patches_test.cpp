// Version patches applied to copies of the family tables.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/model/family_data.h"
#include "core/model/param_table.h"

namespace lumo::model {
namespace {

ParamTable patched(std::uint16_t family, std::uint16_t version) {
    auto copy = copyFamilyTable(family);
    EXPECT_TRUE(copy.has_value());
    applyVersionPatch(version, *copy);
    return *copy;
}

int changedCells(const ParamTable& a, const ParamTable& b) {
    int n = 0;
    for (int i = 0; i < kCells; ++i)
        if (!(a.cell(i) == b.cell(i))) ++n;
    return n;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(VersionPatches, EveryPatchAppliesCleanly) {
    const FamilyData& d = embeddedFamilyData();
    const std::map<std::uint16_t, std::uint16_t> familyOf = {
        {1304, 1304}, {1305, 1304}, {1306, 1304}, {1307, 1304}, {1410, 1410}, {1414, 1412},
        {1419, 1419}, {1420, 1419}, {1422, 1421}, {1425, 1424}, {1426, 1424}, {1427, 1424},
        {1428, 1424}, {1429, 1424}, {1430, 1424}, {1431, 1424}, {1432, 1424}, {1433, 1424}};
    for (auto v : d.patchVersions()) {
        ASSERT_TRUE(familyOf.count(v)) << "patch of an unexpected version " << v;
        ParamTable t;
        ASSERT_TRUE(buildFamilyTable(d, familyOf.at(v), t)) << v;
        const Outcome patched = d.applyPatch(v, t);
        EXPECT_TRUE(patched) << v << ": " << patched.text();
    }
    for (const auto& [v, f] : familyOf) EXPECT_TRUE(d.hasPatch(v)) << v;
}

TEST(VersionPatches, AVersionWithoutPatchLeavesTheCopyAsIs) {
    for (std::uint16_t v : {1421, 1409, 1424, 9999, 0}) {
        const std::uint16_t family = v == 1409 ? 1409 : v == 1424 ? 1424 : 1421;
        EXPECT_EQ(patched(family, v), *familyTable(family)) << v;
    }
}

TEST(VersionPatches, Patch1422ShowsMPaWhereTheSharedTableShowsAtm) {
    const ParamTable& shared = *familyTable(1421);
    const ParamTable p = patched(1421, 1422);
    int atm = 0;
    for (int i = 0; i < kCells; ++i) {
        const auto& before = shared.cell(i).labels;
        const auto& after = p.cell(i).labels;
        for (std::size_t k = 0; k < before.size() && k < after.size(); ++k) {
            if (before[k] == "атм") {
                ++atm;
                EXPECT_EQ(after[k], "МПа") << "cell " << i;
            }
        }
        for (const auto& l : after) EXPECT_NE(l, "атм") << "cell " << i;
    }
    EXPECT_GT(atm, 20);
}

TEST(VersionPatches, Patch1422StatedEdits) {
    const ParamTable& shared = *familyTable(1421);
    const ParamTable p = patched(1421, 1422);
    EXPECT_EQ(changedCells(shared, p), 148);
    auto div = [&](int g, int q) { return p.at(g, q).divisor; };
    for (int g : {4, 5}) {
        EXPECT_EQ(div(g, 1), 10);
        for (int q = 4; q <= 7; ++q) EXPECT_EQ(div(g, q), 10) << g << "," << q;
    }
    for (auto [g, q] : {std::pair{12, 8}, {12, 9}, {23, 11}, {23, 12}, {55, 1}, {55, 2}}) EXPECT_EQ(div(g, q), 10);
    for (int g : {16, 17, 18}) {
        EXPECT_EQ(div(g, 1), 100);
        for (int q = 4; q <= 7; ++q) EXPECT_EQ(div(g, q), 100) << g << "," << q;
    }
    for (int q = 17; q <= 19; ++q) EXPECT_EQ(div(12, q), 100);
    for (int q = 15; q <= 17; ++q) EXPECT_EQ(div(23, q), 100);
    for (int q = 0; q <= 12; ++q) {
        if (endsWith(shared.at(4, q).name, "окр.")) {
            EXPECT_TRUE(endsWith(p.at(4, q).name, "прием") || charCount(p.at(4, q).name) == 35) << p.at(4, q).name;
        }
        if (endsWith(shared.at(16, q).name, "усть.давл.")) {
            EXPECT_TRUE(endsWith(p.at(16, q).name, "давл. буф") || charCount(p.at(16, q).name) == 35)
                << p.at(16, q).name;
        }
        EXPECT_LE(charCount(p.at(4, q).name), 35u);
    }
    EXPECT_EQ(p.at(4, 0).name, "150 Источник давл. прием");
    EXPECT_EQ(p.at(30, 9).min, 70);
    EXPECT_EQ(p.at(30, 9).max, 100);
    EXPECT_EQ(p.at(30, 9).factory, 85);
    EXPECT_EQ(p.at(30, 9).label(0), "%");
    EXPECT_EQ(p.at(30, 10).min, 100);
    EXPECT_EQ(p.at(30, 10).max, 125);
    EXPECT_EQ(p.at(30, 10).factory, 110);
    EXPECT_EQ(p.at(0, 0).labels, (std::vector<std::string>{"Откл.", "Ручной", "Автомат."}));
    EXPECT_EQ(p.at(0, 0).max, 2);
    EXPECT_EQ(p.at(0, 0).access, 2);
    for (int q = 0; q <= 7; ++q) EXPECT_EQ(p.at(15, q).access, 0) << q;
    for (int q = 6; q <= 12; ++q) EXPECT_EQ(p.at(9, q).access, 0) << q;
}

TEST(VersionPatches, Patch1427StatedEdits) {
    const ParamTable p = patched(1424, 1427);
    EXPECT_EQ(p.at(62, 0).name, "118 Турб. вращ./защита");
    EXPECT_EQ(p.at(62, 0).labels, (std::vector<std::string>{"Откл.", "Блок.", "АПВ"}));
    EXPECT_EQ(p.at(62, 0).max, 2);
    EXPECT_EQ(p.at(62, 2).name, "518 Турб. вращ./напряжение поиска");
    EXPECT_EQ(p.at(62, 2).label(0), "%");
    EXPECT_EQ(p.at(62, 2).factory, 10);
    EXPECT_EQ(p.at(62, 5).divisor, 10);
    EXPECT_EQ(p.at(62, 5).min, 10);
    EXPECT_EQ(p.at(62, 5).max, 200);
    EXPECT_EQ(p.at(62, 5).factory, 40);
    EXPECT_TRUE(p.at(57, 6).isList());
    EXPECT_EQ(p.at(57, 6).labels, (std::vector<std::string>{"Откл.", "Вкл."}));
    EXPECT_EQ(p.at(57, 6).menu, 2);
    EXPECT_EQ(p.at(57, 6).item, 9);
}

TEST(VersionPatches, LateVersionsOf1424ChangeFortyToFortyFourCells) {
    const ParamTable& shared = *familyTable(1424);
    for (std::uint16_t v = 1427; v <= 1433; ++v) {
        const int n = changedCells(shared, patched(1424, v));
        EXPECT_GE(n, 40) << v;
        EXPECT_LE(n, 44) << v;
    }
    EXPECT_EQ(patched(1424, 1428), patched(1424, 1430));
    EXPECT_EQ(patched(1424, 1432), patched(1424, 1433));
    EXPECT_NE(patched(1424, 1427), patched(1424, 1428));
}

struct Edit {
    std::uint16_t family, version;
    int group, param;
    const char* field;
    int value;
};

class SmallPatches : public ::testing::TestWithParam<Edit> {};

int field(const ParamRecord& r, const std::string& f) {
    if (f == "max") return r.max;
    if (f == "min") return r.min;
    if (f == "access") return r.access;
    if (f == "factory") return r.factory;
    if (f == "value") return r.value;
    return -99999;
}

TEST_P(SmallPatches, Edit) {
    const Edit e = GetParam();
    const ParamTable p = patched(e.family, e.version);
    EXPECT_EQ(field(p.at(e.group, e.param), e.field), e.value);
    // The shared table is not touched by patching a copy.
    EXPECT_NE(familyTable(e.family)->at(e.group, e.param), p.at(e.group, e.param));
}

INSTANTIATE_TEST_SUITE_P(Table, SmallPatches,
                         ::testing::Values(Edit{1410, 1410, 11, 15, "max", 2}, Edit{1410, 1410, 32, 0, "max", 29},
                                           Edit{1410, 1410, 32, 9, "max", 29}, Edit{1412, 1414, 3, 7, "max", 7},
                                           Edit{1412, 1414, 30, 11, "min", 1}, Edit{1412, 1414, 30, 12, "min", 1},
                                           Edit{1304, 1305, 71, 2, "max", 200}, Edit{1304, 1306, 71, 2, "min", 50},
                                           Edit{1304, 1307, 3, 14, "max", 7}, Edit{1304, 1304, 3, 15, "access", 0},
                                           Edit{1304, 1305, 3, 16, "access", 0}, Edit{1419, 1419, 12, 21, "access", 0},
                                           Edit{1424, 1425, 21, 3, "min", 1}, Edit{1424, 1425, 21, 5, "min", 1},
                                           Edit{1424, 1426, 21, 4, "min", 1}, Edit{1424, 1426, 30, 27, "access", 3},
                                           Edit{1424, 1426, 30, 29, "access", 3}, Edit{1424, 1426, 59, 1, "access", 0},
                                           Edit{1424, 1426, 63, 0, "access", 0}));

TEST(VersionPatches, NamesAndLabelsOfSmallPatches) {
    EXPECT_EQ(patched(1419, 1420).at(52, 4).name, "693 Ограничение макс. частоты");
    EXPECT_EQ(patched(1424, 1425).at(21, 6).name, "630 Пароль");
    const ParamTable p26 = patched(1424, 1426);
    EXPECT_EQ(p26.at(21, 6).name, "630 Пароль");
    EXPECT_EQ(p26.at(11, 15).label(3), "Телескоп");
    EXPECT_EQ(p26.at(63, 0).factory, 0);
    EXPECT_EQ(p26.at(63, 0).value, 0);
    // 1306 and 1307 change the limits only; 1304 and 1305 hide the two rows.
    EXPECT_NE(patched(1304, 1306).at(3, 15).access, 0);
    EXPECT_EQ(patched(1304, 1304).at(71, 2), familyTable(1304)->at(71, 2));
}

}  // namespace
}  // namespace lumo::model
