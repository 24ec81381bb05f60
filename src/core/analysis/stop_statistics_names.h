#pragma once
// Names and slice colours of the stop statistics ("Причины остановов"), per family and
// version of a log.
//
// First stop codes are 1..64, second stop codes 1..32; a code without a name is not
// shown and not counted in the total. The families 1202 and 1308 take their names from
// the short-name tables S2 (1202) and S3 (1308) (the second codes of 1308 are S3 of
// code + 32; 1202 names no second code; a name "?" is no name) and their colours from
// the 65-colour palette (first code: entry code; second code: entry code + 32). Every
// other family has its own tables, with the names of a few codes depending on the exact
// version; their colours are fixed per code: a first code uses its palette entry, a
// second code one of 32 colours of its own that the palette does not hold, so that no
// two slices of one chart share a colour.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/analysis/stats_format.h"

namespace lumo::analysis {

inline constexpr int kFirstStopCodes = 64;
inline constexpr int kSecondStopCodes = 32;

// The palette: index 0..64 as listed for the families 1202 and 1308; white outside.
Rgb stopPaletteColour(int index);

// The name of a first (1..64) or second (1..32) stop code in a log of that version and
// family; nullopt for no name (and for codes out of range).
std::optional<std::string_view> firstStopName(int code, std::uint16_t version, std::uint16_t family);
std::optional<std::string_view> secondStopName(int code, std::uint16_t version, std::uint16_t family);

// The slice colour of a named code.
Rgb firstStopColour(int code, std::uint16_t family);
Rgb secondStopColour(int code, std::uint16_t family);

}  // namespace lumo::analysis
