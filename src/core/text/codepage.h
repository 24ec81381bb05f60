// Conversions between UTF-8 (the in-memory text of the whole program) and the two
// 8-bit Cyrillic code pages the controller world uses: Windows-1251 (files, exports,
// INI files) and the OEM code page 866 (electronic-key identifiers).
//
// Contract:
//  - xxxToUtf8 maps every byte; bytes the code page leaves undefined (0x98 in 1251)
//    become U+FFFD so nothing is silently dropped.
//  - utf8ToXxx maps each code point the code page has to its byte; a code point the
//    page lacks, and every malformed UTF-8 sequence, becomes '?'.
//  - ASCII (0x00..0x7F) passes through unchanged in both directions.
#pragma once

#include <string>
#include <string_view>

namespace lumo::text {

std::string cp1251ToUtf8(std::string_view bytes);
std::string utf8ToCp1251(std::string_view utf8);

std::string cp866ToUtf8(std::string_view bytes);
std::string utf8ToCp866(std::string_view utf8);

// Decodes one UTF-8 sequence starting at `pos`; advances `pos` past it. Returns the
// code point, or U+FFFD for a malformed sequence (then `pos` advances by one byte).
char32_t decodeUtf8(std::string_view utf8, std::size_t& pos);
// Appends the UTF-8 form of `cp` (U+FFFD for surrogates and values past U+10FFFF).
void appendUtf8(std::string& out, char32_t cp);

// Case folding for lookups: ASCII A-Z and Cyrillic А-Я, Ё (and the Ukrainian/
// Belarusian letters of 1251) are lowered; everything else is kept as is.
char32_t toLowerChar(char32_t cp);
std::string toLowerUtf8(std::string_view utf8);
// Case-insensitive equality by the folding above.
bool equalsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace lumo::text
