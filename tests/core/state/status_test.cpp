// The status panel: state bits per style, stop code and names per family and version,
// the reduced layout, no link.

#include <gtest/gtest.h>

#include "core/eventlog/stop_texts.h"
#include "core/state/polling.h"
#include "core/state/status.h"

namespace lumo::state {
namespace {

// A panel updated from a table of that version holding the status word w.
StatusPanel panelFor(std::uint16_t version, std::uint16_t w, bool link = true) {
    auto s = CurrentState::forVersion(version);
    EXPECT_TRUE(s);
    auto& t = s->table();
    t.at(3, 0).value = version;
    const auto cell = statusWordCell(s->family());
    if (cell) t.at(cell->group, cell->param).value = w;
    auto panel = StatusPanel::forFamily(s->family());
    updateStatusPanel(panel, t, link);
    return panel;
}

std::vector<std::string> digits(const StatusPanel& p) {
    std::vector<std::string> v;
    for (const auto& c : p.columns) v.push_back(c.digits);
    return v;
}
std::vector<std::string> texts(const StatusPanel& p) {
    std::vector<std::string> v;
    for (const auto& c : p.columns) v.push_back(c.text);
    return v;
}

TEST(StatusPanelTest, Family1409Word0xC21D) {
    const auto p = panelFor(1409, 0xC21D);
    EXPECT_TRUE(p.panelVisible);
    EXPECT_FALSE(p.noLinkVisible);
    EXPECT_EQ(digits(p), (std::vector<std::string>{"1", "1", "00", "0", "0", "1", ""}));
    EXPECT_EQ(texts(p), (std::vector<std::string>{"Останов", "Готов", "Останов", "", "", "Назад", ""}));
    EXPECT_EQ(p.codeLabel, "Код останова: $1D");
    EXPECT_EQ(p.nameLabel, "Вид останова: Токовая защита");
}

TEST(StatusPanelTest, StyleAModesAndBits) {
    struct Case {
        std::uint16_t w;
        std::vector<std::string> digits, texts;
    };
    const Case cases[] = {
        {0x0000, {"0", "0", "00", "0", "0", "0", ""}, {"", "Не готов", "Останов", "", "", "Вперед", ""}},
        {0x1C00, {"0", "0", "01", "1", "1", "0", ""}, {"", "Не готов", "Заряд", "Разгон", "Торможение", "Вперед", ""}},
        {0x6000, {"0", "1", "10", "0", "0", "0", ""}, {"", "Готов", "Работа", "", "", "Вперед", ""}},
        {0x3100, {"0", "0", "11", "0", "0", "0", ""}, {"", "Не готов", "Вспом. реж.", "", "", "Вперед", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        const auto p = panelFor(1421, c.w);
        EXPECT_EQ(digits(p), c.digits);
        EXPECT_EQ(texts(p), c.texts);
        EXPECT_EQ(p.columns[6].caption, "");
        EXPECT_EQ(p.codeLabel, "Код останова: $00");
        EXPECT_EQ(p.nameLabel, "");  // code 0: not even the caption
    }
}

TEST(StatusPanelTest, Version1414ShowsTheRestartColumn) {
    auto p = panelFor(1414, 0x0100);
    EXPECT_EQ(p.columns[6].caption, "АПВ");
    EXPECT_EQ(p.columns[6].digits, "1");
    EXPECT_EQ(p.columns[6].text, "АПВ");
    p = panelFor(1414, 0x0000);
    EXPECT_EQ(p.columns[6].text, "нет АПВ");
    EXPECT_EQ(panelFor(1413, 0x0100).columns[6].caption, "");
}

TEST(StatusPanelTest, ReducedLayoutFamilies) {
    for (std::uint16_t f : {1202, 1304, 1308}) {
        const auto p = StatusPanel::forFamily(f);
        EXPECT_TRUE(p.reduced()) << f;
        EXPECT_EQ(p.columns[3].caption, "АПВ");
        for (int i = 4; i < 7; ++i) EXPECT_FALSE(p.columns[static_cast<std::size_t>(i)].visible);
    }
    for (std::uint16_t f : {1409, 1421, 1302, 1201}) {
        const auto p = StatusPanel::forFamily(f);
        EXPECT_FALSE(p.reduced()) << f;
        EXPECT_EQ(p.columns[3].caption, "Разгон");
    }
    auto p = panelFor(1304, 0x2000);
    EXPECT_EQ(digits(p), (std::vector<std::string>{"0", "0", "1", "", "", "", ""}));
    EXPECT_EQ(texts(p), (std::vector<std::string>{"Нет аварии", "Не готов", "Работа", "", "", "", ""}));
    p = panelFor(1304, 0x1000);
    EXPECT_EQ(digits(p)[2], "0");
    EXPECT_EQ(texts(p)[2], "Останов");
    EXPECT_EQ(digits(p)[3], "1");
    EXPECT_EQ(texts(p)[3], "будут АПВ");
    p = panelFor(1202, 0xC005);
    EXPECT_EQ(texts(p)[0], "Тек.авария");
    EXPECT_EQ(texts(p)[1], "Готов");
    EXPECT_EQ(texts(p)[3], "нет АПВ");
    EXPECT_EQ(p.nameLabel, "Вид останова: " + std::string(eventlog::stopNameS2(5)));
}

TEST(StatusPanelTest, NoLinkShowsTheMessageAndRestoresCaptions) {
    auto s = CurrentState::forVersion(1414);
    auto& t = s->table();
    t.at(3, 0).value = 1414;
    t.at(3, 3).value = 0xC31D;
    auto p = StatusPanel::forFamily(1412);
    updateStatusPanel(p, t, true);
    ASSERT_EQ(p.columns[6].caption, "АПВ");
    updateStatusPanel(p, t, false);
    EXPECT_TRUE(p.noLinkVisible);
    EXPECT_EQ(p.codeLabel, "Код останова:");
    EXPECT_EQ(p.nameLabel, "Вид останова:");
    EXPECT_EQ(digits(p), std::vector<std::string>(7));
    EXPECT_EQ(texts(p), std::vector<std::string>(7));
    EXPECT_EQ(p.columns[6].caption, "");
    EXPECT_EQ(p.columns[0].caption, "Останов");
    updateStatusPanel(p, t, true);
    EXPECT_FALSE(p.noLinkVisible);
    EXPECT_EQ(p.codeLabel, "Код останова: $1D");
}

TEST(StatusPanelTest, Family1301HidesThePanelForGood) {
    auto s = CurrentState::forVersion(1301);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->table().at(3, 0).value, 1301);  // group 3 is never polled there
    auto p = StatusPanel::forFamily(1301);
    updateStatusPanel(p, s->table(), true);
    EXPECT_FALSE(p.panelVisible);
    EXPECT_FALSE(p.noLinkVisible);
    updateStatusPanel(p, s->table(), false);
    EXPECT_FALSE(p.panelVisible);
    EXPECT_TRUE(p.noLinkVisible);
}

TEST(StatusPanelTest, StatusWordCellPerFamily) {
    EXPECT_EQ(statusWordCell(1301), std::nullopt);
    for (std::uint16_t f : {1302, 1303, 1304, 1308, 1201, 1202}) EXPECT_EQ(statusWordCell(f), (model::MapCell{15, 0}));
    for (std::uint16_t f : {1405, 1409, 1421, 1424}) EXPECT_EQ(statusWordCell(f), (model::MapCell{3, 3}));
}

TEST(StopNames, TableOfCases) {
    const std::string unknown = "Останов не расшифрован";
    struct Case {
        std::uint16_t version;
        int code;
        std::string name;
    };
    const Case cases[] = {
        {1405, 15, "Вибрация X"},
        {1405, 26, unknown},
        {1405, 36, "Дисбаланс токов"},
        {1405, 37, unknown},
        {1409, 25, "Силовой ключ"},
        {1409, 38, "Дисбаланс токов"},
        {1409, 39, unknown},
        {1410, 39, "Турбинка"},
        {1410, 40, unknown},
        {1412, 25, "Силовой ключ"},
        {1413, 25, "Тормозной модуль"},
        {1414, 42, "Силовой ключ С"},
        {1414, 43, unknown},
        {1302, 3, "ACB"},
        {1303, 37, "АврВыход"},
        {1302, 38, ""},
        {1302, 0x40, ""},
        {1304, 1, "Связь"},
        {1304, 47, "47"},
        {1304, 48, ""},
        {1201, 1, "Контакт"},
        {1201, 32, "32"},
        {1201, 33, ""},
        {1423, 11, "Давл. на приеме min"},
        {1423, 43, "Резерв 1 ПЧ"},
        {1423, 48, "Резерв 6 ПЧ"},
        {1423, 49, "CBA"},
        {1423, 56, "Резерв 7"},
        {1423, 57, unknown},
        // T14 and its version rules.
        {1421, 21, "Дисбаланс Uпит"},
        {1415, 9, "Дискр. Вход 1"},
        {1422, 9, "Контакт. Ман."},
        {1422, 10, "Резерв 1"},
        {1428, 11, "Давление на приеме Min"},
        {1425, 11, "Давление на приеме"},
        {1417, 11, "Давление окружающее"},
        {1424, 17, "Давление в буфере"},
        {1422, 17, "Давление в буфере"},
        {1419, 17, "Давление устьевое"},
        {1433, 18, "Давление в затрубе Min"},
        {1421, 18, "Давление в затрубе"},
        {1427, 20, "Мах уровень жидкости в затрубе"},
        {1419, 22, "Турбинное вращение"},
        {1429, 22, "Резерв 2"},
        {1417, 22, "Резерв 2"},
        {1426, 23, "Недогруз"},
        {1421, 23, "Резерв 3"},
        {1422, 24, "Резерв 2"},
        {1415, 24, "Резерв 4"},
        {1420, 31, "Низкое напр. Ud"},
        {1419, 31, "Низкое напр."},
        {1421, 32, "Высокое напр. Ud"},
        {1417, 32, "Высокое напр. "},
        {1422, 0x30, std::string(eventlog::stopNameS1(48))},
        {1426, 0x30, unknown},
        {1429, 0x31, unknown},
        {1429, 48, std::string(eventlog::stopNameS1(48))},
        {1428, 56, std::string(eventlog::stopNameS1(56))},
        {1428, 57, unknown},
        {1422, 64, std::string(eventlog::stopNameS1(64))},
        {1422, 65, unknown},
        {1415, 255, unknown},
        // Short-name tables of the event log; codes they do not know give "?".
        {1202, 1, std::string(eventlog::stopNameS2(1))},
        {1202, 200, "?"},
        {1308, 47, std::string(eventlog::stopNameS3(47))},
        {1308, 48, "?"},
        // Version of no family: nothing.
        {9999, 5, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(stopName(c.version, c.code), c.name) << c.version << " code " << c.code;
    EXPECT_EQ(eventlog::stopNameS1(48), "Рез 6 ПЧ");
}

TEST(StopNames, CodeZeroEmptiesTheLabelInEveryFamily) {
    for (std::uint16_t v : {1405, 1409, 1414, 1421, 1423, 1302, 1304, 1308, 1201, 1202}) {
        const auto p = panelFor(v, 0xC000);
        EXPECT_EQ(p.nameLabel, "") << v;
    }
    EXPECT_EQ(panelFor(1302, 0x0040).nameLabel, "Вид останова: ");
}

}  // namespace
}  // namespace lumo::state
