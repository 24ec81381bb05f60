#pragma once
// Internal to the log generator: the payloads of the measuring records and the stop codes,
// per firmware family.

#include <array>
#include <cstdint>
#include <vector>

#include "sim/log_generator_life.h"

namespace lumo::sim::loggen {

// What makes a protective stop, and how it shows in the values recorded at the trip.
enum class Disturbance { None, Underload, Overload, LowVoltage, Imbalance, Insulation, MotorHot };

// The station's measured quantities at one moment, in shown units (V, Hz, A, kOhm, atm, °C,
// g, m, %).
struct Measured {
    std::array<double, 3> u{};  // U AB, U BC, U AC
    double voltageImbalance = 0;
    double ud = 0;          // DC link voltage
    double insulation = 0;  // kOhm
    double frequency = 0;
    double current = 0;  // full current of the station
    double activeCurrent = 0;
    double cosPhi = 0;
    double load = 0;                // motor load, %
    std::array<double, 3> phase{};  // motor phase currents
    double imbalance = 0;           // motor current imbalance, %
    double igbtTemperature = 0;
    std::array<double, 4> sensors{};  // intake pressure, compensator pressure, intake and motor temperature
    double vibrationXY = 0;
    double vibrationZ = 0;
    std::array<double, 3> pressures{};  // wellhead, annulus, line
    double level = 0;                   // annulus level, m
    double outputVoltage = 0;
};

Measured measure(bool running, Disturbance d, double load, Rng& rng);

// The payload words of a measuring record (currents, protective stop after its two code
// bytes, voltage, telemetry other than 0x75) for the family's decoding.
std::vector<std::uint8_t> measuredPayload(std::uint8_t code, const Measured& m, std::uint16_t family,
                                          std::uint16_t version);

// The record codes a family's firmware writes.
struct RecordCodes {
    std::uint8_t currents = 0x3C;
    std::uint8_t trip = 0x4D;
    std::uint8_t voltage = 0x5A;
    std::vector<std::uint8_t> telemetry;
};
RecordCodes recordCodesOf(std::uint16_t family, std::uint16_t version);

struct TripReason {
    std::uint8_t first = 0;   // first stop code (what tripped)
    std::uint8_t second = 0;  // second stop code (the reason or the power-stage fault)
    Disturbance disturbance = Disturbance::None;
};
// Stop codes that the family's texts name, for a protective-stop code.
std::vector<TripReason> tripReasonsOf(std::uint8_t tripCode, std::uint16_t family);

// The fifteen header words 11..39 for the family's register map (older map: offsets 23..29
// stay 0); ratio32 is the value of (3, 2), which scales the phase currents of 1304 and later.
std::vector<std::uint16_t> headerWordsOf(const Measured& m, std::uint16_t family, std::int32_t ratio32);

}  // namespace lumo::sim::loggen
