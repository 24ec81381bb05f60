// Reading setpoints: request plans per family and version, values landing in the cells,
// decoding of signed and list words, and a failed request ending the read.

#include <algorithm>

#include "core/link/frames.h"
#include "setpoints_fixture.h"

namespace lumo::setpoints::test {
namespace {

TEST(DecodeRegister, SignFollowsMinAndListValuesAbove33ReadAsZero) {
    model::ParamRecord signedNumber;
    signedNumber.kind = 1;
    signedNumber.min = -100;
    model::ParamRecord unsignedNumber;
    unsignedNumber.kind = 1;
    unsignedNumber.min = 0;
    model::ParamRecord list;
    list.kind = 0;
    EXPECT_EQ(decodeRegister(signedNumber, 0xFFFB), -5);
    EXPECT_EQ(decodeRegister(unsignedNumber, 0xFFFB), 65531);
    EXPECT_EQ(decodeRegister(list, 40), 0);
    EXPECT_EQ(decodeRegister(list, 33), 33);
    list.kind = 2;
    EXPECT_EQ(decodeRegister(list, 34), 0);
}

TEST(Rows, PadOf1421HasOneRowAtItsLastAddress) {
    const auto table = *windowTableCopy(1421, 1421);
    const auto rows = buildRows(table, 1421, 1421);
    const int pad = model::cellIndex(3, 1);
    const auto n = std::count_if(rows.begin(), rows.end(), [&](const SetpointRow& r) { return r.cell == pad; });
    EXPECT_EQ(n, 1);
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const SetpointRow& r) { return r.cell == pad; });
    ASSERT_NE(it, rows.end());
    EXPECT_EQ(it->addressText, "$5241;3;1");
}

TEST(Rows, OlderFamilyAddressTextsAreGroupAndParameter) {
    const auto table = *windowTableCopy(1304, 1304);
    const auto rows = buildRows(table, 1304, 1304);
    ASSERT_FALSE(rows.empty());
    for (const auto& r : rows) {
        const int g = r.cell / model::kParamsPerGroup, p = r.cell % model::kParamsPerGroup;
        EXPECT_EQ(r.addressText, groupAddressText(g, p) + ";" + std::to_string(g) + ";" + std::to_string(p));
    }
    EXPECT_EQ(groupAddressText(3, 0), "03,00");
    EXPECT_EQ(registerAddressText(0x5003), "$5003");
}

class ReadTest : public SimSetpointsTest {};

// 1421 and 1422 share a family but not their last blocks.
TEST_F(ReadTest, Version1421And1422ReadTheirOwnBlocks) {
    struct Case {
        std::uint16_t version;
        int count5369;
        bool reads3906;
        bool reads1E00;
    };
    for (const Case c : {Case{1421, 76, false, false}, Case{1422, 82, true, true}}) {
        SCOPED_TRACE(c.version);
        const std::string port = "sim:controller:" + std::to_string(c.version);
        auto device = connect(port);
        auto w = windowFor(c.version);
        const auto r = readAll(link, w.table, w.family, w.version, w.rows, true);
        EXPECT_TRUE(r.ok());
        const auto block = requests(*device, 3, 0x5369);
        ASSERT_EQ(block.size(), 1u);
        EXPECT_EQ(countOf(block[0]), c.count5369);
        EXPECT_EQ(requests(*device, 3, 0x3906).size(), c.reads3906 ? 1u : 0u);
        EXPECT_EQ(requests(*device, 3, 0x1E00).size(), c.reads1E00 ? 1u : 0u);
        for (int reg : {0x5000, 0x5100, 0x5140, 0x5200, 0x5240, 0x5300, 0x170B, 0x3509, 0x3E05, 0x3E00, 0x0213})
            EXPECT_EQ(requests(*device, 3, reg).size(), 1u) << std::hex << reg;
        link.closePort();
    }
}

TEST_F(ReadTest, Controller1421ValuesFillTheTableAndResetPreparesTheRows) {
    auto device = connect("sim:controller:1421");
    // The controller's pad number, as a write through another address would leave it.
    device->withRegisters([](sim::RegisterBank& bank) {
        const std::uint16_t pad = 4321;
        ASSERT_FALSE(bank.write(0x0301, std::span(&pad, 1)).has_value());
    });
    auto w = windowFor(1421);
    auto& padRecord = w.table.at(3, 1);
    padRecord.write = 1;
    padRecord.target = 7;
    const auto r = readAll(link, w.table, w.family, w.version, w.rows, true);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(padRecord.value, 4321);
    EXPECT_EQ(padRecord.target, 4321);
    EXPECT_EQ(padRecord.write, 0);
    EXPECT_EQ(w.table.at(3, 0).value, 1421);  // version from the state block
    // Without reset targets and marks stay.
    padRecord.write = 1;
    padRecord.target = 7;
    EXPECT_TRUE(readAll(link, w.table, w.family, w.version, w.rows, false).ok());
    EXPECT_EQ(padRecord.write, 1);
    EXPECT_EQ(padRecord.target, 7);
}

TEST_F(ReadTest, OlderFamilyReadsItsGroupsAndSkipsGroupsWithoutRows) {
    auto device = connect("sim:controller:1302");
    auto w = windowFor(1302);
    device->withRegisters([](sim::RegisterBank& bank) { bank.set(0x0306, 77); });  // pad (3, 6)
    auto inGroup = [](int g) { return [g](const SetpointRow& r) { return r.cell / 43 == g; }; };
    // Group 15 is in the plan of 1302 but has no row in its table.
    ASSERT_FALSE(std::any_of(w.rows.begin(), w.rows.end(), inGroup(15)));
    ASSERT_TRUE(std::any_of(w.rows.begin(), w.rows.end(), inGroup(3)));
    const auto r = readAll(link, w.table, w.family, w.version, w.rows, true);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(w.table.at(3, 6).value, 77);
    EXPECT_EQ(w.table.at(3, 0).value, 1302);
    const auto group2 = requests(*device, 3, 0x0200);
    ASSERT_EQ(group2.size(), 1u);
    EXPECT_EQ(countOf(group2[0]), 38);  // plan 2:37
    EXPECT_TRUE(requests(*device, 3, 0x0F00).empty());
    EXPECT_EQ(requests(*device, 3, 0x0300).size(), 1u);

    // Without rows in group 3, no request for it either.
    device->clearHistory();
    std::erase_if(w.rows, inGroup(3));
    EXPECT_TRUE(readAll(link, w.table, w.family, w.version, w.rows, true).ok());
    EXPECT_TRUE(requests(*device, 3, 0x0300).empty());
    EXPECT_FALSE(requests(*device, 3, 0x0200).empty());
}

TEST_F(ReadTest, BadAnswerEndsTheReadAtThatRequestKeepingEarlierValues) {
    for (const bool shortAnswer : {false, true}) {
        SCOPED_TRACE(shortAnswer);
        sim::resetDevices();
        auto device = connect("sim:controller:1412");
        auto w = windowFor(1412);
        const int before = w.table.at(0, 0).value;  // 0x5100 entry 0
        const std::uint16_t changed = static_cast<std::uint16_t>(w.table.at(0, 0).factory + 1);
        device->withRegisters([&](sim::RegisterBank& bank) { bank.set(0x0000, changed); });
        sim::Faults f;
        f.onlyRegister = 0x5100;
        if (shortAnswer) {
            f.shortAnswer = true;
            f.shortLength = 5 + 2 * 64 - 1;
        } else {
            f.wrongCrc = true;
        }
        device->setFaults(f);
        const auto r = readAll(link, w.table, w.family, w.version, w.rows, true);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.is(Fault::WrongAnswer)) << int(r.fault());
        EXPECT_EQ(r.text(), kOpenRefusedText);
        EXPECT_EQ(r->requests, 1);  // 0x5000 went through
        EXPECT_EQ(w.table.at(0, 0).value, before);
        EXPECT_EQ(w.table.at(3, 0).value, 1412);
        EXPECT_TRUE(requests(*device, 3, 0x5140).empty());
        link.closePort();
    }
}

// A caller tells a stopped read from a silent line; the user is shown the same text.
TEST_F(ReadTest, FailedReadSaysWhetherItWasStoppedOrGotNoAnswer) {
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped);
        sim::resetDevices();
        auto device = connect("sim:controller:1412");
        auto w = windowFor(1412);
        sim::Faults f;
        f.onlyRegister = 0x5100;
        f.silentAttempts = 1000;
        device->setFaults(f);
        const std::atomic<bool> stop{stopped};
        const auto r = readAll(link, w.table, w.family, w.version, w.rows, true, &stop);
        EXPECT_TRUE(r.is(stopped ? Fault::Stopped : Fault::NoAnswer)) << int(r.fault());
        EXPECT_EQ(r.text(), kOpenRefusedText);
        EXPECT_EQ(r->requests, stopped ? 0 : 1);
        link.closePort();
    }
}

TEST_F(ReadTest, OpenFromControllerRefusesWithoutAnswer) {
    auto device = connect("sim:controller:1421");
    sim::Faults f;
    f.silentAttempts = 1000;
    device->setFaults(f);
    const auto r = openFromController(link);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.is(Fault::NoAnswer));
    EXPECT_FALSE(r.value());
    EXPECT_EQ(r.text(), "Контроллер не поддерживает обмен или обрыв линии связи");
}

TEST_F(ReadTest, OpenFromControllerReadsTheWholeWindow) {
    connect("sim:controller:1423");
    const auto r = openFromController(link);
    ASSERT_TRUE(r.value());
    EXPECT_EQ(r.value()->version, 1423);
    EXPECT_EQ(r.value()->family, 1423);
    EXPECT_TRUE(r.ok()) << r.text();
    EXPECT_FALSE(r.value()->rows.empty());
}

}  // namespace
}  // namespace lumo::setpoints::test
