#include "core/eventlog/stop_texts.h"

#include <initializer_list>
#include <span>

namespace lumo::eventlog {

namespace {

// Tables by stop code, index = code. nullptr marks a code outside the table (or, where
// commented, a text chosen by version below). "" is the mark that empties the cell (first
// codes) or appends nothing (second codes).
// S1 starts at code 43.
constexpr const char* kS1[] = {
    "Рез 1 ПЧ", "Рез 2 ПЧ", "Рез 3 ПЧ", "Рез 4 ПЧ", "Рез 5 ПЧ", "Рез 6 ПЧ", "CBA",      "Р затруб",
    "Уровень ", "Р приеме", "Резерв 4", "Резерв 5", "Резерв 6", "Резерв 7", "Перег 35", "Перег 37",
    "Перег 50", "Недог 36", "Недог 38", "Недог 51", "Резерв 8", "Резерв 9",
};
constexpr const char* kS2[] = {
    "",         "Контакт.", "Дверь   ", "CBA     ", "Турб.вр.", "Ток.защ.", "Rизоляц.", "Связь 05", "Нет гот.",
    "Недогруз", "Дисб.I  ", "Низ.напр", "Выс.напр", "Дисб.U  ", "РприеMin", "Р компен", "Т прием ", "Т ПЭД   ",
    "Вибр XY ", "Вибр Z  ", "Pбуф Max", "РзатрMin", "РзатрMax", "Р линейн", "Резерв 5", "Двх.1   ", "Двх.2   ",
    "Перегруз", "Р приеме", "Резерв 1", "Резерв 2", "Резерв 3", "Резерв 4", "Перег 35", "Перег 37", "Перег 50",
    "Недог 36", "Недог 38", "Недог 51", "Дис I 39", "Дис I 52", "Дис U 53",
};
constexpr const char* kS3[] = {
    "",          "Связь   ", "Дверь   ", "CBA     ", "Резерв 7", "Ток.защ.", "Rизоляц.",  "Связь 05",
    "Нет гот.",  "Недогруз", "Дисб.I  ", "Низ.напр", "Выс.напр", "Дисб.U  ", "Р прием.",  "Р компен",
    "Т прием.",  "Т ПЭД   ", "Вибр XY ", "Вибр Z  ", "P буфер ", "Р затруб", "Р линейн",  "Уровень ",
    "Низ.Cos ф", "Двх.1   ", "Двх.2   ", "Резерв 1", "Резерв 2", "Резерв 3", "Резерв 4",  "Резерв 5",
    "Турб.вр.",  "Обр.фазы", "Т° охлад", "Ток.защ.", "Перегруз", "Синхр.  ", "Пуск.вр.",  "Контакт7",
    "Имп.блок",  "Контакт.", "Тирист А", "Тирист В", "Тирист С", "АврВыход", "46       ", "47       ",
};
constexpr const char* k49First1405[] = {
    "",
    " R изоляции",
    " Дверь",
    " Рег.давления",
    " Рег.уровня",
    " Связь",
    " Связь(ком.05)",
    " Связь(ком.03)",
    " Связь(ком.06)",
    " Дискр.вход1",
    " Дискр.вход2",
    " Давл.окр",
    " Давл.комп",
    " Темп.окр",
    " Темп.ПЭД",
    " Сил.ключ",
    " Перегрев",
};
constexpr const char* k49First1409[] = {
    "",
    " Rизоляц.",
    " Дверь   ",
    " Uпит min",
    " Uпит max",
    " Связь   ",
    " Связь(ком.05)",
    " Связь(ком.03)",
    " Связь(ком.06)",
    " Дискр.вход1",
    " Дискр.вход2",
    " Давл.окр",
    " Дав.комп",
    " Темп.окр",
    " Темп.ПЭД",
    " Вибр.ХY ",
    " Вибрац.Z",
    " Дав.уст ",
    " Дав.затр",
    " Дав.лин ",
    " УровЗатр",
    " Резерв 1",
    " Резерв 2",
    " Резерв 3",
    " Резерв 4",
};
constexpr const char* k49Second1405[] = {
    " ",         " Сил.ключ",   " Тш ключ.",     " Тш охлад",      " Ав.стоп",
    " Ток.защ.", " Обрыв фазы", " Низкое напр.", " Высокое напр.", " Перегруз",
    " Недогруз", " Нет гот.",   " Мин.частота",  " Связь",         " Дисб.ток",
};
constexpr const char* k49Second1409[] = {
    " ",         " Сил.ключ",   " Т ключ.",      " Т охлад",       " Ав.стоп",
    " Ток.защ.", " Обрыв фазы", " Низкое напр.", " Высокое напр.", " Перегруз",
    " Недогруз", " Нет гот.",   " Мин.частота",  " Связь",         " Дисб.ток",
};
constexpr const char* k49Second1410[] = {
    " ",         " Сил.ключ",   " Т ключ.",      " Т охлад",       " Ав.стоп",
    " Ток.защ.", " Обрыв фазы", " Низкое напр.", " Высокое напр.", " Перегруз",
    " Недогруз", " Нет гот.",   " Мин.частота",  " Связь",         " Дисб.ток",
    " ТурбВращ",
};
constexpr const char* k4CFirst1301[] = {
    "",          " R изоляции", " Дверь",  " ACB",      " Турб.вр.", " Ток.защ.", " Связь",    " Связь 05", " Нет гот.",
    " Двх.1",    " Двх.2",      " Авх.1",  " Авх.2",    " Авх.3",    " Авх.4",    " Недогруз", " Перегруз", " Дисб.I",
    " Низ.напр", " Выс.напр",   " Дисб.U", " Низк.cos", " 22",       " 23",       " 24",
};
// Code 1 is " Связь" for 1304 and " Контакт." for 1201 (see below).
constexpr const char* k4CFirst1304[] = {
    "",          " Связь",    " Дверь",  " ACB",      " Турб.вр.", " Ток.защ.", " R изоляции",
    " Связь 05", " Нет гот.", " Двх.1",  " Двх.2",    " Недогруз", " Перегруз", " Дисб.I",
    " Низ.напр", " Выс.напр", " Дисб.U", " Низк.cos", " Р окруж.", " Р компен", " Т окруж.",
    " Т ПЭД",    " Вибр XY",  " Вибр Z", " Р устьев", " Р затруб", " Р линейн", " Уровень",
    " 28",       " 29",       " 30",     " 31",       " 32",
};
constexpr const char* k4CFirstOther[] = {
    "",           " R изоляции",  " Дверь",       " Рег.давления", " Рег.уровня", " Связь", " Ошибка 05", " Ошибка 03",
    " Ошибка 06", " Дискр.вход1", " Дискр.вход2", " Авх.1",        " Авх.2",      " Авх.3", " Авх.4",     "",
    "",
};
constexpr const char* k4CSecond1301[] = {
    "",          " Обр.фазы", " Т° охлад", " Ток.защ.", " Тепл.инт", " Синхр.",   " Пуск.вр.",
    " Контакт7", " Имп.блок", " Контакт.", " Тирист А", " Тирист В", " Тирист С", " АврВыход",
};
constexpr const char* k4CSecond1304[] = {
    "",          " Обр.фазы", " Т° охлад", " Ток.защ.", " Перегруз", " Синхр.",   " Пуск.вр.", " Контакт7",
    " Имп.блок", " Контакт.", " Тирист А", " Тирист В", " Тирист С", " АврВыход", " 46",       " 47",
};
constexpr const char* k4CSecondOther[] = {
    "",          " Сил.ключ",   " Тш ключ.",     " Тш охлад",      " Ав.стоп",
    " Ток.защ.", " Обрыв фазы", " Низкое напр.", " Высокое напр.", " Перегруз",
    " Недогруз", " Нет гот.",   " Мин.частота",  " Связь",
};
constexpr const char* k4DFirst1423[] = {
    "",
    " Rизоляц.",
    " Дверь   ",
    " Uпит min",
    " Uпит max",
    " Связь   ",
    " Связь(ком.05)",
    " Связь(ком.03)",
    " Связь(ком.06)",
    " Дискр.вход1",
    " Дискр.вход2",
    " P на приеме Min",
    " Дав.комп",
    " Темп.окр",
    " Темп.ПЭД",
    " Вибр.ХY ",
    " Вибрац.Z",
    " Давл.в буфере",
    " P затр Min",
    " Дав.лин ",
    " УровЗатр",
    " дис. Uпит",
    " ТурбВращ",
    " P на приеме Max",
    " P затр Max",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    " CBA",
    " Резерв 1",
    " Резерв 2",
    " Резерв 3",
    " Резерв 4",
    " Резерв 5",
    " Резерв 6",
    " Резерв 7",
};
constexpr const char* k4DFirstOther[] = {
    "",
    " Rизоляц.",
    " Дверь   ",
    " Uпит min",
    " Uпит max",
    " Связь   ",
    " Связь(ком.05)",
    " Связь(ком.03)",
    " Связь(ком.06)",
    nullptr /* by version */,
    nullptr /* by version */,
    nullptr /* by version */,
    nullptr /* by version */,
    " Темп.окр",
    " Темп.ПЭД",
    " Вибр.ХY ",
    " Вибрац.Z",
    nullptr /* by version */,
    nullptr /* by version */,
    nullptr /* by version */,
    nullptr /* by version */,
    nullptr /* by version */,
    nullptr /* by version */,
    nullptr /* by version */,
    nullptr /* by version */,
};
constexpr const char* k4DSecond1423[] = {
    " ",         " Торм. модуль",   " Т ключ.",        " Т охлад",        " Ав.стоп",
    " Ток.защ.", " Обрыв фазы",     " Низкое Ud",      " Высокое Ud",     " Перегруз",
    " Недогруз", " Нет гот.",       " Мин.частота",    " Связь",          " Дисб.ток",
    " ТурбВращ", " Силовой ключ А", " Силовой ключ B", " Силовой ключ C", " Pep 1 ПЧ",
    " Pep 2 ПЧ", " Pep 3 ПЧ",       " Pep 4 ПЧ",       " Pep 5 ПЧ",       " Pep 6 ПЧ",
};
constexpr const char* k4DSecondOther[] = {
    " ",
    " Торм. модуль",
    " Т ключ.",
    " Т охлад",
    " Ав.стоп",
    " Ток.защ.",
    " Обрыв фазы",
    nullptr /* by version */,
    nullptr /* by version */,
    " Перегруз",
    " Недогруз",
    " Нет гот.",
    " Мин.частота",
    " Связь",
    " Дисб.ток",
    " ТурбВращ",
    " Силовой ключ А",
    " Силовой ключ B",
    " Силовой ключ C",
    nullptr /* by version */,
    nullptr /* by version */,
    nullptr /* by version */,
    nullptr /* by version */,
    nullptr /* by version */,
    nullptr /* by version */,
};

constexpr int kS1First = 43;

const char* at(std::span<const char* const> table, int code) {
    return code >= 0 && static_cast<std::size_t>(code) < table.size() ? table[static_cast<std::size_t>(code)] : nullptr;
}

bool isOneOf(std::uint16_t v, std::initializer_list<std::uint16_t> list) {
    for (const auto x : list) {
        if (v == x) return true;
    }
    return false;
}

bool is1427to1433(std::uint16_t v) { return v >= 1427 && v <= 1433; }
// The versions that name the extended sensors and the converter faults.
bool isNewPressureNames(std::uint16_t v) { return isOneOf(v, {1422, 1427, 1428, 1430, 1432, 1433}); }

// 0x4D, first stop code 0..24, every family but 1202 and 1423.
const char* first4D(int c, std::uint16_t v, std::uint16_t f) {
    switch (c) {
    case 9: return v == 1422 ? " Конт Ман" : " Дискр.вход1";
    case 10: return v == 1422 ? " Резерв 1" : " Дискр.вход2";
    case 11:
        if (isNewPressureNames(v)) return " P прием Min";
        return f == 1424 ? " ДавлПрием" : " Давл.окр";
    case 12: return is1427to1433(v) ? " P компен" : " Дав.комп";
    case 17:
        if (is1427to1433(v)) return " P буфер";
        return v == 1422 || f == 1424 ? " Давл.в буфере" : " Дав.уст ";
    case 18: return isNewPressureNames(v) ? " P затр Min" : " Дав.затр";
    case 19: return is1427to1433(v) ? " P линейн" : " Дав.лин ";
    case 20:
        if (isNewPressureNames(v)) return " Уров Max";
        return v == 1429 || v == 1431 ? " Уровень" : " УровЗатр";
    case 21: return isOneOf(f, {1415, 1417, 1419, 1421, 1424}) ? " дис. Uпит" : " Резерв 1";
    case 22: {
        const bool turbine = f == 1419 || f == 1421 || (f == 1424 && !isOneOf(v, {1427, 1429, 1431}));
        return turbine ? " ТурбВращ" : " Резерв 2";
    }
    case 23: return v == 1422 || (v >= 1426 && v <= 1433) ? " Недогруз" : " Резерв 3";
    case 24: return v == 1422 ? " Резерв 2" : " Резерв 4";
    default: return at(k4DFirstOther, c);
    }
}

std::string detail49(std::uint8_t first, std::uint8_t second, std::uint16_t f) {
    if (!isOneOf(f, {1405, 1409, 1410, 1412})) return " ";
    std::string cell = " ";
    if (const char* t = at(f == 1405 ? std::span<const char* const>(k49First1405) : k49First1409, first)) cell = t;
    const std::span<const char* const> seconds = f == 1405   ? std::span<const char* const>(k49Second1405)
                                                 : f == 1409 ? std::span<const char* const>(k49Second1409)
                                                             : std::span<const char* const>(k49Second1410);
    if (const char* t = at(seconds, second)) return cell + t;
    return "?2";
}

std::string detail4C(std::uint8_t first, std::uint8_t second, std::uint16_t f) {
    if (f == 1308) {
        std::string cell = " " + std::string(stopNameS3(first));
        if (second != 0) cell += " " + std::string(stopNameS3(second + 32));
        return cell;
    }
    const bool old13 = isOneOf(f, {1301, 1302, 1303});
    const bool f1304 = f == 1304 || f == 1201;
    std::string cell = " ";
    const char* t = at(old13   ? std::span<const char* const>(k4CFirst1301)
                       : f1304 ? std::span<const char* const>(k4CFirst1304)
                               : std::span<const char* const>(k4CFirstOther),
                       first);
    if (f == 1201 && first == 1) t = " Контакт.";
    if (t) {
        cell = t;
    } else if (old13 || f1304) {
        cell += "?1";
    }
    if (f == 1201) return cell;
    t = at(old13       ? std::span<const char* const>(k4CSecond1301)
           : f == 1304 ? std::span<const char* const>(k4CSecond1304)
                       : std::span<const char* const>(k4CSecondOther),
           second);
    return cell + (t ? t : "?2");
}

std::string detail4D(std::uint8_t first, std::uint8_t second, std::uint16_t v, std::uint16_t f) {
    if (f == 1202) return std::string(stopNameS2(first));
    if (f == 1423) {
        const char* t = at(k4DFirst1423, first);
        std::string cell = t ? t : "?1";
        const char* t2 = at(k4DSecond1423, second);
        return t2 ? cell + t2 : "?2";
    }
    std::string cell;
    if (first <= 24) {
        cell = first4D(first, v, f);
    } else if (v == 1422) {
        const std::string_view s1 = stopNameS1(first);
        cell = s1.empty() ? "?1" : " " + std::string(s1);
    } else if (isOneOf(v, {1427, 1428, 1430, 1432, 1433}) && first >= 49 && first <= 56) {
        cell = " " + std::string(stopNameS1(first));
    } else {
        cell = "?1";
    }
    if (second == 7 || second == 8) {
        const bool ud = v == 1420 || f == 1421 || f == 1424;
        return cell + (second == 7 ? (ud ? " Низкое Ud" : " Низкое напр.") : (ud ? " Высокое Ud" : " Высокое напр."));
    }
    if (const char* t = at(k4DSecondOther, second)) return cell + t;
    // The converter's own faults: 19..24 name S1 43..48, 57..62 the overload and
    // underload protections of S1.
    if (second >= 19 && second <= 24 && (v == 1422 || is1427to1433(v)))
        return cell + " " + std::string(stopNameS1(second + 24));
    if (second >= 57 && second <= 62 && v == 1422) return cell + " " + std::string(stopNameS1(second));
    return "?2";
}

}  // namespace

std::string_view stopNameS1(int code) {
    const char* t = at(kS1, code - kS1First);
    return t ? t : "";
}

std::string_view stopNameS2(int code) {
    const char* t = at(kS2, code);
    return t ? t : "?";
}

std::string_view stopNameS3(int code) {
    const char* t = at(kS3, code);
    return t ? t : "?";
}

std::string stopDetailText(std::uint8_t eventCode, std::uint8_t firstCode, std::uint8_t secondCode,
                           std::uint16_t version, std::uint16_t family) {
    switch (eventCode) {
    case 0x49: return detail49(firstCode, secondCode, family);
    case 0x4C: return detail4C(firstCode, secondCode, family);
    case 0x4D: return detail4D(firstCode, secondCode, version, family);
    default: return " ";
    }
}

}  // namespace lumo::eventlog
