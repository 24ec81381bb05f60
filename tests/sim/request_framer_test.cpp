// Cutting a gapless byte stream into requests, as lumo-sim does on a pseudo-terminal.
#include <gtest/gtest.h>

#include "sim/request_framer.h"
#include "sim_test_util.h"

namespace lumo::sim {
namespace {

using testing::Bytes;
using testing::read3;
using testing::write16;
using testing::write6;

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(RequestFramer, BackToBackRequestsAreSeparatedByTheirLengths) {
    RequestFramer framer(DeviceKind::Controller);
    const Bytes a = read3(1, 0x0300, 1), b = write6(1, 0x1901, 0), c = write16(1, 0x515D, {9, 7, 14});
    const auto frames = framer.feed(cat({a, b, c}));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0], a);
    EXPECT_EQ(frames[1], b);
    EXPECT_EQ(frames[2], c);
    EXPECT_FALSE(framer.pending());
}

TEST(RequestFramer, ARequestArrivingByteByByteIsCompleteWithItsLastByte) {
    RequestFramer framer(DeviceKind::Controller);
    const Bytes c = write16(1, 0x5160, {5, 3, 7});
    for (std::size_t i = 0; i + 1 < c.size(); ++i) EXPECT_TRUE(framer.feed(Bytes{c[i]}).empty()) << i;
    const auto frames = framer.feed(Bytes{c.back()});
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], c);
}

TEST(RequestFramer, TheKeysWriteIsThirtyBytesWithoutAByteCount) {
    RequestFramer framer(DeviceKind::Key);
    Bytes write{1, 0x10, 0, 0, 0, 11, 2, 0};
    write.resize(28, 0x41);
    write = testing::withCrc(write);
    const Bytes read = read3(1, 0, 0);
    const auto frames = framer.feed(cat({write, read}));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], write);
    EXPECT_EQ(frames[1], read);
}

TEST(RequestFramer, AnUnknownFunctionWaitsForTheSilence) {
    RequestFramer framer(DeviceKind::Controller);
    const Bytes odd = testing::withCrc({1, 0x41, 0, 0});
    EXPECT_TRUE(framer.feed(odd).empty());
    EXPECT_TRUE(framer.pending());
    EXPECT_EQ(framer.silence(), odd);
    EXPECT_FALSE(framer.pending());
}

TEST(RequestFramer, SilenceDropsAPartialRequestAndTheNextOneIsFound) {
    RequestFramer framer(DeviceKind::Controller);
    const Bytes a = read3(1, 0x0300, 1);
    EXPECT_TRUE(framer.feed(Bytes(a.begin(), a.begin() + 5)).empty());
    EXPECT_EQ(framer.silence().size(), 5u);
    const auto frames = framer.feed(a);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], a);
}

}  // namespace
}  // namespace lumo::sim
