// The stored setpoint trees (data/trees) against the scheme of the page and the family
// tables: counts, levels, headings, parameter nodes that name settings, and the nodes the
// version edits look for.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/analysis/setpoint_tree.h"
#include "core/model/family_map.h"
#include "core/model/param_table.h"
#include "core/text/codepage.h"

namespace lumo::analysis {
namespace {

struct TreeCase {
    const char* name;
    std::uint16_t family;
    std::uint16_t tableVersion;  // the version whose patched table the tree is checked against
    std::size_t nodes;
};

const TreeCase kTrees[] = {
    {"TreeView1403", 1403, 1403, 248}, {"TreeView1405", 1405, 1405, 242}, {"TreeView1409", 1409, 1409, 334},
    {"TreeView1410", 1410, 1410, 352}, {"TreeView1412", 1412, 1412, 354}, {"TreeView1415", 1415, 1415, 410},
    {"TreeView1417", 1417, 1417, 418}, {"TreeView1419", 1419, 1419, 414}, {"TreeView1421", 1421, 1421, 435},
    {"TreeView1423", 1423, 1423, 431}, {"TreeView1424", 1424, 1424, 428}, {"TreeView1427", 1424, 1427, 435},
    {"TreeView1428", 1424, 1428, 438}, {"TreeView1301", 1301, 1301, 248}, {"TreeView1302", 1302, 1302, 256},
    {"TreeView1303", 1303, 1303, 280}, {"TreeView1304", 1304, 1304, 303}, {"TreeView1308", 1308, 1308, 313},
    {"TreeView1201", 1201, 1201, 276}, {"TreeView1202", 1202, 1202, 263},
};

std::vector<std::string> topHeadings(std::uint16_t family) {
    if (model::is14xx(family) && family != 1403)
        return {"Режим работы",     "Настройка привода", "Защиты",           "Параметры установки",
                "Дискретные входы", "Телеметрия",        "Таймеры/счетчики", "Журнал",
                "Система"};
    const std::string drive = model::is13xx(family)   ? "Настройка УМП"
                              : model::is12xx(family) ? "Юстировка"
                                                      : "Настройка привода";
    return {"Режим работы",     drive,    "Защиты", "Параметры установки", "Входы/выходы",
            "Таймеры/счетчики", "Журнал", "Система"};
}

model::ParamTable tableFor(std::uint16_t family, std::uint16_t version) {
    auto t = model::copyFamilyTable(family);
    EXPECT_TRUE(t.has_value());
    model::applyVersionPatch(version, *t);
    return *t;
}

bool hasNode(const SetpointTree& tree, int group, int parameter) {
    bool found = false;
    forEachNode(tree, [&](const TreeNode& n, int) { found = found || (n.group == group && n.parameter == parameter); });
    return found;
}

bool hasHeading(const SetpointTree& tree, const std::string& text) {
    bool found = false;
    forEachNode(tree, [&](const TreeNode& n, int) { found = found || (isHeading(n) && n.text == text); });
    return found;
}

class StoredTree : public ::testing::TestWithParam<TreeCase> {};

TEST(StoredTrees, EveryFileReadsCleanlyAndEveryTreeIsThere) {
    EXPECT_EQ(storedTreeErrors(), "");
    std::set<std::string> names;
    for (const auto& c : kTrees) names.insert(c.name);
    const auto stored = storedTreeNames();
    EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()), names);
}

TEST_P(StoredTree, CountLevelsAndTopHeadings) {
    const TreeCase c = GetParam();
    const SetpointTree* tree = storedTree(c.name);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->name, c.name);
    EXPECT_EQ(nodeCount(*tree), c.nodes);
    const int deepest = deepestLevel(*tree);
    EXPECT_TRUE(deepest == 2 || deepest == 3) << "levels: " << deepest + 1;
    std::vector<std::string> tops;
    for (const TreeNode& n : tree->roots) {
        EXPECT_TRUE(isHeading(n)) << n.text;
        tops.push_back(n.text);
    }
    EXPECT_EQ(tops, topHeadings(c.family));
    forEachNode(*tree, [&](const TreeNode& n, int level) {
        EXPECT_FALSE(n.processed) << n.text;
        EXPECT_FALSE(n.text.empty());
        if (isParameterNode(n)) {
            EXPECT_GE(level, 1) << n.text;
        }
    });
}

// Every parameter node names a record of the family table that is a setting (kind 0 or 1).
// The one exception is a node the version edits expect where the family data keeps a
// measured value: (23, 25) of the tree 1421, which every version but 1422 deletes.
TEST_P(StoredTree, ParameterNodesNameSettingsOfTheFamilyTable) {
    const TreeCase c = GetParam();
    const SetpointTree* tree = storedTree(c.name);
    ASSERT_NE(tree, nullptr);
    const model::ParamTable table = tableFor(c.family, c.tableVersion);
    forEachNode(*tree, [&](const TreeNode& n, int) {
        if (!isParameterNode(n)) return;
        const model::ParamRecord& r = table.at(n.group, n.parameter);
        EXPECT_NE(r, model::defaultRecord()) << c.name << " (" << n.group << "," << n.parameter << ") " << n.text;
        if (std::string(c.name) == "TreeView1421" && n.group == 23 && n.parameter == 25) return;
        EXPECT_TRUE(r.kind == 0 || r.kind == 1)
            << c.name << " (" << n.group << "," << n.parameter << ") " << n.text << " kind " << r.kind;
    });
}

INSTANTIATE_TEST_SUITE_P(All, StoredTree, ::testing::ValuesIn(kTrees),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoredTrees, SecondLevelOfTree1421) {
    const SetpointTree* tree = storedTree("TreeView1421");
    ASSERT_NE(tree, nullptr);
    const std::map<std::string, std::vector<std::string>> expected = {
        {"Режим работы", {"Ручной/автомат", "Регулятор", "Встряхивание"}},
        {"Настройка привода",
         {"Параметры", "Режим пуска", "Характеристика U/F", "Оптимизация  по току", "Юстировка", "Турбинное вращение"}},
        {"Защиты",
         {"Недогруз двигателя", "Перегруз двигателя", "Напряжение ЗПТ", "Напряжение сети", "Дисбаланс токов",
          "Низкая частота", "Перегрев", "Силовые ключи", "Сопрот. изоляции", "Защиты ТМС", "Дверь"}},
        {"Параметры установки",
         {"Номинальные значения", "Параметры скважины", "Параметры СУ", "Параметры КСУ", "Параметры МС",
          "Встраиваемое оборуд."}},
        {"Дискретные входы", {"Дискретный вход 1", "Дискретный вход 2"}},
        {"Телеметрия",
         {"Давление окруж.среды", "Давление в компенсат", "Температура окруж.", "Температура ПЭД",
          "Вибрация по осям ХY", "Вибрация в оси Z", "Устьевое давление", "Затрубное давление", "Линейное давление",
          "Уровень затруб. жидк"}},
        {"Таймеры/счетчики", {}},
        {"Журнал",
         {"Настройка просмотра", "Настр.регистрац.по del", "Настр.регистрац. ТМС", "Настр.регистрац. вр.",
          "Поиск по дате"}},
        {"Система", {"Пароль", "Дата и время", "Настройка АСУ", "Конфигурация", "Калибровка", "Настройка статуса"}},
    };
    for (const TreeNode& top : tree->roots) {
        std::vector<std::string> headings;
        for (const TreeNode& n : top.children) {
            if (isHeading(n)) headings.push_back(n.text);
        }
        ASSERT_TRUE(expected.count(top.text)) << top.text;
        EXPECT_EQ(headings, expected.at(top.text)) << top.text;
    }
    // The timers branch holds parameters only.
    for (const TreeNode& n : tree->roots[6].children) {
        EXPECT_TRUE(isParameterNode(n)) << n.text;
    }
    // The example text of the page.
    bool autostart = false;
    forEachNode(*tree, [&](const TreeNode& n, int) {
        autostart = autostart || (n.group == 0 && n.parameter == 2 && n.text == "073 Автозапск время, сек");
    });
    EXPECT_TRUE(autostart);
}

// What the version edits look for is in the trees they edit.
TEST(StoredTrees, NodesTheVersionEditsExpect) {
    struct Need {
        const char* tree;
        std::vector<std::pair<int, int>> cells;
        std::vector<std::string> headings;
    };
    const Need needs[] = {
        {"TreeView1304", {{3, 16}, {50, 11}, {50, 12}}, {}},
        {"TreeView1308", {}, {"Пароль"}},
        {"TreeView1419", {{52, 4}}, {}},
        {"TreeView1421",
         {{23, 25}, {30, 28}, {12, 22}, {57, 6},  {57, 7},  {21, 7},  {23, 24}, {30, 9}, {30, 10}, {11, 15}, {9, 7},
          {8, 7},   {23, 11}, {23, 12}, {23, 13}, {23, 14}, {23, 15}, {23, 16}, {0, 0},  {0, 2},   {30, 14}, {8, 6},
          {9, 6},   {8, 8},   {8, 12},  {9, 8},   {9, 12},  {14, 0},  {63, 0},  {59, 1}, {12, 8},  {12, 17}},
         {"Коэффициенты", "Дискретный вход 2", "Защита давления окр.", "Давление окруж.среды", "Защита давл. устьев.",
          "Устьевое давление", "Пароль"}},
        {"TreeView1424", {{30, 28}, {59, 1}, {63, 0}}, {}},
        {"TreeView1427", {{57, 6}, {57, 7}, {12, 8}, {12, 17}}, {"Черед. фаз U питания", "Турбинное вращение"}},
        {"TreeView1428", {{21, 0}, {21, 1}, {21, 2}}, {"Турбинное вращение"}},
    };
    for (const Need& need : needs) {
        const SetpointTree* tree = storedTree(need.tree);
        ASSERT_NE(tree, nullptr) << need.tree;
        for (const auto& [g, p] : need.cells) {
            EXPECT_TRUE(hasNode(*tree, g, p)) << need.tree << " (" << g << "," << p << ")";
        }
        for (const auto& h : need.headings) {
            EXPECT_TRUE(hasHeading(*tree, h)) << need.tree << " " << h;
        }
    }
    // Texts the 1308 edit rewrites and pressures the 1422 edit converts are there too.
    bool seconds = false;
    forEachNode(*storedTree("TreeView1308"),
                [&](const TreeNode& n, int) { seconds = seconds || n.text.ends_with(", с"); });
    EXPECT_TRUE(seconds);
    bool atm = false;
    forEachNode(*storedTree("TreeView1421"), [&](const TreeNode& n, int) {
        atm = atm || (isParameterNode(n) && n.text.find(", атм") != std::string::npos);
    });
    EXPECT_TRUE(atm);
}

// A node that a version edit renames or builds names its quantity in its own words and
// takes its unit from the record it points to: the record must be what the words say,
// or the page shows the number of another setting under that text ("713 раз АПВ, мин").
std::string unitOfText(const std::string& text) {
    const auto comma = text.rfind(", ");
    return comma == std::string::npos ? std::string() : text.substr(comma + 2);
}

std::string unitOfRecord(const model::ParamRecord& r) {
    if (!r.isNumber() || r.label(0) == " ") return {};
    return r.label(0);
}

std::vector<std::string> renamedNodeProblems(int version) {
    const auto family = model::familyMap().familyOf(static_cast<std::uint16_t>(version));
    EXPECT_TRUE(family.has_value()) << version;
    if (!family) return {};
    const model::ParamTable table = tableFor(*family, static_cast<std::uint16_t>(version));
    const auto shown = shownTree(version, table);
    const SetpointTree* stored = storedTree(treeNameForVersion(version));
    EXPECT_TRUE(shown && stored) << version;
    if (!shown || !stored) return {};
    // A node counts as renamed when no stored node of its cell has its text or the start of
    // it (the unit rule only appends a unit to a stored text).
    std::multimap<std::pair<int, int>, std::string> before;
    forEachNode(*stored, [&](const TreeNode& n, int) { before.insert({{n.group, n.parameter}, n.text}); });
    const auto renamed = [&](const TreeNode& n) {
        const auto [from, to] = before.equal_range({n.group, n.parameter});
        return std::none_of(from, to, [&](const auto& e) { return n.text.starts_with(e.second); });
    };

    // What the words of a text require of its record: a count, a delay, a frequency, a
    // rate, a multiple, a switch.
    struct Words {
        const char* word;
        std::vector<std::string> units;  // "" = no unit; empty list = a list setting
    };
    const Words words[] = {
        {"раз ", {"раз"}},
        {"задерж", {"сек", "мин", "час"}},
        {"время", {"сек", "мин", "час"}},
        {"темп изм f", {"Гц/с"}},
        {"част", {"Гц"}},
        {"крат", {""}},
        {"огр тока", {}},
        {"защита", {}},
    };
    std::vector<std::string> out;
    forEachNode(*shown, [&](const TreeNode& n, int) {
        if (!isParameterNode(n) || !renamed(n)) return;
        const model::ParamRecord& r = table.at(n.group, n.parameter);
        const std::string where = std::to_string(version) + " \"" + n.text + "\" (" + std::to_string(n.group) + "," +
                                  std::to_string(n.parameter) + ") \"" + r.name + "\"";
        const std::string unit = unitOfText(n.text);
        if (unit != unitOfRecord(r))
            out.push_back(where + ": unit \"" + unit + "\", record \"" + unitOfRecord(r) + "\"");
        const std::string lower = text::toLowerUtf8(n.text) + " ";
        for (const Words& w : words) {
            if (lower.find(w.word) == std::string::npos) continue;
            const bool ok = w.units.empty() ? r.isList()
                                            : r.isNumber() && std::find(w.units.begin(), w.units.end(),
                                                                        unitOfRecord(r)) != w.units.end();
            if (!ok) out.push_back(where + ": not what \"" + w.word + "\" names");
            break;
        }
    });
    return out;
}

TEST(ShownTrees, NodesTheVersionEditsRenameNameTheirRecords) {
    for (int version : {1420, 1422, 1425, 1426, 1427, 1428, 1429, 1430, 1431, 1432, 1433}) {
        std::string all;
        for (const auto& p : renamedNodeProblems(version)) all += "\n  " + p;
        EXPECT_TRUE(all.empty()) << all;
    }
}

}  // namespace
}  // namespace lumo::analysis
