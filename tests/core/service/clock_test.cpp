// The controller clock: register blocks by family, reading, setting, refusals and the texts,
// against simulated controllers of both register maps.
#include "core/service/clock.h"

#include "core/link/frames.h"
#include "service_fixture.h"

namespace lumo::service {
namespace {

using test::Bytes;
using test::withCrc;

TEST(ClockRegisterSet, OlderFamiliesUseTheOlderBlock) {
    struct Case {
        std::uint16_t version;
        std::uint16_t time;
        std::uint16_t date;
        bool hoursFirst;
    };
    const Case cases[] = {
        {1201, 0x0B00, 0x0B03, true},  {1202, 0x0B00, 0x0B03, true},  {1301, 0x0B00, 0x0B03, true},
        {1303, 0x0B00, 0x0B03, true},  {1307, 0x0B00, 0x0B03, true},  {1311, 0x0B00, 0x0B03, true},
        {1403, 0x515D, 0x5160, false}, {1421, 0x515D, 0x5160, false}, {1433, 0x515D, 0x5160, false},
        {1406, 0x515D, 0x5160, false},  // no family
        {9999, 0x515D, 0x5160, false},  // not known
        {1312, 0x515D, 0x5160, false},  // a 13 that no older family lists
    };
    for (const Case& c : cases) {
        const ClockRegisterSet set = clockRegistersFor(c.version);
        EXPECT_EQ(set.timeRegister, c.time) << c.version;
        EXPECT_EQ(set.dateRegister, c.date) << c.version;
        EXPECT_EQ(set.hoursFirst, c.hoursFirst) << c.version;
    }
}

TEST(ClockValues, ValidityAndText) {
    EXPECT_TRUE(isValidClock({2024, 2, 29, 23, 59, 59}));
    EXPECT_TRUE(isValidClock({2000, 2, 29, 0, 0, 0}));
    const ClockValue invalid[] = {{2023, 2, 29, 0, 0, 0}, {2100, 2, 29, 0, 0, 0}, {2007, 4, 31, 0, 0, 0},
                                  {2007, 13, 1, 0, 0, 0}, {2007, 0, 1, 0, 0, 0},  {2007, 1, 0, 0, 0, 0},
                                  {2007, 1, 1, 24, 0, 0}, {2007, 1, 1, 0, 60, 0}, {2007, 1, 1, 0, 0, 60},
                                  {67535, 1, 1, 0, 0, 0}};
    for (const ClockValue& v : invalid) EXPECT_FALSE(isValidClock(v)) << v.year << "-" << v.month << "-" << v.day;

    EXPECT_EQ(parseClockText("05.03.2007 14:07:09"), (ClockValue{2007, 3, 5, 14, 7, 9}));
    EXPECT_EQ(parseClockText("5.3.2007 4:7:9"), (ClockValue{2007, 3, 5, 4, 7, 9}));
    for (const char* bad : {"", "05.03.2007", "05.03.07 14:07:09", "31.02.2007 14:07:09", "05.03.2007 24:00:00",
                            "05.03.2007 14:07:09 ", "05-03-2007 14:07:09", "005.03.2007 14:07:09", "aa.03.2007 1:1:1"})
        EXPECT_EQ(parseClockText(bad), std::nullopt) << bad;
    EXPECT_EQ(formatClock({2007, 3, 5, 12, 59, 30}, text::Locale::ruRU()), "05.03.2007 12:59:30");
}

// A date typed for the controller: accepted only in the years its two-digit year holds, and
// refused with the real reason.
TEST(ClockValues, ControllerEntryNamesWhatIsWrong) {
    struct Case {
        const char* text;
        std::optional<ClockValue> value;
        const char* error;
    };
    const Case cases[] = {
        {"31.12.2099 23:59:59", ClockValue{2099, 12, 31, 23, 59, 59}, ""},
        {"01.01.2000 00:00:00", ClockValue{2000, 1, 1, 0, 0, 0}, ""},
        {"29.02.2024 12:00:00", ClockValue{2024, 2, 29, 12, 0, 0}, ""},
        {"31.12.9999 23:59:59", std::nullopt,
         "контроллер хранит год двумя цифрами: допустимы годы от 2000 до 2099, не 9999"},
        {"01.01.2100 00:00:00", std::nullopt,
         "контроллер хранит год двумя цифрами: допустимы годы от 2000 до 2099, не 2100"},
        {"31.12.1999 23:59:59", std::nullopt,
         "контроллер хранит год двумя цифрами: допустимы годы от 2000 до 2099, не 1999"},
        {"29.02.2023 10:00:00", std::nullopt, "нет такого дня: 29.02.2023"},
        {"31.04.2007 10:00:00", std::nullopt, "нет такого дня: 31.04.2007"},
        {"29.02.2100 10:00:00", std::nullopt, "нет такого дня: 29.02.2100"},
        {"01.13.2007 10:00:00", std::nullopt, "нет такого месяца: 13"},
        {"01.01.2007 24:00:00", std::nullopt, "нет такого времени суток: 24:00:00"},
        {"01.01.2007 10:60:00", std::nullopt, "нет такого времени суток: 10:60:00"},
        {"2007-01-01 10:00:00", std::nullopt,
         "ожидается дата и время в виде \"дд.ММ.гггг чч:мм:сс\": 2007-01-01 10:00:00"},
    };
    for (const auto& c : cases) {
        const Result<ClockValue> e = parseControllerClock(c.text);
        EXPECT_EQ(e.ok() ? std::optional<ClockValue>(*e) : std::nullopt, c.value) << c.text;
        EXPECT_EQ(e.text(), c.error) << c.text;
        EXPECT_EQ(e.is(lumo::Fault::BadValue), !c.value) << c.text;
    }
}

// Both register maps: where the clock is, and 14:07:09 on 5 March 2007 in the map's order.
struct FamilyCase {
    const char* port;
    std::uint16_t timeRegister;
    std::uint16_t dateRegister;
    sim::ClockRegisters registers;  // 05.03.2007 14:07:09 as the controller holds it
    Bytes timeData;
};

const FamilyCase kFamilies[] = {
    {"sim:controller:1421:lines=any", 0x515D, 0x5160, {9, 7, 14, 5, 3, 7}, {0x00, 0x09, 0x00, 0x07, 0x00, 0x0E}},
    {"sim:controller:1304:lines=any", 0x0B00, 0x0B03, {14, 7, 9, 5, 3, 7}, {0x00, 0x0E, 0x00, 0x07, 0x00, 0x09}},
};
const Bytes kDateData{0x00, 0x05, 0x00, 0x03, 0x00, 0x07};

class ClockFamilies : public test::SimLinkTest, public ::testing::WithParamInterface<FamilyCase> {};

TEST_P(ClockFamilies, ReadsTheFamilysBlock) {
    const FamilyCase& c = GetParam();
    auto device = connect(c.port);
    device->setClock(c.registers, false);
    const ClockReadResult r = readClock(link);
    ASSERT_TRUE(r.ok()) << r.text();
    EXPECT_EQ(kTextClockRead, std::string("Чтение проведено успешно!"));
    EXPECT_EQ(r->value, (ClockValue{2007, 3, 5, 14, 7, 9}));
    const auto reads = requestsAt(*device, link::kReadHolding, c.timeRegister);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0], withCrc({1, 3, static_cast<std::uint8_t>(c.timeRegister >> 8),
                                 static_cast<std::uint8_t>(c.timeRegister & 0xFF), 0, 6}));
}

TEST_P(ClockFamilies, WritesTimeThenDateAndReadsThemBack) {
    const FamilyCase& c = GetParam();
    auto device = connect(c.port);
    device->setClock({0, 0, 0, 1, 1, 1}, false);
    const ClockWriteResult w = writeClock(link, {2007, 3, 5, 14, 7, 9});
    ASSERT_TRUE(w.ok()) << w.text();
    EXPECT_EQ(kTextClockWritten, std::string("Запись проведена успешно!"));
    EXPECT_TRUE(w->timeWritten && w->dateWritten);
    EXPECT_EQ(device->clock(), c.registers);

    auto frame = [](std::uint16_t reg, const Bytes& data) {
        Bytes f{1, 0x10, static_cast<std::uint8_t>(reg >> 8), static_cast<std::uint8_t>(reg & 0xFF), 0, 3, 6};
        f.insert(f.end(), data.begin(), data.end());
        return withCrc(f);
    };
    const auto history = device->requestHistory();
    ASSERT_EQ(history.size(), 3u);  // version, time, date
    EXPECT_EQ(history[0], withCrc({1, 3, 0x03, 0x00, 0, 1}));
    EXPECT_EQ(history[1], frame(c.timeRegister, c.timeData));
    EXPECT_EQ(history[2], frame(c.dateRegister, kDateData));
    EXPECT_EQ(history[1].size(), 15u);

    const ClockReadResult r = readClock(link);
    EXPECT_EQ(r->value, (ClockValue{2007, 3, 5, 14, 7, 9}));
}

TEST_P(ClockFamilies, LocalControlRefusesTheTimeAndTheDateIsNotSent) {
    const FamilyCase& c = GetParam();
    auto device = connect(c.port);
    device->setClock(c.registers, false);
    device->setLocalControl(true);
    const ClockWriteResult w = writeClock(link, {2020, 1, 2, 3, 4, 5});
    EXPECT_TRUE(w.is(lumo::Fault::DeviceRefused));
    EXPECT_EQ(w.text(), "Нет доступа к управлению (управление местное)");
    EXPECT_FALSE(w->timeWritten);
    EXPECT_FALSE(w->dateWritten);
    EXPECT_EQ(requestsAt(*device, link::kWriteMultiple, c.dateRegister).size(), 0u);
    EXPECT_EQ(device->clock(), c.registers);
}

TEST_P(ClockFamilies, AnswersOfTheWrongLengthOrCrcAreNotRead) {
    const FamilyCase& c = GetParam();
    auto device = connect(c.port);
    device->setClock(c.registers, false);
    sim::Faults shortAnswer;
    shortAnswer.shortAnswer = true;
    shortAnswer.shortLength = 16;
    shortAnswer.onlyRegister = c.timeRegister;
    sim::Faults wrongCrc;
    wrongCrc.wrongCrc = true;
    wrongCrc.onlyRegister = c.timeRegister;
    sim::Faults exception;
    exception.exception = 2;
    exception.onlyRegister = c.timeRegister;
    const std::pair<sim::Faults, lumo::Fault> faults[] = {{shortAnswer, lumo::Fault::WrongAnswer},
                                                          {wrongCrc, lumo::Fault::WrongAnswer},
                                                          {exception, lumo::Fault::DeviceRefused}};
    for (const auto& [f, fault] : faults) {
        device->setFaults(f);
        const ClockReadResult r = readClock(link);
        EXPECT_TRUE(r.is(fault));
        EXPECT_EQ(r.text(), "Дата и время не прочитаны!");
        EXPECT_TRUE(r->version) << "the version is kept";
        EXPECT_EQ(r->value, ClockValue{}) << "no value from a damaged answer";
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, ClockFamilies, ::testing::ValuesIn(kFamilies), [](const auto& info) {
    return info.param.timeRegister == 0x515D ? std::string("v1421") : std::string("v1304");
});

using ClockRead = test::SimLinkTest;

// The same six registers mean 05.03.2007 12:59:30 to a 14xx controller and 30:59:12, no
// time at all, to a 13xx one.
TEST_F(ClockRead, DocumentedRegistersPerFamily) {
    const sim::ClockRegisters raw{0x1E, 0x3B, 0x0C, 0x05, 0x03, 0x07};
    auto v1421 = connect("sim:controller:1421:lines=any");
    v1421->setClock(raw, false);
    const ClockReadResult a = readClock(link);
    EXPECT_EQ(a->version, 1421);
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(formatClock(a->value, text::Locale::ruRU()), "05.03.2007 12:59:30");

    auto v1304 = connect("sim:controller:1304:lines=any");
    v1304->setClock(raw, false);
    const ClockReadResult b = readClock(link);
    EXPECT_TRUE(b.is(lumo::Fault::BadValue));
    EXPECT_EQ(b->version, 1304);
    EXPECT_EQ(b.text(), "Дата и время не прочитаны!");
}

TEST_F(ClockRead, RegistersThatFormNoDateAreNotRead) {
    const sim::ClockRegisters cases[] = {
        {9, 7, 14, 31, 2, 7},   // 31 February
        {9, 7, 14, 29, 2, 23},  // 29 February 2023
        {9, 7, 14, 5, 0, 7},    // month 0
        {9, 7, 14, 0, 3, 7},    // day 0
        {60, 7, 14, 5, 3, 7},   // second 60
        {9, 7, 24, 5, 3, 7},    // hour 24
        {9, 7, 14, 5, 3, 65535},
    };
    auto device = connect("sim:controller:1421:lines=any");
    for (const auto& raw : cases) {
        device->setClock(raw, false);
        const ClockReadResult r = readClock(link);
        EXPECT_TRUE(r.is(lumo::Fault::BadValue)) << raw[3] << "." << raw[4] << "." << raw[5];
        EXPECT_EQ(r.text(), "Дата и время не прочитаны!");
    }
}

TEST_F(ClockRead, NoVersionNoClock) {
    auto device = connect("sim:controller:1421:lines=any");
    sim::Faults f;
    f.exception = 2;
    f.onlyRegister = 0x0300;
    device->setFaults(f);
    const ClockReadResult r = readClock(link);
    EXPECT_TRUE(r.is(lumo::Fault::NoAnswer));
    EXPECT_FALSE(r->version);
    EXPECT_EQ(r.text(), "Не определяется версия ПО контроллера!");
    const ClockWriteResult w = writeClock(link, {2007, 3, 5, 14, 7, 9});
    EXPECT_TRUE(w.is(lumo::Fault::NoAnswer));
    EXPECT_FALSE(w->version);
    EXPECT_EQ(w.text(), "Не определяется версия ПО контроллера!");
    EXPECT_EQ(requestsAt(*device, link::kWriteMultiple, 0x515D).size(), 0u);
}

TEST_F(ClockRead, AStopIsNoSilence) {
    auto device = connect("sim:controller:1421:lines=any");
    const std::atomic<bool> stop{true};
    const ClockReadResult r = readClock(link, &stop);
    EXPECT_TRUE(r.is(lumo::Fault::Stopped));
    EXPECT_EQ(r.text(), "Не определяется версия ПО контроллера!");
    const ClockWriteResult w = writeClock(link, {2007, 3, 5, 14, 7, 9}, &stop);
    EXPECT_TRUE(w.is(lumo::Fault::Stopped));
    EXPECT_EQ(w.text(), "Не определяется версия ПО контроллера!");
    EXPECT_TRUE(device->requestHistory().empty());
}

using ClockWrite = test::SimLinkTest;

// Which of the two writes failed decides the text; an exception other than 4 to the time
// write does not stop the date.
TEST_F(ClockWrite, PartialFailuresNameWhatWasNotWritten) {
    struct Case {
        const char* name;
        sim::Faults faults;
        lumo::Fault fault;
        bool timeWritten, dateWritten;
        const char* text;
        bool dateSent;
    };
    auto only = [](std::uint16_t reg, std::uint8_t code) {
        sim::Faults f;
        f.exception = code;
        f.onlyRegister = reg;
        return f;
    };
    sim::Faults bothShort;  // every answer cut to 7 bytes: the version still comes whole
    bothShort.shortAnswer = true;
    bothShort.shortLength = 7;
    const Case cases[] = {
        {"time exception 2", only(0x515D, 2), lumo::Fault::DeviceRefused, false, true, "Время не записано!", true},
        {"time exception 6", only(0x515D, 6), lumo::Fault::DeviceRefused, false, true, "Время не записано!", true},
        {"date exception 4", only(0x5160, 4), lumo::Fault::DeviceRefused, true, false, "Дата не записана!", true},
        {"both short", bothShort, lumo::Fault::WrongAnswer, false, false, "Время и дата не записаны!", true},
    };
    auto device = connect("sim:controller:1421:lines=any");
    for (const Case& c : cases) {
        device->setFaults(c.faults);
        device->clearHistory();
        const ClockWriteResult w = writeClock(link, {2007, 3, 5, 14, 7, 9});
        EXPECT_TRUE(w.is(c.fault)) << c.name;
        EXPECT_EQ(w->timeWritten, c.timeWritten) << c.name;
        EXPECT_EQ(w->dateWritten, c.dateWritten) << c.name;
        EXPECT_EQ(w.text(), c.text) << c.name;
        EXPECT_EQ(requestsAt(*device, link::kWriteMultiple, 0x5160).size(), c.dateSent ? 1u : 0u) << c.name;
    }
}

TEST_F(ClockWrite, ValuesTheControllerCannotHoldAreNotSent) {
    auto device = connect("sim:controller:1421:lines=any");
    for (const ClockValue& v :
         {ClockValue{1999, 12, 31, 23, 59, 59}, ClockValue{2007, 2, 30, 0, 0, 0}, ClockValue{2007, 3, 5, 25, 0, 0},
          ClockValue{2100, 1, 1, 0, 0, 0}, ClockValue{9999, 12, 31, 23, 59, 59}}) {
        const ClockWriteResult w = writeClock(link, v);
        EXPECT_TRUE(w.is(lumo::Fault::BadValue));
        EXPECT_EQ(w.text(), "Время и дата не записаны!");
    }
    EXPECT_TRUE(device->requestHistory().empty());
}

}  // namespace
}  // namespace lumo::service
