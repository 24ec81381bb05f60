// Projection of decoded rows onto the event list's columns.

#include "core/eventlog/columns.h"

#include "core/eventlog/column_values.h"
#include "core/eventlog/decode_tables.h"
#include "core/eventlog/decoder.h"

namespace lumo::eventlog {

namespace {

std::string cellText(const DecodedRows& rows, std::size_t i, int c) { return std::string(rows.cell(i, c)); }

bool anyFilled(const DecodedRows& rows, std::size_t i, int first, int last) {
    for (int c = first; c <= last; ++c)
        if (!rows.cell(i, c).empty()) return true;
    return false;
}

// The sensor cells of the families 1415 .. 1424 and the setpoint (group, 0) that
// switches each quantity on.
struct SensorCell {
    int cell;
    int group;
};
constexpr SensorCell kSensorCells[] = {{12, 4}, {13, 5},  {14, 6},  {15, 7},  {24, 8},
                                       {25, 9}, {26, 16}, {27, 17}, {28, 18}, {29, 19}};

}  // namespace

EventColumns::EventColumns(const SetpointHistory& history, const text::Locale& locale)
    : m_history(&history), m_locale(locale), m_layout(columnLayoutFor(history.version(), history.family())) {}

std::vector<std::string> EventColumns::lineTexts(const DecodedRows& rows, std::size_t i,
                                                 std::string_view number) const {
    if (!rows.hasCells(i)) return {};
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(columnCount()));
    out.emplace_back(number);
    out.push_back(cellText(rows, i, 3));
    out.push_back(cellText(rows, i, 2));
    out.push_back(cellText(rows, i, 0) + cellText(rows, i, 1));
    std::vector<std::string> values = valueTexts(rows, i);
    for (std::string& v : values) out.push_back(std::move(v));
    return out;
}

std::vector<std::string> EventColumns::valueTexts(const DecodedRows& rows, std::size_t i) const {
    if (!rows.hasCells(i)) return {};
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(columnCount() - kFirstProjectedColumn));
    const auto c = [&](int n) { return cellText(rows, i, n); };
    const auto cells = [&](int first, int last) {
        for (int n = first; n <= last; ++n) out.push_back(c(n));
    };
    const auto threePhase = [&](int a) { return threePhaseImbalance(c(a), c(a + 1), c(a + 2), m_locale); };

    switch (m_layout) {
    case ColumnLayout::F1403:
        cells(4, 6);
        out.push_back(spreadImbalance(c(4), c(5), c(6), CellsAs::Integers, m_locale));
        cells(7, 10);
        out.push_back(motorCurrent1403(c(10), m_history->loadedValue(50, 10), m_locale));
        cells(11, 14);
        break;
    case ColumnLayout::F1301:
    case ColumnLayout::F1303:
    case ColumnLayout::F1304:
        cells(4, 6);
        out.push_back(threePhase(4));
        cells(7, 9);
        out.push_back(threePhase(7));
        out.push_back(c(10));
        if (m_layout == ColumnLayout::F1301) cells(11, 14);
        else if (m_layout == ColumnLayout::F1304) cells(11, 20);
        else columns1303(rows, i, out);
        break;
    case ColumnLayout::F1202: cells(4, 26); break;
    case ColumnLayout::F1405:
    case ColumnLayout::F1413:
    case ColumnLayout::F1415:
    case ColumnLayout::F1424:
        cells(4, 6);
        out.push_back(spreadImbalance(c(4), c(5), c(6), CellsAs::Integers, m_locale));
        out.push_back(c(7));
        if (m_layout == ColumnLayout::F1424) out.push_back(c(33));
        motorColumns(rows, i, out);
        if (m_layout != ColumnLayout::F1405) {
            cells(16, 18);
            out.push_back(motorCurrentImbalance(c(31), c(16), c(17), c(18), m_locale));
            out.push_back(c(19));
        }
        sensorColumns(rows, i, out);
        break;
    }
    out.resize(static_cast<std::size_t>(columnCount() - kFirstProjectedColumn));
    return out;
}

// c8, c9, c10, motor full current, c11, motor active current, motor load, cos phi.
void EventColumns::motorColumns(const DecodedRows& rows, std::size_t i, std::vector<std::string>& out) const {
    const auto c = [&](int n) { return cellText(rows, i, n); };
    const std::string c10 = c(10);
    const std::string c11 = c(11);
    // The rated values are looked up only for a line that carries a current.
    MotorRating rating;
    if (!c10.empty() || !c11.empty()) {
        const model::ParamTable& params = m_history->log().params();
        rating.voltage = m_history->setpointAt(i, 50, 10);
        rating.voltageDivisor = params.at(50, 10).divisor;
        rating.current = m_history->setpointAt(i, 59, 0);
        rating.currentDivisor = params.at(59, 0).divisor;
        rating.limit = m_history->setpointAt(i, 50, 12);
        rating.limitDivisor = params.at(50, 12).divisor;
    }
    out.push_back(c(8));
    out.push_back(c(9));
    out.push_back(c10);
    out.push_back(motorCurrent(c(22), c10, rating.voltage, m_locale));
    out.push_back(c11);
    out.push_back(motorCurrent(c(23), c11, rating.voltage, m_locale));
    out.push_back(motorLoad(c(30), c11, rating, m_locale));
    out.push_back(cosPhi(c(21), c10, c11, m_locale));
}

void EventColumns::sensorColumns(const DecodedRows& rows, std::size_t i, std::vector<std::string>& out) const {
    const std::uint16_t family = m_history->family();
    const bool wellSensors = m_layout == ColumnLayout::F1415 || m_layout == ColumnLayout::F1424;
    const bool gated = isFamily1417To1424(family);
    std::optional<SensorState> state;
    for (const SensorCell& s : kSensorCells) {
        if (s.cell >= 24 && !wellSensors) break;
        std::string text = cellText(rows, i, s.cell);
        if (gated && !text.empty()) {
            // Evaluated once per line, and only for a line that carries a sensor value.
            if (!state) state = m_history->sensorStateAt(i);
            if (state->enable(s.group) < 1) text.clear();
        }
        out.push_back(std::move(text));
    }
}

// Columns 13 .. 18 of the family 1303: the telemetry readings when the record has them,
// else the analog inputs moved to the quantities they are assigned to.
void EventColumns::columns1303(const DecodedRows& rows, std::size_t i, std::vector<std::string>& out) const {
    if (anyFilled(rows, i, 24, 27)) {
        out.emplace_back();
        for (int n = 24; n <= 27; ++n) out.push_back(cellText(rows, i, n));
        out.emplace_back();
    } else if (anyFilled(rows, i, 11, 14)) {
        DecodedRow row = rows.row(i);
        moveAnalogInputs(row, analogInputAssignment(*m_history, i));
        for (int n = 15; n <= 20; ++n) out.push_back(row[static_cast<std::size_t>(n)]);
    }
}

}  // namespace lumo::eventlog
