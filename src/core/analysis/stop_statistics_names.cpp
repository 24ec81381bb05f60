#include "core/analysis/stop_statistics_names.h"

#include <algorithm>
#include <initializer_list>
#include <span>

#include "core/eventlog/stop_texts.h"

namespace lumo::analysis {

namespace {

// Name tables by family column, index = stop code; nullptr = no name. Where a name
// depends on the version, the table holds the name of the versions not listed and the
// functions below choose the others. The columns "1302, 1303" and the default of
// "1410 ... 1424" are the same as 1301 and 1409. Each table is named by its column.
// 1403
constexpr const char* kFirst1403[] = {
    nullptr,     "R изоляции",  "Дверь",       "Рег.давления", "Рег.уровня", "Связь", "Ошибка 05", "Ошибка 03",
    "Ошибка 06", "Дискр.вход1", "Дискр.вход2", "Авх.1",        "Авх.2",      "Авх.3", "Авх.4",
};
// 1405
constexpr const char* kFirst1405[] = {
    nullptr,         "R изоляции",    "Дверь",         "Рег.давления", "Рег.уровня",  "Связь",
    "Связь(ком.05)", "Связь(ком.03)", "Связь(ком.06)", "Дискр.вход1",  "Дискр.вход2", "Давл.окр",
    "Давл.комп",     "Темп.окр",      "Темп.ПЭД",      "Сил.ключ",     "Перегрев",
};
// 1409
constexpr const char* kFirst1409[] = {
    nullptr,         "Rизоляц.",      "Дверь",       "Uпит min",    "Uпит max", "Связь",    "Связь(ком.05)",
    "Связь(ком.03)", "Связь(ком.06)", "Дискр.вход1", "Дискр.вход2", "Давл.окр", "Дав.комп", "Темп.окр",
    "Темп.ПЭД",      "Вибр.ХY",       "Вибрац.Z",    "Дав.уст",     "Дав.затр", "Дав.лин",  "УровЗатр",
    "Резерв 1",      "Резерв 2",      "Резерв 3",    "Резерв 4",
};
// 1301
constexpr const char* kFirst1301[] = {
    nullptr,    "R изоляции", "Дверь",  "ACB",      "Турб.вр.", "Ток.защ.", "Связь",    "Связь 05", "Нет гот.",
    "Двх.1",    "Двх.2",      "Авх.1",  "Авх.2",    "Авх.3",    "Авх.4",    "Недогруз", "Перегруз", "Дисб.I",
    "Низ.напр", "Выс.напр",   "Дисб.U", "Низк.cos", "22",       "23",       "24",
};
// 1304, 1201
constexpr const char* kFirst1304[] = {
    nullptr,    "Связь",    "Дверь",  "ACB",      "Турб.вр.", "Ток.защ.", "R изоляции",
    "Связь 05", "Нет гот.", "Двх.1",  "Двх.2",    "Недогруз", "Перегруз", "Дисб.I",
    "Низ.напр", "Выс.напр", "Дисб.U", "Низк.cos", "Р окруж.", "Р компен", "Т окруж.",
    "Т ПЭД",    "Вибр XY",  "Вибр Z", "Р устьев", "Р затруб", "Р линейн", "Уровень",
};
// 1423
constexpr const char* kFirst1423[] = {
    nullptr,         "Rизоляц.",      "Дверь",       "Uпит min",    "Uпит max", "Связь",    "Связь(ком.05)",
    "Связь(ком.03)", "Связь(ком.06)", "Дискр.вход1", "Дискр.вход2", "PприеMin", "Дав.комп", "Темп.окр",
    "Темп.ПЭД",      "Вибр.ХY",       "Вибрац.Z",    "Давл буф",    "PзатрMin", "Дав.лин",  "УровЗатр",
    "дис. Uпит",     "ТурбВращ",      "РприеMax",    "РзатрMax",    nullptr,    nullptr,    nullptr,
    nullptr,         nullptr,         nullptr,       nullptr,       nullptr,    nullptr,    nullptr,
    nullptr,         nullptr,         nullptr,       nullptr,       nullptr,    nullptr,    nullptr,
    nullptr,         nullptr,         nullptr,       nullptr,       nullptr,    nullptr,    nullptr,
    "CBA",           "Резерв 1",      "Резерв 2",    "Резерв 3",    "Резерв 4", "Резерв 5", "Резерв 6",
    "Резерв 7",
};
// 1403
constexpr const char* kSecond1403[] = {
    nullptr,        "Сил.ключ",      "Тш ключ.", "Тш охлад", "Ав.стоп",  "Ток.защ.",    "Обрыв фазы",
    "Низкое напр.", "Высокое напр.", "Перегруз", "Недогруз", "Нет гот.", "Мин.частота", "Связь",
};
// 1405
constexpr const char* kSecond1405[] = {
    nullptr,         "Сил.ключ", "Тш ключ.", "Тш охлад", "Ав.стоп",     "Ток.защ.", "Обрыв фазы", "Низкое напр.",
    "Высокое напр.", "Перегруз", "Недогруз", "Нет гот.", "Мин.частота", "Связь",    "Дисб.ток",
};
// 1409
constexpr const char* kSecond1409[] = {
    nullptr,         "Сил.ключ", "Т ключ.",  "Т охлад",  "Ав.стоп",     "Ток.защ.", "Обрыв фазы", "Низкое напр.",
    "Высокое напр.", "Перегруз", "Недогруз", "Нет гот.", "Мин.частота", "Связь",    "Дисб.ток",
};
// 1301
constexpr const char* kSecond1301[] = {
    nullptr,    "Обр.фазы", "Т° охлад", "Ток.защ.", "Тепл.инт", "Синхр.",   "Пуск.вр.",
    "Контакт7", "Имп.блок", "Контакт.", "Тирист А", "Тирист В", "Тирист С",
};
// 1302, 1303
constexpr const char* kSecond1302[] = {
    nullptr,    "Обр.фазы", "Т° охлад", "Ток.защ.", "Тепл.инт", "Синхр.",   "Пуск.вр.",
    "Контакт7", "Имп.блок", "Контакт.", "Тирист А", "Тирист В", "Тирист С", "АврВыход",
};
// 1304
constexpr const char* kSecond1304[] = {
    nullptr,    "Обр.фазы", "Т° охлад", "Ток.защ.", "Перегруз", "Синхр.",   "Пуск.вр.",
    "Контакт7", "Имп.блок", "Контакт.", "Тирист А", "Тирист В", "Тирист С", "АврВыход",
};
// 1423
constexpr const char* kSecond1423[] = {
    nullptr,          "Торм.модуль",     "Т ключ.",          "Т охлад",     "Ав.стоп",        "Ток.защ.",
    "Обрыв фазы",     "Низкое напр. Ud", "Высокое напр. Ud", "Перегруз",    "Недогруз",       "Нет гот.",
    "Мин.частота",    "Связь",           "Дисб.ток",         "ТурбВращ",    "Силовой ключ А", "Силовой ключ B",
    "Силовой ключ C", "Резерв 1 ПЧ",     "Резерв 2 ПЧ",      "Резерв 3 ПЧ", "Резерв 4 ПЧ",    "Резерв 5 ПЧ",
    "Резерв 6 ПЧ",
};
// 1410, 1412 (not 1413, 1414)
constexpr const char* kSecond1410[] = {
    nullptr,         "Сил.ключ", "Т ключ.",  "Т охлад",  "Ав.стоп",     "Ток.защ.", "Обрыв фазы", "Низкое напр.",
    "Высокое напр.", "Перегруз", "Недогруз", "Нет гот.", "Мин.частота", "Связь",    "Дисб.ток",   "ТурбВращ",
};
// 1413, 1414, 1415 to 1424
constexpr const char* kSecond1413[] = {
    nullptr,        "Торм.модуль",   "Т ключ.",        "Т охлад",        "Ав.стоп",        "Ток.защ.",    "Обрыв фазы",
    "Низкое напр.", "Высокое напр.", "Перегруз",       "Недогруз",       "Нет гот.",       "Мин.частота", "Связь",
    "Дисб.ток",     "ТурбВращ",      "Силовой ключ А", "Силовой ключ B", "Силовой ключ C",
};
// The names of the cells that depend on the version or family: kF<code>_<n> for first
// codes, kS<code>_<n> for second codes, n in the order the conditions are tried.
constexpr const char* kF1_1 = "Контакт.";
constexpr const char* kF9_0 = "Конт Ман";
constexpr const char* kF9_1 = "Дискр.вход1";
constexpr const char* kF10_0 = "Резерв 1";
constexpr const char* kF10_1 = "Дискр.вход2";
constexpr const char* kF11_0 = "Дав.приеMin";
constexpr const char* kF11_1 = "P приеме";
constexpr const char* kF11_2 = "ДавлПрие";
constexpr const char* kF11_3 = "Давл.окр";
constexpr const char* kF12_0 = "P компен";
constexpr const char* kF12_1 = "Дав.комп";
constexpr const char* kF17_0 = "P буфер";
constexpr const char* kF17_1 = "Давл буф";
constexpr const char* kF17_2 = "Дав.уст";
constexpr const char* kF18_0 = "PзатрMin";
constexpr const char* kF18_1 = "P затруб";
constexpr const char* kF18_2 = "Дав.затр";
constexpr const char* kF19_0 = "P линей";
constexpr const char* kF19_1 = "Дав.лин";
constexpr const char* kF20_0 = "УровМах";
constexpr const char* kF20_1 = "Уровень";
constexpr const char* kF20_2 = "УровЗатр";
constexpr const char* kF21_0 = "дис. Uпит";
constexpr const char* kF21_1 = "Резерв 1";
constexpr const char* kF22_0 = "ТурбВращ";
constexpr const char* kF22_1 = "Резерв 2";
constexpr const char* kF23_0 = "Недогруз";
constexpr const char* kF23_1 = "Резерв 3";
constexpr const char* kF24_0 = "Резерв 2";
constexpr const char* kF24_1 = "Резерв 4";
constexpr const char* kS7_0 = "Низкое напр. Ud";
constexpr const char* kS7_1 = "Низкое напр.";
constexpr const char* kS8_0 = "Высокое напр. Ud";
constexpr const char* kS8_1 = "Высокое напр.";

constexpr Rgb kPalette[65] = {
    {255, 255, 255}, {255, 0, 0},     {128, 0, 0},     {64, 224, 0},    {0, 0, 128},     {255, 0, 255},
    {128, 96, 0},    {128, 128, 0},   {96, 32, 128},   {0, 96, 192},    {0, 128, 0},     {0, 128, 128},
    {128, 0, 128},   {96, 32, 0},     {160, 64, 0},    {160, 0, 64},    {128, 96, 128},  {0, 10, 10},
    {0, 0, 192},     {128, 0, 192},   {0, 160, 192},   {224, 128, 64},  {160, 128, 0},   {160, 0, 128},
    {96, 96, 128},   {0, 224, 128},   {192, 96, 128},  {255, 108, 255}, {192, 160, 64},  {0, 64, 128},
    {0, 255, 0},     {192, 96, 192},  {96, 96, 0},     {192, 224, 128}, {224, 96, 128},  {32, 160, 64},
    {160, 160, 164}, {160, 128, 192}, {224, 224, 128}, {192, 32, 64},   {64, 192, 64},   {128, 224, 0},
    {224, 160, 128}, {96, 128, 192},  {224, 160, 192}, {160, 160, 192}, {128, 160, 128}, {160, 128, 128},
    {224, 64, 128},  {192, 220, 192}, {166, 202, 240}, {255, 255, 0},   {192, 192, 0},   {96, 128, 0},
    {224, 96, 64},   {192, 192, 128}, {129, 192, 192}, {255, 128, 64},  {192, 192, 192}, {255, 128, 192},
    {130, 132, 123}, {196, 136, 255}, {70, 163, 255},  {255, 255, 128}, {0, 202, 202},
};
// Second codes of the families with name tables.
constexpr Rgb kSecondColours[32] = {
    {156, 22, 22},   {54, 104, 226},  {143, 36, 129}, {71, 209, 186},  {226, 187, 141}, {51, 13, 165},   {51, 238, 43},
    {244, 123, 163}, {22, 106, 156},  {212, 226, 54}, {215, 130, 237}, {36, 143, 89},   {141, 148, 226}, {71, 165, 13},
    {238, 43, 173},  {123, 239, 244}, {133, 54, 226}, {130, 237, 148}, {143, 36, 49},   {71, 129, 209},  {165, 13, 165},
    {43, 238, 180},  {83, 226, 54},   {209, 203, 71}, {238, 58, 43},   {226, 54, 191},  {143, 102, 36},  {117, 71, 209},
    {43, 149, 238},  {139, 22, 156},  {54, 226, 154}, {36, 36, 143},
};

std::optional<std::string_view> fromTable(std::span<const char* const> table, int code) {
    if (code < 0 || static_cast<std::size_t>(code) >= table.size() || table[static_cast<std::size_t>(code)] == nullptr)
        return std::nullopt;
    return std::string_view(table[static_cast<std::size_t>(code)]);
}

bool isOneOf(std::uint16_t v, std::initializer_list<int> list) {
    return std::find(list.begin(), list.end(), static_cast<int>(v)) != list.end();
}

std::optional<std::string_view> nonEmpty(std::string_view s) {
    if (s.empty()) return std::nullopt;
    return s;
}

// First codes of the families 1410, 1412, 1415, 1417, 1419, 1421 and 1424.
std::optional<std::string_view> firstOfLaterFamilies(int code, std::uint16_t version, std::uint16_t family) {
    const bool v1427to1433 = version >= 1427 && version <= 1433;
    const bool pressureSet = isOneOf(version, {1422, 1427, 1428, 1430, 1432, 1433});
    const bool levelSet = isOneOf(version, {1429, 1431});
    switch (code) {
    case 9: return version == 1422 ? kF9_0 : kF9_1;
    case 10: return version == 1422 ? kF10_0 : kF10_1;
    case 11: return pressureSet ? kF11_0 : levelSet ? kF11_1 : family == 1424 ? kF11_2 : kF11_3;
    case 12: return v1427to1433 ? kF12_0 : kF12_1;
    case 17: return v1427to1433 ? kF17_0 : (version == 1422 || family == 1424) ? kF17_1 : kF17_2;
    case 18: return pressureSet ? kF18_0 : levelSet ? kF18_1 : kF18_2;
    case 19: return v1427to1433 ? kF19_0 : kF19_1;
    case 20: return pressureSet ? kF20_0 : levelSet ? kF20_1 : kF20_2;
    case 21: return isOneOf(family, {1415, 1417, 1419, 1421, 1424}) ? kF21_0 : kF21_1;
    case 22:
        return (family == 1419 || family == 1421 || (family == 1424 && !isOneOf(version, {1427, 1429, 1431}))) ? kF22_0
                                                                                                               : kF22_1;
    case 23: return (version == 1422 || (version >= 1426 && version <= 1433)) ? kF23_0 : kF23_1;
    case 24: return version == 1422 ? kF24_0 : kF24_1;
    default: break;
    }
    if (code >= 49 && code <= 64) {
        const bool named = version == 1422 || (code <= 56 && isOneOf(version, {1427, 1428, 1430, 1432, 1433}));
        return named ? nonEmpty(eventlog::stopNameS1(code)) : std::nullopt;
    }
    return fromTable(kFirst1409, code);
}

// Second codes of the versions 1413, 1414 and the families 1415 to 1424 but 1423.
std::optional<std::string_view> secondOfLaterFamilies(int code, std::uint16_t version, std::uint16_t family) {
    const bool ud = version == 1420 || family == 1421 || family == 1424;
    switch (code) {
    case 7: return ud ? kS7_0 : kS7_1;
    case 8: return ud ? kS8_0 : kS8_1;
    default: break;
    }
    if (code >= 19 && code <= 24) {
        const bool named = version == 1422 || (version >= 1427 && version <= 1433);
        return named ? nonEmpty(eventlog::stopNameS1(code + 24)) : std::nullopt;
    }
    return fromTable(kSecond1413, code);
}

// A short name of S2/S3: "?" (outside the table) and the empty name are no name.
std::optional<std::string_view> shortName(std::string_view s) {
    if (s.empty() || s == "?") return std::nullopt;
    return s;
}

}  // namespace

Rgb stopPaletteColour(int index) {
    if (index < 0 || index > 64) return {255, 255, 255};
    return kPalette[index];
}

std::optional<std::string_view> firstStopName(int code, std::uint16_t version, std::uint16_t family) {
    if (code < 1 || code > kFirstStopCodes) return std::nullopt;
    switch (family) {
    case 1202: return shortName(eventlog::stopNameS2(code));
    case 1308: return shortName(eventlog::stopNameS3(code));
    case 1403: return fromTable(kFirst1403, code);
    case 1405: return fromTable(kFirst1405, code);
    case 1409: return fromTable(kFirst1409, code);
    case 1301:
    case 1302:
    case 1303: return fromTable(kFirst1301, code);
    case 1304: return fromTable(kFirst1304, code);
    case 1201: return code == 1 ? std::optional<std::string_view>(kF1_1) : fromTable(kFirst1304, code);
    case 1423: return fromTable(kFirst1423, code);
    case 1410:
    case 1412:
    case 1415:
    case 1417:
    case 1419:
    case 1421:
    case 1424: return firstOfLaterFamilies(code, version, family);
    default: return std::nullopt;
    }
}

std::optional<std::string_view> secondStopName(int code, std::uint16_t version, std::uint16_t family) {
    if (code < 1 || code > kSecondStopCodes) return std::nullopt;
    switch (family) {
    case 1308: return shortName(eventlog::stopNameS3(code + 32));
    case 1403: return fromTable(kSecond1403, code);
    case 1405: return fromTable(kSecond1405, code);
    case 1409: return fromTable(kSecond1409, code);
    case 1301: return fromTable(kSecond1301, code);
    case 1302:
    case 1303: return fromTable(kSecond1302, code);
    case 1304: return fromTable(kSecond1304, code);
    case 1423: return fromTable(kSecond1423, code);
    case 1410:
    case 1412:
        if (version == 1413 || version == 1414) return secondOfLaterFamilies(code, version, family);
        return fromTable(kSecond1410, code);
    case 1415:
    case 1417:
    case 1419:
    case 1421:
    case 1424: return secondOfLaterFamilies(code, version, family);
    default: return std::nullopt;  // 1201 and 1202 name no second code
    }
}

Rgb firstStopColour(int code, std::uint16_t /*family*/) {
    // The palette serves the first codes of every family.
    return stopPaletteColour(code);
}

Rgb secondStopColour(int code, std::uint16_t family) {
    if (family == 1202 || family == 1308) return stopPaletteColour(code + 32);
    if (code < 1 || code > kSecondStopCodes) return {255, 255, 255};
    return kSecondColours[code - 1];
}

}  // namespace lumo::analysis
