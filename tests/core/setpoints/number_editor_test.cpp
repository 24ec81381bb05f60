// The number editor's key acceptance and the values accepting stores, as cases of a table.

#include <gtest/gtest.h>

#include "core/setpoints/number_editor.h"

namespace lumo::setpoints {
namespace {

model::ParamRecord numberRecord(std::int32_t divisor, std::int32_t max, std::int32_t min = 0, std::int32_t value = 0) {
    model::ParamRecord r;
    r.kind = 1;
    r.access = 3;
    r.divisor = divisor;
    r.max = max;
    r.min = min;
    r.value = value;
    r.target = value;
    return r;
}

struct KeyCase {
    std::int32_t divisor;
    std::int32_t max;
    const char* text;
    const char* key;
    bool accepted;
    bool ruSeparator = true;  // "," (ru_RU), else "." (C)
};

class NumberKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NumberKey, AcceptsOnlyWhatTheRecordCanHold) {
    const KeyCase c = GetParam();
    const auto locale = c.ruSeparator ? text::Locale::ruRU() : text::Locale::C();
    EXPECT_EQ(numberEditorAccepts(numberRecord(c.divisor, c.max), c.text, c.key, locale), c.accepted)
        << "divisor " << c.divisor << " max " << c.max << " text '" << c.text << "' key '" << c.key << "'";
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberKey,
                         ::testing::Values(
                             // Twelve and a half with divisor 10, but not a second decimal.
                             KeyCase{10, 9999, "", "1", true}, KeyCase{10, 9999, "1", "2", true},
                             KeyCase{10, 9999, "12", ",", true}, KeyCase{10, 9999, "12,", "5", true},
                             KeyCase{10, 9999, "12,5", "5", false}, KeyCase{10, 9999, "12,5", ",", false},
                             // Divisor 1 refuses the separator.
                             KeyCase{1, 9999, "12", ",", false}, KeyCase{1, 9999, "", ",", false},
                             KeyCase{1, 9999, "12", "3", true},
                             // Raw value above max.
                             KeyCase{1, 9999, "999", "9", true}, KeyCase{1, 9999, "9999", "9", false},
                             KeyCase{10, 20000, "2000", "1", false}, KeyCase{10, 20000, "2000", ",", true},
                             KeyCase{10, 20000, "2000,", "0", true}, KeyCase{10, 20000, "2000,", "1", false},
                             KeyCase{100, 500, "5,0", "1", false}, KeyCase{100, 500, "4,9", "9", true},
                             KeyCase{1000, 65535, "0,00", "5", true}, KeyCase{1000, 65535, "0,005", "0", false},
                             // Only digits and the locale's separator; at most 8 characters.
                             KeyCase{10, 9999, "12", ".", false}, KeyCase{10, 9999, "12", "-", false},
                             KeyCase{10, 9999, "12", "a", false}, KeyCase{10, 9999, "12", "", false},
                             KeyCase{10, 9999, "12", "12", false}, KeyCase{1, 999999999, "12345678", "9", false},
                             KeyCase{1, 999999999, "1234567", "8", true}, KeyCase{10, 9999, "12", ".", true, false},
                             KeyCase{10, 9999, "12", ",", false, false},
                             // A text the editor opened with and that is already out of the rules stays refused.
                             KeyCase{1, 9999, "1,5", "1", false}));

struct AcceptCase {
    std::int32_t divisor, max, min, value;
    const char* text;
    std::int32_t stored;
};

class NumberAccept : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(NumberAccept, StoresTheRoundedLimitedValue) {
    const AcceptCase c = GetParam();
    EXPECT_EQ(acceptedNumber(numberRecord(c.divisor, c.max, c.min, c.value), c.text, text::Locale::ruRU()), c.stored)
        << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberAccept,
    ::testing::Values(AcceptCase{10, 9999, 0, 7, "12,5", 125}, AcceptCase{10, 9999, 0, 7, "12,", 120},
                      // Halves go to the even neighbour, on the decimal digits.
                      AcceptCase{10, 9999, 0, 7, "12,25", 122}, AcceptCase{10, 9999, 0, 7, "12,35", 124},
                      AcceptCase{10, 9999, 0, 7, "12,351", 124}, AcceptCase{1, 9999, 0, 7, "2,5", 2},
                      AcceptCase{1, 9999, 0, 7, "3,5", 4},
                      // Limited to min … max.
                      AcceptCase{1, 9999, 0, 7, "99999", 9999}, AcceptCase{1, 9999, 5, 7, "0", 5},
                      AcceptCase{1, 100, -100, 7, "-5", -5}, AcceptCase{1, 100, -100, 7, "-500", -100},
                      AcceptCase{1, 9999, 0, 7, "123456789012345678901234567890", 9999},
                      // Not a number: the current value.
                      AcceptCase{1, 9999, 0, 7, "", 7}, AcceptCase{1, 9999, 0, 7, "abc", 7},
                      AcceptCase{1, 9999, 0, 7, ",", 7}, AcceptCase{1, 9999, 0, 7, "1,2,3", 7},
                      AcceptCase{1, 9999, 100, 7, "x", 100}));

TEST(ListChoices, LabelsMinToMaxAndNeverPastTheLabels) {
    model::ParamRecord r;
    r.kind = 0;
    r.labels = {"a", "b", "c", "d"};
    r.min = 1;
    r.max = 3;
    const auto c = listChoicesOf(r);
    EXPECT_EQ(c.first, 1);
    EXPECT_EQ(c.labels, (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(choiceOf(c, 2), 1);
    EXPECT_EQ(choiceOf(c, 0), 0);   // below the choices
    EXPECT_EQ(choiceOf(c, 40), 0);  // damaged value
    r.max = 1000;                   // damaged record
    EXPECT_EQ(listChoicesOf(r).labels.size(), 33u);
    r.min = 5;
    r.max = 2;
    EXPECT_TRUE(listChoicesOf(r).labels.empty());
}

TEST(EditorText, BackspaceRemovesWholeCharacters) {
    std::string t = "1,5";
    removeLastChar(t);
    EXPECT_EQ(t, "1,");
    t = "аб";
    removeLastChar(t);
    EXPECT_EQ(t, "а");
    EXPECT_EQ(charCount("а1б"), 3u);
    std::string empty;
    removeLastChar(empty);
    EXPECT_EQ(empty, "");
}

}  // namespace
}  // namespace lumo::setpoints
