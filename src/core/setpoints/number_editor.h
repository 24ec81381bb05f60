#pragma once
// The in-cell editors of the setpoints grid, as rules on texts and records (no widgets).
//
// Number editor: a one-line edit of at most 8 characters holding target ÷ divisor. It takes
// only backspace, the digits and the locale's decimal separator (Esc cancels, Enter accepts).
// A digit or separator is taken only when the editor's text with that character added at its
// end still reads as a number x that needs no more decimals than the divisor allows and whose
// raw value round(x × divisor) is not above the record's max. So with divisor 10 "12", ","
// and "5" go in ("12,5") but a second decimal does not; with divisor 1 the separator never
// goes in. A text ending in the separator ("12,") reads as the number before it.
//
// List editor: the labels min … max of the record, the label `target` chosen.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/param_record.h"
#include "core/text/locale.h"

namespace lumo::setpoints {

inline constexpr std::size_t kNumberEditorChars = 8;

// Keys the editors react to; every other key is Character (with its text) or ignored.
enum class EditorKey { Escape, Enter, Backspace, Up, Down, Character };

// Whether the number editor holding `text` takes the typed character `ch` (one UTF-8
// character). Backspace is always taken and is not asked here.
bool numberEditorAccepts(const model::ParamRecord& record, std::string_view text, std::string_view ch,
                         const text::Locale& locale);

// round(x × divisor) of an editor text, halves to the even neighbour, computed on the decimal
// digits (no binary rounding); nullopt when the text is not a number. A divisor below 1 reads
// as 1. Values too large for the record are returned saturated far above any limit.
std::optional<std::int64_t> rawFromEditorText(std::string_view text, std::int32_t divisor, const text::Locale& locale);

// The raw value accepting `text` stores: rawFromEditorText, or `value` when the text does not
// convert, then limited to min … max (max wins should a damaged record have min > max).
std::int32_t acceptedNumber(const model::ParamRecord& record, std::string_view text, const text::Locale& locale);

// The text the number editor opens with: target ÷ divisor.
std::string numberEditorText(const model::ParamRecord& record, const text::Locale& locale);

// The list editor's lines: labels first … first + size − 1, i.e. min … max of the record,
// kept inside the 34 labels so a damaged record never indexes past them.
struct ListChoices {
    int first = 0;
    std::vector<std::string> labels;
};
ListChoices listChoicesOf(const model::ParamRecord& record);
// The line of `raw` among the choices, or 0 when it is not one of them.
int choiceOf(const ListChoices& choices, std::int32_t raw);

// Removes the last UTF-8 character (what backspace does at the end of the text).
void removeLastChar(std::string& text);
// Number of UTF-8 characters.
std::size_t charCount(std::string_view text);

}  // namespace lumo::setpoints
