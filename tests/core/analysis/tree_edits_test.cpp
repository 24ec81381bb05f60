// The edit machinery on small trees: the walk that restarts after a deletion, the unit
// rule, the processed mark, the product word and the data-file reader.
#include <gtest/gtest.h>

#include "core/analysis/setpoint_tree.h"
#include "core/model/param_table.h"

namespace lumo::analysis {
namespace {

SetpointTree parsed(const char* text) {
    auto t = parseTree("T", text);
    EXPECT_TRUE(t.ok()) << t.text();
    return std::move(t).value();
}

std::vector<std::string> texts(const SetpointTree& t) {
    std::vector<std::string> out;
    forEachNode(t, [&](const TreeNode& n, int level) { out.push_back(std::string(level * 2, ' ') + n.text); });
    return out;
}

model::ParamTable table1421() { return *model::copyFamilyTable(1421); }

TEST(TreeFile, ReadsLevelsCellsAndHeadings) {
    const SetpointTree t = parsed("# comment\n\nA\n  B\n    (0,2) 073 Автозапск время, сек\n  (-1,-1) C  \nD\n");
    ASSERT_EQ(t.roots.size(), 2u);
    EXPECT_EQ(t.roots[0].text, "A");
    ASSERT_EQ(t.roots[0].children.size(), 2u);
    const TreeNode& p = t.roots[0].children[0].children.at(0);
    EXPECT_EQ(p.text, "073 Автозапск время, сек");
    EXPECT_EQ(p.group, 0);
    EXPECT_EQ(p.parameter, 2);
    EXPECT_TRUE(isParameterNode(p));
    EXPECT_EQ(t.roots[0].children[1].text, "C");
    EXPECT_TRUE(isHeading(t.roots[0].children[1]));
    EXPECT_EQ(nodeCount(t), 5u);
    EXPECT_EQ(deepestLevel(t), 2);
    const auto order = displayOrder(t);
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[2].node->text, "073 Автозапск время, сек");
    EXPECT_EQ(order[2].level, 2);
    EXPECT_EQ(order[4].level, 0);
}

TEST(TreeFile, ByteOrderMarkAndWindowsLineEnds) {
    const SetpointTree t = parsed(
        "\xEF\xBB\xBF"
        "A\r\n  (0,1) x\r\n");
    ASSERT_EQ(t.roots.size(), 1u);
    EXPECT_EQ(t.roots[0].text, "A");
    EXPECT_EQ(t.roots[0].children.at(0).text, "x");
}

TEST(TreeFile, MalformedTextIsRefusedWithItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"A\n    B\n", "T:2:"},       // two levels down at once
        {"A\n (0,1) x\n", "T:2:"},    // odd indent
        {"A\n\t(0,1) x\n", "T:2:"},   // tab
        {"  A\n", "T:1:"},            // the first node below nothing
        {"A\n  (72,0) x\n", "T:2:"},  // group out of range
        {"A\n  (0,43) x\n", "T:2:"},  // parameter out of range
        {"A\n  (0,x) x\n", "T:2:"},   // not a number
        {"A\n  (0,1)x\n", "T:2:"},    // no blank
        {"A\n  (0,1) \n", "T:2:"},    // no text
        {"A\n  (0 1) x\n", "T:2:"},   // no comma
    };
    for (const auto& [text, where] : cases) {
        const auto t = parseTree("T", text);
        EXPECT_TRUE(t.is(Fault::BadFormat)) << text;
        EXPECT_TRUE(t.text().starts_with(where)) << text << " -> " << t.text();
    }
}

TEST(TreeEdits, DeletionRestartsTheWalkAndRemovesTheBranch) {
    // 1428 deletes every (21, 0..2), wherever they are, with their children.
    SetpointTree t = parsed("A\n  (21,0) a\n    (3,1) under a\n  (3,2) b\n  (21,2) c\nB\n  (21,1) d\n  (3,3) e\n");
    applyVersionEdits(1428, table1421(), t);
    EXPECT_EQ(texts(t), (std::vector<std::string>{"A", "  b", "B", "  e"}));
}

TEST(TreeEdits, FirstNodeOnlyFor1304And1424) {
    const auto t1304 = *model::copyFamilyTable(1304);
    SetpointTree t = parsed("A\n  (3,16) first\n  (3,16) second\n");
    applyVersionEdits(1305, t1304, t);
    EXPECT_EQ(texts(t), (std::vector<std::string>{"A", "  second"}));
    SetpointTree u = parsed("A\n  (3,16) first\n  (50,11) x\n  (50,12) y\n  (50,11) z\n");
    applyVersionEdits(1306, t1304, u);
    EXPECT_EQ(texts(u), (std::vector<std::string>{"A", "  first"}));
}

TEST(TreeEdits, UnitRuleAndSecondsOf1308) {
    auto table = *model::copyFamilyTable(1308);
    table.at(5, 5) = model::defaultRecord();
    table.at(5, 5).kind = 1;
    table.at(5, 5).labels = {"мин"};
    table.at(5, 6) = table.at(5, 5);
    table.at(5, 6).labels = {" "};  // blank unit: nothing appended
    table.at(5, 7) = table.at(5, 5);
    table.at(5, 7).kind = 0;  // a list has no unit
    table.at(5, 8) = table.at(5, 5);
    table.at(5, 8).kind = 3;  // a numeric value does
    SetpointTree t = parsed(
        "A\n  (5,5) x\n  (5,6) y\n  (5,7) z\n  (5,8) w\n  (5,5) a, с\n  (5,5) b, c\n  (5,5) c, сс\n  "
        "(5,5) d, мин\n  Пароль\n    (5,5) p\n");
    applyVersionEdits(1308, table, t);
    EXPECT_EQ(texts(t), (std::vector<std::string>{"A", "  x, мин", "  y", "  z", "  w, мин", "  a, сек", "  b, сек",
                                                  "  c, сс", "  d, мин"}));
    SetpointTree u = parsed("A\n  Пароль\n    (5,5) p\n");
    applyVersionEdits(1311, table, u);
    EXPECT_EQ(texts(u), (std::vector<std::string>{"A", "  Пароль", "    p, мин"}));
}

TEST(TreeEdits, Version1420RenamesTheFrequencyLimit) {
    SetpointTree t = parsed("A\n  (52,4) 693 Ограничение частоты, Гц\n");
    applyVersionEdits(1420, *model::copyFamilyTable(1419), t);
    EXPECT_EQ(t.roots[0].children[0].text, "693 Огран.макс.част, Гц");
    SetpointTree u = parsed("A\n  (52,4) 693 Ограничение частоты, Гц\n");
    applyVersionEdits(1419, *model::copyFamilyTable(1419), u);
    EXPECT_EQ(u.roots[0].children[0].text, "693 Ограничение частоты, Гц");
}

// The processed mark: the turbine branch that 1431 builds holds (57, 6) and (57, 7), which
// the same walk deletes everywhere else; after a later deletion restarts the walk, they stay.
TEST(TreeEdits, MarkedNodesSurviveTheRestartOf1431) {
    auto table = *model::copyFamilyTable(1424);
    model::applyVersionPatch(1431, table);
    SetpointTree t = parsed(
        "A\n  Турбинное вращение\n    (62,0) old\n  (57,6) x\n  Черед. фаз U питания\n    (30,15) y\n"
        "  (57,7) z\n");
    applyVersionEdits(1431, table, t);
    ASSERT_EQ(t.roots[0].children.size(), 1u);
    const TreeNode& turbine = t.roots[0].children[0];
    EXPECT_TRUE(turbine.processed);
    ASSERT_EQ(turbine.children.size(), 7u);
    EXPECT_EQ(turbine.children[0].group, 57);
    EXPECT_EQ(turbine.children[0].parameter, 6);
    EXPECT_EQ(turbine.children[3].text, "736 Темп изм F пуск, Гц/с");
    EXPECT_EQ(turbine.children[6].text, "714 задержка АПВ, мин");
    // 1429 deletes them all and leaves the turbine heading alone.
    SetpointTree u = parsed("A\n  Турбинное вращение\n    (62,0) old\n  (57,6) x\n");
    applyVersionEdits(1429, table, u);
    EXPECT_EQ(texts(u), (std::vector<std::string>{"A", "  Турбинное вращение", "    old"}));
}

TEST(TreeEdits, Steps9To11Of1422) {
    const auto table = [] {
        auto t = *model::copyFamilyTable(1421);
        model::applyVersionPatch(1422, t);
        return t;
    }();
    SetpointTree t = parsed(
        "A\n  (8,8) Задерж. вибр XY, сек\n  (8,9) АПВ вибр, Вкл\n  (8,10) Задерж АПВ\n"
        "  (8,11) 213 Действие XYZ\n  (9,8) other\n  (0,2) 073 Автозапск время, сек\n"
        "  (30,14) x\n  (10,3) gone\n");
    applyVersionEdits(1422, table, t);
    EXPECT_EQ(texts(t),
              (std::vector<std::string>{"A", "  Задерж. вибр XYZ, сек", "  АПВ вибр XYZ, Вкл", "  Задерж АПВ XYZ, мин",
                                        "  213 Действие XYZ", "  Задерж. вибр XYZ, сек", "  073 Автозапск время, мин",
                                        "  073 Автозапск время, мин"}));
    EXPECT_EQ(t.roots[0].children[4].group, 8);
    EXPECT_EQ(t.roots[0].children[6].group, 0);
    EXPECT_EQ(t.roots[0].children[6].parameter, 2);
}

TEST(TreeEdits, ProductWordOfParameterTextsOnly) {
    SetpointTree t = parsed("ЛУМО heading\n  (3,0) 386 Версия ПО ЛУМО, x\n  (3,1) no word\n");
    replaceProductWord(t);
    EXPECT_EQ(texts(t), (std::vector<std::string>{"ЛУМО heading", "  386 Версия ПО КСУ", "  no word"}));
}

}  // namespace
}  // namespace lumo::analysis
