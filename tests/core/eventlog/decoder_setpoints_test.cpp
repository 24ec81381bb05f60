// Setpoint writes (0x25, 0x26): name and new value, passwords, previous values, the
// version texts of 1424..1426, the hidden previous value of password entry.

#include <gtest/gtest.h>

#include <string>

#include "core/eventlog/decoder.h"
#include "core/eventlog/test_decoder_records.h"

using namespace lumo::eventlog;
using namespace decoder_test;
using lumo::model::ParamRecord;
using lumo::model::ParamTable;
using lumo::text::Locale;

namespace {

ParamRecord numeric(const char* name, int divisor, int min, const char* unit) {
    ParamRecord r;
    r.name = name;
    r.kind = 1;
    r.divisor = divisor;
    r.min = min;
    r.max = 30000;
    r.labels = {unit};
    return r;
}

// A small table with records of every shape the texts depend on.
const ParamTable& table() {
    static const ParamTable t = [] {
        ParamTable t;
        ParamRecord mode;
        mode.name = "000 Режим работы";
        mode.kind = 0;
        mode.labels = {"Ручной", "Автомат."};
        t.at(0, 0) = mode;
        ParamRecord state = mode;
        state.name = "Состояние";
        state.kind = 2;
        state.labels = {"Откл.", "Вкл."};
        t.at(0, 1) = state;
        t.at(59, 0) = numeric("090 Номинальный ток ПЭД", 10, 0, "А");
        t.at(3, 0) = numeric("386 Версия ПО ЛУМО", 1, 1, " ");
        t.at(31, 1) = numeric("671 Коррекция АЦП Uab", 1, -100, " ");
        ParamRecord measured = numeric("Ud", 100, -5, "В");
        measured.kind = 3;
        t.at(60, 1) = measured;
        ParamRecord odd = numeric("Странный", 1, 0, "ед");
        odd.kind = 5;
        t.at(1, 1) = odd;
        for (int p = 0; p < 16; ++p) t.at(21, p) = numeric("Пароль", 1, 0, " ");
        for (int p = 0; p < 6; ++p) t.at(24, p) = numeric("Пароль", 1, 0, "ед");
        return t;
    }();
    return t;
}

Bytes write25(int g, int p, int value) { return withWords(withBytes(record(0x25), {{5, g}, {6, p}}), {{7, value}}); }
Bytes write26(int g, int p, int value, int previous) {
    return withWords(withBytes(record(0x26), {{5, g}, {6, p}}), {{7, value}, {9, previous}});
}

struct WriteCase {
    const char* name;
    Bytes record;
    std::uint16_t version;
    std::uint16_t family;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const WriteCase& c) { return os << c.name; }

class SetpointWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(SetpointWrites, DetailText) {
    const WriteCase& c = GetParam();
    const Locale ru = Locale::ruRU();
    const auto row = decodeRecord(view(c.record), DecodeContext{table(), c.version, c.family, ru});
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[0], "Запись ");
    EXPECT_EQ((*row)[1], c.expected);
    for (int i = 4; i < 34; ++i) EXPECT_EQ((*row)[static_cast<std::size_t>(i)], "") << i;
}

INSTANTIATE_TEST_SUITE_P(
    Values, SetpointWrites,
    ::testing::Values(
        WriteCase{"ListLabel", write25(0, 0, 1), 1421, 1421, " 000 Режим работы=Автомат."},
        WriteCase{"ListValueKind", write25(0, 1, 0), 1421, 1421, " Состояние=Откл."},
        // Only the low byte chooses the label.
        WriteCase{"ListLowByte", write25(0, 0, 0x0100), 1421, 1421, " 000 Режим работы=Ручной"},
        WriteCase{"ListNoSuchLabel", write25(0, 0, 7), 1421, 1421, " 000 Режим работы="},
        WriteCase{"ListPrevious", write26(0, 0, 1, 0), 1421, 1421, " 000 Режим работы=Автомат. (ранее = Ручной)"},
        WriteCase{"NumberTenths", write25(59, 0, 495), 1421, 1421, " 090 Номинальный ток ПЭД=49,5 А"},
        WriteCase{"NumberWhole", write25(59, 0, 500), 1421, 1421, " 090 Номинальный ток ПЭД=50 А"},
        WriteCase{"NumberUnsigned", write25(59, 0, 0xFFFF), 1421, 1421, " 090 Номинальный ток ПЭД=6553,5 А"},
        WriteCase{"NumberSigned", write25(31, 1, 0xFF9C), 1421, 1421, " 671 Коррекция АЦП Uab=-100  "},
        WriteCase{"MeasuredKind", write25(60, 1, 0xFFFB), 1421, 1421, " Ud=-0,05 В"},
        WriteCase{"NumberPrevious", write26(59, 0, 500, 495), 1421, 1421,
                  " 090 Номинальный ток ПЭД=50 А (ранее = 49,5 А)"},
        WriteCase{"OtherKindShowsNameOnly", write25(1, 1, 5), 1421, 1421, " Странный="},
        WriteCase{"OtherKindNoPrevious", write26(1, 1, 5, 4), 1421, 1421, " Странный="},
        WriteCase{"UnusedCell", write25(70, 42, 5), 1421, 1421, " Неопределенный параметр="},
        // Never listed, but should one come here it must not read past the table.
        WriteCase{"OutsideTheTable", write26(80, 50, 5, 4), 1421, 1421, " Неопределенный параметр= (ранее = )"},
        // The versions 1424..1426 are written as their labels, new and previous alike.
        WriteCase{"Version1424New", write26(3, 0, 1424, 1421), 1424, 1424,
                  " 386 Версия ПО ЛУМО=14.21   (ранее = 1421  )"},
        WriteCase{"Version1424Previous", write26(3, 0, 1421, 1424), 1424, 1424,
                  " 386 Версия ПО ЛУМО=1421   (ранее = 14.21  )"},
        WriteCase{"Version1425", write25(3, 0, 1425), 1425, 1424, " 386 Версия ПО ЛУМО=1421.  "},
        WriteCase{"Version1426", write26(3, 0, 1426, 1425), 1426, 1424,
                  " 386 Версия ПО ЛУМО=14,21   (ранее = 1421.  )"},
        WriteCase{"Version1427Plain", write25(3, 0, 1427), 1427, 1424, " 386 Версия ПО ЛУМО=1427  "}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Passwords, SetpointWrites,
    ::testing::Values(
        WriteCase{"Rule1Change1", write25(21, 0, 1234), 1421, 1421, " Пароль= Смена пароля 1"},
        WriteCase{"Rule1Change2", write26(21, 1, 1234, 4321), 1421, 1421, " Пароль= Смена пароля 2"},
        WriteCase{"Rule1ChangeMaster", write25(21, 2, 1), 1415, 1415, " Пароль= Смена пароля Мастер"},
        WriteCase{"Rule1Access1", write25(21, 3, 1), 1405, 1405, " Пароль= Доступ по паролю 1"},
        WriteCase{"Rule1Access2", write25(21, 4, 1), 1431, 1424, " Пароль= Доступ по паролю 2"},
        WriteCase{"Rule1AccessMaster", write25(21, 5, 1), 1301, 1301, " Пароль= Доступ по паролю Мастер"},
        WriteCase{"Rule1BeyondP5", write25(21, 6, 7), 1421, 1421, " Пароль=7  "},
        WriteCase{"Rule1Not1304", write25(21, 0, 7), 1305, 1304, " Пароль=7  "},
        WriteCase{"Rule1Not1201", write25(21, 0, 7), 1201, 1201, " Пароль=7  "},
        WriteCase{"Rule1Not1202", write25(21, 0, 7), 1202, 1202, " Пароль=7  "},
        WriteCase{"Rule1Not1430", write25(21, 0, 7), 1430, 1424, " Пароль=7  "},
        // A password entered in 1430, 1432 or 1433 shows its value, not the previous one.
        WriteCase{"Entry1432", write26(21, 4, 1234, 4321), 1432, 1424, " Пароль=1234   (  ввод пароля  )"},
        WriteCase{"Entry1433", write26(21, 3, 1, 2), 1433, 1424, " Пароль=1   (  ввод пароля  )"},
        WriteCase{"Change1430ShowsPrevious", write26(21, 2, 1, 2), 1430, 1424, " Пароль=1   (ранее = 2  )"},
        WriteCase{"Rule2Change7", write25(21, 6, 1), 1423, 1423, " Пароль= Смена пароля 7"},
        WriteCase{"Rule2ChangeMaster", write25(21, 7, 1), 1423, 1423, " Пароль= Смена пароля Мастер"},
        WriteCase{"Rule2Access1", write25(21, 8, 1), 1423, 1423, " Пароль= Доступ по паролю 1"},
        WriteCase{"Rule2Access5", write26(21, 12, 1, 2), 1423, 1423, " Пароль= Доступ по паролю 5"},
        WriteCase{"Rule2AccessMaster", write25(21, 15, 1), 1423, 1423, " Пароль= Доступ по паролю Мастер"},
        WriteCase{"Rule2Beyond15", write25(21, 16, 9), 1423, 1423, " Неопределенный параметр="},
        WriteCase{"Rule3Access1308", write25(24, 3, 1), 1308, 1308, " Пароль= Доступ по паролю 1"},
        WriteCase{"Rule3Change1202", write25(24, 0, 1), 1202, 1202, " Пароль= Смена пароля 1"},
        WriteCase{"Rule3Group24Elsewhere", write25(24, 0, 1), 1421, 1421, " Пароль=1 ед"},
        WriteCase{"Entry1311", write26(24, 4, 55, 66), 1311, 1308, " Пароль=55 ед (  ввод пароля ед)"},
        WriteCase{"Change1311ShowsPrevious", write26(24, 1, 55, 66), 1311, 1308, " Пароль=55 ед (ранее = 66 ед)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SetpointWritesRealTable, Family1421RecordTexts) {
    // The shared 1421 table: (0, 2) "073 Автозапуск время" in "сек", (59, 0) in tenths of "А".
    const auto params = lumo::model::copyFamilyTable(1421);
    ASSERT_TRUE(params);
    const Locale ru = Locale::ruRU();
    const DecodeContext ctx{*params, 1421, 1421, ru};
    EXPECT_EQ((*decodeRecord(view(write25(0, 2, 30)), ctx))[1], " 073 Автозапуск время=30 сек");
    EXPECT_EQ((*decodeRecord(view(write26(59, 0, 1005, 1000)), ctx))[1],
              " 090 Номинальный ток ПЭД=100,5 А (ранее = 100 А)");
    EXPECT_EQ((*decodeRecord(view(write25(0, 0, 1)), ctx))[1], " 000 Режим работы=Автомат.");
}

}  // namespace
