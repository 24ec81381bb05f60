// The summary mode ("Обобщение"): a row of the list shows, besides what its record
// carries, the last values known for the family's measured cells, so that a stop line,
// for instance, shows the voltages and sensor readings in force when it tripped.

#include <array>
#include <initializer_list>
#include <span>

#include "core/eventlog/decoder.h"

namespace lumo::eventlog {

namespace {

namespace f14 = cell::f14xx;
namespace f1304 = cell::f1304;
namespace f1202 = cell::f1202;

// The cells first .. last.
template <int First, int Last>
constexpr std::array<int, Last - First + 1> cellRange() {
    std::array<int, Last - First + 1> cells{};
    for (int i = First; i <= Last; ++i) cells[static_cast<std::size_t>(i - First)] = i;
    return cells;
}

constexpr int k1415Cells[] = {
    cell::VoltageAB,        cell::VoltageBC,       cell::VoltageAC,  f14::IntakePressure, f14::CompensatorPressure,
    f14::IntakeTemperature, f14::MotorTemperature, f14::VibrationXY, f14::VibrationZ,     f14::WellheadPressure,
    f14::AnnulusPressure,   f14::LinePressure,     f14::AnnulusLevel};
constexpr int k1405Cells[] = {cell::VoltageAB,      cell::VoltageBC,          cell::VoltageAC,
                              f14::IntakePressure,  f14::CompensatorPressure, f14::IntakeTemperature,
                              f14::MotorTemperature};
constexpr int k1303Cells[] = {cell::VoltageAB, cell::VoltageBC, cell::VoltageAC};
constexpr int k1304Cells[] = {cell::VoltageAB,
                              cell::VoltageBC,
                              cell::VoltageAC,
                              f1304::IntakePressure,
                              f1304::CompensatorPressure,
                              f1304::IntakeTemperature,
                              f1304::MotorTemperature,
                              f1304::VibrationXY,
                              f1304::VibrationZ,
                              f1304::WellheadPressure,
                              f1304::AnnulusPressure,
                              f1304::LinePressure,
                              f1304::Level};
// Every value cell the list shows.
constexpr auto k1202Cells = cellRange<cell::FirstValue, f1202::Level>();
// The motor's currents, cos phi, load and imbalance, which read 0 once the motor has stopped.
constexpr auto k1202Zeroed = cellRange<f1202::MotorCurrent, f1202::MotorImbalance>();
// Every value cell but the unused 20 and the motor currents, which only the log header carries.
constexpr int k1417Cells[] = {
    cell::VoltageAB,        cell::VoltageBC,       cell::VoltageAC,    f14::Frequency,      f14::LinkVoltage,
    f14::Insulation,        f14::Current,          f14::ActiveCurrent, f14::IntakePressure, f14::CompensatorPressure,
    f14::IntakeTemperature, f14::MotorTemperature, f14::MotorPhaseA,   f14::MotorPhaseB,    f14::MotorPhaseC,
    f14::IgbtTemperature,   f14::CosPhi,           f14::VibrationXY,   f14::VibrationZ,     f14::WellheadPressure,
    f14::AnnulusPressure,   f14::LinePressure,     f14::AnnulusLevel,  f14::MotorLoad,      f14::MotorImbalance,
    f14::UnshownVoltage,    f14::OutputVoltage};
// Frequency and currents (with cos phi, load and imbalance), which read 0 once the motor
// has stopped.
constexpr int k1417Zeroed[] = {f14::Frequency,   f14::Current, f14::ActiveCurrent, f14::MotorPhaseA,   f14::MotorPhaseB,
                               f14::MotorPhaseC, f14::CosPhi,  f14::MotorLoad,     f14::MotorImbalance};

bool isOneOf(std::uint16_t v, std::initializer_list<std::uint16_t> set) {
    for (const std::uint16_t s : set)
        if (s == v) return true;
    return false;
}

}  // namespace

void SummaryMemory::apply(DecodedRow& row) {
    if (m_family == 1403) return;
    const std::string head = row[cell::Kind] + row[cell::Detail];
    if (head == "Пуск питание" || head == "Стоп питание")
        for (std::string& m : m_memory) m.clear();

    const auto fill = [&](std::span<const int> cells) {
        for (const int i : cells)
            if (row[i].empty()) row[i] = m_memory[i];
    };
    const auto remember = [&](std::span<const int> cells) {
        for (const int i : cells)
            if (!row[i].empty()) m_memory[i] = row[i];
    };
    const auto zero = [&](std::span<const int> cells) {
        for (const int i : cells)
            if (!m_memory[i].empty()) m_memory[i] = "0";
    };
    // Protective stops take the values from memory; every row updates the memory.
    const auto onStops = [&](std::span<const int> cells) {
        if (row[cell::Kind] == "Останов") fill(cells);
        remember(cells);
    };
    // Rows of measurements and events of the motor take the values from memory; stops
    // zero the frequency and currents remembered.
    const auto onEvents = [&](std::span<const int> cells, std::span<const int> zeroed) {
        const std::string& kind = row[cell::Kind];
        if (kind == "Стоп") zero(zeroed);
        if (kind != "Запись " && kind != "Ключ" && kind != "Чтение журнала" && kind != "Сообщение") fill(cells);
        remember(cells);
        if (kind == "Останов") zero(zeroed);
    };

    if (m_family == 1415) onStops(k1415Cells);
    else if (isOneOf(m_family, {1405, 1409, 1410, 1412})) onStops(k1405Cells);
    else if (m_family == 1303) onStops(k1303Cells);
    else if (m_family == 1304 || m_family == 1201) onStops(k1304Cells);
    else if (m_family == 1202 || m_family == 1308) onEvents(k1202Cells, k1202Zeroed);
    else if (isFamily1417To1424(m_family)) onEvents(k1417Cells, k1417Zeroed);
}

}  // namespace lumo::eventlog
