#include "core/link/crc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumo::link {
namespace {

struct CrcCase {
    std::vector<std::uint8_t> frame;  // without CRC
    std::uint8_t first;               // CRC byte sent first
    std::uint8_t second;              // CRC byte sent second
};

// Published request frames of the Modbus serial line protocol and its usual examples.
const CrcCase kCases[] = {
    {{0x01, 0x03, 0x00, 0x00, 0x00, 0x01}, 0x84, 0x0A},
    {{0x01, 0x03, 0x00, 0x00, 0x00, 0x0A}, 0xC5, 0xCD},
    {{0x11, 0x03, 0x00, 0x6B, 0x00, 0x03}, 0x76, 0x87},
    {{0x11, 0x01, 0x00, 0x13, 0x00, 0x25}, 0x0E, 0x84},
    {{0x01, 0x04, 0x00, 0x00, 0x00, 0x01}, 0x31, 0xCA},
    {{0x01, 0x06, 0x00, 0x01, 0x00, 0x03}, 0x98, 0x0B},
    {{0x01, 0x10, 0x00, 0x01, 0x00, 0x02, 0x04, 0x00, 0x0A, 0x01, 0x02}, 0x92, 0x30},
};

class CrcVectors : public ::testing::TestWithParam<CrcCase> {};

TEST_P(CrcVectors, HighHalfIsTheByteSentFirst) {
    const CrcCase& c = GetParam();
    EXPECT_EQ(modbusCrc(c.frame), (c.first << 8) | c.second);
    EXPECT_EQ(modbusCrc(c.frame.data(), static_cast<std::uint16_t>(c.frame.size())), (c.first << 8) | c.second);
}

TEST_P(CrcVectors, AppendedFrameMatchesAndAnyBitFlipIsCaught) {
    const CrcCase& c = GetParam();
    std::vector<std::uint8_t> frame = c.frame;
    frame.resize(frame.size() + 2);
    appendCrc(frame, c.frame.size());
    EXPECT_EQ(frame[c.frame.size()], c.first);
    EXPECT_EQ(frame[c.frame.size() + 1], c.second);
    EXPECT_TRUE(crcMatches(frame));
    for (std::size_t i = 0; i < frame.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::vector<std::uint8_t> bad = frame;
            bad[i] ^= static_cast<std::uint8_t>(1u << bit);
            EXPECT_FALSE(crcMatches(bad)) << "byte " << i << " bit " << bit;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Published, CrcVectors, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = "frame";
    for (std::uint8_t b : info.param.frame) {
        const char* hex = "0123456789ABCDEF";
        n += hex[b >> 4];
        n += hex[b & 15];
    }
    return n;
});

TEST(Crc, EmptySequenceIsTheInitialValue) { EXPECT_EQ(modbusCrc(std::span<const std::uint8_t>{}), 0xFFFF); }

TEST(Crc, TooShortFramesNeverMatch) {
    EXPECT_FALSE(crcMatches(std::vector<std::uint8_t>{}));
    EXPECT_FALSE(crcMatches(std::vector<std::uint8_t>{0xFF}));
}

TEST(Crc, AppendWithoutRoomLeavesTheBufferAlone) {
    std::vector<std::uint8_t> frame{0x01, 0x03, 0x00};
    appendCrc(frame, 2);  // needs 4 bytes
    EXPECT_EQ(frame, (std::vector<std::uint8_t>{0x01, 0x03, 0x00}));
}

}  // namespace
}  // namespace lumo::link
