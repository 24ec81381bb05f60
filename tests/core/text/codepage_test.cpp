#include "core/text/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace lumo::text {
namespace {

// Byte values from the published Windows-1251 and CP866 tables.
struct Letter {
    const char* utf8;
    unsigned char cp1251;
    unsigned char cp866;
};

const Letter kLetters[] = {
    {"А", 0xC0, 0x80}, {"Я", 0xDF, 0x9F}, {"а", 0xE0, 0xA0},      {"п", 0xEF, 0xAF},
    {"р", 0xF0, 0xE0}, {"я", 0xFF, 0xEF}, {"Ё", 0xA8, 0xF0},      {"ё", 0xB8, 0xF1},
    {"№", 0xB9, 0xFC}, {"°", 0xB0, 0xF8}, {"Є", 0xAA, 0xF2},      {"ї", 0xBF, 0xF5},
    {"Ў", 0xA1, 0xF6}, {"·", 0xB7, 0xFA}, {"\u00A0", 0xA0, 0xFF}, {"¤", 0xA4, 0xFD},
};

TEST(CodePage, KnownLettersBothWays) {
    for (const Letter& l : kLetters) {
        SCOPED_TRACE(l.utf8);
        const std::string b1251(1, static_cast<char>(l.cp1251));
        const std::string b866(1, static_cast<char>(l.cp866));
        EXPECT_EQ(utf8ToCp1251(l.utf8), b1251);
        EXPECT_EQ(cp1251ToUtf8(b1251), l.utf8);
        EXPECT_EQ(utf8ToCp866(l.utf8), b866);
        EXPECT_EQ(cp866ToUtf8(b866), l.utf8);
    }
}

TEST(CodePage, CharactersOfOnlyOnePage) {
    // 1251 has the euro, em dash, quotes and trade mark; 866 has box drawing.
    EXPECT_EQ(utf8ToCp1251("€—«»™"), "\x88\x97\xAB\xBB\x99");
    EXPECT_EQ(utf8ToCp866("€—«»™"), "?????");
    EXPECT_EQ(utf8ToCp866("─█"), "\xC4\xDB");
    EXPECT_EQ(utf8ToCp1251("─█"), "??");
    EXPECT_EQ(cp866ToUtf8("\xC4\xDB"), "─█");
}

TEST(CodePage, WordsAndAscii) {
    EXPECT_EQ(utf8ToCp1251("Адрес"), "\xC0\xE4\xF0\xE5\xF1");
    EXPECT_EQ(utf8ToCp866("Адрес"), "\x80\xA4\xE0\xA5\xE1");
    EXPECT_EQ(cp1251ToUtf8("COM1 \xCA\xF3\xF1\xF2=12"), "COM1 Куст=12");
    const std::string ascii = "\x01\t\r\n ~Az09;=[]";
    EXPECT_EQ(utf8ToCp1251(ascii), ascii);
    EXPECT_EQ(cp866ToUtf8(ascii), ascii);
    EXPECT_EQ(utf8ToCp1251(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(CodePage, UnmappableAndMalformedBecomeQuestionMarks) {
    EXPECT_EQ(utf8ToCp1251("x中y"), "x?y");
    EXPECT_EQ(utf8ToCp1251("😀"), "?");               // four-byte sequence, one mark
    EXPECT_EQ(utf8ToCp1251("\xC0\xE4"), "??");       // raw 1251 bytes are not UTF-8
    EXPECT_EQ(utf8ToCp1251("a\xD0"), "a?");          // truncated at the end
    EXPECT_EQ(utf8ToCp1251("\xC0\x80"), "??");       // overlong NUL
    EXPECT_EQ(utf8ToCp1251("\xED\xA0\x80"), "???");  // surrogate
    EXPECT_EQ(cp1251ToUtf8("\x98"), "\uFFFD");       // the one hole of 1251
}

TEST(CodePage, EveryDefinedByteSurvivesTheRoundTrip) {
    std::string all1251;
    std::string all866;
    for (int b = 0; b < 256; ++b) {
        if (b != 0x98) all1251.push_back(static_cast<char>(b));
        all866.push_back(static_cast<char>(b));
    }
    EXPECT_EQ(utf8ToCp1251(cp1251ToUtf8(all1251)), all1251);
    EXPECT_EQ(utf8ToCp866(cp866ToUtf8(all866)), all866);
}

TEST(CodePage, CaseFolding) {
    EXPECT_TRUE(equalsIgnoreCase("COM-port", "com-PORT"));
    EXPECT_TRUE(equalsIgnoreCase("Уставки", "УСТАВКИ"));
    EXPECT_TRUE(equalsIgnoreCase("ЁЖИК", "ёжик"));
    EXPECT_TRUE(equalsIgnoreCase("ЇҐЎ", "їґў"));
    EXPECT_FALSE(equalsIgnoreCase("Path", "Paths"));
    EXPECT_FALSE(equalsIgnoreCase("Е", "Ё"));
    EXPECT_FALSE(equalsIgnoreCase("", "a"));
    EXPECT_TRUE(equalsIgnoreCase("", ""));
    EXPECT_EQ(toLowerUtf8("Куст AB 12"), "куст ab 12");
}

}  // namespace
}  // namespace lumo::text
