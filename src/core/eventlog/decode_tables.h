#pragma once
// The fixed texts and cell layouts the record decoder works from: kind texts, start
// sources, key access levels, password texts, message texts and, per event code and
// firmware family, which payload word goes into which value cell with which scaling.
//
// Families are given by their family code (the first version of the family, e.g. 1308
// for the version 1311); a few rules name an exact version (1422), which is why most
// functions take both. Every text is UTF-8 and exact, leading blanks included.

#include <cstdint>
#include <span>
#include <string_view>

#include "core/eventlog/cells.h"
#include "core/eventlog/fls_format.h"

namespace lumo::eventlog {

// The kind text (cell::Kind) by event code (0xAA is the log header); "???" for any other code.
std::string_view kindText(std::uint8_t code);

// The detail (cell::Detail) of starts and stops (0x03, 0x13): " питание", " оператор", " таймер", " АСУ".
std::string_view startSourceText(StartSource source);

// The detail of a key record (0x6E) by the access level written to the key: 1 " доступ-низкий ",
// 2 " доступ-технич. ", 3 " доступ-изготовитель "; empty for any other level (the cell
// then keeps its blank).
std::string_view keyLevelText(int level);

// The text a password setpoint write shows in place of a value, for the families whose
// group 21 (or 24) parameters 0..5 are passwords: 0 " Смена пароля 1", 1 " Смена пароля 2",
// 2 " Смена пароля Мастер", 3 " Доступ по паролю 1", 4 " Доступ по паролю 2",
// 5 " Доступ по паролю Мастер". Empty for p outside 0..5.
std::string_view passwordText(int p);
// The same for family 1423, whose group 21 holds seven passwords and the master's:
// 0..6 " Смена пароля 1".." Смена пароля 7", 7 " Смена пароля Мастер", 8..14
// " Доступ по паролю 1".." Доступ по паролю 7", 15 " Доступ по паролю Мастер".
std::string_view passwordText1423(int p);

// What a message record (0xC5) appends to its blank: the subject and the state by value.
// Both empty when the number means nothing for that family and version; `state` empty
// when the value has no text.
struct MessageText {
    std::string_view subject;
    std::string_view state;
};
MessageText messageText(int number, int value, std::uint16_t version, std::uint16_t family);

// How a payload word becomes a cell text.
enum class Scale : std::uint8_t {
    Signed,      // n w: signed 16-bit decimal integer
    Unsigned,    // u w: unsigned 16-bit decimal integer
    Tenths,      // w/10: signed, divided by 10, shortest decimal form
    Hundredths,  // w/100: signed, divided by 100
};

// One value cell filled from one 16-bit little-endian word of the record (or header).
struct CellSource {
    std::uint8_t cell;    // cell::FirstValue .. cell::LastValue
    std::uint8_t offset;  // byte offset of the word in the record
    Scale scale;
};

// The value cells of a record with that code in a log of that version and family; an
// empty list for codes without fixed value cells (starts, stops, writes, keys, messages,
// the telemetry record 0x75 and the header, whose cells the decoder computes).
std::span<const CellSource> valueCells(std::uint8_t code, std::uint16_t version, std::uint16_t family);

// Family sets that several rules name.
bool isFamily1417To1424(std::uint16_t family);  // 1417, 1419, 1421, 1423, 1424
bool isFamily1415To1424(std::uint16_t family);  // the same and 1415

}  // namespace lumo::eventlog
