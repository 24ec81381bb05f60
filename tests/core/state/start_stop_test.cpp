// "Пуск" and "Стоп": the request bytes and their effect on the simulated controller.

#include <gtest/gtest.h>

#include "core/state/polling.h"
#include "core/state/start_stop.h"
#include "core/state/status.h"
#include "state_test_util.h"

namespace lumo::state {
namespace {

using Bytes = std::vector<std::uint8_t>;

// CRC-16/Modbus, bitwise, independent of the link layer's table-driven one.
Bytes withCrc(Bytes data) {
    std::uint16_t crc = 0xFFFF;
    for (std::uint8_t b : data) {
        crc ^= b;
        for (int i = 0; i < 8; ++i) crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    data.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    data.push_back(static_cast<std::uint8_t>(crc >> 8));
    return data;
}

TEST(StartStop, RequestBytes) {
    auto start = startStopRequest(1, true);
    auto stop = startStopRequest(1, false);
    EXPECT_EQ(Bytes(start.begin(), start.end()), withCrc({0x01, 0x05, 0x19, 0x00, 0xFF, 0x00}));
    EXPECT_EQ(Bytes(stop.begin(), stop.end()), withCrc({0x01, 0x05, 0x19, 0x00, 0x00, 0x00}));
    auto other = startStopRequest(7, true);
    EXPECT_EQ(Bytes(other.begin(), other.end()), withCrc({0x07, 0x05, 0x19, 0x00, 0xFF, 0x00}));
}

TEST(StartStop, TheNextPollShowsTheEffect) {
    sim::resetDevices();
    for (std::uint16_t version : {1421, 1304}) {
        SCOPED_TRACE(version);
        testing::SimLink sl("sim:controller:" + std::to_string(version));
        ASSERT_TRUE(sl.found);
        auto s = CurrentState::open(sl.link);
        ASSERT_TRUE(s);
        auto panel = StatusPanel::forFamily(s->family());
        ASSERT_TRUE(s->poll(sl.link));
        updateStatusPanel(panel, s->table(), s->linkFlag());
        EXPECT_EQ(panel.columns[2].text, "Останов");

        sl.device->clearHistory();
        sendStartStop(sl.link, true);
        const auto history = sl.device->requestHistory();
        ASSERT_EQ(history.size(), 1u);
        EXPECT_EQ(history[0], withCrc({0x01, 0x05, 0x19, 0x00, 0xFF, 0x00}));
        ASSERT_TRUE(s->poll(sl.link));
        updateStatusPanel(panel, s->table(), s->linkFlag());
        EXPECT_EQ(panel.columns[2].text, "Работа");
        EXPECT_EQ(panel.columns[1].text, "Готов");

        sendStartStop(sl.link, false);
        ASSERT_TRUE(s->poll(sl.link));
        updateStatusPanel(panel, s->table(), s->linkFlag());
        EXPECT_EQ(panel.columns[2].text, "Останов");
    }
}

// The command reports nothing and does not wait long when the controller is silent: three
// attempts, then it returns.
TEST(StartStop, SilentControllerIsTriedThreeTimes) {
    sim::resetDevices();
    testing::SimLink sl("sim:controller:1409");
    ASSERT_TRUE(sl.found);
    sim::Faults f;
    f.silentAttempts = 100;
    sl.device->setFaults(f);
    sl.device->clearHistory();
    const Outcome answer = startStop(sl.link, false);
    EXPECT_TRUE(answer.is(Fault::NoAnswer));
    EXPECT_EQ(answer.text(), "Не получен ответ от контроллера");
    EXPECT_EQ(sl.device->requestHistory().size(), 3u);
}

// What came back, as a script needs to know it.
TEST(StartStop, AnswerKinds) {
    struct Case {
        const char* name;
        sim::Faults faults;
        bool localControl;
        Fault fault;  // None: accepted
        std::string text;
    };
    sim::Faults wrongCrc;
    wrongCrc.wrongCrc = true;
    sim::Faults exception2;
    exception2.exception = 2;
    sim::Faults shortAnswer;
    shortAnswer.shortAnswer = true;
    shortAnswer.shortLength = 1;
    const Case cases[] = {
        {"echo", {}, false, Fault::None, ""},
        {"local control", {}, true, Fault::DeviceRefused, "Нет доступа к управлению (управление местное)"},
        {"exception 2", exception2, false, Fault::DeviceRefused, "Неверный адрес"},
        {"wrong CRC", wrongCrc, false, Fault::WrongAnswer, "Ошибка контрольной суммы"},
        {"one byte", shortAnswer, false, Fault::NoAnswer, "Не получен ответ от контроллера"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::resetDevices();
        testing::SimLink sl("sim:controller:1421");
        ASSERT_TRUE(sl.found);
        sl.device->setLocalControl(c.localControl);
        sl.device->setFaults(c.faults);
        const Outcome answer = startStop(sl.link, true);
        EXPECT_EQ(answer.ok(), c.fault == Fault::None);
        EXPECT_EQ(answer.fault(), c.fault);
        EXPECT_EQ(answer.text(), c.text);
    }
}

}  // namespace
}  // namespace lumo::state
