// The tree a log of each version shows: the stored tree after the version's edits, read
// against that version's patched table, and the edits that tell the versions apart.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/analysis/setpoint_tree.h"
#include "core/model/family_map.h"
#include "core/model/param_table.h"

namespace lumo::analysis {
namespace {

model::ParamTable tableFor(int version) {
    const auto family = model::familyOf(static_cast<std::uint16_t>(version));
    EXPECT_TRUE(family.has_value()) << version;
    auto t = model::copyFamilyTable(family.value_or(1421));
    model::applyVersionPatch(static_cast<std::uint16_t>(version), *t);
    return *t;
}

std::vector<const TreeNode*> nodesAt(const SetpointTree& tree, int group, int parameter) {
    std::vector<const TreeNode*> out;
    forEachNode(tree, [&](const TreeNode& n, int) {
        if (n.group == group && n.parameter == parameter) out.push_back(&n);
    });
    return out;
}

const TreeNode* heading(const SetpointTree& tree, const std::string& text) {
    const TreeNode* found = nullptr;
    forEachNode(tree, [&](const TreeNode& n, int) {
        if (!found && isHeading(n) && n.text == text) found = &n;
    });
    return found;
}

std::vector<std::tuple<std::string, int, int>> children(const TreeNode& n) {
    std::vector<std::tuple<std::string, int, int>> out;
    for (const auto& c : n.children) out.emplace_back(c.text, c.group, c.parameter);
    return out;
}

TEST(ShownTree, TreeOfEachVersion) {
    const std::pair<int, const char*> cases[] = {{1403, "TreeView1403"},
                                                 {1407, "TreeView1405"},
                                                 {1408, "TreeView1409"},
                                                 {1414, "TreeView1412"},
                                                 {1420, "TreeView1419"},
                                                 {1422, "TreeView1421"},
                                                 {1424, "TreeView1424"},
                                                 {1425, "TreeView1424"},
                                                 {1426, "TreeView1424"},
                                                 {1427, "TreeView1427"},
                                                 {1429, "TreeView1427"},
                                                 {1431, "TreeView1427"},
                                                 {1428, "TreeView1428"},
                                                 {1430, "TreeView1428"},
                                                 {1432, "TreeView1428"},
                                                 {1433, "TreeView1428"},
                                                 {1305, "TreeView1304"},
                                                 {1311, "TreeView1308"},
                                                 {1201, "TreeView1201"},
                                                 {1202, "TreeView1202"},
                                                 {1406, ""},
                                                 {9999, ""},
                                                 {-1, ""},
                                                 {70000, ""}};
    for (const auto& [version, name] : cases) {
        EXPECT_EQ(treeNameForVersion(version), name) << version;
    }
    EXPECT_FALSE(shownTree(9999, tableFor(1421)).has_value());
}

// After the edits every parameter node of every version's tree names a setting of that
// version's table. The family data keeps measured values in three cells where the 1422
// tree places settings: (23, 25), and (23, 28), (23, 29), to which its edits move the
// vibration set values.
TEST(ShownTree, EveryVersionNamesSettingsOfItsTable) {
    const std::set<std::tuple<int, int, int>> measuredInTheData = {{1422, 23, 25}, {1422, 23, 28}, {1422, 23, 29}};
    for (std::uint16_t family : model::kFamilies) {
        for (const std::string& text : model::builtInVersions(family)) {
            const int version = std::stoi(text);
            const model::ParamTable table = tableFor(version);
            const auto tree = shownTree(version, table);
            ASSERT_TRUE(tree.has_value()) << version;
            EXPECT_GT(nodeCount(*tree), 200u) << version;
            forEachNode(*tree, [&](const TreeNode& n, int) {
                if (!isParameterNode(n)) return;
                ASSERT_LT(n.group, model::kGroups);
                ASSERT_LT(n.parameter, model::kParamsPerGroup);
                const model::ParamRecord& r = table.at(n.group, n.parameter);
                EXPECT_NE(r, model::defaultRecord()) << version << " (" << n.group << "," << n.parameter << ")";
                if (measuredInTheData.count({version, n.group, n.parameter})) return;
                EXPECT_TRUE(r.kind == 0 || r.kind == 1)
                    << version << " (" << n.group << "," << n.parameter << ") " << n.text << " kind " << r.kind;
            });
        }
    }
}

TEST(ShownTree, Version1421LosesWhat1422Keeps) {
    const auto t1421 = shownTree(1421, tableFor(1421));
    ASSERT_TRUE(t1421);
    for (auto [g, p] : {std::pair{23, 25}, {30, 28}, {12, 22}, {57, 6}, {57, 7}}) {
        EXPECT_TRUE(nodesAt(*t1421, g, p).empty());
    }
    EXPECT_EQ(heading(*t1421, "Коэффициенты"), nullptr);
    EXPECT_NE(heading(*t1421, "Дискретный вход 2"), nullptr);
    // Exactly those branches are gone.
    std::size_t kept = 0;
    std::function<void(const std::vector<TreeNode>&)> count = [&](const std::vector<TreeNode>& nodes) {
        for (const TreeNode& n : nodes) {
            const bool gone = (n.group == 23 && n.parameter == 25) || (n.group == 30 && n.parameter == 28) ||
                              (n.group == 12 && n.parameter == 22) ||
                              (n.group == 57 && (n.parameter == 6 || n.parameter == 7)) ||
                              (isHeading(n) && n.text == "Коэффициенты");
            if (gone) continue;
            ++kept;
            count(n.children);
        }
    };
    count(storedTree("TreeView1421")->roots);
    EXPECT_EQ(nodeCount(*t1421), kept);
    EXPECT_LT(kept, nodeCount(*storedTree("TreeView1421")));
}

TEST(ShownTree, Version1422) {
    const auto t = shownTree(1422, tableFor(1422));
    ASSERT_TRUE(t);
    // Deleted branches and nodes.
    for (const char* h : {"Дискретный вход 2", "Пароль", "Давление окруж.среды", "Устьевое давление",
                          "Защита давления окр.", "Защита давл. устьев."})
        EXPECT_EQ(heading(*t, h), nullptr) << h;
    for (auto [g, p] : {std::pair{21, 7},
                        {11, 15},
                        {0, 0},
                        {10, 1},
                        {8, 6},
                        {9, 6},
                        {14, 0},
                        {9, 7},
                        {9, 8},
                        {9, 12},
                        {63, 0},
                        {59, 1},
                        {23, 12},
                        {23, 13}})
        EXPECT_TRUE(nodesAt(*t, g, p).empty()) << g << "," << p;
    // Renamed headings.
    for (const char* h : {"Защита дав.на приеме", "Дав.на приеме насоса", "Защита давл.в буфере", "Давление в буфере"})
        EXPECT_NE(heading(*t, h), nullptr) << h;
    // Texts and moved nodes.
    ASSERT_FALSE(nodesAt(*t, 23, 24).empty());
    EXPECT_EQ(nodesAt(*t, 23, 24)[0]->text, "728 Коэфф.фильтрац.");
    ASSERT_FALSE(nodesAt(*t, 30, 9).empty());
    EXPECT_TRUE(nodesAt(*t, 30, 9)[0]->text.ends_with(", %"));
    ASSERT_FALSE(nodesAt(*t, 23, 11).empty());
    EXPECT_EQ(nodesAt(*t, 23, 11)[0]->text, "715 Зад.Р на приеме, МПа");                    // the unit rule of step 13
    for (const TreeNode* n : nodesAt(*t, 8, 7)) EXPECT_EQ(n->text, "262 Максимум XYZ, g");  // then the unit rule
    const auto moved14 = nodesAt(*t, 23, 14);
    ASSERT_EQ(moved14.size(), 1u);
    EXPECT_EQ(moved14[0]->text, "718 Задание Т ПЭД, Гр");
    EXPECT_TRUE(moved14[0]->processed);
    ASSERT_EQ(nodesAt(*t, 23, 28).size(), 1u);
    EXPECT_EQ(nodesAt(*t, 23, 28)[0]->text, "733 Задание вибр XY, g");
    ASSERT_EQ(nodesAt(*t, 23, 29).size(), 1u);
    EXPECT_EQ(nodesAt(*t, 23, 29)[0]->text, "732 Задание вибр Z, g");
    ASSERT_EQ(nodesAt(*t, 23, 16).size(), 1u);
    EXPECT_EQ(nodesAt(*t, 23, 16)[0]->text, "720 Задание Р затр., МПа");
    ASSERT_EQ(nodesAt(*t, 23, 15).size(), 1u);
    EXPECT_EQ(nodesAt(*t, 23, 15)[0]->text, "719 Задание Р буфф, МПа");
    for (const TreeNode* n : nodesAt(*t, 30, 29)) {
        EXPECT_EQ(n->text, "101 защита");  // a switch: no unit
    }
    for (const TreeNode* n : nodesAt(*t, 30, 27)) {
        EXPECT_EQ(n->text, "102 уставка, %");
    }
    ASSERT_FALSE(nodesAt(*t, 12, 8).empty());
    EXPECT_EQ(nodesAt(*t, 12, 8)[0]->text, "del Давл.приеме регист, МПа");
    // No pressure in атм is left, and every vibration node of group 8 speaks of XYZ.
    forEachNode(*t, [&](const TreeNode& n, int) {
        if (isParameterNode(n)) {
            EXPECT_EQ(n.text.find(", атм"), std::string::npos) << n.text;
        }
        if (n.group == 8 && n.parameter >= 8 && n.parameter <= 12) {
            EXPECT_NE(n.text.find("XYZ"), std::string::npos) << n.text;
        }
    });
    // The tail of the 1422 list did restart the walk after its deletions, so the moved
    // autostart nodes read minutes: (0, 2) nodes all end in " мин".
    for (const TreeNode* n : nodesAt(*t, 0, 2)) {
        EXPECT_TRUE(n->text.ends_with(", мин")) << n->text;
    }
}

TEST(ShownTree, PasswordBranchOf1308OnlyIn1311) {
    for (int version : {1308, 1309, 1310, 1311}) {
        const auto t = shownTree(version, tableFor(version));
        ASSERT_TRUE(t);
        EXPECT_EQ(heading(*t, "Пароль") != nullptr, version == 1311) << version;
        forEachNode(*t, [&](const TreeNode& n, int) {
            EXPECT_FALSE(n.text.ends_with(", с")) << n.text;
            EXPECT_FALSE(n.text.ends_with(", c")) << n.text;
            if (isParameterNode(n)) {
                EXPECT_EQ(n.text.find("ЛУМО"), std::string::npos) << n.text;
            }
        });
    }
}

TEST(ShownTree, Version1426RetargetsTwoNodesKeepingTheirTexts) {
    const SetpointTree& stored = *storedTree("TreeView1424");
    const auto t = shownTree(1426, tableFor(1426));
    ASSERT_TRUE(t);
    ASSERT_EQ(nodesAt(stored, 59, 1).size(), 1u);
    ASSERT_EQ(nodesAt(stored, 63, 0).size(), 1u);
    EXPECT_TRUE(nodesAt(*t, 59, 1).empty());
    EXPECT_TRUE(nodesAt(*t, 63, 0).empty());
    std::set<std::string> texts3027, texts3029;
    for (const TreeNode* n : nodesAt(*t, 30, 27)) texts3027.insert(n->text);
    for (const TreeNode* n : nodesAt(*t, 30, 29)) texts3029.insert(n->text);
    EXPECT_TRUE(texts3027.count(nodesAt(stored, 59, 1)[0]->text));
    EXPECT_TRUE(texts3029.count(nodesAt(stored, 63, 0)[0]->text));
    // 1424 and 1425 lose the first (30, 28); 1426 keeps it.
    EXPECT_EQ(nodesAt(*shownTree(1425, tableFor(1425)), 30, 28).size() + 1, nodesAt(stored, 30, 28).size());
    EXPECT_EQ(nodesAt(*t, 30, 28).size(), nodesAt(stored, 30, 28).size());
}

TEST(ShownTree, TurbineRotationRebuiltIn1432And1433) {
    for (int version : {1432, 1433}) {
        const model::ParamTable table = tableFor(version);
        const auto t = shownTree(version, table);
        ASSERT_TRUE(t);
        const TreeNode* turbine = heading(*t, "Турбинное вращение");
        ASSERT_NE(turbine, nullptr);
        EXPECT_TRUE(turbine->processed);
        const auto unit = [&](int g, int p, const char* text) {
            const std::string u = table.at(g, p).label(0);
            const bool numeric = table.at(g, p).isNumber() && u.find_first_not_of(' ') != std::string::npos;
            return std::string(text) + (numeric ? ", " + u : "");
        };
        const std::vector<std::tuple<std::string, int, int>> expected = {
            {unit(2, 16, "118 Защита"), 2, 16},         {unit(62, 5, "119 Уставка"), 62, 5},
            {unit(57, 6, "730 Огр тока пуска"), 57, 6}, {unit(57, 7, "734 Крат.тока пуска"), 57, 7},
            {unit(57, 8, "735 Мин.част.пуска"), 57, 8}, {unit(57, 9, "736 Темп изм F пуск"), 57, 9},
            {unit(57, 10, "737 Время"), 57, 10},        {unit(2, 17, "713 раз АПВ"), 2, 17},
            {unit(2, 19, "714 задержка АПВ"), 2, 19}};
        EXPECT_EQ(children(*turbine), expected);
        EXPECT_EQ(std::get<0>(expected[1]), "119 Уставка, Гц");
        EXPECT_EQ(std::get<0>(expected[0]), "118 Защита");
    }
    // 1430 shows the stored branch.
    const auto t1430 = shownTree(1430, tableFor(1430));
    EXPECT_EQ(children(*heading(*t1430, "Турбинное вращение")),
              children(*heading(*storedTree("TreeView1428"), "Турбинное вращение")));
}

TEST(ShownTree, Versions1429And1431) {
    const SetpointTree& stored = *storedTree("TreeView1427");
    for (int version : {1429, 1431}) {
        const auto t = shownTree(version, tableFor(version));
        ASSERT_TRUE(t);
        EXPECT_EQ(heading(*t, "Черед. фаз U питания"), nullptr);
        for (const TreeNode* n : nodesAt(*t, 57, 6)) {
            EXPECT_TRUE(n->processed);
        }
        EXPECT_EQ(nodesAt(*t, 12, 8)[0]->text, "del Давл.приеме регист, атм");
        EXPECT_EQ(nodesAt(*t, 12, 17)[0]->text, "del Дав.буф. регистрац, атм");
        const TreeNode* turbine = heading(*t, "Турбинное вращение");
        ASSERT_NE(turbine, nullptr);
        EXPECT_EQ(turbine->processed, version == 1431);
    }
    const auto t1431 = shownTree(1431, tableFor(1431));
    const TreeNode* turbine = heading(*t1431, "Турбинное вращение");
    ASSERT_EQ(turbine->children.size(), 7u);
    EXPECT_EQ(turbine->children[0].text, "730 Огр тока пуска");  // (57, 6) is a list in 1431: no unit
    EXPECT_TRUE(turbine->children[0].processed);
    EXPECT_TRUE(turbine->children[1].processed);
    EXPECT_FALSE(turbine->children[2].processed);
    EXPECT_EQ(std::get<1>(children(*turbine)[4]), 57);
    EXPECT_EQ(std::get<2>(children(*turbine)[4]), 10);
    // 1427 and 1430 show their stored trees unchanged (apart from nothing).
    EXPECT_EQ(*shownTree(1427, tableFor(1427)), stored);
}

TEST(ShownTree, OlderFamiliesReadTheStationNotTheProduct) {
    const auto t1301 = shownTree(1301, tableFor(1301));
    ASSERT_TRUE(t1301);
    ASSERT_FALSE(nodesAt(*t1301, 3, 0).empty());
    EXPECT_EQ(nodesAt(*t1301, 3, 0)[0]->text, "Версия ПО КСУ");
    // The 14xx trees keep the word.
    const auto t1405 = shownTree(1405, tableFor(1405));
    ASSERT_FALSE(nodesAt(*t1405, 3, 0).empty());
    EXPECT_EQ(nodesAt(*t1405, 3, 0)[0]->text, "Версия ПО ЛУМО");
    for (int version : {1403, 1301, 1304, 1308, 1201, 1202}) {
        const auto t = shownTree(version, tableFor(version));
        ASSERT_TRUE(t);
        forEachNode(*t, [&](const TreeNode& n, int) {
            if (isParameterNode(n)) {
                EXPECT_EQ(n.text.find("ЛУМО"), std::string::npos) << version << " " << n.text;
            }
        });
    }
}

}  // namespace
}  // namespace lumo::analysis
