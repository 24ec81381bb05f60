// Record payloads of the log generator: which words each event code carries for a family,
// filled from one set of measured quantities so that the decoded cells read plausibly
// (voltages near 380 V, frequency near 50 Hz, currents that follow the load, ...).
#include "sim/log_generator_records.h"
#include "sim/setpoint_registers.h"

#include "core/eventlog/cells.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace lumo::sim::loggen {
namespace {

bool oneOf(std::uint16_t v, std::initializer_list<std::uint16_t> list) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

bool families1417to1424(std::uint16_t f) { return oneOf(f, {1417, 1419, 1421, 1423, 1424}); }
bool families1415to1424(std::uint16_t f) { return f == 1415 || families1417to1424(f); }

namespace cell = eventlog::cell;
namespace f14 = eventlog::cell::f14xx;
namespace f13 = eventlog::cell::f13xx;
namespace f1303 = eventlog::cell::f1303;
namespace f1304 = eventlog::cell::f1304;
namespace f1202 = eventlog::cell::f1202;

// One payload word: the decoded cell it fills and the scale of the raw value.
struct Word {
    int cell;
    int div = 1;
    bool isUnsigned = false;
};
using Layout = std::vector<Word>;

Layout plain(std::initializer_list<int> cells) {
    Layout l;
    for (int c : cells) l.push_back({c, 1});
    return l;
}

// The word layouts of the decoder, per code and family (the row "other families" last):
// the currents and protective stops,
Layout currentsLayout(std::uint8_t code, std::uint16_t f) {
    switch (code) {
    case 0x38:
    case 0x49:
        return {{f14::Current}, {f14::ActiveCurrent}, {f14::Frequency, 10}, {f14::LinkVoltage}, {f14::Insulation}};
    case 0x3B:
    case 0x4C:
        if (oneOf(f, {1301, 1302}) || (code == 0x4C && f == 1303))
            return plain({f13::PhaseA, f13::PhaseB, f13::PhaseC, f13::Insulation, f13::AnalogInput1, f13::AnalogInput2,
                          f13::AnalogInput3, f13::AnalogInput4});
        if (f == 1303)
            return {{f13::PhaseA, 10},   {f13::PhaseB, 10},   {f13::PhaseC, 10},   {f13::Insulation},
                    {f13::AnalogInput1}, {f13::AnalogInput2}, {f13::AnalogInput3}, {f13::AnalogInput4}};
        if (oneOf(f, {1304, 1201}))
            return {{f13::PhaseA, 10},         {f13::PhaseB, 10},       {f13::PhaseC, 10},         {f13::Insulation},
                    {f1304::MotorTemperature}, {f1304::IntakePressure}, {f1304::WellheadPressure}, {f1304::Level}};
        if (f == 1308)
            return {{f1202::MotorPhaseA, 10}, {f1202::MotorPhaseB, 10},  {f1202::MotorPhaseC, 10},
                    {f1202::MotorImbalance},  {f1202::MotorCurrent, 10}, {f1202::MotorActiveCurrent, 10},
                    {f1202::MotorLoad},       {f1202::CosPhi, 100}};
        return {{f14::Current},       {f14::Frequency, 10},  {f14::LinkVoltage},         {f14::Insulation},
                {f14::ActiveCurrent}, {f14::IntakePressure}, {f14::CompensatorPressure}, {f14::IntakeTemperature}};
    case 0x3C:
    case 0x4D:
        if (f == 1202)
            return {{f1202::MotorPhaseA, 10}, {f1202::MotorPhaseB, 10},  {f1202::MotorPhaseC, 10},
                    {f1202::MotorImbalance},  {f1202::MotorCurrent, 10}, {f1202::MotorActiveCurrent, 10},
                    {f1202::MotorLoad},       {f1202::Insulation},       {f1202::CosPhi, 100}};
        if (families1417to1424(f))
            return {{f14::Current},       {f14::ActiveCurrent},   {f14::Frequency, 10},   {f14::MotorLoad, 1, true},
                    {f14::CosPhi, 100},   {f14::MotorPhaseA, 10}, {f14::MotorPhaseB, 10}, {f14::MotorPhaseC, 10},
                    {f14::MotorImbalance}};
        return {{f14::Current},         {f14::ActiveCurrent},   {f14::Frequency, 10},
                {f14::LinkVoltage},     {f14::Insulation},      {f14::MotorPhaseA, 10},
                {f14::MotorPhaseB, 10}, {f14::MotorPhaseC, 10}, {f14::IgbtTemperature}};
    default: return {};
    }
}

// the voltages,
Layout voltageLayout(std::uint8_t code) {
    switch (code) {
    case 0x56: return plain({cell::VoltageAB, cell::VoltageBC, cell::VoltageAC});
    case 0x58: return plain({cell::VoltageAB, cell::VoltageBC, cell::VoltageAC, f14::Frequency, f14::LinkVoltage});
    case 0x5A:
        return plain({cell::VoltageAB, cell::VoltageBC, cell::VoltageAC, f14::UnshownVoltage, f14::LinkVoltage,
                      f14::Insulation, f14::IgbtTemperature});
    case 0x5B:
        return plain({cell::VoltageAB, cell::VoltageBC, cell::VoltageAC, f14::UnshownVoltage, f14::LinkVoltage,
                      f14::Insulation, f14::IgbtTemperature, f14::OutputVoltage});
    default: return {};
    }
}

// and the telemetry.
Layout telemetryLayout(std::uint8_t code, std::uint16_t f, std::uint16_t version) {
    switch (code) {
    case 0x74: return plain({f14::VibrationXY});
    case 0x84: return plain({f14::VibrationZ});
    case 0x94: return plain({f14::WellheadPressure});
    case 0xA4: return plain({f14::AnnulusPressure});
    case 0x77:
        if (families1415to1424(f)) {
            const int d = version == 1422 ? 100 : 10;
            return {{f14::WellheadPressure, d}, {f14::AnnulusPressure, d}, {f14::LinePressure, d}, {f14::AnnulusLevel}};
        }
        if (f == 1202)
            return {{f1202::BufferPressure, 100},
                    {f1202::AnnulusPressure, 100},
                    {f1202::LinePressure, 100},
                    {f1202::Level}};
        if (f == 1308)
            return {
                {f1202::BufferPressure, 10}, {f1202::AnnulusPressure, 10}, {f1202::LinePressure, 10}, {f1202::Level}};
        return plain({f14::IntakePressure, f14::CompensatorPressure, f14::IntakeTemperature, f14::MotorTemperature});
    case 0x79:
        if (version == 1422)
            return {{f14::IntakePressure, 10}, {f14::CompensatorPressure, 10}, {f14::IntakeTemperature},
                    {f14::MotorTemperature},   {f14::VibrationXY, 10},         {f14::VibrationZ, 10}};
        if (f == 1202)
            return {{f1202::IntakePressure, 10}, {f1202::CompensatorPressure, 10}, {f1202::IntakeTemperature},
                    {f1202::MotorTemperature},   {f1202::VibrationXY, 10},         {f1202::VibrationZ, 10}};
        if (f == 1308)
            return {{f1202::IntakePressure},   {f1202::CompensatorPressure}, {f1202::IntakeTemperature},
                    {f1202::MotorTemperature}, {f1202::VibrationXY, 10},     {f1202::VibrationZ, 10}};
        return {{f14::IntakePressure},   {f14::CompensatorPressure}, {f14::IntakeTemperature},
                {f14::MotorTemperature}, {f14::VibrationXY, 10},     {f14::VibrationZ, 10}};
    default: return {};
    }
}

Layout layoutOf(std::uint8_t code, std::uint16_t f, std::uint16_t version) {
    switch (code) {
    case 0x38:
    case 0x49:
    case 0x3B:
    case 0x4C:
    case 0x3C:
    case 0x4D: return currentsLayout(code, f);
    case 0x56:
    case 0x58:
    case 0x5A:
    case 0x5B: return voltageLayout(code);
    default: return telemetryLayout(code, f, version);
    }
}

enum class CellSet { Current14xx, Older, Older1308 };

CellSet cellSetOf(std::uint16_t f) {
    if (oneOf(f, {1308, 1202})) return CellSet::Older1308;
    if (f < 1400) return CellSet::Older;
    return CellSet::Current14xx;
}

// The sensors of `Measured`, by their place in its array.
namespace sensor {
constexpr std::size_t IntakePressure = 0;
constexpr std::size_t CompensatorPressure = 1;
constexpr std::size_t IntakeTemperature = 2;
constexpr std::size_t MotorTemperature = 3;
}  // namespace sensor

double voltageOf(int c, const Measured& m) { return m.u[static_cast<std::size_t>(c - cell::VoltageAB)]; }

// The shown value of a cell of the families 1403 .. 1424; `mpa` for the version whose
// pressures are in megapascals.
double value14xx(int c, const Measured& m, bool mpa) {
    const double pressureUnit = mpa ? 10.0 : 1.0;
    switch (c) {
    case cell::VoltageAB:
    case cell::VoltageBC:
    case cell::VoltageAC: return voltageOf(c, m);
    case f14::Frequency: return m.frequency;
    case f14::LinkVoltage: return m.ud;
    case f14::Insulation: return m.insulation;
    case f14::Current: return m.current;
    case f14::ActiveCurrent: return m.activeCurrent;
    case f14::IntakePressure: return m.sensors[sensor::IntakePressure] / pressureUnit;
    case f14::CompensatorPressure: return m.sensors[sensor::CompensatorPressure] / pressureUnit;
    case f14::IntakeTemperature: return m.sensors[sensor::IntakeTemperature];
    case f14::MotorTemperature: return m.sensors[sensor::MotorTemperature];
    case f14::MotorPhaseA: return m.phase[0];
    case f14::MotorPhaseB: return m.phase[1];
    case f14::MotorPhaseC: return m.phase[2];
    case f14::IgbtTemperature: return m.igbtTemperature;
    case f14::CosPhi: return m.cosPhi;
    case f14::MotorCurrent: return m.current * 0.62;
    case f14::MotorActiveCurrent: return m.activeCurrent * 0.62;
    case f14::VibrationXY: return m.vibrationXY;
    case f14::VibrationZ: return m.vibrationZ;
    case f14::WellheadPressure: return m.pressures[0] / pressureUnit;
    case f14::AnnulusPressure: return m.pressures[1] / pressureUnit;
    case f14::LinePressure: return m.pressures[2] / pressureUnit;
    case f14::AnnulusLevel: return m.level;
    case f14::MotorLoad: return m.load;
    case f14::MotorImbalance: return m.imbalance;
    case f14::UnshownVoltage:
    case f14::OutputVoltage: return m.outputVoltage;
    default: return 0;
    }
}

// The shown value of a cell of the families 1301 .. 1304 and 1201: the cells 11 .. 14 carry
// the sensors, which are the quantities of 1304 and what the analog inputs of 1301 .. 1303
// read. The cells 16, 17 and 20 have always carried the imbalance and the load, and the
// telemetry cells the sensors in the order of `Measured`; generated logs stay as they were.
double valueOlder(int c, const Measured& m) {
    switch (c) {
    case cell::VoltageAB:
    case cell::VoltageBC:
    case cell::VoltageAC: return voltageOf(c, m);
    case f13::PhaseA: return m.phase[0];
    case f13::PhaseB: return m.phase[1];
    case f13::PhaseC: return m.phase[2];
    case f13::Insulation: return m.insulation;
    case f1304::IntakePressure: return m.sensors[sensor::IntakePressure];
    case f1304::CompensatorPressure: return m.sensors[sensor::CompensatorPressure];
    case f1304::IntakeTemperature: return m.sensors[sensor::IntakeTemperature];
    case f1304::MotorTemperature: return m.sensors[sensor::MotorTemperature];
    case f1304::VibrationZ:
    case f1304::Level: return m.imbalance;
    case f1304::WellheadPressure: return m.load;
    case f1303::TelemetryIntakePressure: return m.sensors[sensor::IntakePressure];
    case f1303::TelemetryCompensatorPressure: return m.sensors[sensor::CompensatorPressure];
    case f1303::TelemetryMotorTemperature: return m.sensors[sensor::IntakeTemperature];
    case f1303::TelemetryIntakeTemperature: return m.sensors[sensor::MotorTemperature];
    default: return 0;
    }
}

// The shown value of a cell of the families 1202 and 1308. The motor current cells have
// always carried the frequency and the station current, and the intake pressures and the
// vibrations each other's values; generated logs stay as they were.
double value1202(int c, const Measured& m, std::uint16_t f) {
    const double pressureUnit = f == 1202 ? 10.0 : 1.0;  // 1202 measures in megapascals
    switch (c) {
    case cell::VoltageAB:
    case cell::VoltageBC:
    case cell::VoltageAC: return voltageOf(c, m);
    case f1202::VoltageImbalance: return m.voltageImbalance;
    case f1202::Insulation: return m.insulation;
    case f1202::MotorCurrent: return m.frequency;
    case f1202::MotorActiveCurrent: return m.current;
    case f1202::CosPhi: return m.cosPhi;
    case f1202::MotorLoad: return m.load;
    case f1202::MotorPhaseA: return m.phase[0];
    case f1202::MotorPhaseB: return m.phase[1];
    case f1202::MotorPhaseC: return m.phase[2];
    case f1202::MotorImbalance: return m.imbalance;
    case f1202::IntakePressure: return m.vibrationXY;
    case f1202::CompensatorPressure: return m.vibrationZ;
    case f1202::IntakeTemperature: return m.sensors[sensor::IntakeTemperature];
    case f1202::MotorTemperature: return m.sensors[sensor::MotorTemperature];
    case f1202::VibrationXY: return m.sensors[sensor::IntakePressure] / 10.0;
    case f1202::VibrationZ: return m.sensors[sensor::CompensatorPressure] / 10.0;
    case f1202::BufferPressure: return m.pressures[0] / pressureUnit;
    case f1202::AnnulusPressure: return m.pressures[1] / pressureUnit;
    case f1202::LinePressure: return m.pressures[2] / pressureUnit;
    case f1202::Level: return m.level;
    default: return 0;
    }
}

// The shown value of a decoded cell for the measured quantities.
double cellValue(int c, const Measured& m, std::uint16_t f, std::uint16_t version) {
    switch (cellSetOf(f)) {
    case CellSet::Current14xx: return value14xx(c, m, version == 1422);
    case CellSet::Older: return valueOlder(c, m);
    case CellSet::Older1308: return value1202(c, m, f);
    }
    return 0;
}

void putWord(std::vector<std::uint8_t>& out, long raw) {
    const auto w = static_cast<std::uint16_t>(raw);
    out.push_back(static_cast<std::uint8_t>(w & 0xFF));
    out.push_back(static_cast<std::uint8_t>(w >> 8));
}

}  // namespace

std::vector<std::uint8_t> measuredPayload(std::uint8_t code, const Measured& m, std::uint16_t family,
                                          std::uint16_t version) {
    std::vector<std::uint8_t> out;
    for (const Word& w : layoutOf(code, family, version)) {
        const double v = cellValue(w.cell, m, family, version) * w.div;
        long raw = std::lround(v);
        raw = w.isUnsigned ? std::clamp(raw, 0L, 65535L) : std::clamp(raw, -32768L, 32767L);
        putWord(out, raw);
    }
    return out;
}

RecordCodes recordCodesOf(std::uint16_t f, std::uint16_t /*version*/) {
    RecordCodes c;
    if (f == 1403) {
        c = {0x38, 0x49, 0x56, {0x74, 0x84, 0x94, 0xA4}};
    } else if (oneOf(f, {1405, 1409, 1410, 1412})) {
        c = {0x38, 0x49, 0x58, {0x74, 0x84}};
    } else if (f == 1415) {
        c = {0x3B, 0x4C, 0x5A, {0x75, 0x77, 0x79}};
    } else if (oneOf(f, {1417, 1419, 1421, 1423})) {
        c = {0x3C, 0x4D, 0x5A, {0x75, 0x77, 0x79}};
    } else if (f == 1424) {
        c = {0x3C, 0x4D, 0x5B, {0x75, 0x77, 0x79}};
    } else if (oneOf(f, {1301, 1302, 1303})) {
        c = {0x3B, 0x4C, 0x56, {0x74}};
    } else if (oneOf(f, {1304, 1201})) {
        c = {0x3B, 0x4C, 0x58, {0x74, 0x84}};
    } else if (f == 1308) {
        c = {0x3B, 0x4C, 0x5A, {0x77, 0x79}};
    } else if (f == 1202) {
        c = {0x3C, 0x4D, 0x5A, {0x77, 0x79}};
    } else {
        c = {0x3C, 0x4D, 0x5A, {0x75, 0x77, 0x79}};
    }
    return c;
}

std::vector<TripReason> tripReasonsOf(std::uint8_t tripCode, std::uint16_t f) {
    using D = Disturbance;
    if (tripCode == 0x4C && oneOf(f, {1301, 1302, 1303}))
        return {{15, 0, D::Underload}, {16, 0, D::Overload},  {18, 0, D::LowVoltage},
                {17, 0, D::Imbalance}, {1, 0, D::Insulation}, {5, 3, D::Overload}};
    if (tripCode == 0x4C && oneOf(f, {1304, 1201}))
        return {{11, 0, D::Underload}, {12, 0, D::Overload},  {14, 0, D::LowVoltage},
                {13, 0, D::Imbalance}, {6, 0, D::Insulation}, {5, 3, D::Overload}};
    if (tripCode == 0x4C && f == 1308)  // short names S3; the second code adds S3 of (code + 32)
        return {{9, 0, D::Underload},  {36, 0, D::Overload},  {11, 0, D::LowVoltage},
                {10, 0, D::Imbalance}, {6, 0, D::Insulation}, {5, 3, D::Overload}};
    if (tripCode == 0x4D && f == 1202)  // short names S2 of the first code
        return {{9, 0, D::Underload},  {27, 0, D::Overload},  {11, 0, D::LowVoltage},
                {10, 0, D::Imbalance}, {6, 0, D::Insulation}, {5, 0, D::Overload}};
    // The 14xx tables: the second code names the drive's reason, the first a sensor or input.
    if (tripCode == 0x4C)  // this table has no current imbalance: a lost phase instead
        return {{0, 10, D::Underload}, {0, 9, D::Overload}, {0, 7, D::LowVoltage}, {0, 6, D::Imbalance},
                {1, 0, D::Insulation}, {0, 5, D::Overload}, {2, 0, D::None}};
    return {{0, 10, D::Underload}, {0, 9, D::Overload},  {0, 7, D::LowVoltage}, {0, 14, D::Imbalance},
            {1, 0, D::Insulation}, {14, 0, D::MotorHot}, {0, 5, D::Overload},   {2, 0, D::None}};
}

Measured measure(bool running, Disturbance d, double load, Rng& rng) {
    auto noise = [&](double spread) { return static_cast<double>(rng.range(-1000, 1000)) / 1000.0 * spread; };
    Measured m;
    const double mains = d == Disturbance::LowVoltage ? 305 : 381;
    for (double& u : m.u) u = mains + noise(6);
    m.voltageImbalance = std::fabs(noise(2));
    m.ud = mains * 1.38 + noise(8);
    m.insulation = d == Disturbance::Insulation ? 25 + noise(10) : 3500 + noise(1500);
    double factor = load;
    if (d == Disturbance::Underload) factor *= 0.45;
    if (d == Disturbance::Overload) factor *= 1.35;
    m.frequency = running ? 48 + noise(2) : 0;
    m.current = running ? kSimFullLoadCurrent * factor + noise(1.5) : 0;
    m.cosPhi = running ? kSimRatedCosPhi + noise(0.04) : 0;
    m.activeCurrent = m.current * m.cosPhi;
    m.load = running ? 100 * factor + noise(3) : 0;
    const double spread = d == Disturbance::Imbalance ? 9 : 1.2;
    for (double& i : m.phase) i = running ? m.current * 0.62 + noise(spread) : 0;
    m.imbalance = running ? (d == Disturbance::Imbalance ? 18 + noise(3) : 2 + std::fabs(noise(2))) : 0;
    m.igbtTemperature = running ? 47 + noise(6) : 28 + noise(3);
    m.sensors[0] = 86 + noise(8);                                                      // intake pressure, atm
    m.sensors[1] = 9 + noise(1);                                                       // compensator pressure
    m.sensors[2] = 74 + noise(3);                                                      // intake temperature
    m.sensors[3] = (d == Disturbance::MotorHot ? 128 : running ? 96 : 80) + noise(4);  // motor
    m.vibrationXY = running ? 0.6 + noise(0.3) : 0;
    m.vibrationZ = running ? 0.4 + noise(0.2) : 0;
    m.pressures = {24 + noise(3), 18 + noise(2), 21 + noise(2)};
    m.level = 950 + noise(120);
    m.outputVoltage = running ? 370 + noise(10) : 0;
    return m;
}

std::vector<std::uint16_t> headerWordsOf(const Measured& m, std::uint16_t f, std::int32_t ratio32) {
    std::vector<std::uint16_t> w(15, 0);
    auto put = [&](int offset, double v) {
        w[static_cast<std::size_t>((offset - 11) / 2)] =
            static_cast<std::uint16_t>(std::clamp(std::lround(v), -32768L, 32767L));
    };
    put(11, m.u[0]);
    put(13, m.u[1]);
    put(15, m.u[2]);
    if (f >= 1400 || f == 0) {
        put(17, m.ud);
        put(19, m.frequency * 10);
        put(21, m.current);
        put(23, m.cosPhi * 100);
        put(25, m.activeCurrent);
        put(27, m.current * 0.62 * 10);
        put(29, m.activeCurrent * 0.62 * 10);
        put(31, m.insulation);
        for (int i = 0; i < 4; ++i) put(33 + 2 * i, m.sensors[static_cast<std::size_t>(i)]);
        return w;
    }
    // The phase currents of the newer older-map stations are scaled by the ratio in (3, 2).
    const bool scaled = !oneOf(f, {1301, 1302, 1303}) && ratio32 >= 1;
    for (int i = 0; i < 3; ++i) {
        const double amps = m.phase[static_cast<std::size_t>(i)];
        put(17 + 2 * i, scaled ? amps * 10 * ratio32 / 3800.0 : amps);
    }
    put(31, m.insulation);
    for (int i = 0; i < 4; ++i) put(33 + 2 * i, m.sensors[static_cast<std::size_t>(i)]);
    return w;
}

}  // namespace lumo::sim::loggen
