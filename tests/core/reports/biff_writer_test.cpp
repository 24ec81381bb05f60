#include "core/reports/biff_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumo::reports {
namespace {

std::string bytesOf(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

const std::string kBof = bytesOf({0x09, 0x08, 0x08, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00});
const std::string kEof = bytesOf({0x0A, 0x00, 0x00, 0x00});

TEST(BiffWriter, EmptySheetIsSixteenBytes)
{
    BiffWriter w;
    w.beginSheet(0);
    w.endSheet();
    EXPECT_EQ(w.bytes(), bytesOf({0x09, 0x08, 0x08, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00,
                                  0x00, 0x00, 0x0A, 0x00, 0x00, 0x00}));
}

TEST(BiffWriter, BuildNumberGoesToOffsetEight)
{
    BiffWriter w;
    w.beginSheet(0x1234);
    EXPECT_EQ(w.bytes(), bytesOf({0x09, 0x08, 0x08, 0x00, 0x00, 0x00, 0x10, 0x00, 0x34, 0x12, 0x00, 0x00}));
}

TEST(BiffWriter, LabelInWindows1251)
{
    BiffWriter w;
    w.writeLabel(2, 0, "Адрес");
    EXPECT_EQ(w.bytes(), bytesOf({0x04, 0x02, 0x0D, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
                                  0x05, 0x00, 0xC0, 0xE4, 0xF0, 0xE5, 0xF1}));
}

TEST(BiffWriter, NumberAsIeeeDouble)
{
    BiffWriter w;
    w.writeNumber(0, 1, 1.5);
    EXPECT_EQ(w.bytes(), bytesOf({0x03, 0x02, 0x0E, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
                                  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F}));
}

TEST(BiffWriter, EmptyTextIsTwelveBytes)
{
    BiffWriter w;
    w.writeLabel(0, 0, "");
    EXPECT_EQ(w.bytes(), bytesOf({0x04, 0x02, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

TEST(BiffWriter, ColumnComesFirstInTheCallRowFirstInTheRecord)
{
    BiffWriter w;
    w.writeNumber(0x0003, 0x0102, -2.0); // -2.0 is C0 00 .. 00 in IEEE 754
    w.writeLabel(0x0A0B, 0xFFFF, "x");
    EXPECT_EQ(w.bytes(), bytesOf({0x03, 0x02, 0x0E, 0x00, 0x02, 0x01, 0x03, 0x00, 0x00, 0x00,
                                  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0,
                                  0x04, 0x02, 0x09, 0x00, 0xFF, 0xFF, 0x0B, 0x0A, 0x00, 0x00,
                                  0x01, 0x00, 'x'}));
}

TEST(BiffWriter, OverlongTextIsCutToFitTheRecordLength)
{
    BiffWriter w;
    w.writeLabelBytes(0, 0, std::string(70000, 'a'));
    const std::string& b = w.bytes();
    ASSERT_EQ(b.size(), 12u + 65527u);
    EXPECT_EQ(b.substr(0, 4), bytesOf({0x04, 0x02, 0xFF, 0xFF}));
    EXPECT_EQ(b.substr(10, 2), bytesOf({0xF7, 0xFF}));
}

TEST(BiffWriter, WholeTinySheet)
{
    BiffWriter w;
    w.beginSheet(0);
    w.writeLabel(0, 0, "№");
    w.writeNumber(1, 0, 0.0);
    w.endSheet();
    EXPECT_EQ(w.bytes(), kBof
                             + bytesOf({0x04, 0x02, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                        0x01, 0x00, 0xB9})
                             + bytesOf({0x03, 0x02, 0x0E, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                                        0, 0, 0, 0, 0, 0, 0, 0})
                             + kEof);
}

} // namespace
} // namespace lumo::reports
