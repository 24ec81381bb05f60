// The setpoints window model: building for the controller and for a file, tabs and layouts,
// grid texts, editing, marks and factory values.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <set>

#include "core/model/setpoints_file.h"
#include "core/setpoints/table_model.h"
#include "core/text/codepage.h"

namespace lumo::setpoints {
namespace {

// The tab and grid row of a cell, if it is shown.
struct Place {
    std::size_t tab = 0;
    int gridRow = 0;
};
std::optional<Place> placeOf(const TableModel& m, int group, int param) {
    const int cell = model::cellIndex(group, param);
    for (std::size_t t = 0; t < m.tabs().size(); ++t) {
        const auto& rows = m.tabs()[t].rows;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (m.rows()[rows[i]].cell == cell) return Place{t, static_cast<int>(i) + 1};
    }
    return std::nullopt;
}

// A model showing the tab of a cell; the grid row of the cell.
int show(TableModel& m, int group, int param) {
    const auto p = placeOf(m, group, param);
    EXPECT_TRUE(p) << group << "," << param;
    if (!p) return 0;
    m.setCurrentTab(p->tab);
    return p->gridRow;
}

std::vector<std::string> captions(const TableModel& m) {
    std::vector<std::string> out;
    for (const auto& t : m.tabs()) out.push_back(t.caption);
    return out;
}

TEST(TableModel, Family1421TabsAreTheNamedMenusOrderedByItem) {
    auto m = *TableModel::ForVersion(1421);
    EXPECT_EQ(captions(m), (std::vector<std::string>{"Режим работы", "Настройка привода", "Защиты",
                                                     "Параметры установки", "Дискретные входы", "Телеметрия",
                                                     "Таймеры, счетчики", "Журнал событий", "Система"}));
    std::set<std::size_t> seen;
    for (const auto& tab : m.tabs()) {
        int lastItem = 0;
        for (std::size_t i : tab.rows) {
            const auto& r = m.table().cell(m.rows()[i].cell);
            EXPECT_EQ(r.menu, tab.menu) << r.name;
            EXPECT_GE(r.item, lastItem) << r.name;
            lastItem = r.item;
            EXPECT_TRUE(seen.insert(i).second) << r.name;
        }
    }
    EXPECT_EQ(m.gridRowCount(), 1 + static_cast<int>(m.tabs()[0].rows.size()));
    EXPECT_EQ(*m.currentTab(), 0u);
}

TEST(TableModel, PadOf1421IsOneRowAddressedAt5241) {
    auto m = *TableModel::ForVersion(1421);
    const int pad = model::cellIndex(3, 1);
    EXPECT_EQ(std::count_if(m.rows().begin(), m.rows().end(), [&](const SetpointRow& r) { return r.cell == pad; }), 1);
    const int row = show(m, 3, 1);
    EXPECT_EQ(m.cellText(row, 0), "$5241");
}

TEST(TableModel, GridTextsOfTellingRows) {
    auto m = *TableModel::ForVersion(1421);
    for (int c = 0; c < kGridColumns; ++c) EXPECT_EQ(m.cellText(0, c), columnHeader(c));
    EXPECT_EQ(m.cellText(0, 4), "Мах значение");

    int row = show(m, 0, 2);  // "073 Автозапуск время", 5 … 9999 сек, factory 30
    m.table().at(0, 2).value = 30;
    m.table().at(0, 2).target = 45;
    m.table().at(0, 2).write = 1;
    EXPECT_EQ(m.cellText(row, 1), "073 Автозапуск время");
    EXPECT_EQ(m.cellText(row, 2), "сек");
    EXPECT_EQ(m.cellText(row, 3), "5");
    EXPECT_EQ(m.cellText(row, 4), "9999");
    EXPECT_EQ(m.cellText(row, 5), "30");
    EXPECT_EQ(m.cellText(row, 6), "Да");
    EXPECT_EQ(m.cellText(row, 7), "45");
    EXPECT_EQ(m.cellText(row, 8), "");
    EXPECT_TRUE(m.rowState(row).marked);
    EXPECT_TRUE(m.rowState(row).writable);

    row = show(m, 59, 0);  // "090 Номинальный ток ПЭД", divisor 10
    m.table().at(59, 0).value = 125;
    m.table().at(59, 0).target = 630;
    EXPECT_EQ(m.cellText(row, 2), "А");
    EXPECT_EQ(m.cellText(row, 4), "2000");
    EXPECT_EQ(m.cellText(row, 5), "12,5");
    EXPECT_EQ(m.cellText(row, 6), "Нет");
    EXPECT_EQ(m.cellText(row, 7), "63");

    row = show(m, 0, 0);  // list "000 Режим работы"
    m.table().at(0, 0).value = 1;
    m.table().at(0, 0).target = 0;
    EXPECT_EQ(m.cellText(row, 2), "");
    EXPECT_EQ(m.cellText(row, 3), "");
    EXPECT_EQ(m.cellText(row, 4), "");
    EXPECT_EQ(m.cellText(row, 5), "Автомат.");
    EXPECT_EQ(m.cellText(row, 7), "Ручной");
    EXPECT_TRUE(m.rowState(row).list);

    // The version row: read-only, and the product word of the name.
    row = show(m, 3, 0);
    m.table().at(3, 0).value = 1421;
    EXPECT_EQ(m.cellText(row, 1), "386 Версия ПО КСУ");
    EXPECT_EQ(m.cellText(row, 5), "1421");
    EXPECT_EQ(m.cellText(row, 6), "");
    EXPECT_EQ(m.cellText(row, 7), "");
    EXPECT_FALSE(m.rowState(row).writable);
}

TEST(TableModel, VersionRowOf1424To1426ShowsTheirLabels) {
    auto m = *TableModel::ForVersion(1424);
    const int row = show(m, 3, 0);
    const std::vector<std::pair<int, std::string>> cases = {
        {1424, "14.21"}, {1425, "1421."}, {1426, "14,21"}, {1427, "1427"}};
    for (const auto& [value, text] : cases) {
        m.table().at(3, 0).value = value;
        EXPECT_EQ(m.cellText(row, 5), text);
    }
}

TEST(TableModel, ProductWordIsReplacedAndCut) {
    EXPECT_EQ(withProductWord("Версия ПО ЛУМО"), "Версия ПО КСУ");
    EXPECT_EQ(withProductWord("386 Версия ПО ЛУМО-02М и прочее"), "386 Версия ПО КСУ");
    EXPECT_EQ(withProductWord("Без слова"), "Без слова");
    const std::string longName = std::string(34, 'x') + "ЛУМО";
    EXPECT_EQ(withProductWord(longName), std::string(34, 'x') + "К");
}

TEST(TableModel, Version1422HasTheSingleTabOrderedByCode) {
    auto m = *TableModel::ForVersion(1422);
    ASSERT_EQ(captions(m), (std::vector<std::string>{"Уставки"}));
    const auto& rows = m.tabs()[0].rows;
    auto codeOf = [&](std::size_t i) -> int {
        const std::string& n = m.table().cell(m.rows()[i].cell).name;
        if (n.size() < 3 || !std::all_of(n.begin(), n.begin() + 3, [](char c) { return c >= '0' && c <= '9'; }))
            return -1;
        return std::stoi(n.substr(0, 3));
    };
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(m.table().cell(m.rows()[rows[0]].cell).name.substr(0, 3), "000");
    // Codes rise strictly (1422 takes one row per code), then rows follow by menu and item.
    std::size_t k = 0;
    int lastCode = -1;
    for (; k < rows.size() && codeOf(rows[k]) > lastCode; ++k) lastCode = codeOf(rows[k]);
    std::pair<int, int> last{0, 0};
    std::set<std::size_t> seen(rows.begin(), rows.end());
    EXPECT_EQ(seen.size(), rows.size());
    for (; k < rows.size(); ++k) {
        const auto& r = m.table().cell(m.rows()[rows[k]].cell);
        const std::pair<int, int> here{r.menu, r.item};
        EXPECT_LE(last, here) << r.name;
        last = here;
    }
}

TEST(TableModel, Family1202SingleTabTakesEveryRowOfACode) {
    auto m = *TableModel::ForVersion(1202);
    ASSERT_EQ(captions(m), (std::vector<std::string>{"Уставки"}));
    auto coded = [&](std::size_t i) {
        const std::string& n = m.table().cell(m.rows()[i].cell).name;
        return n.size() >= 3 && std::all_of(n.begin(), n.begin() + 3, [](char c) { return c >= '0' && c <= '9'; });
    };
    const auto& rows = m.tabs()[0].rows;
    const auto codedRows = std::count_if(rows.begin(), rows.end(), coded);
    ASSERT_GT(codedRows, 0);
    // Every coded row of the row list leads the tab, codes not falling, equal codes in row order.
    std::size_t allCoded = 0;
    for (std::size_t i = 0; i < m.rows().size(); ++i) allCoded += coded(i) ? 1 : 0;
    EXPECT_EQ(static_cast<std::size_t>(codedRows), allCoded);
    for (std::size_t k = 1; k < static_cast<std::size_t>(codedRows); ++k) {
        ASSERT_TRUE(coded(rows[k]));
        const auto a = m.table().cell(m.rows()[rows[k - 1]].cell).name.substr(0, 3);
        const auto b = m.table().cell(m.rows()[rows[k]].cell).name.substr(0, 3);
        EXPECT_TRUE(a < b || (a == b && rows[k - 1] < rows[k])) << a << " " << b;
    }
    EXPECT_EQ(m.rows()[0].addressText.find(','), 2u);  // "00,00;0;0": group addresses
}

TEST(TableModel, Family1403HasNoTabAndCommandsDoNothing) {
    auto m = TableModel::ForTable(*model::copyFamilyTable(1403), 1403, 1403);
    EXPECT_TRUE(m.tabs().empty());
    EXPECT_FALSE(m.currentTab());
    EXPECT_EQ(m.gridRowCount(), 1);
    EXPECT_EQ(m.cellText(1, 1), "");
    EXPECT_EQ(m.selectCell(1, 7), CellAction::None);
    m.markAll();
    m.markNone();
    m.restoreFactory(model::DescriptionFiles(), model::FamilyMap());
}

TEST(TableModel, Family1304RowsUseGroupAddressesAndLinkedUnits) {
    auto m = *TableModel::ForVersion(1304);
    EXPECT_EQ(captions(m).at(1), "Настройка УМП");
    const int row = show(m, 4, 4);  // unit from (4, 3)
    EXPECT_EQ(m.cellText(row, 0), "04,04");
    m.table().at(4, 3).value = 1;
    EXPECT_EQ(m.cellText(row, 2), "атм");
    m.table().at(4, 3).value = 3;
    EXPECT_EQ(m.cellText(row, 2), "Гр");
    EXPECT_FALSE(placeOf(m, 3, 15));  // hidden by the 1304 patch
}

// A file's records are taken as they are, but the window still hides what it always hides.
TEST(TableModel, FileModelAppliesTheAlwaysPatches) {
    struct Case {
        std::uint16_t version, family;
        int group, param;
        bool shown;
    };
    for (const Case c : {Case{1304, 1304, 3, 15, false}, Case{1305, 1304, 3, 16, false}, Case{1306, 1304, 3, 15, true},
                         Case{1419, 1419, 12, 21, false}, Case{1420, 1419, 12, 21, true}}) {
        SCOPED_TRACE(c.version);
        auto table = *model::copyFamilyTable(c.family);
        ASSERT_EQ(table.at(c.group, c.param).access, 3);
        table.at(3, 0).value = c.version;
        const auto m = TableModel::ForTable(table, c.version, c.family);
        EXPECT_EQ(placeOf(m, c.group, c.param).has_value(), c.shown);
        EXPECT_EQ(m.table().at(c.group, c.param).access, c.shown ? 3 : 0);
    }
}

TEST(TableModel, FileModelShowsStoredMarksAndTargets) {
    auto table = *model::copyFamilyTable(1421);
    table.at(3, 0).value = 1421;
    table.at(0, 2).value = 30;
    table.at(0, 2).target = 77;
    table.at(0, 2).write = 1;
    table.at(11, 0).value = 14;  // 07.03.2009 14:05:09
    table.at(11, 1).value = 5;
    table.at(11, 2).value = 9;
    table.at(11, 3).value = 7;
    table.at(11, 4).value = 3;
    table.at(11, 5).value = 9;
    const auto path = std::filesystem::temp_directory_path() / ("lumo-model-" + std::to_string(::getpid()) + ".ust");
    ASSERT_TRUE(model::saveSetpointsFile(table, 1421, path));
    const auto loaded = model::loadSetpointsFile(path, model::FamilyMap());
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded.ok()) << loaded.text();
    auto m = TableModel::ForFile(loaded.value(), "C:\\Archivs\\Ust\\a.ust");
    EXPECT_EQ(m.caption(), "Текущее значение уставок станции управления - C:\\Archivs\\Ust\\a.ust");
    const int row = show(m, 0, 2);
    EXPECT_EQ(m.cellText(row, 6), "Да");
    EXPECT_EQ(m.cellText(row, 7), "77");
    EXPECT_EQ(m.dateTimeText(), "07.03.2009 14:05:09");
    m.table().at(11, 4).value = 2;
    m.table().at(11, 3).value = 29;                      // 2009 is no leap year
    EXPECT_EQ(m.dateTimeText(), "07.03.2009 14:05:09");  // until refreshed
    m.showDateTime();
    EXPECT_EQ(m.dateTimeText(), "");
    m.table().at(11, 5).value = 8;
    m.showDateTime();
    EXPECT_EQ(m.dateTimeText(), "29.02.2008 14:05:09");
    m.table().at(11, 0).value = 24;
    m.showDateTime();
    EXPECT_EQ(m.dateTimeText(), "");
}

TEST(TableModel, NumberEditorOpensEditsAcceptsAndCancels) {
    auto m = *TableModel::ForVersion(1421);
    const int row = show(m, 0, 2);
    auto& r = m.table().at(0, 2);
    r.value = r.target = 30;
    ASSERT_EQ(m.selectCell(row, 7), CellAction::EditorOpened);
    ASSERT_TRUE(m.editor());
    EXPECT_EQ(m.editor()->text, "30");
    m.editorKey(EditorKey::Backspace);
    m.editorKey(EditorKey::Backspace);
    for (const char* k : {"4", ",", "5", "a"}) m.editorKey(EditorKey::Character, k);
    EXPECT_EQ(m.editor()->text, "45");  // divisor 1 refuses the separator
    m.editorKey(EditorKey::Up);         // ignored by the number editor
    m.editorKey(EditorKey::Enter);
    EXPECT_FALSE(m.editor());
    EXPECT_EQ(r.target, 45);
    EXPECT_EQ(r.write, 1);

    // Back to the current value: no mark.
    m.selectCell(row, 7);
    m.setEditorText("30");
    m.acceptEdit();
    EXPECT_EQ(r.target, 30);
    EXPECT_EQ(r.write, 0);

    // Esc changes nothing; an unreadable text keeps the value, limited to the limits.
    m.selectCell(row, 7);
    m.setEditorText("99");
    m.editorKey(EditorKey::Escape);
    EXPECT_EQ(r.target, 30);
    m.keyInCell(row, 7, EditorKey::Character);
    m.setEditorText("");
    m.acceptEdit();
    EXPECT_EQ(r.target, 30);
    EXPECT_EQ(r.write, 0);

    // 99999 against max 9999.
    m.selectCell(row, 7);
    m.setEditorText("99999");
    m.acceptEdit();
    EXPECT_EQ(r.target, 9999);
    EXPECT_EQ(r.write, 1);

    // Moving to another cell accepts; changing the tab cancels.
    m.selectCell(row, 7);
    m.setEditorText("31");
    m.selectCell(row, 1);
    EXPECT_FALSE(m.editor());
    EXPECT_EQ(r.target, 31);
    m.selectCell(row, 7);
    m.setEditorText("32");
    m.setCurrentTab(1);
    EXPECT_FALSE(m.editor());
    EXPECT_EQ(r.target, 31);
}

TEST(TableModel, ListEditorChoosesAmongItsLabels) {
    auto table = *model::copyFamilyTable(1421);
    auto& rec = table.at(0, 0);
    rec.labels = {"Откл.", "Ручной", "Автомат.", "Внешний"};
    rec.min = 1;
    rec.max = 3;
    rec.value = 2;
    rec.target = 2;
    auto m = TableModel::ForTable(table, 1421, 1421);
    const int row = show(m, 0, 0);
    ASSERT_EQ(m.selectCell(row, 7), CellAction::EditorOpened);
    EXPECT_EQ(m.editor()->choices.labels, (std::vector<std::string>{"Ручной", "Автомат.", "Внешний"}));
    EXPECT_EQ(m.editor()->choice, 1);
    m.editorKey(EditorKey::Up);
    m.editorKey(EditorKey::Up);  // stays on the first line
    m.editorKey(EditorKey::Character, "7");
    m.editorKey(EditorKey::Backspace);
    EXPECT_EQ(m.editor()->choice, 0);
    m.editorKey(EditorKey::Enter);
    EXPECT_EQ(m.table().at(0, 0).target, 1);
    EXPECT_EQ(m.table().at(0, 0).write, 1);
    EXPECT_EQ(m.cellText(row, 7), "Ручной");

    m.selectCell(row, 7);
    for (int i = 0; i < 5; ++i) m.editorKey(EditorKey::Down);
    m.editorKey(EditorKey::Escape);
    EXPECT_EQ(m.table().at(0, 0).target, 1);
    m.selectCell(row, 7);
    m.setEditorChoice(1);
    m.acceptEdit();
    EXPECT_EQ(m.table().at(0, 0).target, 2);
    EXPECT_EQ(m.table().at(0, 0).write, 0);
}

TEST(TableModel, WriteColumnTogglesAndReadOnlyRowsStayPut) {
    auto m = *TableModel::ForVersion(1421);
    int row = show(m, 0, 2);
    EXPECT_EQ(m.selectCell(row, 6), CellAction::WriteToggled);
    EXPECT_EQ(m.table().at(0, 2).write, 1);
    EXPECT_EQ(m.keyInCell(row, 6, EditorKey::Enter), CellAction::WriteToggled);
    EXPECT_EQ(m.table().at(0, 2).write, 0);
    EXPECT_EQ(m.keyInCell(row, 6, EditorKey::Character), CellAction::None);
    EXPECT_EQ(m.selectCell(row, 5), CellAction::None);
    row = show(m, 3, 0);
    EXPECT_EQ(m.selectCell(row, 6), CellAction::None);
    EXPECT_EQ(m.selectCell(row, 7), CellAction::None);
    EXPECT_EQ(m.table().at(3, 0).write, 0);
    EXPECT_EQ(m.selectCell(0, 7), CellAction::None);
    EXPECT_EQ(m.selectCell(100000, 7), CellAction::None);
}

TEST(TableModel, MarkAllAndNoneTouchOnlyTheCurrentTab) {
    auto m = *TableModel::ForVersion(1421);
    const auto other = *placeOf(m, 3, 1);
    show(m, 0, 2);
    ASSERT_NE(*m.currentTab(), other.tab);
    m.markAll();
    for (const auto& row : m.currentTabRows()) {
        const auto& r = m.table().cell(row.cell);
        EXPECT_EQ(r.write, r.access == 3 ? 1 : 0) << r.name;
    }
    EXPECT_EQ(m.table().at(3, 1).write, 0);
    m.table().at(3, 1).write = 1;
    m.markNone();
    for (const auto& row : m.currentTabRows()) EXPECT_EQ(m.table().cell(row.cell).write, 0);
    EXPECT_EQ(m.table().at(3, 1).write, 1);
}

TEST(TableModel, RestoreFactoryMarksTheRowsOfTheTabThatDiffer) {
    const auto dir = std::filesystem::temp_directory_path() / ("lumo-factory-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream f(dir / "f.csv", std::ios::binary);
        f << text::utf8ToCp1251("Имя;;Группа;Параметр;ЗЕ06 - 630\r\n;;0;2;45\r\n;;3;1;77\r\n");
    }
    model::DescriptionFiles files;
    ASSERT_TRUE(files.load(dir / "f.csv", 1421, 400));
    std::filesystem::remove_all(dir);

    auto m = *TableModel::ForVersion(1421);
    auto& t = m.table();
    for (auto& r : t.cells()) r.value = r.target = r.factory;
    t.at(3, 0).value = 1421;
    t.at(11, 12).value = 630;  // station "ЗЕ06 - 630"
    t.at(50, 0).value = 0;
    show(m, 0, 2);
    // A row of the tab already at its factory value loses a mark it had.
    const auto tabRows = m.currentTabRows();
    int otherCell = -1;
    for (const auto& row : tabRows)
        if (row.cell != model::cellIndex(0, 2) && t.cell(row.cell).access == 3) otherCell = row.cell;
    ASSERT_GE(otherCell, 0);
    t.cell(otherCell).write = 1;
    t.at(3, 1).write = 0;  // pad: another tab
    m.restoreFactory(files, model::FamilyMap());
    EXPECT_EQ(t.at(0, 2).factory, 45);
    EXPECT_EQ(t.at(0, 2).target, 45);
    EXPECT_EQ(t.at(0, 2).write, 1);
    EXPECT_EQ(t.cell(otherCell).write, 0);
    EXPECT_EQ(t.at(3, 1).factory, 77);
    EXPECT_EQ(t.at(3, 1).write, 0);  // not on this tab
}

// A damaged file's records (any kind, limits, divisor, list value, menu and item) build a
// model whose every cell can be shown and edited without reading past a label or crashing.
TEST(TableModel, DamagedRecordsAreShownAndEditedSafely) {
    std::mt19937 rng(7);
    auto any = [&](std::int32_t lo, std::int32_t hi) {
        return std::uniform_int_distribution<std::int32_t>(lo, hi)(rng);
    };
    auto wild = [&]() {
        switch (any(0, 3)) {
        case 0: return any(-40, 40);
        case 1: return any(INT32_MIN, INT32_MAX);
        case 2: return INT32_MIN;
        default: return INT32_MAX;
        }
    };
    for (const std::uint16_t version :
         {std::uint16_t{1421}, std::uint16_t{1422}, std::uint16_t{1304}, std::uint16_t{1202}}) {
        SCOPED_TRACE(version);
        const std::uint16_t family = *model::FamilyMap().familyOf(version);
        auto table = *model::copyFamilyTable(family);
        for (auto& r : table.cells()) {
            if (any(0, 2) == 0) continue;
            r.kind = any(-2, 5);
            r.access = any(0, 4) == 0 ? any(-1, 5) : r.access;
            r.menu = any(0, 5) == 0 ? wild() : r.menu;
            r.item = any(0, 5) == 0 ? wild() : r.item;
            r.min = wild();
            r.max = wild();
            r.value = wild();
            r.target = wild();
            r.divisor = any(0, 2) == 0 ? wild() : r.divisor;
            r.write = wild();
            r.link = any(0, 3) == 0 ? wild() : r.link;
        }
        auto m = TableModel::ForTable(table, version, family);
        for (std::size_t t = 0; t < m.tabs().size(); ++t) {
            m.setCurrentTab(t);
            for (int row = 0; row <= m.gridRowCount(); ++row) {
                for (int c = -1; c <= kGridColumns; ++c) (void)m.cellText(row, c);
                (void)m.rowState(row);
                m.selectCell(row, 6);
                if (m.selectCell(row, 7) != CellAction::EditorOpened) continue;
                for (const char* k : {"9", ",", "5", "0"}) m.editorKey(EditorKey::Character, k);
                m.editorKey(EditorKey::Down);
                m.editorKey(EditorKey::Up);
                m.editorKey(EditorKey::Down);
                m.acceptEdit();
                const auto& r = *m.recordAt(row);
                if (r.isList() && r.min <= r.max && r.min >= 0 && r.max <= 33) {
                    EXPECT_GE(r.target, r.min);
                    EXPECT_LE(r.target, r.max);
                }
                (void)m.cellText(row, 7);
            }
            m.markAll();
            m.restoreFactory(model::DescriptionFiles(), model::FamilyMap());
        }
    }
}

TEST(TableModel, ColumnWidthsAndToolbar) {
    EXPECT_EQ(columnWidth(0, 1000, false), 50);
    EXPECT_EQ(columnWidth(1, 1000, false), 280);
    EXPECT_EQ(columnWidth(7, 1000, false), 1000 - 820 - 12);
    EXPECT_EQ(columnWidth(7, 1000, true), 1000 - 820 - 28);
    EXPECT_EQ(columnWidth(7, 100, true), 0);
    EXPECT_EQ(toolbarFor(true, true), (Toolbar{false, false, true, false, false, false}));
    EXPECT_EQ(toolbarFor(true, false), (Toolbar{true, true, false, true, true, true}));
    EXPECT_EQ(toolbarFor(false, false), (Toolbar{false, false, false, true, true, true}));
}

}  // namespace
}  // namespace lumo::setpoints
