// The column sets of the event list as data: the designed columns, the family menus and
// the per-family changes to both.

#include <algorithm>

#include "core/eventlog/columns.h"

namespace lumo::eventlog {

namespace {

// The designed form's columns (captions exact, widths in pixels).
const Column kDesigned[] = {
    {"№", 40},          {"Дата", 57},       {"Время", 57},
    {"Событие", 100},   {"U AB, B", 48},    {"U BC, B", 48},
    {"U AC, B", 50},    {"Дис. U, %", 50},  {"Fтек,  Гц", 60},
    {"Ud, B", 40},      {"Rиз, кОм", 60},   {"Iпол, А", 50},
    {"Iдв.пол, А", 50}, {"Iакт, А", 50},    {"Iдв.акт, А", 50},
    {"Загр.дв, %", 50}, {"cos ф", 50},      {"I ПЭД А, А", 50},
    {"I ПЭД В, А", 50}, {"I ПЭД С, А", 50}, {"Дис. I ПЭД, %", 50},
    {"T IGBT, Гр", 50}, {"Pокр, атм", 58},  {"Pкомп, атм", 64},
    {"Токр, Гр", 53},   {"Тпэд, Гр", 53},
};

using Texts = std::vector<std::string>;

const Texts kMenu1403 = {"U AB, B", "U BC, B",    "U AC, B", "Дисб. U, %", "Fтек, Гц", "Ud, B", "Rиз, кОм",
                         "Iпол, А", "Iдв.пол, А", "Авх.1",   "Авх.2",      "Авх.3",    "Авх.4"};
const Texts kMenu1301 = {"U AB, B",   "U BC, B",  "U AC, B", "Дис. U, %", "Ia, A", "Ib, A", "Ic, A",
                         "Дис. I, %", "Rиз, кОм", "Авх.1",   "Авх.2",     "Авх.3", "Авх.4"};
const Texts kMenu1303 = {"U AB, B",  "U BC, B", "U AC, B", "Дис. U, %", "Ia, A", "Ib, A", "Ic, A",   "Дис. I, %",
                         "Rиз, кОм", "Уровень", "Р окр",   "Р комп",    "Т ПЭД", "Т окр", "Вибрация"};
const Texts kMenu1304 = {"U AB, B",    "U BC, B",    "U AC, B",   "Дис. U, %",  "Iпэд А, A", "Iпэд В, A", "Iпэд С, A",
                         "Дис. I, %",  "Rиз, кОм",   "Р окр",     "Р комп",     "Т окр",     "Т ПЭД",     "Вибрация XY",
                         "Вибрация Z", "Р устьевое", "Р затруб.", "Р линейное", "Уровень"};
const Texts kMenu1202 = {"U A, B",     "U B, B",     "U C, B",     "Дис. U, %", "Rиз, кОм",  "IполПЭД, А",
                         "IактПЭД, А", "Cos ф",      "Загр.дв, %", "Iпэд А, A", "Iпэд В, A", "Iпэд С, A",
                         "Дис. I, %",  "Рприе, МПа", "Ркомп, МПа", "Тприе, Гр", "Т ПЭД, Гр", "Вибр XY, g",
                         "Вибр Z, g",  "Рбуф, МПа",  "Рзатр, МПа", "Рлин, МПа", "Уров., м"};
// 1405 up to "cos ф" is the common head of the 14xx menus.
const Texts kMenu14xxHead = {"U AB, B", "U BC, B",    "U AC, B", "Дисб. U, %", "Fтек, Гц",  "Ud, B", "Rиз, кОм",
                             "Iпол, А", "Iдв.пол, А", "Iакт, А", "Iдв.акт, А", "Загр.дв,%", "cos ф"};
const Texts kMenuSensors = {"Рокр, атм", "Ркомп, атм", "Токр, Гр", "Тпэд, Гр"};
const Texts kMenuMotor = {"I ПЭД А, А", "I ПЭД В, А", "I ПЭД С, А", "Дис. I ПЭД, %", "Т IGBT, Гр"};
const Texts kMenuWell = {"Вибр. XY,g", "Вибр. Z,g", "Русть, атм ", "Рзатр, атм ", "Рлин, атм ", "Уров.затр, м"};
const Texts kMenu1424 = {"U AB, B",    "U BC, B",     "U AC, B",     "Дисб. U, %", "Fтек, Гц",    "UвыхПЧ, В",
                         "Ud, B",      "Rиз, кОм",    "Iпол, А",     "Iдв.пол, А", "Iакт, А",     "Iдв.акт, А",
                         "Загр.дв,%",  "cos ф",       "I ПЭД А, А",  "I ПЭД В, А", "I ПЭД С, А",  "Дис. I ПЭД, %",
                         "Т IGBT, Гр", "Рприем, атм", "Ркомп, атм",  "Токр, Гр",   "Тпэд, Гр",    "Вибр. XY,g",
                         "Вибр. Z,g",  "Рбуф, атм ",  "Рзатр, атм ", "Рлин, атм ", "Уров.затр, м"};

// The six well columns the families 1415 .. 1424 add at the end.
const Texts kWellColumns1415 = {"Вибр.XY, g", "Вибр.Z, g", "Р усть, атм", "Р затр, атм", "Р лин, атм", "Уровень, м"};
const Texts kWellColumns1424 = {"Вибр.XY, g", "Вибр.Z, g", "Р буф, атм", "Р затр, атм", "Р лин, атм", "Уровень, м"};

const Texts kAnalogInputs = {"Авх1", "Авх2", "Авх3", "Авх4"};

Texts concat(std::initializer_list<const Texts*> parts) {
    Texts out;
    for (const Texts* p : parts) out.insert(out.end(), p->begin(), p->end());
    return out;
}

std::vector<Column> designed(int count) {
    return std::vector<Column>(std::begin(kDesigned), std::begin(kDesigned) + count);
}

void setCaptions(std::vector<Column>& columns, int first, const Texts& captions) {
    for (std::size_t k = 0; k < captions.size(); ++k)
        columns[static_cast<std::size_t>(first) + k].caption = captions[k];
}

// Text before the first `unit` + `replacement`, for texts that contain `unit`.
void replaceUnit(std::string& text, std::string_view unit, std::string_view replacement) {
    const std::size_t at = text.find(unit);
    if (at != std::string::npos) text = text.substr(0, at) + std::string(replacement);
}

bool oneOf(std::uint16_t v, std::initializer_list<std::uint16_t> set) {
    return std::find(set.begin(), set.end(), v) != set.end();
}

// A column set before the check marks of its menu: the menu's name and items, the columns.
struct Design {
    std::string menuName;
    Texts menu;
    std::vector<Column> columns;
};

Design design1202(std::uint16_t family) {
    Design d{"PopupMenu1202", kMenu1202, designed(4)};
    if (family == 1308)
        for (std::string& item : d.menu) replaceUnit(item, ", МПа", ", атм");
    for (const std::string& item : d.menu) d.columns.push_back({item, kDefaultColumnWidth});
    return d;
}

// The version 1422, whose sensors measure in megapascals, its first sensor at the pump
// intake.
void toMegapascals(Design& d) {
    for (Column& c : d.columns) {
        if (c.caption == "Pокр, атм") c.caption = "Рприем, МПа";
        else if (c.caption == "Р усть, атм") c.caption = "Р усть, МПа";
        else replaceUnit(c.caption, ", атм", ", МПа");
    }
    for (std::string& item : d.menu) {
        if (item == "Рокр, атм") item = "Рприем, МПа";
        else if (item == "Русть, атм ") item = "Рбуф, МПа";
        else replaceUnit(item, ", атм", ", МПа");
    }
}

Design design1415(std::uint16_t version, std::uint16_t family) {
    Design d{"PopupMenu1415", concat({&kMenu14xxHead, &kMenuMotor, &kMenuSensors, &kMenuWell}), designed(26)};
    for (const std::string& c : kWellColumns1415) d.columns.push_back({c, kDefaultColumnWidth});
    if (family == 1417) {
        d.columns[22].caption = d.menu[18] = "Рприем, атм";
        d.columns[28].caption = d.menu[24] = "Р буф, атм";
    }
    if (version == 1422) toMegapascals(d);
    return d;
}

Design design1424() {
    Design d{"PopupMenu1424", kMenu1424, designed(26)};
    d.columns.insert(d.columns.begin() + 9, Column{"Uвых, B", kDefaultColumnWidth});
    for (const std::string& c : kWellColumns1424) d.columns.push_back({c, kDefaultColumnWidth});
    d.columns[23].caption = "Рприем, атм";
    return d;
}

Design designOf(ColumnLayout layout, std::uint16_t version, std::uint16_t family) {
    Design d;
    switch (layout) {
    case ColumnLayout::F1403:
        d = {"PopupMenu1403", kMenu1403, designed(17)};
        setCaptions(d.columns, 13, kAnalogInputs);
        break;
    case ColumnLayout::F1301:
        d = {"PopupMenu1301", kMenu1301, designed(17)};
        setCaptions(d.columns, 7, {"Дис.U, %", "Ia, A", "Ib, A", "Ic, A", "Дис.I, %", "Rиз, кОм"});
        setCaptions(d.columns, 13, kAnalogInputs);
        break;
    case ColumnLayout::F1303:
        d = {"PopupMenu1303", kMenu1303, designed(19)};
        setCaptions(d.columns, 7,
                    {"Дис.U, %", "Ia, A", "Ib, A", "Ic, A", "Дис.I, %", "Rиз, кОм", "Уровень, м", "Р окр, атм",
                     "Р комп, атм", "Т ПЭД, гр", "Т окр, гр", "Вибрация, g"});
        break;
    case ColumnLayout::F1304:
        d = {"PopupMenu1304", kMenu1304, designed(23)};
        setCaptions(d.columns, 7,
                    {"Дис.U, %", "Iпэд А, A", "Iпэд В, A", "Iпэд С, A", "Дис.I, %", "Rиз, кОм", "Р окр, атм",
                     "Р комп, атм", "Т окр, гр", "Т ПЭД, гр", "Вибр. XY, g", "Вибр. Z, g", "Р усть, атм",
                     "Р затруб, атм", "Р линей, атм", "Уровень, м"});
        break;
    case ColumnLayout::F1202: d = design1202(family); break;
    case ColumnLayout::F1405:
        d = {"PopupMenu1405", concat({&kMenu14xxHead, &kMenuSensors}), designed(17)};
        d.columns.insert(d.columns.end(), std::begin(kDesigned) + 22, std::end(kDesigned));
        break;
    case ColumnLayout::F1413:
        d = {"PopupMenu1413", concat({&kMenu14xxHead, &kMenuMotor, &kMenuSensors}), designed(26)};
        break;
    case ColumnLayout::F1415: d = design1415(version, family); break;
    case ColumnLayout::F1424: d = design1424(); break;
    }
    return d;
}

// Menu items switched off with the `SensorUsed` flags: the items first .. first + count - 1
// with the flags flag .. flag + count - 1.
struct HiddenItems {
    int firstItem;
    int firstFlag;
    int count;
};

std::vector<HiddenItems> hiddenItemsOf(ColumnLayout layout) {
    switch (layout) {
    case ColumnLayout::F1403:
    case ColumnLayout::F1301: return {{9, 0, 4}};
    case ColumnLayout::F1405: return {{13, 0, 4}};
    case ColumnLayout::F1413: return {{18, 0, 4}};
    case ColumnLayout::F1415: return {{18, 0, 6}, {24, 8, 4}};
    case ColumnLayout::F1424: return {{19, 0, 6}, {25, 8, 4}};
    default: return {};
    }
}

}  // namespace

ColumnLayout columnLayoutFor(std::uint16_t version, std::uint16_t family) {
    if (family == 1403) return ColumnLayout::F1403;
    if (family == 1301 || family == 1302) return ColumnLayout::F1301;
    if (family == 1303) return ColumnLayout::F1303;
    if (family == 1304 || family == 1201) return ColumnLayout::F1304;
    if (family == 1202 || family == 1308) return ColumnLayout::F1202;
    if (version == 1413 || version == 1414) return ColumnLayout::F1413;
    if (oneOf(family, {1405, 1409, 1410, 1412})) return ColumnLayout::F1405;
    if (oneOf(family, {1415, 1417, 1419, 1421, 1423})) return ColumnLayout::F1415;
    if (family == 1424) return ColumnLayout::F1424;
    return ColumnLayout::F1413;
}

int columnCount(ColumnLayout layout) {
    switch (layout) {
    case ColumnLayout::F1403:
    case ColumnLayout::F1301: return 17;
    case ColumnLayout::F1303: return 19;
    case ColumnLayout::F1304: return 23;
    case ColumnLayout::F1202: return 27;
    case ColumnLayout::F1405: return 21;
    case ColumnLayout::F1413: return 26;
    case ColumnLayout::F1415: return 32;
    case ColumnLayout::F1424: return 33;
    }
    return 26;
}

bool ColumnSet::toggle(int item) {
    if (item < 0 || static_cast<std::size_t>(item) >= m_items.size()) return false;
    ColumnMenuItem& it = m_items[static_cast<std::size_t>(item)];
    it.checked = !it.checked;
    const auto column = static_cast<std::size_t>(columnOfItem(item));
    if (column < m_columns.size()) m_columns[column].width = it.checked ? kDefaultColumnWidth : 0;
    return true;
}

void ColumnSet::uncheck(int item) {
    if (item < 0 || static_cast<std::size_t>(item) >= m_items.size()) return;
    m_items[static_cast<std::size_t>(item)].checked = false;
    const auto column = static_cast<std::size_t>(columnOfItem(item));
    if (column < m_columns.size()) m_columns[column].width = 0;
}

ColumnSet buildColumnSet(std::uint16_t version, std::uint16_t family, const SensorUsed& used) {
    ColumnSet set;
    set.m_layout = columnLayoutFor(version, family);
    Design d = designOf(set.m_layout, version, family);
    set.m_menuName = std::move(d.menuName);
    set.m_columns = std::move(d.columns);
    for (std::string& item : d.menu) set.m_items.push_back({std::move(item), true});
    for (const HiddenItems& h : hiddenItemsOf(set.m_layout))
        for (int k = 0; k < h.count; ++k)
            if (!used[static_cast<std::size_t>(h.firstFlag + k)]) set.uncheck(h.firstItem + k);
    return set;
}

}  // namespace lumo::eventlog
