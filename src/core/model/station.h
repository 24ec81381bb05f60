#pragma once
// The station type of a controller, as the description files name their columns. It is
// built from the current values of a parameter-table copy, so the caller fills those
// (version, rated currents) first.

#include <cstdint>
#include <string>

#include "core/model/param_table.h"

namespace lumo::model {

// 0..999 (and any smaller number) as decimal; 1000 "1К0", 1400 "1К4", 1600 "1К6",
// 2000 "2К0"; empty for every other value above 999.
std::string ratedCurrentText(std::int32_t amperes);

// Station key for a table of `family`:
//   13xx: "ЗЕ02 - " + rated-current text of (50, 0);
//   12xx: "ЗЕ01 - 400";
//   other families: "ЗЕ06 - " + rated-current text of (11, 12), and for (11, 12) <= 999
//   the power-switch suffix "-1" when (50, 0) is 8, "-2" when it is 10.
std::string stationKey(const ParamTable& copy, std::uint16_t family);

}  // namespace lumo::model
