// Column sets of the event list per family: captions, widths, menus, initial checks and
// the menu's switching of columns.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "core/eventlog/columns.h"

using namespace lumo::eventlog;

namespace {

SensorUsed allUsed() {
    SensorUsed u;
    u.fill(true);
    return u;
}

std::vector<std::string> captions(const ColumnSet& set) {
    std::vector<std::string> out;
    for (const Column& c : set.columns()) out.push_back(c.caption);
    return out;
}

struct SetCase {
    std::uint16_t version;
    std::uint16_t family;
    const char* menu;
    std::size_t columns;
    std::size_t items;
    // A few columns by index and caption, as the document names them.
    std::vector<std::pair<int, std::string>> spots;
};

void PrintTo(const SetCase& c, std::ostream* os) { *os << c.version; }

class ColumnSetByFamily : public ::testing::TestWithParam<SetCase> {};

TEST_P(ColumnSetByFamily, HasTheFamilysCaptionsAndMenu) {
    const SetCase& c = GetParam();
    const ColumnSet set = buildColumnSet(c.version, c.family, allUsed());
    EXPECT_EQ(set.menuName(), c.menu);
    ASSERT_EQ(set.size(), c.columns);
    EXPECT_EQ(columnCount(set.layout()), static_cast<int>(c.columns));
    // Every menu item switches one column from 4 on, to the last one.
    EXPECT_EQ(set.menuItems().size(), c.items);
    EXPECT_EQ(c.items + 4, c.columns);
    const std::vector<std::string> caps = captions(set);
    EXPECT_EQ(caps[0], "№");
    EXPECT_EQ(caps[1], "Дата");
    EXPECT_EQ(caps[2], "Время");
    EXPECT_EQ(caps[3], "Событие");
    for (const auto& [i, caption] : c.spots) EXPECT_EQ(caps[static_cast<std::size_t>(i)], caption) << "column " << i;
    for (const ColumnMenuItem& item : set.menuItems()) EXPECT_TRUE(item.checked) << item.caption;
}

INSTANTIATE_TEST_SUITE_P(
    Families, ColumnSetByFamily,
    ::testing::Values(
        SetCase{
            1403, 1403, "PopupMenu1403", 17, 13, {{7, "Дис. U, %"}, {12, "Iдв.пол, А"}, {13, "Авх1"}, {16, "Авх4"}}},
        SetCase{1302,
                1302,
                "PopupMenu1301",
                17,
                13,
                {{7, "Дис.U, %"}, {8, "Ia, A"}, {10, "Ic, A"}, {11, "Дис.I, %"}, {12, "Rиз, кОм"}, {16, "Авх4"}}},
        SetCase{1303, 1303, "PopupMenu1303", 19, 15, {{13, "Уровень, м"}, {16, "Т ПЭД, гр"}, {18, "Вибрация, g"}}},
        SetCase{1305,
                1304,
                "PopupMenu1304",
                23,
                19,
                {{8, "Iпэд А, A"}, {13, "Р окр, атм"}, {17, "Вибр. XY, g"}, {20, "Р затруб, атм"}, {22, "Уровень, м"}}},
        SetCase{1201, 1201, "PopupMenu1304", 23, 19, {{19, "Р усть, атм"}, {21, "Р линей, атм"}}},
        SetCase{1202, 1202, "PopupMenu1202", 27, 23, {{4, "U A, B"}, {17, "Рприе, МПа"}, {26, "Уров., м"}}},
        // 1308 measures pressures in atmospheres.
        SetCase{1310,
                1308,
                "PopupMenu1202",
                27,
                23,
                {{17, "Рприе, атм"}, {18, "Ркомп, атм"}, {23, "Рбуф, атм"}, {25, "Рлин, атм"}, {19, "Тприе, Гр"}}},
        SetCase{1407,
                1405,
                "PopupMenu1405",
                21,
                17,
                {{16, "cos ф"}, {17, "Pокр, атм"}, {18, "Pкомп, атм"}, {20, "Тпэд, Гр"}}},
        SetCase{1412, 1412, "PopupMenu1405", 21, 17, {{17, "Pокр, атм"}}},
        SetCase{1413, 1412, "PopupMenu1413", 26, 22, {{17, "I ПЭД А, А"}, {21, "T IGBT, Гр"}, {25, "Тпэд, Гр"}}},
        SetCase{1415,
                1415,
                "PopupMenu1415",
                32,
                28,
                {{8, "Fтек,  Гц"}, {22, "Pокр, атм"}, {26, "Вибр.XY, g"}, {28, "Р усть, атм"}, {31, "Уровень, м"}}},
        SetCase{1417, 1417, "PopupMenu1415", 32, 28, {{22, "Рприем, атм"}, {28, "Р буф, атм"}, {29, "Р затр, атм"}}},
        SetCase{1421, 1421, "PopupMenu1415", 32, 28, {{22, "Pокр, атм"}, {28, "Р усть, атм"}}},
        // 1422 measures pressures in megapascals.
        SetCase{1422,
                1421,
                "PopupMenu1415",
                32,
                28,
                {{22, "Рприем, МПа"},
                 {23, "Pкомп, МПа"},
                 {28, "Р усть, МПа"},
                 {29, "Р затр, МПа"},
                 {30, "Р лин, МПа"},
                 {24, "Токр, Гр"}}},
        SetCase{1427,
                1424,
                "PopupMenu1424",
                33,
                29,
                {{8, "Fтек,  Гц"},
                 {9, "Uвых, B"},
                 {10, "Ud, B"},
                 {23, "Рприем, атм"},
                 {27, "Вибр.XY, g"},
                 {29, "Р буф, атм"},
                 {32, "Уровень, м"}}}),
    [](const auto& info) { return "V" + std::to_string(info.param.version); });

TEST(ColumnSet, DesignedWidthsSurviveTheFamilyChanges) {
    const ColumnSet s1405 = buildColumnSet(1405, 1405, allUsed());
    EXPECT_EQ(s1405.columns()[0].width, 40);
    EXPECT_EQ(s1405.columns()[3].width, 100);
    EXPECT_EQ(s1405.columns()[8].width, 60);
    // "Pокр, атм" and "Pкомп, атм" keep their widths after moving to 17 and 18.
    EXPECT_EQ(s1405.columns()[17].width, 58);
    EXPECT_EQ(s1405.columns()[18].width, 64);
    const ColumnSet s1424 = buildColumnSet(1424, 1424, allUsed());
    EXPECT_EQ(s1424.columns()[9].width, 50);   // inserted "Uвых, B"
    EXPECT_EQ(s1424.columns()[10].width, 40);  // "Ud, B" moved right
    EXPECT_EQ(s1424.columns()[32].width, 50);
    const ColumnSet s1202 = buildColumnSet(1202, 1202, allUsed());
    for (std::size_t i = 4; i < s1202.size(); ++i) EXPECT_EQ(s1202.columns()[i].width, 50);
}

TEST(ColumnSet, MenusCarryTheirItemTexts) {
    const ColumnSet s1417 = buildColumnSet(1417, 1417, allUsed());
    EXPECT_EQ(s1417.menuItems()[18].caption, "Рприем, атм");
    EXPECT_EQ(s1417.menuItems()[24].caption, "Р буф, атм");
    const ColumnSet s1422 = buildColumnSet(1422, 1421, allUsed());
    EXPECT_EQ(s1422.menuItems()[18].caption, "Рприем, МПа");
    EXPECT_EQ(s1422.menuItems()[19].caption, "Ркомп, МПа");
    EXPECT_EQ(s1422.menuItems()[24].caption, "Рбуф, МПа");
    EXPECT_EQ(s1422.menuItems()[25].caption, "Рзатр, МПа");
    EXPECT_EQ(s1422.menuItems()[20].caption, "Токр, Гр");
    const ColumnSet s1421 = buildColumnSet(1421, 1421, allUsed());
    EXPECT_EQ(s1421.menuItems()[24].caption, "Русть, атм ");
    EXPECT_EQ(s1421.menuItems()[27].caption, "Уров.затр, м");
    const ColumnSet s1308 = buildColumnSet(1308, 1308, allUsed());
    EXPECT_EQ(s1308.menuItems()[13].caption, "Рприе, атм");
    const ColumnSet s1413 = buildColumnSet(1414, 1412, allUsed());
    EXPECT_EQ(s1413.menuItems()[12].caption, "cos ф");
    EXPECT_EQ(s1413.menuItems()[13].caption, "I ПЭД А, А");
    EXPECT_EQ(s1413.menuItems()[21].caption, "Тпэд, Гр");
}

// Which menu items start unchecked (and their columns hidden) when no quantity was
// ever switched on in the log.
struct HidingCase {
    std::uint16_t version;
    std::uint16_t family;
    std::vector<int> hiddenItems;
};

void PrintTo(const HidingCase& c, std::ostream* os) { *os << c.version; }

class ColumnHiding : public ::testing::TestWithParam<HidingCase> {};

TEST_P(ColumnHiding, UncheckedItemsHideTheirColumns) {
    const HidingCase& c = GetParam();
    const ColumnSet set = buildColumnSet(c.version, c.family, SensorUsed{});
    for (std::size_t item = 0; item < set.menuItems().size(); ++item) {
        const bool hidden =
            std::find(c.hiddenItems.begin(), c.hiddenItems.end(), static_cast<int>(item)) != c.hiddenItems.end();
        EXPECT_EQ(set.menuItems()[item].checked, !hidden) << "item " << item;
        EXPECT_EQ(set.columns()[item + 4].width == 0, hidden) << "column " << item + 4;
    }
}

INSTANTIATE_TEST_SUITE_P(Families, ColumnHiding,
                         ::testing::Values(HidingCase{1403, 1403, {9, 10, 11, 12}},
                                           HidingCase{1301, 1301, {9, 10, 11, 12}}, HidingCase{1303, 1303, {}},
                                           HidingCase{1304, 1304, {}}, HidingCase{1202, 1202, {}},
                                           HidingCase{1405, 1405, {13, 14, 15, 16}},
                                           HidingCase{1413, 1412, {18, 19, 20, 21}},
                                           HidingCase{1419, 1419, {18, 19, 20, 21, 22, 23, 24, 25, 26, 27}},
                                           HidingCase{1424, 1424, {19, 20, 21, 22, 23, 24, 25, 26, 27, 28}}),
                         [](const auto& info) { return "V" + std::to_string(info.param.version); });

TEST(ColumnHiding, OnlyTheQuantitiesNeverSwitchedOnAreHidden) {
    SensorUsed used{};
    used[1] = true;  // compensator pressure (group 5)
    used[9] = true;  // annulus pressure (group 17)
    const ColumnSet set = buildColumnSet(1424, 1424, used);
    // The edge case of the document: "Рбуф, атм " unchecked, column 29 hidden.
    EXPECT_EQ(set.menuItems()[25].caption, "Рбуф, атм ");
    EXPECT_FALSE(set.menuItems()[25].checked);
    EXPECT_EQ(set.columns()[29].width, 0);
    EXPECT_TRUE(set.menuItems()[20].checked);
    EXPECT_EQ(set.columns()[24].width, 64);
    EXPECT_TRUE(set.menuItems()[26].checked);
    EXPECT_EQ(set.columns()[30].width, 50);
    EXPECT_FALSE(set.menuItems()[19].checked);
    EXPECT_EQ(set.columns()[23].width, 0);
}

TEST(ColumnSet, ToggleFlipsTheCheckAndSetsTheWidth) {
    ColumnSet set = buildColumnSet(1421, 1421, allUsed());
    // Item 4 is "Fтек, Гц", column 8 whose designed width is 60.
    EXPECT_TRUE(set.toggle(4));
    EXPECT_FALSE(set.menuItems()[4].checked);
    EXPECT_EQ(set.columns()[8].width, 0);
    EXPECT_TRUE(set.toggle(4));
    EXPECT_TRUE(set.menuItems()[4].checked);
    EXPECT_EQ(set.columns()[8].width, 50);
    // No such item: nothing changes.
    const ColumnSet before = set;
    EXPECT_FALSE(set.toggle(-1));
    EXPECT_FALSE(set.toggle(28));
    EXPECT_EQ(set.columns(), before.columns());
    EXPECT_EQ(set.menuItems(), before.menuItems());
}

TEST(ColumnSet, LayoutByVersionAndFamily) {
    EXPECT_EQ(columnLayoutFor(1412, 1412), ColumnLayout::F1405);
    EXPECT_EQ(columnLayoutFor(1413, 1412), ColumnLayout::F1413);
    EXPECT_EQ(columnLayoutFor(1414, 1412), ColumnLayout::F1413);
    EXPECT_EQ(columnLayoutFor(1409, 1409), ColumnLayout::F1405);
    EXPECT_EQ(columnLayoutFor(1423, 1423), ColumnLayout::F1415);
    EXPECT_EQ(columnLayoutFor(1433, 1424), ColumnLayout::F1424);
    EXPECT_EQ(columnLayoutFor(1311, 1308), ColumnLayout::F1202);
    EXPECT_EQ(columnLayoutFor(1201, 1201), ColumnLayout::F1304);
    EXPECT_EQ(columnLayoutFor(9999, 0), ColumnLayout::F1413);
}

}  // namespace
