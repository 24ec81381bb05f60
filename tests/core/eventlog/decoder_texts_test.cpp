// Texts of the decoder: kind texts, start sources, time and date cells, key records,
// message texts per family and version, protective-stop details.

#include <gtest/gtest.h>

#include <string>

#include "core/eventlog/decoder.h"
#include "core/eventlog/test_decoder_records.h"
#include "core/text/codepage.h"

using namespace lumo::eventlog;
using namespace decoder_test;
using lumo::text::Locale;

namespace {

std::optional<DecodedRow> decode(const Bytes& b, std::uint16_t version, std::uint16_t family,
                                 const Locale& locale = Locale::ruRU()) {
    static const lumo::model::ParamTable params;
    return decodeRecord(view(b), DecodeContext{params, version, family, locale});
}

TEST(KindText, EveryCode) {
    struct Case {
        std::uint8_t code;
        const char* text;
    };
    const Case cases[] = {
        {0x03, "Пуск"},       {0x13, "Стоп"},       {0x25, "Запись "},    {0x26, "Запись "},    {0x38, "Токи"},
        {0x3B, "Токи"},       {0x3C, "Токи"},       {0x49, "Останов"},    {0x4C, "Останов"},    {0x4D, "Останов"},
        {0x56, "Напряжение"}, {0x58, "Напряжение"}, {0x5A, "Напряжение"}, {0x5B, "Напряжение"}, {0x6E, "Ключ"},
        {0x74, "Телеметрия"}, {0x75, "Телеметрия"}, {0x77, "Телеметрия"}, {0x79, "Телеметрия"}, {0x84, "Телеметрия"},
        {0x94, "Телеметрия"}, {0xA4, "Телеметрия"}, {0xC5, "Сообщение"},  {0x04, "???"},
    };
    for (const Case& c : cases) {
        const auto row = decode(record(c.code), 1421, 1421);
        ASSERT_TRUE(row) << int(c.code);
        EXPECT_EQ((*row)[0], c.text) << int(c.code);
    }
    EXPECT_EQ(kindText(0xAA), "Чтение журнала");
}

TEST(DetailText, StartSourceOfStartsAndStopsBlankElsewhere) {
    const char* sources[] = {" питание", " оператор", " таймер", " АСУ"};
    for (int s = 0; s < 4; ++s) {
        const fls_test::Stamp t = fls_test::Stamp{}.withSource(s);
        EXPECT_EQ((*decode(record(0x03, t), 1421, 1421))[1], sources[s]);
        EXPECT_EQ((*decode(record(0x13, t), 1421, 1421))[1], sources[s]);
        // The same bits mean nothing for other records.
        EXPECT_EQ((*decode(record(0x56, t), 1421, 1421))[1], " ");
    }
}

TEST(TimeCells, LocaleTimeAndDate) {
    const fls_test::Stamp t{2012, 3, 4, 5, 6, 7};
    const auto ru = decode(record(0x56, t), 1421, 1421, Locale::ruRU());
    ASSERT_TRUE(ru);
    EXPECT_EQ((*ru)[2], "05:06:07");
    EXPECT_EQ((*ru)[3], "04.03.2012");
    const auto c = decode(record(0x56, t), 1421, 1421, Locale::C());
    EXPECT_EQ((*c)[2], "05:06:07");
    EXPECT_EQ((*c)[3], "2012-03-04");
}

TEST(TimeCells, ANonDateFailsTheRecord) {
    EXPECT_FALSE(decode(record(0x56, {2012, 2, 31, 0, 0, 0}), 1421, 1421));
    EXPECT_FALSE(decode(record(0x03, {2012, 0, 1, 0, 0, 0}), 1421, 1421));
    EXPECT_FALSE(decode(record(0x13, {2012, 1, 1, 24, 0, 0}), 1421, 1421));
    EXPECT_TRUE(decode(record(0x13, {2012, 2, 29, 23, 59, 59}), 1421, 1421));
}

TEST(KeyRecord, AccessLevelAndKeyText) {
    struct Case {
        int level;
        const char* expected;
    };
    const Case cases[] = {{1, " доступ-низкий ABC"},
                          {2, " доступ-технич. ABC"},
                          {3, " доступ-изготовитель ABC"},
                          {0, " ABC"},
                          {4, " ABC"}};
    for (const Case& c : cases) {
        const Bytes b = withBytes(record(0x6E), {{5, c.level}, {7, 'A'}, {8, 'B'}, {9, 'C'}, {10, 0}, {11, 'D'}});
        EXPECT_EQ((*decode(b, 1421, 1421))[1], c.expected) << c.level;
    }
}

TEST(KeyRecord, TwentyBytesOfWindows1251Text) {
    // "Иванов" in Windows-1251, then letters up to the 20th byte with no zero.
    const std::string name = lumo::text::utf8ToCp1251("Иванов");
    Bytes b = record(0x6E);
    b[5] = 2;
    for (std::size_t i = 0; i < 20; ++i) b[7 + i] = i < name.size() ? static_cast<std::uint8_t>(name[i]) : 'x';
    seal(b);
    EXPECT_EQ((*decode(b, 1421, 1421))[1], " доступ-технич. Ивановxxxxxxxxxxxxxx");
}

struct MessageCase {
    const char* name;
    int number;
    int value;
    std::uint16_t version;
    std::uint16_t family;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const MessageCase& c) { return os << c.name; }

class Messages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(Messages, AppendSubjectAndState) {
    const MessageCase& c = GetParam();
    const Bytes b = withWords(record(0xC5), {{5, c.number}, {7, c.value}});
    const auto row = decode(b, c.version, c.family);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[0], "Сообщение");
    EXPECT_EQ((*row)[1], c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Messages,
    ::testing::Values(
        MessageCase{"DoorClosed", 0, 0, 1421, 1421, "  Дверь закрыта"},
        MessageCase{"DoorOpen", 0, 1, 1308, 1308, "  Дверь открыта"},
        MessageCase{"DoorOtherValue", 0, 2, 1421, 1421, "  Дверь"},
        MessageCase{"TelemetryNone", 1, 0, 1202, 1202, "  Телеметрия не определена"},
        MessageCase{"TelemetryFound", 1, 1, 1405, 1405, "  Телеметрия определена"},
        MessageCase{"Blocked1405", 2, 1, 1405, 1405, "  Станция заблокирована"},
        MessageCase{"Unblocked1421", 2, 0, 1421, 1421, "  Станция деблокирована"},
        MessageCase{"Blocked1308", 2, 1, 1308, 1308, "  Станция блокирована АСУ"},
        MessageCase{"BlockedAutoRestarts1422", 2, 0, 1422, 1421, "  Станция блокирована по количеству АПВ"},
        MessageCase{"BlockedAutoRestarts1311", 2, 0, 1311, 1308, "  Станция блокирована по количеству АПВ"},
        MessageCase{"Unblocked1422ByControl", 3, 0, 1422, 1421, "  Станция деблокирована АСУ"},
        MessageCase{"Unblocked1422ByOperator", 3, 1, 1422, 1421, "  Станция деблокирована оператором"},
        MessageCase{"Unblocked1308ByOperator", 3, 0, 1308, 1308, "  Станция деблокирована оператором"},
        MessageCase{"Unblocked1308ByControl", 3, 1, 1310, 1308, "  Станция деблокирована АСУ"},
        MessageCase{"Number3Elsewhere", 3, 1, 1421, 1421, " "},
        MessageCase{"TurbineEnd", 4, 0, 1308, 1308, "  Турбин. вращение окончание"},
        MessageCase{"TurbineStart", 4, 1, 1308, 1308, "  Турбин. вращение начало"},
        MessageCase{"Turbine1422", 4, 1, 1422, 1421, " "},
        MessageCase{"LogRead1308", 5, 0, 1308, 1308, "  Журнал прочитан"},
        MessageCase{"LogRead1308Value1", 5, 1, 1308, 1308, "  Журнал прочитан"},
        MessageCase{"LogRead1202", 5, 0, 1202, 1202, " "}, MessageCase{"UnknownNumber", 6, 0, 1308, 1308, " "},
        MessageCase{"NegativeNumber", -1, 0, 1421, 1421, " "},
        MessageCase{"NegativeValue", 0, -1, 1421, 1421, "  Дверь"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProtectiveStop, DetailFromTheStopTexts) {
    struct Case {
        std::uint8_t code;
        int first, second;
        std::uint16_t version, family;
        const char* expected;
    };
    const Case cases[] = {
        {0x49, 15, 2, 1409, 1409, " Вибр.ХY  Т ключ."},
        {0x49, 3, 20, 1405, 1405, "?2"},
        {0x49, 1, 1, 1424, 1424, " "},
        {0x4C, 1, 3, 1308, 1308, " Связь    Ток.защ."},
        {0x4D, 14, 0, 1202, 1202, "РприеMin"},
        {0x4D, 50, 1, 1432, 1424, " Р затруб Торм. модуль"},
        {0x4D, 50, 1, 1426, 1424, "?1 Торм. модуль"},
        {0x4D, 1, 58, 1422, 1421, " Rизоляц. Перег 37"},
        {0x4D, 1, 58, 1421, 1421, "?2"},
    };
    for (const Case& c : cases) {
        const Bytes b = withBytes(record(c.code), {{5, c.first}, {6, c.second}});
        const auto row = decode(b, c.version, c.family);
        ASSERT_TRUE(row);
        EXPECT_EQ((*row)[0], "Останов");
        EXPECT_EQ((*row)[1], c.expected) << int(c.code) << " " << c.first << " " << c.second << " " << c.version;
    }
}

}  // namespace
