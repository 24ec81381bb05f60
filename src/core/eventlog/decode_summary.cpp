// The summary mode ("Обобщение"): a row of the list shows, besides what its record
// carries, the last values known for the family's measured cells, so that a stop line,
// for instance, shows the voltages and sensor readings in force when it tripped.

#include <initializer_list>
#include <span>

#include "core/eventlog/decoder.h"

namespace lumo::eventlog {

namespace {

constexpr int k1415Cells[] = {4, 5, 6, 12, 13, 14, 15, 24, 25, 26, 27, 28, 29};
constexpr int k1405Cells[] = {4, 5, 6, 12, 13, 14, 15};
constexpr int k1303Cells[] = {4, 5, 6};
constexpr int k1304Cells[] = {4, 5, 6, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
constexpr int k1202Cells[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
// Frequency and currents, which read 0 once the motor has stopped.
constexpr int k1202Zeroed[] = {9, 10, 11, 12, 13, 14, 15, 16};
constexpr int k1417Cells[] = {4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                              18, 19, 21, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
constexpr int k1417Zeroed[] = {7, 10, 11, 16, 17, 18, 21, 30, 31};

bool isOneOf(std::uint16_t v, std::initializer_list<std::uint16_t> set) {
    for (const std::uint16_t s : set)
        if (s == v) return true;
    return false;
}

}  // namespace

void SummaryMemory::apply(DecodedRow& row) {
    if (m_family == 1403) return;
    const std::string head = row[0] + row[1];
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
        if (row[0] == "Останов") fill(cells);
        remember(cells);
    };
    // Rows of measurements and events of the motor take the values from memory; stops
    // zero the frequency and currents remembered.
    const auto onEvents = [&](std::span<const int> cells, std::span<const int> zeroed) {
        const std::string& kind = row[0];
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
