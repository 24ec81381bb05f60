#include "core/eventlog/decode_tables.h"

#include <array>

namespace lumo::eventlog {

namespace {

constexpr std::string_view kPasswords[] = {
    " Смена пароля 1",     " Смена пароля 2",     " Смена пароля Мастер",
    " Доступ по паролю 1", " Доступ по паролю 2", " Доступ по паролю Мастер",
};

constexpr std::string_view kPasswords1423[] = {
    " Смена пароля 1",     " Смена пароля 2",     " Смена пароля 3",     " Смена пароля 4",
    " Смена пароля 5",     " Смена пароля 6",     " Смена пароля 7",     " Смена пароля Мастер",
    " Доступ по паролю 1", " Доступ по паролю 2", " Доступ по паролю 3", " Доступ по паролю 4",
    " Доступ по паролю 5", " Доступ по паролю 6", " Доступ по паролю 7", " Доступ по паролю Мастер",
};

constexpr Scale N = Scale::Signed;
constexpr Scale U = Scale::Unsigned;
constexpr Scale D10 = Scale::Tenths;
constexpr Scale D100 = Scale::Hundredths;

// Currents.
constexpr CellSource k38[] = {{10, 5, N}, {11, 7, N}, {7, 9, D10}, {8, 11, N}, {9, 13, N}};
constexpr CellSource k3B_1301[] = {{7, 5, N},   {8, 7, N},   {9, 9, N},   {10, 11, N},
                                   {11, 13, N}, {12, 15, N}, {13, 17, N}, {14, 19, N}};
constexpr CellSource k3B_1303[] = {{7, 5, D10}, {8, 7, D10}, {9, 9, D10}, {10, 11, N},
                                   {11, 13, N}, {12, 15, N}, {13, 17, N}, {14, 19, N}};
constexpr CellSource k3B_1304[] = {{7, 5, D10}, {8, 7, D10}, {9, 9, D10}, {10, 11, N},
                                   {14, 13, N}, {11, 15, N}, {17, 17, N}, {20, 19, N}};
constexpr CellSource k3B_1308[] = {{13, 5, D10}, {14, 7, D10},  {15, 9, D10}, {16, 11, N},
                                   {9, 13, D10}, {10, 15, D10}, {12, 17, N},  {11, 19, D100}};
constexpr CellSource k3B_other[] = {{10, 5, N},  {7, 7, D10}, {8, 9, N},   {9, 11, N},
                                    {11, 13, N}, {12, 15, N}, {13, 17, N}, {14, 19, N}};
constexpr CellSource k3C_1417[] = {{10, 5, N},    {11, 7, N},    {7, 9, D10},   {30, 11, U}, {21, 13, D100},
                                   {16, 15, D10}, {17, 17, D10}, {18, 19, D10}, {31, 21, N}};
constexpr CellSource k3C_1202[] = {{13, 5, D10},  {14, 7, D10}, {15, 9, D10}, {16, 11, N},   {9, 13, D10},
                                   {10, 15, D10}, {12, 17, N},  {8, 19, N},   {11, 21, D100}};
constexpr CellSource k3C_other[] = {{10, 5, N},    {11, 7, N},    {7, 9, D10},   {8, 11, N}, {9, 13, N},
                                    {16, 15, D10}, {17, 17, D10}, {18, 19, D10}, {19, 21, N}};

// Protective stops: the words start at 7, after the two stop codes.
constexpr CellSource k49[] = {{10, 7, N}, {11, 9, N}, {7, 11, D10}, {8, 13, N}, {9, 15, N}};
constexpr CellSource k4C_1301[] = {{7, 7, N},   {8, 9, N},   {9, 11, N},  {10, 13, N},
                                   {11, 15, N}, {12, 17, N}, {13, 19, N}, {14, 21, N}};
constexpr CellSource k4C_1304[] = {{7, 7, D10}, {8, 9, D10}, {9, 11, D10}, {10, 13, N},
                                   {14, 15, N}, {11, 17, N}, {17, 19, N},  {20, 21, N}};
constexpr CellSource k4C_1308[] = {{13, 7, D10}, {14, 9, D10},  {15, 11, D10}, {16, 13, N},
                                   {9, 15, D10}, {10, 17, D10}, {12, 19, N},   {11, 21, D100}};
constexpr CellSource k4C_other[] = {{10, 7, N},  {7, 9, D10}, {8, 11, N},  {9, 13, N},
                                    {11, 15, N}, {12, 17, N}, {13, 19, N}, {14, 21, N}};
constexpr CellSource k4D_1202[] = {{13, 7, D10},  {14, 9, D10}, {15, 11, D10}, {16, 13, N},   {9, 15, D10},
                                   {10, 17, D10}, {12, 19, N},  {8, 21, N},    {11, 23, D100}};
constexpr CellSource k4D_1417[] = {{10, 7, N},    {11, 9, N},    {7, 11, D10},  {30, 13, U}, {21, 15, D100},
                                   {16, 17, D10}, {17, 19, D10}, {18, 21, D10}, {31, 23, N}};
constexpr CellSource k4D_other[] = {{10, 7, N},    {11, 9, N},    {7, 11, D10},  {8, 13, N}, {9, 15, N},
                                    {16, 17, D10}, {17, 19, D10}, {18, 21, D10}, {19, 23, N}};

// Voltages.
constexpr CellSource k56[] = {{4, 5, N}, {5, 7, N}, {6, 9, N}};
constexpr CellSource k58[] = {{4, 5, N}, {5, 7, N}, {6, 9, N}, {7, 11, N}, {8, 13, N}};
constexpr CellSource k5A[] = {{4, 5, N}, {5, 7, N}, {6, 9, N}, {32, 11, N}, {8, 13, N}, {9, 15, N}, {19, 17, N}};
constexpr CellSource k5B[] = {{4, 5, N},  {5, 7, N},  {6, 9, N},   {32, 11, N},
                              {8, 13, N}, {9, 15, N}, {19, 17, N}, {33, 19, N}};

// Telemetry.
constexpr CellSource k74[] = {{24, 5, N}};
constexpr CellSource k84[] = {{25, 5, N}};
constexpr CellSource k94[] = {{26, 5, N}};
constexpr CellSource kA4[] = {{27, 5, N}};
constexpr CellSource k77_1415v1422[] = {{26, 5, D100}, {27, 7, D100}, {28, 9, D100}, {29, 11, N}};
constexpr CellSource k77_1415[] = {{26, 5, D10}, {27, 7, D10}, {28, 9, D10}, {29, 11, N}};
constexpr CellSource k77_1202[] = {{23, 5, D100}, {24, 7, D100}, {25, 9, D100}, {26, 11, N}};
constexpr CellSource k77_1308[] = {{23, 5, D10}, {24, 7, D10}, {25, 9, D10}, {26, 11, N}};
constexpr CellSource k77_other[] = {{12, 5, N}, {13, 7, N}, {14, 9, N}, {15, 11, N}};
constexpr CellSource k79_v1422[] = {{12, 5, D10}, {13, 7, D10}, {14, 9, N}, {15, 11, N}, {24, 13, D10}, {25, 15, D10}};
constexpr CellSource k79_1202[] = {{17, 5, D10}, {18, 7, D10}, {19, 9, N}, {20, 11, N}, {21, 13, D10}, {22, 15, D10}};
constexpr CellSource k79_1308[] = {{17, 5, N}, {18, 7, N}, {19, 9, N}, {20, 11, N}, {21, 13, D10}, {22, 15, D10}};
constexpr CellSource k79_other[] = {{12, 5, N}, {13, 7, N}, {14, 9, N}, {15, 11, N}, {24, 13, D10}, {25, 15, D10}};

bool isOneOf(std::uint16_t v, std::initializer_list<std::uint16_t> set) {
    for (const std::uint16_t s : set)
        if (s == v) return true;
    return false;
}

}  // namespace

bool isFamily1417To1424(std::uint16_t family) { return isOneOf(family, {1417, 1419, 1421, 1423, 1424}); }
bool isFamily1415To1424(std::uint16_t family) { return family == 1415 || isFamily1417To1424(family); }

std::string_view kindText(std::uint8_t code) {
    switch (code) {
    case 0x03: return "Пуск";
    case 0x13: return "Стоп";
    case 0x25:
    case 0x26: return "Запись ";
    case 0x38:
    case 0x3B:
    case 0x3C: return "Токи";
    case 0x49:
    case 0x4C:
    case 0x4D: return "Останов";
    case 0x56:
    case 0x58:
    case 0x5A:
    case 0x5B: return "Напряжение";
    case 0x6E: return "Ключ";
    case 0x74:
    case 0x75:
    case 0x77:
    case 0x79:
    case 0x84:
    case 0x94:
    case 0xA4: return "Телеметрия";
    case 0xAA: return "Чтение журнала";
    case 0xC5: return "Сообщение";
    default: return "???";
    }
}

std::string_view startSourceText(StartSource source) {
    switch (source) {
    case StartSource::Power: return " питание";
    case StartSource::Operator: return " оператор";
    case StartSource::Timer: return " таймер";
    case StartSource::Control: return " АСУ";
    }
    return " ";
}

std::string_view keyLevelText(int level) {
    switch (level) {
    case 1: return " доступ-низкий ";
    case 2: return " доступ-технич. ";
    case 3: return " доступ-изготовитель ";
    default: return {};
    }
}

std::string_view passwordText(int p) { return p >= 0 && p < 6 ? kPasswords[p] : std::string_view{}; }

std::string_view passwordText1423(int p) { return p >= 0 && p < 16 ? kPasswords1423[p] : std::string_view{}; }

MessageText messageText(int number, int value, std::uint16_t version, std::uint16_t family) {
    // Subject, then the states for the values 0 and 1.
    std::string_view subject, off, on;
    switch (number) {
    case 0:
        subject = " Дверь";
        off = " закрыта";
        on = " открыта";
        break;
    case 1:
        subject = " Телеметрия";
        off = " не определена";
        on = " определена";
        break;
    case 2:
        subject = " Станция";
        if (version == 1422 || family == 1308) {
            off = " блокирована по количеству АПВ";
            on = " блокирована АСУ";
        } else {
            off = " деблокирована";
            on = " заблокирована";
        }
        break;
    case 3:
        if (version == 1422) {
            subject = " Станция";
            off = " деблокирована АСУ";
            on = " деблокирована оператором";
        } else if (family == 1308) {
            subject = " Станция";
            off = " деблокирована оператором";
            on = " деблокирована АСУ";
        }
        break;
    case 4:
        if (family == 1308) {
            subject = " Турбин. вращение";
            off = " окончание";
            on = " начало";
        }
        break;
    case 5:
        if (family == 1308) subject = " Журнал прочитан";
        break;
    default: break;
    }
    if (subject.empty()) return {};
    return {subject, value == 0 ? off : value == 1 ? on : std::string_view{}};
}

std::span<const CellSource> valueCells(std::uint8_t code, std::uint16_t version, std::uint16_t family) {
    switch (code) {
    case 0x38: return k38;
    case 0x3B:
        if (family == 1301 || family == 1302) return k3B_1301;
        if (family == 1303) return k3B_1303;
        if (family == 1304 || family == 1201) return k3B_1304;
        if (family == 1308) return k3B_1308;
        return k3B_other;
    case 0x3C:
        if (isFamily1417To1424(family)) return k3C_1417;
        if (family == 1202) return k3C_1202;
        return k3C_other;
    case 0x49: return k49;
    case 0x4C:
        if (isOneOf(family, {1301, 1302, 1303})) return k4C_1301;
        if (family == 1304 || family == 1201) return k4C_1304;
        if (family == 1308) return k4C_1308;
        return k4C_other;
    case 0x4D:
        if (family == 1202) return k4D_1202;
        if (isFamily1417To1424(family)) return k4D_1417;
        return k4D_other;
    case 0x56: return k56;
    case 0x58: return k58;
    case 0x5A: return k5A;
    case 0x5B: return k5B;
    case 0x74: return k74;
    case 0x84: return k84;
    case 0x94: return k94;
    case 0xA4: return kA4;
    case 0x77:
        if (isFamily1415To1424(family)) return version == 1422 ? std::span<const CellSource>(k77_1415v1422) : k77_1415;
        if (family == 1202) return k77_1202;
        if (family == 1308) return k77_1308;
        return k77_other;
    case 0x79:
        if (version == 1422) return k79_v1422;
        if (family == 1202) return k79_1202;
        if (family == 1308) return k79_1308;
        return k79_other;
    default: return {};
    }
}

}  // namespace lumo::eventlog
