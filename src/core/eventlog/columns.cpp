// Projection of decoded rows onto the event list's columns.

#include "core/eventlog/columns.h"

#include "core/eventlog/column_values.h"
#include "core/eventlog/decode_tables.h"
#include "core/eventlog/decoder.h"

namespace lumo::eventlog {

namespace {

namespace f14 = cell::f14xx;
namespace f13 = cell::f13xx;
namespace f1303 = cell::f1303;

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
constexpr SensorCell kSensorCells[] = {
    {f14::IntakePressure, 4}, {f14::CompensatorPressure, 5}, {f14::IntakeTemperature, 6}, {f14::MotorTemperature, 7},
    {f14::VibrationXY, 8},    {f14::VibrationZ, 9},          {f14::WellheadPressure, 16}, {f14::AnnulusPressure, 17},
    {f14::LinePressure, 18},  {f14::AnnulusLevel, 19}};

}  // namespace

EventColumns::EventColumns(const SetpointHistory& history, const text::Locale& locale)
    : m_history(&history), m_locale(locale), m_layout(columnLayoutFor(history.version(), history.family())) {}

std::vector<std::string> EventColumns::lineTexts(const DecodedRows& rows, std::size_t i,
                                                 std::string_view number) const {
    if (!rows.hasCells(i)) return {};
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(columnCount()));
    out.emplace_back(number);
    out.push_back(cellText(rows, i, cell::Date));
    out.push_back(cellText(rows, i, cell::Time));
    out.push_back(cellText(rows, i, cell::Kind) + cellText(rows, i, cell::Detail));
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

    const auto voltages = [&] { cells(cell::VoltageAB, cell::VoltageAC); };
    const auto voltageSpread = [&] {
        return spreadImbalance(c(cell::VoltageAB), c(cell::VoltageBC), c(cell::VoltageAC), CellsAs::Integers, m_locale);
    };

    switch (m_layout) {
    case ColumnLayout::F1403:
        voltages();
        out.push_back(voltageSpread());
        cells(f14::Frequency, f14::Current);
        out.push_back(motorCurrent1403(c(f14::Current), m_history->loadedValue(50, 10), m_locale));
        cells(cell::f1403::AnalogInput1, cell::f1403::AnalogInput4);
        break;
    case ColumnLayout::F1301:
    case ColumnLayout::F1303:
    case ColumnLayout::F1304:
        voltages();
        out.push_back(threePhase(cell::VoltageAB));
        cells(f13::PhaseA, f13::PhaseC);
        out.push_back(threePhase(f13::PhaseA));
        out.push_back(c(f13::Insulation));
        if (m_layout == ColumnLayout::F1301) cells(f13::AnalogInput1, f13::AnalogInput4);
        else if (m_layout == ColumnLayout::F1304) cells(cell::f1304::IntakePressure, cell::f1304::Level);
        else columns1303(rows, i, out);
        break;
    case ColumnLayout::F1202: cells(cell::FirstValue, cell::f1202::Level); break;
    case ColumnLayout::F1405:
    case ColumnLayout::F1413:
    case ColumnLayout::F1415:
    case ColumnLayout::F1424:
        voltages();
        out.push_back(voltageSpread());
        out.push_back(c(f14::Frequency));
        if (m_layout == ColumnLayout::F1424) out.push_back(c(f14::OutputVoltage));
        motorColumns(rows, i, out);
        if (m_layout != ColumnLayout::F1405) {
            cells(f14::MotorPhaseA, f14::MotorPhaseC);
            out.push_back(motorCurrentImbalance(c(f14::MotorImbalance), c(f14::MotorPhaseA), c(f14::MotorPhaseB),
                                                c(f14::MotorPhaseC), m_locale));
            out.push_back(c(f14::IgbtTemperature));
        }
        sensorColumns(rows, i, out);
        break;
    }
    out.resize(static_cast<std::size_t>(columnCount() - kFirstProjectedColumn));
    return out;
}

// Ud, insulation, full current, motor full current, active current, motor active
// current, motor load, cos phi.
void EventColumns::motorColumns(const DecodedRows& rows, std::size_t i, std::vector<std::string>& out) const {
    const auto c = [&](int n) { return cellText(rows, i, n); };
    const std::string current = c(f14::Current);
    const std::string active = c(f14::ActiveCurrent);
    // The rated values are looked up only for a line that carries a current.
    MotorRating rating;
    if (!current.empty() || !active.empty()) {
        const model::ParamTable& params = m_history->log().params();
        rating.voltage = m_history->setpointAt(i, 50, 10);
        rating.voltageDivisor = params.at(50, 10).divisor;
        rating.current = m_history->setpointAt(i, 59, 0);
        rating.currentDivisor = params.at(59, 0).divisor;
        rating.limit = m_history->setpointAt(i, 50, 12);
        rating.limitDivisor = params.at(50, 12).divisor;
    }
    out.push_back(c(f14::LinkVoltage));
    out.push_back(c(f14::Insulation));
    out.push_back(current);
    out.push_back(motorCurrent(c(f14::MotorCurrent), current, rating.voltage, m_locale));
    out.push_back(active);
    out.push_back(motorCurrent(c(f14::MotorActiveCurrent), active, rating.voltage, m_locale));
    out.push_back(motorLoad(c(f14::MotorLoad), active, rating, m_locale));
    out.push_back(cosPhi(c(f14::CosPhi), current, active, m_locale));
}

void EventColumns::sensorColumns(const DecodedRows& rows, std::size_t i, std::vector<std::string>& out) const {
    const std::uint16_t family = m_history->family();
    const bool wellSensors = m_layout == ColumnLayout::F1415 || m_layout == ColumnLayout::F1424;
    const bool gated = isFamily1417To1424(family);
    std::optional<SensorState> state;
    for (const SensorCell& s : kSensorCells) {
        if (s.cell >= f14::VibrationXY && !wellSensors) break;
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
    if (anyFilled(rows, i, f1303::TelemetryIntakePressure, f1303::TelemetryIntakeTemperature)) {
        out.emplace_back();
        for (int n = f1303::TelemetryIntakePressure; n <= f1303::TelemetryIntakeTemperature; ++n)
            out.push_back(cellText(rows, i, n));
        out.emplace_back();
    } else if (anyFilled(rows, i, f13::AnalogInput1, f13::AnalogInput4)) {
        DecodedRow row = rows.row(i);
        moveAnalogInputs(row, analogInputAssignment(*m_history, i));
        for (int n = f1303::Level; n <= f1303::Vibration; ++n) out.push_back(row[static_cast<std::size_t>(n)]);
    }
}

}  // namespace lumo::eventlog
