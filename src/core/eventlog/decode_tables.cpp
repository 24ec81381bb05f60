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

// The cells by family set; see cells.h for why the rows of every family name 14xx cells.
namespace f14 = cell::f14xx;
namespace f13 = cell::f13xx;
namespace f1304 = cell::f1304;
namespace f1202 = cell::f1202;

// Currents.
constexpr CellSource k38[] = {{f14::Current, 5, N},
                              {f14::ActiveCurrent, 7, N},
                              {f14::Frequency, 9, D10},
                              {f14::LinkVoltage, 11, N},
                              {f14::Insulation, 13, N}};
constexpr CellSource k3B_1301[] = {{f13::PhaseA, 5, N},        {f13::PhaseB, 7, N},        {f13::PhaseC, 9, N},
                                   {f13::Insulation, 11, N},   {f13::AnalogInput1, 13, N}, {f13::AnalogInput2, 15, N},
                                   {f13::AnalogInput3, 17, N}, {f13::AnalogInput4, 19, N}};
constexpr CellSource k3B_1303[] = {{f13::PhaseA, 5, D10},      {f13::PhaseB, 7, D10},      {f13::PhaseC, 9, D10},
                                   {f13::Insulation, 11, N},   {f13::AnalogInput1, 13, N}, {f13::AnalogInput2, 15, N},
                                   {f13::AnalogInput3, 17, N}, {f13::AnalogInput4, 19, N}};
constexpr CellSource k3B_1304[] = {{f13::PhaseA, 5, D10},
                                   {f13::PhaseB, 7, D10},
                                   {f13::PhaseC, 9, D10},
                                   {f13::Insulation, 11, N},
                                   {f1304::MotorTemperature, 13, N},
                                   {f1304::IntakePressure, 15, N},
                                   {f1304::WellheadPressure, 17, N},
                                   {f1304::Level, 19, N}};
constexpr CellSource k3B_1308[] = {{f1202::MotorPhaseA, 5, D10},   {f1202::MotorPhaseB, 7, D10},
                                   {f1202::MotorPhaseC, 9, D10},   {f1202::MotorImbalance, 11, N},
                                   {f1202::MotorCurrent, 13, D10}, {f1202::MotorActiveCurrent, 15, D10},
                                   {f1202::MotorLoad, 17, N},      {f1202::CosPhi, 19, D100}};
constexpr CellSource k3B_other[] = {{f14::Current, 5, N},
                                    {f14::Frequency, 7, D10},
                                    {f14::LinkVoltage, 9, N},
                                    {f14::Insulation, 11, N},
                                    {f14::ActiveCurrent, 13, N},
                                    {f14::IntakePressure, 15, N},
                                    {f14::CompensatorPressure, 17, N},
                                    {f14::IntakeTemperature, 19, N}};
constexpr CellSource k3C_1417[] = {
    {f14::Current, 5, N},        {f14::ActiveCurrent, 7, N},  {f14::Frequency, 9, D10},
    {f14::MotorLoad, 11, U},     {f14::CosPhi, 13, D100},     {f14::MotorPhaseA, 15, D10},
    {f14::MotorPhaseB, 17, D10}, {f14::MotorPhaseC, 19, D10}, {f14::MotorImbalance, 21, N}};
constexpr CellSource k3C_1202[] = {
    {f1202::MotorPhaseA, 5, D10},   {f1202::MotorPhaseB, 7, D10},   {f1202::MotorPhaseC, 9, D10},
    {f1202::MotorImbalance, 11, N}, {f1202::MotorCurrent, 13, D10}, {f1202::MotorActiveCurrent, 15, D10},
    {f1202::MotorLoad, 17, N},      {f1202::Insulation, 19, N},     {f1202::CosPhi, 21, D100}};
constexpr CellSource k3C_other[] = {
    {f14::Current, 5, N},        {f14::ActiveCurrent, 7, N},  {f14::Frequency, 9, D10},
    {f14::LinkVoltage, 11, N},   {f14::Insulation, 13, N},    {f14::MotorPhaseA, 15, D10},
    {f14::MotorPhaseB, 17, D10}, {f14::MotorPhaseC, 19, D10}, {f14::IgbtTemperature, 21, N}};

// Protective stops: the words start at 7, after the two stop codes.
constexpr CellSource k49[] = {{f14::Current, 7, N},
                              {f14::ActiveCurrent, 9, N},
                              {f14::Frequency, 11, D10},
                              {f14::LinkVoltage, 13, N},
                              {f14::Insulation, 15, N}};
constexpr CellSource k4C_1301[] = {{f13::PhaseA, 7, N},        {f13::PhaseB, 9, N},        {f13::PhaseC, 11, N},
                                   {f13::Insulation, 13, N},   {f13::AnalogInput1, 15, N}, {f13::AnalogInput2, 17, N},
                                   {f13::AnalogInput3, 19, N}, {f13::AnalogInput4, 21, N}};
constexpr CellSource k4C_1304[] = {{f13::PhaseA, 7, D10},
                                   {f13::PhaseB, 9, D10},
                                   {f13::PhaseC, 11, D10},
                                   {f13::Insulation, 13, N},
                                   {f1304::MotorTemperature, 15, N},
                                   {f1304::IntakePressure, 17, N},
                                   {f1304::WellheadPressure, 19, N},
                                   {f1304::Level, 21, N}};
constexpr CellSource k4C_1308[] = {{f1202::MotorPhaseA, 7, D10},   {f1202::MotorPhaseB, 9, D10},
                                   {f1202::MotorPhaseC, 11, D10},  {f1202::MotorImbalance, 13, N},
                                   {f1202::MotorCurrent, 15, D10}, {f1202::MotorActiveCurrent, 17, D10},
                                   {f1202::MotorLoad, 19, N},      {f1202::CosPhi, 21, D100}};
constexpr CellSource k4C_other[] = {{f14::Current, 7, N},
                                    {f14::Frequency, 9, D10},
                                    {f14::LinkVoltage, 11, N},
                                    {f14::Insulation, 13, N},
                                    {f14::ActiveCurrent, 15, N},
                                    {f14::IntakePressure, 17, N},
                                    {f14::CompensatorPressure, 19, N},
                                    {f14::IntakeTemperature, 21, N}};
constexpr CellSource k4D_1202[] = {
    {f1202::MotorPhaseA, 7, D10},   {f1202::MotorPhaseB, 9, D10},   {f1202::MotorPhaseC, 11, D10},
    {f1202::MotorImbalance, 13, N}, {f1202::MotorCurrent, 15, D10}, {f1202::MotorActiveCurrent, 17, D10},
    {f1202::MotorLoad, 19, N},      {f1202::Insulation, 21, N},     {f1202::CosPhi, 23, D100}};
constexpr CellSource k4D_1417[] = {
    {f14::Current, 7, N},        {f14::ActiveCurrent, 9, N},  {f14::Frequency, 11, D10},
    {f14::MotorLoad, 13, U},     {f14::CosPhi, 15, D100},     {f14::MotorPhaseA, 17, D10},
    {f14::MotorPhaseB, 19, D10}, {f14::MotorPhaseC, 21, D10}, {f14::MotorImbalance, 23, N}};
constexpr CellSource k4D_other[] = {
    {f14::Current, 7, N},        {f14::ActiveCurrent, 9, N},  {f14::Frequency, 11, D10},
    {f14::LinkVoltage, 13, N},   {f14::Insulation, 15, N},    {f14::MotorPhaseA, 17, D10},
    {f14::MotorPhaseB, 19, D10}, {f14::MotorPhaseC, 21, D10}, {f14::IgbtTemperature, 23, N}};

// Voltages.
constexpr CellSource k56[] = {{cell::VoltageAB, 5, N}, {cell::VoltageBC, 7, N}, {cell::VoltageAC, 9, N}};
constexpr CellSource k58[] = {{cell::VoltageAB, 5, N},
                              {cell::VoltageBC, 7, N},
                              {cell::VoltageAC, 9, N},
                              {f14::Frequency, 11, N},
                              {f14::LinkVoltage, 13, N}};
constexpr CellSource k5A[] = {{cell::VoltageAB, 5, N},      {cell::VoltageBC, 7, N},   {cell::VoltageAC, 9, N},
                              {f14::UnshownVoltage, 11, N}, {f14::LinkVoltage, 13, N}, {f14::Insulation, 15, N},
                              {f14::IgbtTemperature, 17, N}};
constexpr CellSource k5B[] = {{cell::VoltageAB, 5, N},       {cell::VoltageBC, 7, N},    {cell::VoltageAC, 9, N},
                              {f14::UnshownVoltage, 11, N},  {f14::LinkVoltage, 13, N},  {f14::Insulation, 15, N},
                              {f14::IgbtTemperature, 17, N}, {f14::OutputVoltage, 19, N}};

// Telemetry.
constexpr CellSource k74[] = {{f14::VibrationXY, 5, N}};
constexpr CellSource k84[] = {{f14::VibrationZ, 5, N}};
constexpr CellSource k94[] = {{f14::WellheadPressure, 5, N}};
constexpr CellSource kA4[] = {{f14::AnnulusPressure, 5, N}};
constexpr CellSource k77_1415v1422[] = {{f14::WellheadPressure, 5, D100},
                                        {f14::AnnulusPressure, 7, D100},
                                        {f14::LinePressure, 9, D100},
                                        {f14::AnnulusLevel, 11, N}};
constexpr CellSource k77_1415[] = {{f14::WellheadPressure, 5, D10},
                                   {f14::AnnulusPressure, 7, D10},
                                   {f14::LinePressure, 9, D10},
                                   {f14::AnnulusLevel, 11, N}};
constexpr CellSource k77_1202[] = {{f1202::BufferPressure, 5, D100},
                                   {f1202::AnnulusPressure, 7, D100},
                                   {f1202::LinePressure, 9, D100},
                                   {f1202::Level, 11, N}};
constexpr CellSource k77_1308[] = {{f1202::BufferPressure, 5, D10},
                                   {f1202::AnnulusPressure, 7, D10},
                                   {f1202::LinePressure, 9, D10},
                                   {f1202::Level, 11, N}};
constexpr CellSource k77_other[] = {{f14::IntakePressure, 5, N},
                                    {f14::CompensatorPressure, 7, N},
                                    {f14::IntakeTemperature, 9, N},
                                    {f14::MotorTemperature, 11, N}};
constexpr CellSource k79_v1422[] = {{f14::IntakePressure, 5, D10},  {f14::CompensatorPressure, 7, D10},
                                    {f14::IntakeTemperature, 9, N}, {f14::MotorTemperature, 11, N},
                                    {f14::VibrationXY, 13, D10},    {f14::VibrationZ, 15, D10}};
constexpr CellSource k79_1202[] = {{f1202::IntakePressure, 5, D10},  {f1202::CompensatorPressure, 7, D10},
                                   {f1202::IntakeTemperature, 9, N}, {f1202::MotorTemperature, 11, N},
                                   {f1202::VibrationXY, 13, D10},    {f1202::VibrationZ, 15, D10}};
constexpr CellSource k79_1308[] = {{f1202::IntakePressure, 5, N},    {f1202::CompensatorPressure, 7, N},
                                   {f1202::IntakeTemperature, 9, N}, {f1202::MotorTemperature, 11, N},
                                   {f1202::VibrationXY, 13, D10},    {f1202::VibrationZ, 15, D10}};
constexpr CellSource k79_other[] = {{f14::IntakePressure, 5, N},    {f14::CompensatorPressure, 7, N},
                                    {f14::IntakeTemperature, 9, N}, {f14::MotorTemperature, 11, N},
                                    {f14::VibrationXY, 13, D10},    {f14::VibrationZ, 15, D10}};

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
