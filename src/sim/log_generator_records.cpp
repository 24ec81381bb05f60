// Record payloads of the log generator: which words each event code carries for a family,
// filled from one set of measured quantities so that the decoded cells read plausibly
// (voltages near 380 V, frequency near 50 Hz, currents that follow the load, ...).
#include "sim/log_generator_records.h"
#include "sim/setpoint_registers.h"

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

// The word layouts of the decoder, per code and family (the row "other families" last).
Layout layoutOf(std::uint8_t code, std::uint16_t f, std::uint16_t version) {
    switch (code) {
    case 0x38:
    case 0x49: return {{10}, {11}, {7, 10}, {8}, {9}};
    case 0x3B:
    case 0x4C:
        if (oneOf(f, {1301, 1302}) || (code == 0x4C && f == 1303)) return plain({7, 8, 9, 10, 11, 12, 13, 14});
        if (f == 1303) return {{7, 10}, {8, 10}, {9, 10}, {10}, {11}, {12}, {13}, {14}};
        if (oneOf(f, {1304, 1201})) return {{7, 10}, {8, 10}, {9, 10}, {10}, {14}, {11}, {17}, {20}};
        if (f == 1308) return {{13, 10}, {14, 10}, {15, 10}, {16}, {9, 10}, {10, 10}, {12}, {11, 100}};
        if (code == 0x3B) return {{10}, {7, 10}, {8}, {9}, {11}, {12}, {13}, {14}};
        return {{10}, {7, 10}, {8}, {9}, {11}, {12}, {13}, {14}};
    case 0x3C:
    case 0x4D:
        if (f == 1202) return {{13, 10}, {14, 10}, {15, 10}, {16}, {9, 10}, {10, 10}, {12}, {8}, {11, 100}};
        if (families1417to1424(f))
            return {{10}, {11}, {7, 10}, {30, 1, true}, {21, 100}, {16, 10}, {17, 10}, {18, 10}, {31}};
        return {{10}, {11}, {7, 10}, {8}, {9}, {16, 10}, {17, 10}, {18, 10}, {19}};
    case 0x56: return plain({4, 5, 6});
    case 0x58: return plain({4, 5, 6, 7, 8});
    case 0x5A: return plain({4, 5, 6, 32, 8, 9, 19});
    case 0x5B: return plain({4, 5, 6, 32, 8, 9, 19, 33});
    case 0x74: return plain({24});
    case 0x84: return plain({25});
    case 0x94: return plain({26});
    case 0xA4: return plain({27});
    case 0x77:
        if (families1415to1424(f)) {
            const int d = version == 1422 ? 100 : 10;
            return {{26, d}, {27, d}, {28, d}, {29}};
        }
        if (f == 1202) return {{23, 100}, {24, 100}, {25, 100}, {26}};
        if (f == 1308) return {{23, 10}, {24, 10}, {25, 10}, {26}};
        return plain({12, 13, 14, 15});
    case 0x79:
        if (version == 1422) return {{12, 10}, {13, 10}, {14}, {15}, {24, 10}, {25, 10}};
        if (f == 1202) return {{17, 10}, {18, 10}, {19}, {20}, {21, 10}, {22, 10}};
        if (f == 1308) return {{17}, {18}, {19}, {20}, {21, 10}, {22, 10}};
        return {{12}, {13}, {14}, {15}, {24, 10}, {25, 10}};
    default: return {};
    }
}

enum class CellSet { Current14xx, Older, Older1308 };

CellSet cellSetOf(std::uint16_t f) {
    if (oneOf(f, {1308, 1202})) return CellSet::Older1308;
    if (f < 1400) return CellSet::Older;
    return CellSet::Current14xx;
}

// The shown value of a decoded cell for the measured quantities.
double cellValue(int cell, const Measured& m, std::uint16_t f, std::uint16_t version) {
    const bool mpa = version == 1422;  // this version shows pressures in MPa
    switch (cellSetOf(f)) {
    case CellSet::Current14xx:
        switch (cell) {
        case 4:
        case 5:
        case 6: return m.u[cell - 4];
        case 7: return m.frequency;
        case 8: return m.ud;
        case 9: return m.insulation;
        case 10: return m.current;
        case 11: return m.activeCurrent;
        case 12:
        case 13: return mpa ? m.sensors[cell - 12] / 10.0 : m.sensors[cell - 12];
        case 14:
        case 15: return m.sensors[cell - 12];
        case 16:
        case 17:
        case 18: return m.phase[cell - 16];
        case 19: return m.igbtTemperature;
        case 21: return m.cosPhi;
        case 22: return m.current * 0.62;
        case 23: return m.activeCurrent * 0.62;
        case 24: return m.vibrationXY;
        case 25: return m.vibrationZ;
        case 26:
        case 27:
        case 28: return mpa ? m.pressures[cell - 26] / 10.0 : m.pressures[cell - 26];
        case 29: return m.level;
        case 30: return m.load;
        case 31: return m.imbalance;
        case 32:
        case 33: return m.outputVoltage;
        default: return 0;
        }
    case CellSet::Older:
        switch (cell) {
        case 4:
        case 5:
        case 6: return m.u[cell - 4];
        case 7:
        case 8:
        case 9: return m.phase[cell - 7];
        case 10: return m.insulation;
        case 11:
        case 12:
        case 13:
        case 14: return m.sensors[cell - 11];
        case 16:
        case 20: return m.imbalance;
        case 17: return m.load;
        case 24:
        case 25:
        case 26:
        case 27: return m.sensors[cell - 24];
        default: return 0;
        }
    case CellSet::Older1308:
        switch (cell) {
        case 4:
        case 5:
        case 6: return m.u[cell - 4];
        case 7: return m.voltageImbalance;
        case 8: return m.insulation;
        case 9: return m.frequency;
        case 10: return m.current;
        case 11: return m.cosPhi;
        case 12: return m.load;
        case 13:
        case 14:
        case 15: return m.phase[cell - 13];
        case 16: return m.imbalance;
        case 17: return m.vibrationXY;
        case 18: return m.vibrationZ;
        case 19:
        case 20: return m.sensors[cell - 17];
        case 21:
        case 22: return m.sensors[cell - 21] / 10.0;
        case 23:
        case 24:
        case 25: return f == 1202 ? m.pressures[cell - 23] / 10.0 : m.pressures[cell - 23];
        case 26: return m.level;
        default: return 0;
        }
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
