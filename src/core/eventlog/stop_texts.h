#pragma once
// Texts of protective stops ("Останов", records 0x49, 0x4C, 0x4D): the detail text the
// decoder puts into cell 1 for the two stop codes, per event code, family and version,
// and the three tables of eight-character short names (S1, S2, S3) shared with the stop
// statistics and the current-state window.
//
// Every text is exact, blanks and the Latin letters mixed into some names included
// (UTF-8 in memory like every text of the program).

#include <cstdint>
#include <string>
#include <string_view>

namespace lumo::eventlog {

// S1, codes 43..64 (converter faults and the extended sensors); "" outside.
std::string_view stopNameS1(int code);
// S2, codes 0..41; "?" outside.
std::string_view stopNameS2(int code);
// S3, codes 0..47; "?" outside.
std::string_view stopNameS3(int code);

// Cell 1 of a protective-stop record, starting from the single blank the decoder puts
// there: the text of the first stop code replaces the blank, the text of the second is
// appended; codes outside a family's table give the placeholders "?1" and "?2" as the
// tables of each event code say. Families that a code does not name, and codes that are
// no protective stop, keep the blank (" ").
//   family  the log's firmware family (the version's family code)
//   version the log's exact firmware version (some texts differ inside a family)
std::string stopDetailText(std::uint8_t eventCode, std::uint8_t firstCode, std::uint8_t secondCode,
                           std::uint16_t version, std::uint16_t family);

}  // namespace lumo::eventlog
