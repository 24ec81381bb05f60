// Register maps and block lists of the 14xx families, against the documented entries.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/model/register_maps.h"

namespace lumo::model {
namespace {

MapCell c(int g, int p) { return {g, p}; }

TEST(RegisterMaps, LengthsOfTheStateMaps) {
    EXPECT_EQ(stateRegisterMap(StateMap::A).size(), 70u);
    EXPECT_EQ(stateRegisterMap(StateMap::APrime).size(), 70u);
    EXPECT_EQ(stateRegisterMap(StateMap::B).size(), 105u);
    EXPECT_EQ(stateRegisterMap(StateMap::BPrime).size(), 105u);
    EXPECT_EQ(stateRegisterMap(StateMap::BDoublePrime).size(), 105u);
    EXPECT_EQ(stateRegisterMap(StateMap::C).size(), 76u);
    EXPECT_EQ(stateRegisterMap(StateMap::C21).size(), 82u);
    EXPECT_EQ(stateRegisterMap(StateMap::C24a).size(), 102u);
    EXPECT_EQ(stateRegisterMap(StateMap::C24b).size(), 104u);
}

TEST(RegisterMaps, DocumentedEntries) {
    const auto& a = stateRegisterMap(StateMap::A);
    EXPECT_EQ(a[0], c(3, 0));
    EXPECT_EQ(a[7], c(3, 7));
    EXPECT_EQ(a[19], c(60, 4));
    EXPECT_EQ(a[43], c(50, 0));
    EXPECT_EQ(a[55], c(11, 12));
    EXPECT_EQ(a[69], c(61, 4));
    EXPECT_EQ(stateRegisterMap(StateMap::APrime)[7], c(3, 12));
    const auto& b = stateRegisterMap(StateMap::B);
    EXPECT_EQ(b[80], c(11, 15));
    EXPECT_EQ(b[88], c(2, 17));
    EXPECT_EQ(b[104], c(3, 11));
    for (int i = 76; i <= 79; ++i) EXPECT_EQ(stateRegisterMap(StateMap::BPrime)[static_cast<std::size_t>(i)], c(64, 0));
    EXPECT_EQ(stateRegisterMap(StateMap::BDoublePrime)[88], c(2, 16));
    EXPECT_EQ(stateRegisterMap(StateMap::BDoublePrime)[93], c(2, 17));
    EXPECT_EQ(stateRegisterMap(StateMap::C)[24], c(21, 7));
    EXPECT_EQ(stateRegisterMap(StateMap::C)[75], c(12, 21));
    EXPECT_EQ(stateRegisterMap(StateMap::C21)[78], c(12, 22));
    EXPECT_EQ(stateRegisterMap(StateMap::C24a)[76], c(23, 11));
    EXPECT_EQ(stateRegisterMap(StateMap::C24a)[101], c(59, 16));
    EXPECT_EQ(stateRegisterMap(StateMap::C24b)[100], c(57, 7));
    EXPECT_EQ(stateRegisterMap(StateMap::C24b)[103], c(23, 29));
}

const RegisterBlock* find(const std::vector<RegisterBlock>& v, std::uint16_t first) {
    for (const auto& b : v)
        if (b.first == first) return &b;
    return nullptr;
}

TEST(RegisterMaps, SetpointRowBlocks) {
    const auto b1405 = setpointRowBlocks(1405, 1405);
    ASSERT_EQ(b1405.size(), 7u);
    EXPECT_EQ(b1405[0].count, 54);
    EXPECT_EQ(b1405[6].map, RegisterMap{c(2, 15)});
    const auto b1409 = setpointRowBlocks(1409, 1409);
    ASSERT_NE(find(b1409, 0x5240), nullptr);
    EXPECT_EQ(find(b1409, 0x5240)->map[22], c(2, 15));
    EXPECT_EQ(find(b1409, 0x5240)->map[23], c(2, 16));
    EXPECT_EQ(find(setpointRowBlocks(1410, 1410), 0x5240)->map[23], c(63, 5));
    EXPECT_EQ(find(b1409, 0x5300)->count, 87);
    EXPECT_EQ(find(setpointRowBlocks(1415, 1415), 0x5200)->map[39], c(22, 38));
    EXPECT_EQ(find(setpointRowBlocks(1419, 1419), 0x5200)->map[59], c(2, 16));
    EXPECT_EQ(find(setpointRowBlocks(1419, 1419), 0x5200)->map[63], c(62, 4));
    EXPECT_EQ(find(setpointRowBlocks(1421, 1421), 0x1E00), nullptr);
    ASSERT_NE(find(setpointRowBlocks(1421, 1422), 0x1E00), nullptr);
    EXPECT_EQ(find(setpointRowBlocks(1421, 1422), 0x1E00)->count, 30);
    EXPECT_EQ(find(setpointRowBlocks(1423, 1423), 0x170B)->count, 18);
    EXPECT_EQ(find(setpointRowBlocks(1423, 1423), 0x1503)->map.back(), c(21, 17));
    EXPECT_EQ(find(setpointRowBlocks(1424, 1426), 0x5369)->count, 102);
    EXPECT_EQ(find(setpointRowBlocks(1424, 1427), 0x5369)->count, 104);
    EXPECT_EQ(find(setpointRowBlocks(1424, 1430), 0x3908), nullptr);
    EXPECT_NE(find(setpointRowBlocks(1424, 1431), 0x3908), nullptr);
    EXPECT_TRUE(setpointRowBlocks(1403, 1403).empty());
    EXPECT_TRUE(setpointRowBlocks(1304, 1304).empty());
}

TEST(RegisterMaps, ReadCounts) {
    EXPECT_EQ(find(setpointReadBlocks(1419, 1419), 0x5369)->count, 75);
    EXPECT_EQ(find(setpointReadBlocks(1419, 1420), 0x5369)->count, 76);
    const auto r1422 = setpointReadBlocks(1421, 1422);
    EXPECT_EQ(find(r1422, 0x5369)->count, 82);
    EXPECT_NE(find(r1422, 0x3906), nullptr);
    EXPECT_NE(find(r1422, 0x1E00), nullptr);
    EXPECT_EQ(find(setpointReadBlocks(1421, 1421), 0x5369)->count, 76);
    EXPECT_EQ(find(setpointReadBlocks(1421, 1421), 0x3906), nullptr);
    EXPECT_EQ(find(setpointReadBlocks(1424, 1426), 0x5369)->count, 100);
    EXPECT_EQ(find(setpointReadBlocks(1424, 1425), 0x5369)->count, 97);
    EXPECT_EQ(find(setpointReadBlocks(1424, 1427), 0x5369)->count, 103);
    EXPECT_EQ(find(setpointReadBlocks(1424, 1428), 0x5369)->count, 104);
    EXPECT_NE(find(setpointReadBlocks(1424, 1432), 0x3908), nullptr);
    EXPECT_EQ(setpointReadBlocks(1409, 1409).size(), 6u);
}

TEST(RegisterMaps, StateBlocks) {
    EXPECT_EQ(stateBlocks(1405, 1405).size(), 1u);
    EXPECT_EQ(stateBlocks(1405, 1405)[0].count, 54);
    EXPECT_EQ(stateBlocks(1405, 1405)[0].map.size(), 70u);  // rows come from the whole map
    EXPECT_EQ(find(stateBlocks(1424, 1426), 0x5369)->count, 100);
    EXPECT_EQ(find(stateBlocks(1424, 1427), 0x5369)->count, 103);
    EXPECT_EQ(find(stateBlocks(1424, 1428), 0x5369)->count, 104);
    EXPECT_EQ(find(stateBlocks(1424, 1425), 0x5369)->count, 97);
    const auto s1422 = stateBlocks(1421, 1422);
    ASSERT_EQ(s1422.size(), 5u);
    EXPECT_EQ(s1422[3].first, 0x0A07);
    EXPECT_EQ(s1422[3].map, (RegisterMap{c(10, 7), c(10, 8), c(10, 9)}));
    EXPECT_EQ(s1422[4].first, 0x1E00);
    EXPECT_EQ(find(stateBlocks(1421, 1421), 0x5369)->count, 76);
    EXPECT_EQ(find(stateBlocks(1421, 1421), 0x5369)->map.size(), 82u);
    EXPECT_TRUE(stateBlocks(1403, 1403).empty());
}

TEST(RegisterMaps, GroupPlans) {
    const auto p = setpointGroupPlan(1304);
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.front(), (GroupRead{0, 5}));
    EXPECT_EQ(p.back(), (GroupRead{71, 4}));
    EXPECT_EQ(std::count_if(p.begin(), p.end(), [](const GroupRead& g) { return g.group >= 35 && g.group <= 44; }), 10);
    EXPECT_EQ(stateGroupPlan(1304)[2], (GroupRead{3, 14}));  // the poll reads less of group 3
    EXPECT_EQ(setpointGroupPlan(1304)[2], (GroupRead{3, 16}));
    EXPECT_EQ(stateGroupPlan(1303).back(), (GroupRead{71, 4}));
    EXPECT_EQ(setpointGroupPlan(1303).back(), (GroupRead{50, 16}));
    EXPECT_EQ(stateGroupPlan(1202).size(), 32u);
    EXPECT_TRUE(setpointGroupPlan(1421).empty());
}

}  // namespace
}  // namespace lumo::model
