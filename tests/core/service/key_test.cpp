// The electronic key: identifiers through the OEM code page, the read and write frames, the
// answer checks and their texts, and the levels offered per mode.
#include "core/service/key.h"

#include "service_fixture.h"

namespace lumo::service {
namespace {

using test::Bytes;
using test::withCrc;

TEST(KeyLevels, OfferedPerModeAndOption) {
    using enum KeyLevel;
    EXPECT_EQ(keyLevelsOffered(KeyMode::Read, false), (std::vector<KeyLevel>{View, Status, Menu, Full}));
    EXPECT_EQ(keyLevelsOffered(KeyMode::Write, false), (std::vector<KeyLevel>{View, Status, Menu}));
    EXPECT_EQ(keyLevelsOffered(KeyMode::Write, true), (std::vector<KeyLevel>{View, Status, Menu, Full}));
    EXPECT_EQ(keyLevelsOffered(KeyMode::Read, true), (std::vector<KeyLevel>{View, Status, Menu, Full}));

    EXPECT_EQ(levelAfterModeSwitch(KeyMode::Write, false, Full), View);
    EXPECT_EQ(levelAfterModeSwitch(KeyMode::Write, false, Menu), Menu);
    EXPECT_EQ(levelAfterModeSwitch(KeyMode::Write, true, Full), Full);
    EXPECT_EQ(levelAfterModeSwitch(KeyMode::Read, false, Full), Full);

    EXPECT_EQ(keyLevelName(0), "Просмотр");
    EXPECT_EQ(keyLevelName(3), "Полный");
    EXPECT_EQ(keyLevelName(4), "");
    EXPECT_EQ(keyLevelFromText("Меню"), Menu);
    EXPECT_EQ(keyLevelFromText("1"), Status);
    for (const char* bad : {"", "4", "меню", "01", "Full"}) EXPECT_EQ(keyLevelFromText(bad), std::nullopt) << bad;
}

TEST(KeyIdentifier, FitsOnlyWhatSurvivesTheTrip) {
    EXPECT_TRUE(keyIdentifierFits(""));
    EXPECT_TRUE(keyIdentifierFits("СМЕНА 2"));
    EXPECT_TRUE(keyIdentifierFits("ЭЮЯабвгдежзийклмнопр"));    // 20 characters, 40 bytes of UTF-8
    EXPECT_FALSE(keyIdentifierFits("ЭЮЯабвгдежзийклмнопрс"));  // 21
    EXPECT_FALSE(keyIdentifierFits("цена 5€"));                // no euro sign in the OEM page
    EXPECT_FALSE(keyIdentifierFits(std::string("a\0b", 3)));
    EXPECT_FALSE(keyIdentifierFits("\xD0"));  // broken UTF-8

    const auto cut = encodeKeyIdentifier("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(std::string(cut.begin(), cut.end()), "ABCDEFGHIJKLMNOPQRST");
    const auto unknown = encodeKeyIdentifier("5€");
    EXPECT_EQ(unknown[0], '5');
    EXPECT_EQ(unknown[1], '?');
    EXPECT_EQ(unknown[2], 0);
}

struct RoundTrip {
    KeyLevel level;
    const char* identifier;
    Bytes oem;  // the identifier bytes the key holds (code page 866)
};

const RoundTrip kRoundTrips[] = {
    {KeyLevel::Menu, "СМЕНА 2", {0x91, 0x8C, 0x85, 0x8D, 0x80, 0x20, 0x32}},
    {KeyLevel::View, "Иванов И.И.", {0x88, 0xA2, 0xA0, 0xAD, 0xAE, 0xA2, 0x20, 0x88, 0x2E, 0x88, 0x2E}},
    {KeyLevel::Full, "Ёлка ёж", {0xF0, 0xAB, 0xAA, 0xA0, 0x20, 0xF1, 0xA6}},
    {KeyLevel::Status, "", {}},
    {KeyLevel::Menu, "ЭЮЯабвгдежзийклмнопр", {0x9D, 0x9E, 0x9F, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6,
                                              0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF, 0xE0}},
};

class KeyRoundTrip : public test::SimLinkTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(KeyRoundTrip, WriteThenReadBack) {
    const RoundTrip& c = GetParam();
    auto key = connect("sim:key");
    const Outcome w = writeKey(link, c.level, c.identifier);
    EXPECT_TRUE(w.ok()) << w.text();
    EXPECT_EQ(kTextKeyWritten, std::string("Значение ключа записано успешно"));

    std::array<std::uint8_t, 22> expected{};
    expected[0] = static_cast<std::uint8_t>(c.level);
    std::copy(c.oem.begin(), c.oem.end(), expected.begin() + 2);
    EXPECT_EQ(key->keyBytes(), expected);

    const auto history = key->requestHistory();
    ASSERT_EQ(history.size(), 1u);
    Bytes frame{0x01, 0x10, 0x00, 0x00, 0x00, 0x0B};  // no byte count after the register count
    frame.insert(frame.end(), expected.begin(), expected.end());
    EXPECT_EQ(history[0], withCrc(frame));
    EXPECT_EQ(history[0].size(), 30u);

    const KeyReadResult r = readKey(link);
    EXPECT_TRUE(r.ok()) << r.text();
    EXPECT_EQ(kTextKeyRead, std::string("Значение ключа получено успешно"));
    EXPECT_EQ(r->level, static_cast<std::uint8_t>(c.level));
    EXPECT_EQ(r->levelText, kKeyLevelNames[static_cast<int>(c.level)]);
    EXPECT_EQ(r->identifier, c.identifier);
}

INSTANTIATE_TEST_SUITE_P(Identifiers, KeyRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

using KeyRead = test::SimLinkTest;

TEST_F(KeyRead, DocumentedKeyReadsAsMenuAndItsIdentifier) {
    auto key = connect("sim:key");
    std::array<std::uint8_t, 22> bytes{};
    bytes[0] = 2;
    const std::uint8_t oem[] = {0x91, 0x8C, 0x85, 0x8D, 0x80, 0x20, 0x32};  // СМЕНА 2
    std::copy(std::begin(oem), std::end(oem), bytes.begin() + 2);
    key->setKeyBytes(bytes);
    const KeyReadResult r = readKey(link);
    EXPECT_EQ(r->levelText, "Меню");
    EXPECT_EQ(r->identifier, "СМЕНА 2");
    const auto history = key->requestHistory();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0], (Bytes{0x01, 0x03, 0x00, 0x00, 0x00, 0x00, 0x45, 0xCA}));
}

TEST_F(KeyRead, AFullIdentifierStopsAfterTwentyCharacters) {
    auto key = connect("sim:key");
    std::array<std::uint8_t, 22> bytes{};
    bytes[0] = 7;  // names no level
    std::fill(bytes.begin() + 2, bytes.end(), std::uint8_t{'Z'});
    key->setKeyBytes(bytes);
    const KeyReadResult r = readKey(link);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r->identifier, std::string(20, 'Z'));
    EXPECT_EQ(r->level, 7);
    EXPECT_EQ(r->levelText, "");
}

TEST_F(KeyRead, FaultsGiveTheirTexts) {
    struct Case {
        const char* name;
        sim::Faults faults;
        lumo::Fault fault;  // None: read
        const char* text;
        std::size_t requests;
    };
    sim::Faults wrongCrc;
    wrongCrc.wrongCrc = true;
    sim::Faults shortAnswer;
    shortAnswer.shortAnswer = true;
    shortAnswer.shortLength = 26;
    sim::Faults exception;
    exception.exception = 2;
    sim::Faults silent;
    silent.silentAttempts = 3;
    sim::Faults thirdAttempt;
    thirdAttempt.silentAttempts = 2;
    const Case cases[] = {
        {"wrong crc", wrongCrc, lumo::Fault::WrongAnswer, "Не совпала контрольная сумма при получении ключа", 1},
        {"26 bytes", shortAnswer, lumo::Fault::WrongAnswer, "Не получено значение ключа", 1},
        {"exception", exception, lumo::Fault::DeviceRefused, "Не получено значение ключа", 1},
        {"silent", silent, lumo::Fault::NoAnswer, "Не получено значение ключа", 3},
        {"third attempt", thirdAttempt, lumo::Fault::None, "Значение ключа получено успешно", 3},
    };
    auto key = connect("sim:key");
    for (const Case& c : cases) {
        key->setFaults(c.faults);
        key->clearHistory();
        const KeyReadResult r = readKey(link);
        EXPECT_EQ(r.ok(), c.fault == lumo::Fault::None) << c.name;
        EXPECT_EQ(r.fault(), c.fault) << c.name;
        EXPECT_EQ(r.ok() ? std::string(kTextKeyRead) : r.text(), c.text) << c.name;
        EXPECT_EQ(key->requestHistory().size(), c.requests) << c.name;
        if (!r.ok()) {
            EXPECT_EQ(r->identifier, "") << c.name;
        }
    }
}

// A stop is told apart from a silent key; the status line stays the one for no answer.
TEST_F(KeyRead, AStopIsNoSilence) {
    auto key = connect("sim:key");
    const std::atomic<bool> stop{true};
    const KeyReadResult r = readKey(link, &stop);
    EXPECT_TRUE(r.is(lumo::Fault::Stopped));
    EXPECT_EQ(r.text(), "Не получено значение ключа");
    const Outcome w = writeKey(link, KeyLevel::Menu, "x", &stop);
    EXPECT_TRUE(w.is(lumo::Fault::Stopped));
    EXPECT_EQ(w.text(), "Не получено подтверждение при записи ключа");
    EXPECT_TRUE(key->requestHistory().empty());
}

using KeyWrite = test::SimLinkTest;

TEST_F(KeyWrite, LevelOneAndAnEmptyIdentifier) {
    auto key = connect("sim:key");
    ASSERT_TRUE(writeKey(link, KeyLevel::Status, "").ok());
    const auto history = key->requestHistory();
    ASSERT_EQ(history.size(), 1u);
    Bytes data(history[0].begin() + 6, history[0].begin() + 28);
    Bytes expected(22, 0);
    expected[0] = 1;
    EXPECT_EQ(data, expected);
}

TEST_F(KeyWrite, FaultsGiveTheirTexts) {
    struct Case {
        const char* name;
        sim::Faults faults;
        lumo::Fault fault;
        const char* text;
    };
    sim::Faults wrongCrc;
    wrongCrc.wrongCrc = true;
    sim::Faults shortAnswer;
    shortAnswer.shortAnswer = true;
    shortAnswer.shortLength = 7;
    sim::Faults exception;
    exception.exception = 2;
    sim::Faults silent;
    silent.silentAttempts = 3;
    const Case cases[] = {
        {"wrong crc", wrongCrc, lumo::Fault::WrongAnswer, "Не совпала контрольная сумма при записи ключа"},
        {"7 bytes", shortAnswer, lumo::Fault::WrongAnswer, "Не получено подтверждение при записи ключа"},
        {"exception", exception, lumo::Fault::DeviceRefused, "Не получено подтверждение при записи ключа"},
        {"silent", silent, lumo::Fault::NoAnswer, "Не получено подтверждение при записи ключа"},
    };
    auto key = connect("sim:key");
    for (const Case& c : cases) {
        key->setFaults(c.faults);
        const Outcome w = writeKey(link, KeyLevel::Menu, "x");
        EXPECT_TRUE(w.is(c.fault)) << c.name;
        EXPECT_EQ(w.text(), c.text) << c.name;
    }
}

// Answers no simulated key gives: 8 bytes with a good CRC from another address or for
// another function.
TEST(KeyWriteAnswer, AnotherAddressOrFunctionIsNotWritten) {
    struct Case {
        Bytes answer;
        lumo::Fault fault;  // None: written
        const char* text;
    };
    const Case cases[] = {
        {withCrc({0x05, 0x10, 0x00, 0x00, 0x00, 0x0B}), lumo::Fault::None, "Значение ключа записано успешно"},
        {withCrc({0x01, 0x10, 0x00, 0x00, 0x00, 0x0B}), lumo::Fault::WrongAnswer, "Значение ключа не записано"},
        {withCrc({0x05, 0x03, 0x00, 0x00, 0x00, 0x0B}), lumo::Fault::WrongAnswer, "Значение ключа не записано"},
    };
    for (const Case& c : cases) {
        link::Link link(test::uniqueLockName("scripted"));
        auto port = std::make_unique<test::ScriptedPort>(std::deque<Bytes>{c.answer});
        link.attachPort(std::move(port), "scripted");
        link.setAddress(5);
        const Outcome w = writeKey(link, KeyLevel::View, "");
        EXPECT_EQ(w.fault(), c.fault);
        EXPECT_EQ(w.ok() ? std::string(kTextKeyWritten) : w.text(), c.text);
    }
}

// 27 bytes with a good CRC but another head are no key's answer.
TEST(KeyReadAnswer, OtherFirstBytesAreNoKey) {
    Bytes good{0x01, 0x03, 0x16, 0x02, 0x00};
    good.resize(25, 0);
    good[5] = 'K';
    for (std::size_t i = 0; i < 3; ++i) {
        Bytes other = good;
        other[i] ^= 0x40;
        link::Link link(test::uniqueLockName("scripted"));
        link.attachPort(std::make_unique<test::ScriptedPort>(std::deque<Bytes>{withCrc(other), withCrc(good)}),
                        "scripted");
        const KeyReadResult bad = readKey(link);
        EXPECT_TRUE(bad.is(lumo::Fault::WrongAnswer)) << i;
        EXPECT_EQ(bad.text(), "Не получено значение ключа") << i;
        const KeyReadResult ok = readKey(link);
        EXPECT_EQ(ok->identifier, "K");
        EXPECT_EQ(ok->levelText, "Меню");
    }
}

}  // namespace
}  // namespace lumo::service
