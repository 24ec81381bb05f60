#include <gtest/gtest.h>

#include <span>

#include "core/model/param_record.h"
#include "core/model/param_table.h"
#include "core/model/values.h"

namespace lumo::model {
namespace {

using Bytes = std::array<std::uint8_t, kRecordBytes>;

std::int32_t intAt(const Bytes& b, std::size_t at) {
    return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                     (static_cast<std::uint32_t>(b[at + 3]) << 24));
}

ParamRecord sampleRecord() {
    ParamRecord r;
    r.name = "Тест";
    r.kind = 0;
    r.access = 3;
    r.menu = 12;
    r.item = 7;
    r.labels = {"Откл.", "атм", "", "Гр"};
    r.max = 3;
    r.min = -100;
    r.factory = 2;
    r.value = -70000;
    r.divisor = 1000;
    r.write = 1;
    r.target = 0x01020304;
    r.link = 1 + cellIndex(4, 3);
    return r;
}

TEST(ParamRecord, DefaultRecord) {
    const ParamRecord& d = defaultRecord();
    EXPECT_EQ(d.name, "Неопределенный параметр");
    EXPECT_EQ(d.divisor, 1);
    ParamRecord zero;
    zero.name = d.name;
    EXPECT_EQ(d, zero);
    EXPECT_TRUE(d.labels.empty());
}

TEST(ParamRecord, BytesAtTheirOffsets) {
    const Bytes b = toBytes(sampleRecord());
    // Name: length byte, then Windows-1251 "Тест".
    EXPECT_EQ(b[0], 4);
    EXPECT_EQ(b[1], 0xD2);
    EXPECT_EQ(b[2], 0xE5);
    EXPECT_EQ(b[3], 0xF1);
    EXPECT_EQ(b[4], 0xF2);
    EXPECT_EQ(b[5], 0);
    EXPECT_EQ(intAt(b, 36), 0);
    EXPECT_EQ(intAt(b, 40), 3);
    EXPECT_EQ(intAt(b, 44), 12);
    EXPECT_EQ(intAt(b, 48), 7);
    // Label 1 ("атм") is the second 21-byte field from offset 52.
    EXPECT_EQ(b[73], 3);
    EXPECT_EQ(b[74], 0xE0);
    EXPECT_EQ(b[75], 0xF2);
    EXPECT_EQ(b[76], 0xEC);
    EXPECT_EQ(b[52 + 2 * 21], 0);   // the empty label 2
    EXPECT_EQ(b[52 + 3 * 21], 2);   // "Гр"
    EXPECT_EQ(b[52 + 33 * 21], 0);  // the last label field, unused
    EXPECT_EQ(b[766], 0);
    EXPECT_EQ(b[767], 0);
    EXPECT_EQ(intAt(b, 768), 3);
    EXPECT_EQ(intAt(b, 772), -100);
    EXPECT_EQ(intAt(b, 776), 2);
    EXPECT_EQ(intAt(b, 780), -70000);
    EXPECT_EQ(intAt(b, 784), 1000);
    EXPECT_EQ(intAt(b, 788), 1);
    EXPECT_EQ(b[792], 0x04);
    EXPECT_EQ(b[795], 0x01);
    EXPECT_NE(intAt(b, 796), 0);
}

TEST(ParamRecord, RoundTripThroughBytes) {
    const ParamRecord r = sampleRecord();
    EXPECT_EQ(fromBytes(toBytes(r)), r);
    EXPECT_EQ(fromBytes(toBytes(defaultRecord())), defaultRecord());

    ParamRecord full;
    full.name = "090 Номинальный ток ПЭД";
    for (int i = 0; i < kMaxLabels; ++i) full.setLabel(i, "Метка " + std::to_string(i));
    full.divisor = 10;
    EXPECT_EQ(fromBytes(toBytes(full)), full);
}

TEST(ParamRecord, LongTextsAreCut) {
    ParamRecord r;
    r.name = std::string(30, 'x') + "Длинное имя";  // 41 characters
    r.labels = {"Метка длиной больше двадцати"};    // 28 characters
    for (int i = 1; i < 40; ++i) r.labels.push_back("L" + std::to_string(i));
    const ParamRecord back = fromBytes(toBytes(r));
    EXPECT_EQ(back.name, std::string(30, 'x') + "Длинн");
    EXPECT_EQ(back.label(0), "Метка длиной больше ");
    EXPECT_EQ(back.labels.size(), 34u);
    EXPECT_EQ(back.label(33), "L33");
}

TEST(ParamRecord, OversizedLengthBytesAreClamped) {
    Bytes b{};
    b[0] = 200;
    for (std::size_t i = 1; i < 52; ++i) b[i] = 'n';
    b[52] = 255;
    for (std::size_t i = 53; i < 52 + 21; ++i) b[i] = 'a';
    b[52 + 21] = 21;  // one past the field: must not read into the next label
    b[52 + 21 + 1] = 'b';
    b[52 + 42] = 'c';
    const ParamRecord r = fromBytes(std::span<const std::uint8_t, kRecordBytes>(b));
    EXPECT_EQ(r.name, std::string(35, 'n'));
    EXPECT_EQ(r.label(0), std::string(20, 'a'));
    EXPECT_EQ(r.label(1).size(), 20u);
    EXPECT_EQ(r.label(1).find('c'), std::string::npos);
}

TEST(ParamRecord, Labels) {
    ParamRecord r;
    EXPECT_EQ(r.label(0), "");
    EXPECT_EQ(r.label(-1), "");
    r.setLabel(3, "Гр");
    EXPECT_EQ(r.labels.size(), 4u);
    EXPECT_EQ(r.label(3), "Гр");
    EXPECT_EQ(r.label(2), "");
    r.setLabel(34, "x");
    r.setLabel(-1, "x");
    EXPECT_EQ(r.labels.size(), 4u);
}

TEST(ParamRecord, SignednessFollowsMin) {
    ParamRecord r;
    r.min = -100;
    EXPECT_EQ(rawFromWord(r, 0xFF9C), -100);
    EXPECT_EQ(rawFromWord(r, 0x7FFF), 32767);
    r.min = 0;
    EXPECT_EQ(rawFromWord(r, 0xFF9C), 65436);
}

TEST(ParamValues, NumbersThroughTheDivisor) {
    struct Case {
        std::int32_t raw, divisor;
        const char* ru;
        const char* c;
    };
    const Case cases[] = {
        {630, 10, "63", "63"},     {5, 1000, "0,005", "0.005"}, {125, 10, "12,5", "12.5"},
        {-100, 1, "-100", "-100"}, {25, 100, "0,25", "0.25"},   {7, 0, "7", "7"},
    };
    for (const auto& c : cases) {
        ParamRecord r;
        r.kind = 1;
        r.divisor = c.divisor;
        r.value = c.raw;
        EXPECT_EQ(numberText(r, c.raw, text::Locale::ruRU()), c.ru);
        EXPECT_EQ(shownValue(r, text::Locale::C()), c.c);
    }
}

TEST(ParamValues, ListTexts) {
    ParamRecord r;
    r.kind = 0;
    r.labels = {"Ручной", "Автомат."};
    EXPECT_EQ(valueText(r, 1, text::Locale::ruRU()), "Автомат.");
    EXPECT_EQ(valueText(r, 5, text::Locale::ruRU()), "");
    EXPECT_EQ(listText(r, -1), "");
}

TEST(ParamValues, UnitThroughTheLink) {
    ParamTable t;
    ParamRecord& selector = t.at(4, 3);
    selector.kind = 0;
    selector.labels = {" ", "атм", "атм", "Гр", "Гр", "g"};
    ParamRecord& lower = t.at(4, 4);
    lower.kind = 1;
    lower.labels = {" "};
    lower.link = 1 + cellIndex(4, 3);

    selector.value = 1;
    EXPECT_EQ(unitText(t, lower), "атм");
    selector.value = 3;
    EXPECT_EQ(unitText(t, lower), "Гр");
    selector.value = 40;
    EXPECT_EQ(unitText(t, lower), "");

    lower.link = 0;
    EXPECT_EQ(unitText(t, lower), " ");
    lower.link = kCells + 1;
    EXPECT_EQ(linkedRecord(t, lower), nullptr);
}

}  // namespace
}  // namespace lumo::model
