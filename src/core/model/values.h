#pragma once
// How a parameter's raw value reads to the user: numbers are raw / divisor in the
// shortest decimal form with the locale's separator (630 with divisor 10 reads "63");
// list values are the label of that index. A numeric record's unit is its label 0, or,
// when the record is linked, the label of the linked record (the unit selector,
// parameter 3 of the same group) chosen by that record's current value.

#include <cstdint>
#include <string>

#include "core/model/param_record.h"
#include "core/model/param_table.h"
#include "core/text/locale.h"

namespace lumo::model {

// raw / divisor; a divisor of 0 reads as 1.
std::string numberText(const ParamRecord& r, std::int32_t raw, const text::Locale& locale);
// Label `raw` of the record; empty when there is no such label.
std::string listText(const ParamRecord& r, std::int32_t raw);
// listText for the list kinds, numberText for the numeric kinds.
std::string valueText(const ParamRecord& r, std::int32_t raw, const text::Locale& locale);
// The same for the record's current `value`.
std::string shownValue(const ParamRecord& r, const text::Locale& locale);

// The record `link` denotes inside `table`, or null when unlinked or out of range.
const ParamRecord* linkedRecord(const ParamTable& table, const ParamRecord& r);
// Unit text of a numeric record of `table` (see above); empty when the label is missing.
std::string unitText(const ParamTable& table, const ParamRecord& r);

}  // namespace lumo::model
