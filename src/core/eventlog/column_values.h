#pragma once
// The computed columns of the event list: values the list derives from several cells
// of a decoded row and from the setpoints in force at the record. The graphs, the
// export and the reports compute some of them the same way.
//
// Cells are texts as the decoder writes them (numbers with the locale's decimal
// separator); an empty text means no value. Results are truncated (toward zero) to one
// decimal and written in the shortest decimal form with the locale's separator, except
// the imbalances, which are integer parts written as integers. Setpoint values are raw
// register values (SetpointAt); divisors of 0 read as 1.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/locale.h"

namespace lumo::eventlog {

// x truncated toward zero to one decimal, in the shortest decimal form ("49,5", "50").
std::string truncatedText(double x, const text::Locale& locale);

enum class CellsAs : std::uint8_t { Integers, Reals };

// Spread imbalance of three cells: (largest - smallest) * 100 / ((a + b + c) / 3), its
// integer part as an integer text. Empty when a cell is no integer (Integers) or no
// number (Reals), or the sum is 0.
std::string spreadImbalance(std::string_view a, std::string_view b, std::string_view c, CellsAs as,
                            const text::Locale& locale);

// Motor full (or active) current: `motorCell` (c22, c23) when not empty; else, when
// `current` (c10, c11) is not empty and L = SetpointAt(50, 10) is not 0,
// current * 380 / L; else `current` as it stands (also when it is no number).
std::string motorCurrent(std::string_view motorCell, std::string_view current, std::int32_t ratedVoltage,
                         const text::Locale& locale);

// The rated values the motor load divides by: raw setpoints and their divisors.
struct MotorRating {
    std::int32_t voltage = 0;         // L, SetpointAt(50, 10)
    std::int32_t voltageDivisor = 1;  // divisor of (50, 10)
    std::int32_t current = 0;         // K, SetpointAt(59, 0)
    std::int32_t currentDivisor = 1;  // divisor of (59, 0)
    std::int32_t limit = 0;           // J, SetpointAt(50, 12)
    std::int32_t limitDivisor = 1;    // divisor of (50, 12)
};
// Motor load: `loadCell` (c30) when not empty; else, when K, L and J are all non-zero and
// `activeCurrent` (c11) is a number, c11 * 380 * 100 / ((L / dL) * (K / dK) * (J / dJ));
// else empty.
std::string motorLoad(std::string_view loadCell, std::string_view activeCurrent, const MotorRating& rating,
                      const text::Locale& locale);

// cos phi: `cosCell` (c21) when not empty; else, when c10 and c11 are numbers and c10 is
// not 0 (the text "0" or any zero), c11 / c10; else empty.
std::string cosPhi(std::string_view cosCell, std::string_view fullCurrent, std::string_view activeCurrent,
                   const text::Locale& locale);

// Motor current imbalance: `imbalanceCell` (c31) when not empty; else the spread
// imbalance of the phase currents (c16..c18) read as real numbers.
std::string motorCurrentImbalance(std::string_view imbalanceCell, std::string_view a, std::string_view b,
                                  std::string_view c, const text::Locale& locale);

// Motor current of the family 1403: c10 * 380 / `ratedVoltage` (the `value` of (50, 10)
// after loading) when c10 is a number and the value is not 0; else c10 as it stands.
std::string motorCurrent1403(std::string_view current, std::int32_t ratedVoltage, const text::Locale& locale);

}  // namespace lumo::eventlog
