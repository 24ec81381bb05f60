// The parameter panel (ShowSetpointNode) on the family tables: headings, list ranges with
// the "RS-232" rule, numbers with their divisor, the version markers and the unit of a
// linked record in the older families' trees.

#include <gtest/gtest.h>

#include <vector>

#include "core/analysis/log_setpoints_panel.h"
#include "core/model/param_table.h"
#include "core/model/values.h"

namespace {

using namespace lumo::analysis;
using lumo::model::copyFamilyTable;
using lumo::model::ParamTable;
using lumo::text::Locale;

ValueKnown allKnown() { return ValueKnown(static_cast<std::size_t>(lumo::model::kCells), 1); }
ValueKnown noneKnown() { return ValueKnown(static_cast<std::size_t>(lumo::model::kCells), 0); }

ParamTable table(std::uint16_t family) {
    auto t = copyFamilyTable(family);
    EXPECT_TRUE(t.has_value());
    return t ? *t : ParamTable();
}

TEST(LogSetpointsPanel, TreeStylesByName) {
    EXPECT_EQ(treeNumber("TreeView1427"), 1427);
    EXPECT_EQ(treeNumber("1421"), 1421);
    EXPECT_EQ(treeNumber("TreeView"), 0);
    EXPECT_EQ(treeStyle(treeNumber("TreeView1405")), TreeStyle::Block14xx);
    EXPECT_EQ(treeStyle(1424), TreeStyle::Block14xx);
    EXPECT_EQ(treeStyle(1428), TreeStyle::Block14xx);
    EXPECT_EQ(treeStyle(1403), TreeStyle::Plain);
    EXPECT_EQ(treeStyle(1308), TreeStyle::Older);
    EXPECT_EQ(treeStyle(1201), TreeStyle::Older);
    EXPECT_EQ(treeStyle(0), TreeStyle::Plain);
}

TEST(LogSetpointsPanel, HeadingsHideThePanel) {
    const ParamTable t = table(1421);
    const struct {
        SetpointNodeRef node;
        TreeStyle style;
        bool visible;
    } cases[] = {
        {{-1, -1, "Защиты"}, TreeStyle::Block14xx, false},
        {{-1, 3, "Защиты"}, TreeStyle::Older, false},
        // In the 14xx trees a parameter of -1 makes a heading too.
        {{2, -1, "Перегруз"}, TreeStyle::Block14xx, false},
        // Elsewhere there is no record (2, -1) to show either.
        {{2, -1, "Перегруз"}, TreeStyle::Older, false},
        {{72, 0, "?"}, TreeStyle::Block14xx, false},
        {{2, 19, "148 Запрет АПВ"}, TreeStyle::Block14xx, true},
    };
    for (const auto& c : cases) {
        const SetpointPanel p = showSetpointNode(c.node, c.style, t, allKnown(), Locale::ruRU());
        EXPECT_EQ(p.visible, c.visible) << c.node.group << "," << c.node.parameter;
        if (!p.visible) {
            EXPECT_TRUE(p.name.empty() && p.current.empty() && p.range.empty());
        }
    }
}

TEST(LogSetpointsPanel, ListRangeListsRs232AfterMaxInThe14xxTrees) {
    // (11, 13) "396 Протокол телемеханики": max 1, labels Modbus RTU, Modbus ASCII, RS-232.
    ParamTable t = table(1421);
    ASSERT_EQ(t.at(11, 13).max, 1);
    t.at(11, 13).value = 2;
    const SetpointNodeRef node{11, 13, "396 Протокол ТМ"};
    const SetpointPanel p = showSetpointNode(node, TreeStyle::Block14xx, t, allKnown(), Locale::ruRU());
    EXPECT_TRUE(p.visible);
    EXPECT_TRUE(p.isList);
    EXPECT_EQ(p.name, "396 Протокол ТМ");
    EXPECT_EQ(p.range, (std::vector<std::string>{"Modbus RTU", "Modbus ASCII", "RS-232"}));
    EXPECT_EQ(p.current, "RS-232");
    EXPECT_EQ(p.factory, "Modbus RTU");
    EXPECT_TRUE(p.min.empty() && p.max.empty());

    for (const TreeStyle other : {TreeStyle::Older, TreeStyle::Plain}) {
        const SetpointPanel q = showSetpointNode(node, other, t, allKnown(), Locale::ruRU());
        EXPECT_EQ(q.range, (std::vector<std::string>{"Modbus RTU", "Modbus ASCII"}));
    }
    // Only a label "RS-232" right after max counts.
    t.at(11, 13).setLabel(2, "RS-485");
    EXPECT_EQ(showSetpointNode(node, TreeStyle::Block14xx, t, allKnown(), Locale::ruRU()).range.size(), 2u);
    // ... and only below a max of 30.
    t.at(11, 13).max = 30;
    t.at(11, 13).setLabel(31, "RS-232");
    EXPECT_EQ(showSetpointNode(node, TreeStyle::Block14xx, t, allKnown(), Locale::ruRU()).range.size(), 31u);
}

TEST(LogSetpointsPanel, UnknownValuesShowNoData) {
    const ParamTable t = table(1421);
    const SetpointPanel list =
        showSetpointNode({0, 0, "000 Режим"}, TreeStyle::Block14xx, t, noneKnown(), Locale::ruRU());
    EXPECT_EQ(list.current, "Нет данных");
    EXPECT_EQ(list.factory, "Ручной");
    const SetpointPanel number = showSetpointNode({0, 2, "073"}, TreeStyle::Block14xx, t, noneKnown(), Locale::ruRU());
    EXPECT_EQ(number.current, "Нет данных");
    EXPECT_EQ(number.factory, "30");
    EXPECT_EQ(number.min, "5");
    EXPECT_EQ(number.max, "9999");
    EXPECT_FALSE(number.isList);
    // A short flag vector reads as unknown, never past its end.
    EXPECT_EQ(showSetpointNode({0, 2, "073"}, TreeStyle::Block14xx, t, ValueKnown{}, Locale::ruRU()).current,
              "Нет данных");
}

TEST(LogSetpointsPanel, NumbersAreDividedByTheDivisor) {
    // (8, 5) "207 Верхн. предел вибр. оси XY": divisor 10, 0..100, factory 50.
    ParamTable t = table(1421);
    t.at(8, 5).value = 25;
    const SetpointPanel p = showSetpointNode({8, 5, "207"}, TreeStyle::Block14xx, t, allKnown(), Locale::ruRU());
    EXPECT_EQ(p.current, "2,5");
    EXPECT_EQ(p.factory, "5");
    EXPECT_EQ(p.min, "0");
    EXPECT_EQ(p.max, "10");
    EXPECT_EQ(showSetpointNode({8, 5, "207"}, TreeStyle::Block14xx, t, allKnown(), Locale::C()).current, "2.5");
}

TEST(LogSetpointsPanel, VersionMarkersIn14xxTreesOnly) {
    ParamTable t = table(1424);
    const struct {
        int value;
        TreeStyle style;
        const char* shown;
    } cases[] = {
        {1424, TreeStyle::Block14xx, "14.21"}, {1425, TreeStyle::Block14xx, "1421."},
        {1426, TreeStyle::Block14xx, "14,21"}, {1427, TreeStyle::Block14xx, "1427"},
        {1424, TreeStyle::Older, "1424"},      {1425, TreeStyle::Plain, "1425"},
    };
    for (const auto& c : cases) {
        t.at(3, 0).value = c.value;
        EXPECT_EQ(showSetpointNode({3, 0, "386"}, c.style, t, allKnown(), Locale::ruRU()).current, c.shown) << c.value;
    }
    // An unknown version shows "Нет данных" like any other setpoint.
    t.at(3, 0).value = 1424;
    EXPECT_EQ(showSetpointNode({3, 0, "386"}, TreeStyle::Block14xx, t, noneKnown(), Locale::ruRU()).current,
              "Нет данных");
}

TEST(LogSetpointsPanel, LinkedUnitFollowsFactoryMinAndMaxInOlderTrees) {
    ParamTable t = table(1304);
    // A numeric setting of the table with a unit selector.
    int g = -1, p = -1;
    for (int gg = 0; gg < lumo::model::kGroups && g < 0; ++gg)
        for (int pp = 0; pp < lumo::model::kParamsPerGroup; ++pp) {
            const auto& r = t.at(gg, pp);
            if (r.kind == 1 && r.link != 0 && lumo::model::linkedRecord(t, r)) {
                g = gg;
                p = pp;
                break;
            }
        }
    ASSERT_GE(g, 0) << "no linked numeric setting in the 1304 table";
    auto& unit = t.at(g, 3);
    unit.setLabel(0, "атм");
    unit.setLabel(1, "МПа");
    unit.value = 1;
    auto& r = t.at(g, p);
    r.divisor = 1;
    r.min = 0;
    r.max = 250;
    r.factory = 40;
    r.value = 12;
    const SetpointPanel older = showSetpointNode({g, p, "x"}, TreeStyle::Older, t, allKnown(), Locale::ruRU());
    EXPECT_EQ(older.current, "12");
    EXPECT_EQ(older.factory, "40 МПа");
    EXPECT_EQ(older.min, "0 МПа");
    EXPECT_EQ(older.max, "250 МПа");
    const SetpointPanel block = showSetpointNode({g, p, "x"}, TreeStyle::Block14xx, t, allKnown(), Locale::ruRU());
    EXPECT_EQ(block.factory, "40");
    EXPECT_EQ(block.max, "250");
}

TEST(LogSetpointsPanel, ListValuesPastTheLabelsShowTheirNumber) {
    ParamTable t = table(1421);
    t.at(0, 0).value = 34;
    EXPECT_EQ(showSetpointNode({0, 0, "000"}, TreeStyle::Block14xx, t, allKnown(), Locale::ruRU()).current, "34");
    t.at(0, 0).value = -1;
    EXPECT_EQ(showSetpointNode({0, 0, "000"}, TreeStyle::Block14xx, t, allKnown(), Locale::ruRU()).current, "-1");
    t.at(0, 0).value = 1;
    EXPECT_EQ(showSetpointNode({0, 0, "000"}, TreeStyle::Block14xx, t, allKnown(), Locale::ruRU()).current, "Автомат.");
}

}  // namespace
