#include "core/state/status.h"

#include <optional>
#include <vector>

#include "core/eventlog/stop_texts.h"
#include "core/model/family_map.h"
#include "core/state/polling.h"
#include "core/text/locale.h"

namespace lumo::state {
namespace {

using Names = std::vector<std::string_view>;  // index = code; "" = no entry

// Codes 1-42 of the converter-era families (versions 1413 and 1414).
Names t1413() {
    return {"",
            "R изоляции",
            "Дверь",
            "Uпит min",
            "Uпит max",
            "Связь",
            "Связь(ком.05)",
            "Связь(ком.03)",
            "Связь(ком.06)",
            "Дискр. Вход 1",
            "Дискр. Вход 2",
            "Давление окружающее",
            "Давление в компенсаторе",
            "Температура окружающая",
            "Температура ПЭД",
            "Вибрация XY",
            "Вибрация Z",
            "Давление устьевое",
            "Давление в затрубе",
            "Давление в линии",
            "Уровень жидкости в затрубе",
            "Резерв 1",
            "Резерв 2",
            "Резерв 3",
            "Резерв 4",
            "Тормозной модуль",
            "Температура ключ",
            "Температура охл.",
            "Аварийный Стор",
            "Токовая защита",
            "Обрыв фазы",
            "Низкое напр.",
            "Высокое напр.",
            "Перегруз",
            "Недогруз",
            "Нет готовности",
            "Минимальная частота",
            "Связь",
            "Дисбаланс токов",
            "Турбинка",
            "Силовой ключ А",
            "Силовой ключ В",
            "Силовой ключ С"};
}

Names t1410() {
    Names n = t1413();
    n[25] = "Силовой ключ";
    n.resize(40);  // codes 1-39
    return n;
}

Names t1409() {
    Names n = t1410();
    n.resize(39);  // codes 1-38
    return n;
}

Names t1405() {
    Names n = {"",
               "R изоляции",
               "Дверь",
               "Резерв",
               "Резерв",
               "Связь",
               "Связь(ком.05)",
               "Связь(ком.03)",
               "Связь(ком.06)",
               "Дискр. Вход 1",
               "Дискр. Вход 2",
               "Давление окружающее",
               "Давление в компенсаторе",
               "Температура окружающая",
               "Температура ПЭД",
               "Вибрация X",
               "Вибрация Y",
               "Силовой ключ",
               "Перегрев",
               "Температура охл.",
               "Аварийный Стор",
               "Токовая защита",
               "Обрыв фазы",
               "Низкое напр.",
               "Высокое напр.",
               "Перегруз"};
    for (int c = 26; c <= 31; ++c) n.push_back(kUnknownStopText);
    for (std::string_view s : {"Недогруз", "Нет готовности", "Минимальная частота", "Связь", "Дисбаланс токов"})
        n.push_back(s);
    return n;
}

Names t1423() {
    Names n = t1413();
    n[11] = "Давл. на приеме min";
    n[17] = "Давление в буфере";
    n[18] = "Давл. в затрубе min";
    n[21] = "Дисбаланс Uпит";
    n[22] = "Турбинное вращение";
    n[23] = "Давл. на приеме max";
    n[24] = "Давл. в затрубе max";
    n[31] = "Низкое напр. Ud";
    n[32] = "Высокое напр. Ud";
    for (std::string_view s :
         {"Резерв 1 ПЧ", "Резерв 2 ПЧ", "Резерв 3 ПЧ", "Резерв 4 ПЧ", "Резерв 5 ПЧ", "Резерв 6 ПЧ", "CBA", "Резерв 1",
          "Резерв 2", "Резерв 3", "Резерв 4", "Резерв 5", "Резерв 6", "Резерв 7"})
        n.push_back(s);
    return n;
}

const Names kT1302 = {"",         "R изоляции", "Дверь",    "ACB",      "Турб.вр.", "Ток.защ.", "Связь",    "Связь 05",
                      "Нет гот.", "Двх.1",      "Двх.2",    "Авх.1",    "Авх.2",    "Авх.3",    "Авх.4",    "Недогруз",
                      "Перегруз", "Дисб.I",     "Низ.напр", "Выс.напр", "Дисб.U",   "Низк.cos", "22",       "23",
                      "24",       "Обр.фазы",   "Т° охлад", "Ток.защ.", "Тепл.инт", "Синхр.",   "Пуск.вр.", "Контакт7",
                      "Имп.блок", "Контакт.",   "Тирист А", "Тирист В", "Тирист С", "АврВыход"};
const Names kT1304 = {"",         "Связь",    "Дверь",    "ACB",      "Турб.вр.", "Ток.защ.", "R изоляции", "Связь 05",
                      "Нет гот.", "Двх.1",    "Двх.2",    "Недогруз", "Перегруз", "Дисб.I",   "Низ.напр",   "Выс.напр",
                      "Дисб.U",   "Низк.cos", "Р окруж.", "Р компен", "Т окруж.", "Т ПЭД",    "Вибр XY",    "Вибр Z",
                      "Р устьев", "Р затруб", "Р линейн", "Уровень",  "28",       "29",       "30",         "31",
                      "32",       "Обр.фазы", "Т° охлад", "Ток.защ.", "Перегруз", "Синхр.",   "Пуск.вр.",   "Контакт7",
                      "Имп.блок", "Контакт.", "Тирист А", "Тирист В", "Тирист С", "АврВыход", "46",         "47"};
const Names kT1201 = {"",         "Контакт",  "Дверь",  "ACB",      "Турб.вр.", "Ток.защ.", "R изоляции",
                      "Связь 05", "Нет гот.", "Двх.1",  "Двх.2",    "Недогруз", "Перегруз", "Дисб.I",
                      "Низ.напр", "Выс.напр", "Дисб.U", "Низк.cos", "Р окруж.", "Р компен", "Т окруж.",
                      "Т ПЭД",    "Вибр XY",  "Вибр Z", "Р устьев", "Р затруб", "Р линейн", "Уровень",
                      "28",       "29",       "30",     "31",       "32"};

// A table's name of `code`; `beyond` for codes past its end.
std::string lookup(const Names& names, int code, std::string_view beyond) {
    if (code >= 0 && code < static_cast<int>(names.size())) return std::string(names[static_cast<std::size_t>(code)]);
    return std::string(beyond);
}

bool isIn(std::uint16_t v, std::initializer_list<std::uint16_t> set) {
    for (auto x : set)
        if (x == v) return true;
    return false;
}

// The table shared by 1415, 1417, 1419, 1421 and 1424, with its per-version names.
std::string t14(std::uint16_t v, std::optional<std::uint16_t> family, int code) {
    const bool inM = isIn(v, {1422, 1427, 1428, 1430, 1432, 1433});
    const bool f1424 = family == 1424;
    const bool ud = v == 1420 || family == 1421 || f1424;
    switch (code) {
    case 9: return v == 1422 ? "Контакт. Ман." : "Дискр. Вход 1";
    case 10: return v == 1422 ? "Резерв 1" : "Дискр. Вход 2";
    case 11: return inM ? "Давление на приеме Min" : f1424 ? "Давление на приеме" : "Давление окружающее";
    case 17: return f1424 || v == 1422 ? "Давление в буфере" : "Давление устьевое";
    case 18: return inM ? "Давление в затрубе Min" : "Давление в затрубе";
    case 20: return inM ? "Мах уровень жидкости в затрубе" : "Уровень жидкости в затрубе";
    case 21: return "Дисбаланс Uпит";
    case 22:
        return (family == 1419 || family == 1421 || f1424) && !isIn(v, {1427, 1429, 1431}) ? "Турбинное вращение"
                                                                                           : "Резерв 2";
    case 23: return isIn(v, {1422, 1426, 1427, 1428, 1429, 1430, 1431, 1432, 1433}) ? "Недогруз" : "Резерв 3";
    case 24: return v == 1422 ? "Резерв 2" : "Резерв 4";
    case 31: return ud ? "Низкое напр. Ud" : "Низкое напр.";
    case 32: return ud ? "Высокое напр. Ud" : "Высокое напр. ";
    default: break;
    }
    if (code <= 42) return lookup(t1413(), code, kUnknownStopText);
    const bool s1 = (v == 1422 && code <= 64) || (isIn(v, {1427, 1428, 1430, 1432, 1433}) && code <= 56) ||
                    (isIn(v, {1429, 1431}) && code <= 48);
    return s1 ? std::string(eventlog::stopNameS1(code)) : std::string(kUnknownStopText);
}

char bit(unsigned s, int k) { return (s >> k) & 1u ? '1' : '0'; }

}  // namespace

bool usesReducedLayout(std::uint16_t family) { return family == 1202 || family == 1304 || family == 1308; }

StatusPanel StatusPanel::forFamily(std::uint16_t family) {
    StatusPanel p;
    const char* captions[7] = {"Останов", "Готовность", "Режим", "Разгон", "Торможение", "Вращение", ""};
    for (int i = 0; i < 7; ++i) p.columns[static_cast<std::size_t>(i)].caption = captions[i];
    if (usesReducedLayout(family)) {
        p.columns[3].caption = "АПВ";
        for (int i = 4; i < 7; ++i) p.columns[static_cast<std::size_t>(i)].visible = false;
    }
    return p;
}

std::string stopName(std::uint16_t v, int code) {
    if (code == 0) return {};
    const auto family = model::familyOf(v);
    if (!family) return {};
    const std::string_view unknown = kUnknownStopText;
    switch (*family) {
    case 1405: return lookup(t1405(), code, unknown);
    case 1409: return lookup(t1409(), code, unknown);
    case 1410:
    case 1412: return (v == 1413 || v == 1414) ? lookup(t1413(), code, unknown) : lookup(t1410(), code, unknown);
    case 1302:
    case 1303: return lookup(kT1302, code, "");
    case 1304: return lookup(kT1304, code, "");
    case 1308: return std::string(eventlog::stopNameS3(code));
    case 1201: return lookup(kT1201, code, "");
    case 1202: return std::string(eventlog::stopNameS2(code));
    case 1415:
    case 1417:
    case 1419:
    case 1421:
    case 1424: return t14(v, family, code);
    case 1423: return lookup(t1423(), code, unknown);
    default: return {};
    }
}

void updateStatusPanel(StatusPanel& panel, const model::ParamTable& table, bool linkFlag) {
    const auto v = static_cast<std::uint16_t>(table.at(3, 0).value);
    const auto family = model::familyOf(v);
    if (family == 1301) {
        panel.panelVisible = false;
        panel.noLinkVisible = !linkFlag;
        return;
    }
    if (!linkFlag) {
        for (auto& c : panel.columns) {
            c.digits.clear();
            c.text.clear();
        }
        panel.columns[6].caption.clear();
        panel.codeLabel = "Код останова:";
        panel.nameLabel = "Вид останова:";
        panel.noLinkVisible = true;
        return;
    }
    panel.noLinkVisible = false;
    const auto cell = statusWordCell(family.value_or(0)).value_or(model::MapCell{3, 3});
    const auto w = static_cast<unsigned>(table.at(cell.group, cell.param).value) & 0xFFFFu;
    const unsigned s = w >> 8;
    const unsigned c = w & 0xFFu;
    auto& col = panel.columns;
    auto set = [&](int i, std::string digits, std::string text) {
        col[static_cast<std::size_t>(i)].digits = std::move(digits);
        col[static_cast<std::size_t>(i)].text = std::move(text);
    };
    if (family && usesReducedLayout(*family)) {
        set(0, {bit(s, 7)}, bit(s, 7) == '1' ? "Тек.авария" : "Нет аварии");
        set(1, {bit(s, 6)}, bit(s, 6) == '1' ? "Готов" : "Не готов");
        if (bit(s, 5) == '1') {
            set(2, "1", "Работа");
            set(3, "", "");
        } else {
            set(2, "0", "Останов");
            set(3, {bit(s, 4)}, bit(s, 4) == '1' ? "будут АПВ" : "нет АПВ");
        }
    } else {
        static const char* modes[4] = {"Останов", "Заряд", "Работа", "Вспом. реж."};
        set(0, {bit(s, 7)}, bit(s, 7) == '1' ? "Останов" : "");
        set(1, {bit(s, 6)}, bit(s, 6) == '1' ? "Готов" : "Не готов");
        set(2, std::string{bit(s, 5), bit(s, 4)}, modes[(s >> 4) & 3u]);
        set(3, {bit(s, 3)}, bit(s, 3) == '1' ? "Разгон" : "");
        set(4, {bit(s, 2)}, bit(s, 2) == '1' ? "Торможение" : "");
        set(5, {bit(s, 1)}, bit(s, 1) == '1' ? "Назад" : "Вперед");
        if (v == 1414) {
            col[6].caption = "АПВ";
            set(6, {bit(s, 0)}, bit(s, 0) == '1' ? "АПВ" : "нет АПВ");
        } else {
            col[6].caption.clear();
            set(6, "", "");
        }
    }
    panel.codeLabel = "Код останова: $" + text::formatHex(c, 2);
    panel.nameLabel = c == 0 ? std::string() : "Вид останова: " + stopName(v, static_cast<int>(c));
}

}  // namespace lumo::state
