// Rows and address texts of the current-state table, per family.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/model/register_maps.h"
#include "core/state/polling.h"

namespace lumo::state {
namespace {

using model::MapCell;

std::vector<std::string> addresses(const CurrentState& s) {
    std::vector<std::string> out;
    for (const auto& r : s.rows()) out.push_back(r.address);
    return out;
}

bool hasAddress(const CurrentState& s, const std::string& a) {
    const auto all = addresses(s);
    return std::find(all.begin(), all.end(), a) != all.end();
}

TEST(StateRows, FamiliesNotServed) {
    EXPECT_FALSE(CurrentState::forVersion(1403));
    EXPECT_FALSE(CurrentState::forVersion(9999));
    EXPECT_FALSE(CurrentState::forVersion(1500));
}

// Block families: one row per map entry naming a current-state record, the whole map
// even where the poll reads fewer registers, addressed "$" + register.
TEST(StateRows, BlockFamiliesWalkTheWholeMaps) {
    struct Case {
        std::uint16_t version;
        std::vector<std::pair<std::uint16_t, model::StateMap>> blocks;
    };
    const Case cases[] = {
        {1409, {{0x5000, model::StateMap::A}, {0x5300, model::StateMap::B}}},
        {1415, {{0x5000, model::StateMap::APrime}, {0x5300, model::StateMap::B}, {0x5369, model::StateMap::C}}},
        {1421,
         {{0x5000, model::StateMap::APrime}, {0x5300, model::StateMap::BDoublePrime}, {0x5369, model::StateMap::C21}}},
        {1425,
         {{0x5000, model::StateMap::APrime}, {0x5300, model::StateMap::BDoublePrime}, {0x5369, model::StateMap::C24a}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        auto s = CurrentState::forVersion(c.version);
        ASSERT_TRUE(s);
        std::vector<std::string> expected;
        for (auto [first, which] : c.blocks) {
            const auto& map = model::stateRegisterMap(which);
            for (std::size_t i = 0; i < map.size(); ++i) {
                if (s->table().at(map[i].group, map[i].param).access != 1) continue;
                char buf[8];
                std::snprintf(buf, sizeof buf, "$%04X", static_cast<unsigned>(first + i));
                expected.push_back(buf);
            }
        }
        EXPECT_EQ(addresses(*s), expected);
    }
}

TEST(StateRows, KnownAddressesAndTheStatusWordRow) {
    auto s = CurrentState::forVersion(1409);
    ASSERT_TRUE(s);
    ASSERT_FALSE(s->rows().empty());
    EXPECT_EQ(s->rows()[0], (StateRow{{3, 3}, "$5003"}));
    EXPECT_TRUE(hasAddress(*s, "$5008"));
    // Version 1421 reads 76 registers from 0x5369, but rows come from all 82 entries.
    auto v1421 = CurrentState::forVersion(1421);
    ASSERT_TRUE(v1421);
    EXPECT_EQ(v1421->plan().back().count, 76);
    bool beyondRead = false;
    for (const auto& r : v1421->rows()) beyondRead |= r.address >= "$53B5" && r.address <= "$53BA";
    EXPECT_TRUE(beyondRead);
}

// Map B' names (64, 0) at entries 76 to 79: a record named twice gives a row each time.
TEST(StateRows, RecordNamedByEveryEntryGivesARowEach) {
    auto s = CurrentState::forVersion(1417);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->table().at(64, 0).access, 1);
    std::vector<std::string> found;
    for (const auto& r : s->rows())
        if (r.cell == (MapCell{64, 0})) found.push_back(r.address);
    EXPECT_EQ(found, (std::vector<std::string>{"$5348", "$534C", "$534D", "$534E", "$534F"}));
}

// Version 1422: block 0x1E00 adds only records not already shown; rows are ordered by the
// three-digit number that starts each name.
TEST(StateRows, Version1422SkipsKnownRecordsOfBlock1E00AndOrdersByNumber) {
    auto s = CurrentState::forVersion(1422);
    ASSERT_TRUE(s);
    int inBlock = 0;
    for (int p = 0; p < 30; ++p) {
        if (s->table().at(30, p).access != 1) continue;
        ++inBlock;
        const auto n = std::count_if(s->rows().begin(), s->rows().end(), [&](const StateRow& r) {
            return r.cell == (MapCell{30, p});
        });
        EXPECT_EQ(n, 1) << "(30, " << p << ")";
    }
    EXPECT_GT(inBlock, 0);
    for (const auto& r : s->rows()) EXPECT_NE(r.address.substr(0, 3), "$1E") << r.address;
    EXPECT_TRUE(hasAddress(*s, "$0A07"));
    std::string previous = "000";
    for (std::size_t i = 0; i < s->rows().size(); ++i) {
        const std::string number = s->record(i).name.substr(0, 3);
        ASSERT_TRUE(std::all_of(number.begin(), number.end(), ::isdigit)) << s->record(i).name;
        EXPECT_LE(previous, number);
        previous = number;
    }
    EXPECT_EQ(s->rows()[0], (StateRow{{3, 3}, "$5003"}));  // "001 Слово состояния"
}

// Group families: every current-state record, group by group, addressed "gg,pp".
TEST(StateRows, GroupFamiliesWalkGroupsAndParameters) {
    for (std::uint16_t v : {1301, 1304, 1201}) {
        SCOPED_TRACE(v);
        auto s = CurrentState::forVersion(v);
        ASSERT_TRUE(s);
        std::vector<std::string> expected;
        for (int g = 0; g < model::kGroups; ++g)
            for (int p = 0; p < model::kParamsPerGroup; ++p)
                if (s->table().at(g, p).access == 1) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "%02d,%02d", g, p);
                    expected.push_back(buf);
                }
        EXPECT_EQ(addresses(*s), expected);
    }
    auto s = CurrentState::forVersion(1304);
    EXPECT_TRUE(hasAddress(*s, "30,04"));
    EXPECT_TRUE(hasAddress(*s, "15,00"));
}

TEST(StateRows, Family1202IsOrderedByTheNumberInItsNames) {
    auto s = CurrentState::forVersion(1202);
    ASSERT_TRUE(s);
    std::string previous = "000";
    bool unnumbered = false;
    for (std::size_t i = 0; i < s->rows().size(); ++i) {
        const std::string number = s->record(i).name.substr(0, 3);
        const bool numbered = number.size() == 3 && std::all_of(number.begin(), number.end(), ::isdigit);
        if (!numbered) {
            unnumbered = true;
            continue;
        }
        EXPECT_FALSE(unnumbered) << "numbered row after an unnumbered one: " << s->record(i).name;
        EXPECT_LE(previous, number);
        previous = number;
    }
}

// Group-polled families link every linked record to parameter 3 of its group.
TEST(StateRows, GroupFamiliesLinkUnitsToParameterThree) {
    auto s = CurrentState::forVersion(1304);
    ASSERT_TRUE(s);
    int linked = 0;
    for (int g = 0; g < model::kGroups; ++g)
        for (int p = 0; p < model::kParamsPerGroup; ++p) {
            const auto& r = s->table().at(g, p);
            if (r.link == 0) continue;
            ++linked;
            EXPECT_EQ(r.link, 1 + model::cellIndex(g, 3));
        }
    EXPECT_GT(linked, 0);
}

TEST(StateRows, PollPlanOfGroupFamiliesLeavesOutGroupsWithoutStateValues) {
    for (std::uint16_t v : {1301, 1302, 1304, 1308, 1202}) {
        SCOPED_TRACE(v);
        auto s = CurrentState::forVersion(v);
        ASSERT_TRUE(s);
        std::map<int, int> planned;
        for (const auto& read : s->plan()) planned[read.first >> 8] = read.count;
        for (const auto& g : model::stateGroupPlan(v)) {
            bool any = false;
            for (int p = 0; p <= g.last; ++p) any |= s->table().at(g.group, p).access == 1;
            if (any) {
                EXPECT_EQ(planned[g.group], g.last + 1) << "group " << g.group;
            } else {
                EXPECT_EQ(planned.count(g.group), 0u) << "group " << g.group;
            }
        }
    }
    // Families 1301 and 1302 never request group 3.
    for (std::uint16_t v : {1301, 1302}) {
        const auto s = CurrentState::forVersion(v);
        ASSERT_TRUE(s);
        for (const auto& read : s->plan()) EXPECT_NE(read.first, 0x0300);
    }
}

TEST(StateRows, WindowCaption) {
    EXPECT_EQ(windowCaption(0), "Текущее состояние станции управления");
    EXPECT_EQ(windowCaption(5), "Текущее состояние станции управления - 5 сек.");
}

}  // namespace
}  // namespace lumo::state
