// One poll against the in-process simulated controller: the requests sent, the values
// stored into the table copy, the table texts, and what a failed read leaves behind.

#include <gtest/gtest.h>

#include "core/state/polling.h"
#include "sim/state_registers.h"
#include "state_test_util.h"

namespace lumo::state {
namespace {

using testing::SimLink;

struct Read {
    std::uint16_t first;
    std::uint16_t count;
    bool operator==(const Read&) const = default;
};

std::vector<Read> readsSent(sim::Device& d) {
    std::vector<Read> out;
    for (const auto& f : d.requestHistory())
        if (f.size() == 8 && f[1] == 3)
            out.push_back({static_cast<std::uint16_t>(f[2] << 8 | f[3]), static_cast<std::uint16_t>(f[4] << 8 | f[5])});
    return out;
}

class StatePoll : public ::testing::Test {
protected:
    void SetUp() override { sim::resetDevices(); }
    const text::Locale ru = text::Locale::ruRU();
};

TEST_F(StatePoll, BlockReadsPerVersion) {
    struct Case {
        std::uint16_t version;
        std::vector<Read> reads;
    };
    const Case cases[] = {
        {1405, {{0x5000, 54}}},
        {1409, {{0x5000, 70}, {0x5300, 87}}},
        {1421, {{0x5000, 70}, {0x5300, 105}, {0x5369, 76}}},
        {1422, {{0x5000, 70}, {0x5300, 105}, {0x5369, 82}, {0x0A07, 3}, {0x1E00, 30}}},
        {1425, {{0x5000, 70}, {0x5300, 105}, {0x5369, 97}}},
        {1426, {{0x5000, 70}, {0x5300, 105}, {0x5369, 100}}},
        {1427, {{0x5000, 70}, {0x5300, 105}, {0x5369, 103}}},
        {1428, {{0x5000, 70}, {0x5300, 105}, {0x5369, 104}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        SimLink sl("sim:controller:" + std::to_string(c.version));
        auto s = CurrentState::open(sl.link);
        ASSERT_TRUE(s) << s.text();
        EXPECT_EQ(s->version(), c.version);
        sl.device->clearHistory();
        EXPECT_TRUE(s->poll(sl.link));
        EXPECT_EQ(readsSent(*sl.device), c.reads);
    }
}

TEST_F(StatePoll, GroupFamilyReadsEachPlannedGroup) {
    SimLink sl("sim:controller:1304");
    auto s = CurrentState::open(sl.link);
    ASSERT_TRUE(s);
    sl.device->clearHistory();
    EXPECT_TRUE(s->poll(sl.link));
    std::vector<Read> expected;
    for (const auto& r : s->plan()) expected.push_back({r.first, static_cast<std::uint16_t>(r.count)});
    EXPECT_EQ(readsSent(*sl.device), expected);
    EXPECT_EQ(expected.front(), (Read{0x0300, 15}));  // 3: 14
    EXPECT_EQ(s->table().at(3, 0).value, 1304);
    // The status word is shown in hexadecimal.
    const auto word = sim::simulatedStatusWord(1304, false, 0);
    EXPECT_EQ(s->table().at(15, 0).value, word);
    bool shown = false;
    for (std::size_t i = 0; i < s->rows().size(); ++i) {
        if (s->rows()[i].address != "15,00") continue;
        EXPECT_EQ(s->text(i, 5, ru), "$4000");
        shown = true;
    }
    EXPECT_TRUE(shown);
}

TEST_F(StatePoll, ValuesFollowTheSignednessRuleAndShowDivided) {
    SimLink sl("sim:controller:1409");
    auto s = CurrentState::open(sl.link);
    ASSERT_TRUE(s);
    // 0x5008 -> (30, 4), unsigned; 0x501A -> (60, 11) "Температура IGBT", min -50.
    ASSERT_EQ(s->table().at(30, 4).min, 0);
    ASSERT_LT(s->table().at(60, 11).min, 0);
    sl.device->withRegisters([](sim::RegisterBank& bank) {
        bank.remove(0x5008);
        bank.define(0x5008, 0xFFFF);
        bank.remove(0x501A);
        bank.define(0x501A, 0xFFF6);
        bank.remove(0x500B);
        bank.define(0x500B, 503);  // (30, 7) "Частота сети", divisor 10
    });
    ASSERT_TRUE(s->poll(sl.link));
    EXPECT_EQ(s->table().at(30, 4).value, 65535);
    EXPECT_EQ(s->table().at(60, 11).value, -10);
    EXPECT_EQ(s->table().at(3, 0).value, 1409);
    std::map<std::string, std::size_t> row;
    for (std::size_t i = 0; i < s->rows().size(); ++i) row[s->rows()[i].address] = i;
    EXPECT_EQ(s->text(row["$500B"], 5, ru), "50,3");
    EXPECT_EQ(s->text(row["$500B"], 5, text::Locale::C()), "50.3");
    EXPECT_EQ(s->text(row["$500B"], 2, ru), "Гц");
    EXPECT_EQ(s->text(row["$501A"], 5, ru), "-10");
    EXPECT_EQ(s->text(row["$501A"], 3, ru), "-50");
    EXPECT_EQ(s->text(row["$5003"], 0, ru), "$5003");
    EXPECT_EQ(s->text(row["$5003"], 1, ru), "Слово состояния");
    EXPECT_EQ(s->text(row["$5003"], 5, ru), "$C000");
}

TEST_F(StatePoll, ListValuesShowTheirLabelAndOutOfRangeShowsLabelZero) {
    auto s = CurrentState::forVersion(1422);
    ASSERT_TRUE(s);
    std::size_t i = 0;
    while (i < s->rows().size() && s->rows()[i].address != "$5007") ++i;
    ASSERT_LT(i, s->rows().size());
    auto& r = s->table().at(3, 12);
    ASSERT_TRUE(r.isList());
    r.setLabel(0, "нулевая");
    r.setLabel(1, "первая");
    const StateRow& row = s->rows()[i];
    r.value = 1;
    EXPECT_EQ(cellText(s->table(), row, 5, true, 1421, text::Locale::ruRU()), "первая");
    r.value = 40;
    EXPECT_EQ(cellText(s->table(), row, 5, true, 1421, text::Locale::ruRU()), "нулевая");
    EXPECT_EQ(cellText(s->table(), row, 2, true, 1421, text::Locale::ruRU()), "");
    EXPECT_EQ(cellText(s->table(), row, 3, true, 1421, text::Locale::ruRU()), "");
    EXPECT_EQ(cellText(s->table(), row, 5, false, 1421, text::Locale::ruRU()), std::string(10, ' '));
}

TEST_F(StatePoll, NoAnswerOrBadAnswersKeepOldValuesAndClearTheLinkFlag) {
    SimLink sl("sim:controller:1421");
    auto s = CurrentState::open(sl.link);
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->poll(sl.link));
    const auto before = s->table();
    sl.device->withRegisters([](sim::RegisterBank& bank) {
        bank.remove(0x5008);
        bank.define(0x5008, 999);
    });
    for (int fault = 0; fault < 3; ++fault) {
        SCOPED_TRACE(fault);
        sim::Faults f;
        if (fault == 0) f.silentAttempts = 1000;
        if (fault == 1) f.wrongCrc = true;
        if (fault == 2) f.shortAnswer = true;
        sl.device->setFaults(f);
        const Outcome polled = s->poll(sl.link);
        EXPECT_TRUE(polled.is(fault == 0 ? Fault::NoAnswer : Fault::WrongAnswer));
        EXPECT_EQ(polled.text(), "Нет связи!");
        EXPECT_FALSE(s->linkFlag());
        EXPECT_EQ(s->table(), before);
        EXPECT_EQ(s->text(0, 5, ru), std::string(10, ' '));
    }
    // One accepted read is enough for the link flag.
    sim::Faults f;
    f.wrongCrc = true;
    f.onlyRegister = 0x5300;
    sl.device->setFaults(f);
    EXPECT_TRUE(s->poll(sl.link));
    EXPECT_EQ(s->table().at(30, 4).value, 999);
}

TEST_F(StatePoll, VersionNotServedOrNoAnswerRefusesToOpen) {
    for (std::string name : {"sim:controller:1403", "sim:controller:1421"}) {
        SCOPED_TRACE(name);
        SimLink sl(name);
        ASSERT_TRUE(sl.found);
        sim::Faults silent;
        silent.silentAttempts = 1000;
        if (name.ends_with("1421")) sl.device->setFaults(silent);
        const Result<CurrentState> s = CurrentState::open(sl.link);
        EXPECT_TRUE(s.is(name.ends_with("1421") ? Fault::NoAnswer : Fault::Unsupported));
        EXPECT_EQ(s.text(), "Контроллер не поддерживает обмен или обрыв линии связи");
    }
}

}  // namespace
}  // namespace lumo::state
