// The log's parameter table: the family table, the version patch the loader applies,
// the factory version and the replay of the logged setpoint writes.
#include <gtest/gtest.h>

#include <vector>

#include "core/eventlog/fls_builder.h"
#include "core/eventlog/loader.h"

using namespace lumo::eventlog;
using fls_test::ImageBuilder;
using fls_test::Stamp;
namespace model = lumo::model;

namespace {

const model::FamilyMap& builtIn() {
    static const model::FamilyMap map;
    return map;
}

LoadedLog loadVersion(std::uint16_t version) {
    ImageBuilder b;
    b.header(static_cast<std::int16_t>(version), Stamp{2015, 1, 1, 0, 0, 0});
    b.record(0x03, Stamp{2014, 12, 31, 0, 0, 0});
    LoadedLog log;
    EXPECT_TRUE(log.loadImage(b.bytes, builtIn())) << version;
    return log;
}

// Cells the loader sets itself after the patch.
bool ownedByLoader(int group, int param) { return group == 3 && param == 0; }

}  // namespace

TEST(LogParams, PatchesOnlyTheVersionsTheLoaderNames) {
    const std::uint16_t patched[] = {1305, 1306, 1307, 1410, 1414, 1420, 1422, 1425,
                                     1426, 1427, 1428, 1429, 1430, 1431, 1432, 1433};
    const std::uint16_t unpatched[] = {1304, 1419, 1421, 1424, 1409, 1308, 1202, 1403};
    for (const auto v : patched) EXPECT_TRUE(model::hasLogPatch(v)) << v;
    for (const auto v : unpatched) EXPECT_FALSE(model::hasLogPatch(v)) << v;

    for (const auto v : {1304, 1305, 1306, 1410, 1419, 1420, 1422, 1426, 1433}) {
        const auto version = static_cast<std::uint16_t>(v);
        const LoadedLog log = loadVersion(version);
        const auto family = builtIn().familyOf(version);
        ASSERT_TRUE(family);
        auto expected = model::copyFamilyTable(*family);
        ASSERT_TRUE(expected);
        if (model::hasLogPatch(version)) {
            const auto plain = *expected;
            model::applyVersionPatch(version, *expected);
            if (version == 1305) {  // its edits of (3, 15) and (3, 16) stay out of a log
                expected->at(3, 15).access = plain.at(3, 15).access;
                expected->at(3, 16).access = plain.at(3, 16).access;
            }
        }
        for (int g = 0; g < model::kGroups; ++g) {
            for (int p = 0; p < model::kParamsPerGroup; ++p) {
                if (ownedByLoader(g, p)) continue;
                ASSERT_EQ(log.params().at(g, p), expected->at(g, p)) << v << " (" << g << ", " << p << ")";
            }
        }
    }
}

// Known answers of the 1305 patch: the log takes (71, 2) and (3, 14), not (3, 15)/(3, 16).
TEST(LogParams, Version1305KeepsItsStatusCells) {
    auto probe = model::copyFamilyTable(1304);
    ASSERT_TRUE(probe);
    model::applyVersionPatch(1305, *probe);
    if (probe->at(71, 2).max != 200) GTEST_SKIP() << "family data without the 1305 patch";
    const LoadedLog log = loadVersion(1305);
    const auto family = model::copyFamilyTable(1304);
    EXPECT_EQ(log.params().at(71, 2).max, 200);
    EXPECT_EQ(log.params().at(71, 2).min, 50);
    EXPECT_EQ(log.params().at(3, 14).max, 7);
    EXPECT_EQ(log.params().at(3, 15).access, family->at(3, 15).access);
    EXPECT_EQ(log.params().at(3, 16).access, family->at(3, 16).access);
}

TEST(LogParams, FactoryAndValueOfTheVersionCell) {
    struct Case {
        std::uint16_t version;
        int factory;
    };
    for (const Case c : {Case{1424, 1421}, Case{1425, 1421}, Case{1426, 1421}, Case{1427, 1427}, Case{1421, 1421},
                         Case{1308, 1308}, Case{1202, 1202}}) {
        const LoadedLog log = loadVersion(c.version);
        EXPECT_EQ(log.params().at(3, 0).factory, c.factory) << c.version;
        EXPECT_EQ(log.params().at(3, 0).value, c.version) << c.version;
    }
}

// Replay in list order; the last write of a cell wins; (3, 0) ends as the log's version
// even when a write of it says otherwise (the header wins).
TEST(LogParams, ReplayOfTheSetpointWrites) {
    ImageBuilder b;
    b.header(1421, Stamp{2015, 1, 1, 0, 0, 0});
    b.write(0, 2, 30, Stamp{2014, 1, 1, 0, 0, 0});
    b.write26(0, 2, 45, 30, Stamp{2014, 1, 1, 0, 0, 1});
    b.write(11, 7, 0xFFFF, Stamp{2014, 1, 1, 0, 0, 2});
    b.write(3, 0, 1419, Stamp{2014, 1, 1, 0, 0, 3});
    LoadedLog log;
    ASSERT_TRUE(log.loadImage(b.bytes, builtIn()));
    EXPECT_EQ(log.params().at(0, 2).value, 45);
    EXPECT_EQ(log.params().at(3, 0).value, 1421);
    const model::ParamRecord& addr = log.params().at(11, 7);
    EXPECT_EQ(addr.value, addr.min < 0 ? -1 : 65535);
}

// The word is signed for a record whose min is negative: (31, 1) of 1421 has min -100.
TEST(LogParams, SignedReplayFollowsTheRecordsMin) {
    const model::ParamTable* shared = model::familyTable(1421);
    ASSERT_NE(shared, nullptr);
    if (shared->at(31, 1).min != -100) GTEST_SKIP() << "family data not present";
    ImageBuilder b;
    b.header(1421, Stamp{2015, 1, 1, 0, 0, 0});
    b.write(31, 1, 0xFF9C, Stamp{2014, 1, 1, 0, 0, 0});
    b.write(59, 0, 0xFF9C, Stamp{2014, 1, 1, 0, 0, 1});  // min 0: unsigned
    LoadedLog log;
    ASSERT_TRUE(log.loadImage(b.bytes, builtIn()));
    EXPECT_EQ(log.params().at(31, 1).value, -100);
    EXPECT_EQ(log.params().at(59, 0).value, 65436);
}
