// Writing setpoints: the request each row becomes, the read-back check, the result texts of
// refusals and missing answers, the family check before a write, stopping, and what the
// window keeps marked afterwards.

#include <optional>

#include "core/link/frames.h"
#include "core/setpoints/write.h"
#include "setpoints_fixture.h"

namespace lumo::setpoints::test {
namespace {

TEST(ExceptionText, EveryCodeOfTheTable) {
    struct Case {
        std::uint8_t function, code;
        const char* text;
    };
    const Case cases[] = {
        {6, 1, "Недопустимая код функции"},
        {6, 2, "Неверный адрес"},
        {6, 3, "Неверные данные"},
        {16, 3, "Неверный счетчик регистров записи"},
        {16, 4, "Нет доступа к управлению (управление местное)"},
        {6, 6, "Устройство занято завершением предыдущей операции"},
        {6, 11, "Отказ записи - нет связи с приводом"},
        {6, 5, "Код ошибки не расшифрован"},
        {16, 200, "Код ошибки не расшифрован"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exceptionText(c.function, c.code), c.text) << int(c.function) << "/" << int(c.code);
}

class WriteTest : public SimSetpointsTest {
protected:
    // A writable numeric row whose address text starts with `prefix` and whose limits leave
    // room above the minimum.
    static std::optional<std::size_t> findRow(const Window& w, const std::string& prefix) {
        for (std::size_t i = 0; i < w.rows.size(); ++i) {
            const auto& r = w.table.cell(w.rows[i].cell);
            if (w.rows[i].addressText.rfind(prefix, 0) == 0 && r.access == 3 && r.isNumber() && r.max > r.min &&
                r.min >= 0 && r.max < 0x7FFF)
                return i;
        }
        return std::nullopt;
    }
    // A target that differs from the factory value and lies inside the limits.
    static std::int32_t otherValue(const model::ParamRecord& r) { return r.factory == r.min ? r.min + 1 : r.min; }

    std::atomic<bool> stop{false};
};

// The request a row becomes: function, register written, register checked.
TEST_F(WriteTest, RowsBecomeTheirRequests) {
    struct Case {
        std::uint16_t version;
        std::string row;  // address-list text of the row, target appended below
        std::uint8_t function;
        std::uint16_t written;
        std::uint16_t checked;
    };
    const Case cases[] = {
        {1304, "03,01;3;1", 6, 0x0301, 0x0301},  {1412, "$5241;3;1", 16, 0x5241, 0x5241},
        {1421, "$5241;3;1", 16, 0x5241, 0x5241}, {1421, "$5003;3;3", 6, 0x5003, 0x5003},
        {1405, "$5002;3;2", 6, 0x510F, 0x5002},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row + " " + std::to_string(c.version));
        sim::resetDevices();
        auto device = connect("sim:controller:" + std::to_string(c.version));
        const auto report = runWrite(link, {c.row + ";17"}, WriteOptions{}, c.version, stop);
        const auto writes = requests(*device, c.function);
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0][2] << 8 | writes[0][3], c.written);
        if (c.function == 16) {
            EXPECT_EQ(writes[0].size(), 11u);
            EXPECT_EQ(writes[0][6], 2);
            EXPECT_EQ(writes[0][7] << 8 | writes[0][8], 17);
        } else {
            EXPECT_EQ(writes[0].size(), 8u);
            EXPECT_EQ(writes[0][4] << 8 | writes[0][5], 17);
        }
        if (report.ok()) {
            const auto checks = requests(*device, 3);
            ASSERT_EQ(checks.size(), 1u);
            EXPECT_EQ(checks[0][2] << 8 | checks[0][3], c.checked);
            EXPECT_EQ(countOf(checks[0]), 1);
        }
        link.closePort();
    }
}

TEST_F(WriteTest, NegativeTargetGoesAsItsLow16Bits) {
    auto device = connect("sim:controller:1421");
    // Only the request sent is looked at here.
    runWrite(link, {"$5003;3;3;-5"}, WriteOptions{}, 1421, stop).ignore();
    const auto writes = requests(*device, 6);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0][4], 0xFF);
    EXPECT_EQ(writes[0][5], 0xFB);
}

// Written rows read back from the controller; the window keeps targets, loses the marks.
TEST_F(WriteTest, WriteThenReadBackSucceeds) {
    for (const std::uint16_t version : {std::uint16_t{1421}, std::uint16_t{1302}}) {
        SCOPED_TRACE(version);
        sim::resetDevices();
        connect("sim:controller:" + std::to_string(version));
        auto w = windowFor(version);
        ASSERT_TRUE(readAll(link, w.table, w.family, w.version, w.rows, true).ok());
        std::vector<int> marked;
        for (std::size_t i = 0; i < w.rows.size() && marked.size() < 3; ++i) {
            auto& r = w.table.cell(w.rows[i].cell);
            if (r.access != 3 || r.max <= r.min || r.min < 0 || r.max > 0x7FFF) continue;
            r.target = r.value == r.min ? r.min + 1 : r.min;
            r.write = 1;
            marked.push_back(w.rows[i].cell);
        }
        ASSERT_EQ(marked.size(), 3u);
        const auto pending = pendingList(w.table, w.rows);
        ASSERT_EQ(pending.size(), 3u);
        std::vector<std::size_t> progress;
        const auto report =
            runWrite(link, pending, WriteOptions{}, version, stop, [&](std::size_t done, std::size_t total) {
                EXPECT_EQ(total, 3u);
                progress.push_back(done);
            });
        EXPECT_EQ(writeResultText(report.outcome()), "Запись успешна завершена");
        EXPECT_TRUE(report->pending.empty());
        EXPECT_EQ(progress, (std::vector<std::size_t>{1, 2, 3}));
        const auto finish = finishWrite(link, w.table, w.family, version, w.rows, w.rows, WriteOptions{}, report);
        EXPECT_FALSE(finish->highlight);
        EXPECT_TRUE(finish->reread);
        EXPECT_TRUE(finish.ok()) << finish.text();
        for (int cell : marked) {
            const auto& r = w.table.cell(cell);
            EXPECT_EQ(r.write, 0);
            EXPECT_EQ(r.value, r.target) << cell;
        }
        // A fresh window sees the same values.
        auto fresh = windowFor(version);
        ASSERT_TRUE(readAll(link, fresh.table, fresh.family, version, fresh.rows, true).ok());
        for (int cell : marked) EXPECT_EQ(fresh.table.cell(cell).value, w.table.cell(cell).target);
        link.closePort();
    }
}

// The controller refuses a value outside the limits; the write stops at that row, the rows
// before it lose their marks, it and the rows after keep theirs.
TEST_F(WriteTest, RefusedValueStopsAtItsRow) {
    connect("sim:controller:1302");
    auto w = windowFor(1302);
    std::vector<std::size_t> marked;
    for (std::size_t i = 0; i < w.rows.size() && marked.size() < 3; ++i) {
        auto& r = w.table.cell(w.rows[i].cell);
        if (r.access != 3 || r.max <= r.min || r.min < 0 || r.max >= 0x7FFF) continue;
        r.target = marked.size() == 1 ? r.max + 1 : (r.factory == r.min ? r.min + 1 : r.min);
        r.write = 1;
        marked.push_back(i);
    }
    ASSERT_EQ(marked.size(), 3u);
    const auto report = runWrite(link, pendingList(w.table, w.rows), WriteOptions{}, 1302, stop);
    EXPECT_EQ(writeResultText(report.outcome()), "Неверные данные");
    EXPECT_EQ(report->pending.size(), 2u);
    const auto finish = finishWrite(link, w.table, w.family, 1302, w.rows, w.rows, WriteOptions{}, report);
    ASSERT_TRUE(finish->highlight);
    EXPECT_EQ(*finish->highlight, marked[1]);
    EXPECT_EQ(w.table.cell(w.rows[marked[0]].cell).write, 0);
    EXPECT_EQ(w.table.cell(w.rows[marked[1]].cell).write, 1);
    EXPECT_EQ(w.table.cell(w.rows[marked[2]].cell).write, 1);
}

TEST_F(WriteTest, FaultsGiveTheirTexts) {
    struct Case {
        const char* name;
        sim::Faults faults;
        std::string text;
        Fault fault;
    };
    sim::Faults silent;
    silent.silentAttempts = 1000;
    sim::Faults crc;
    crc.wrongCrc = true;
    sim::Faults local;
    local.exception = 4;
    const Case cases[] = {
        {"silent", silent, "Не получен ответ от контроллера", Fault::NoAnswer},
        {"crc", crc, "Ошибка контрольной суммы", Fault::WrongAnswer},
        {"local", local, "Нет доступа к управлению (управление местное)", Fault::DeviceRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::resetDevices();
        auto device = connect("sim:controller:1421");
        device->setFaults(c.faults);
        const auto report = runWrite(link, {"$5241;3;1;17", "$5242;3;2;18"}, WriteOptions{}, 1421, stop);
        EXPECT_EQ(writeResultText(report.outcome()), c.text);
        EXPECT_TRUE(report.is(c.fault)) << int(report.fault());
        EXPECT_EQ(report->pending.size(), 2u);
        link.closePort();
    }
}

TEST_F(WriteTest, ReadBackThatDiffersIsAVerifyError) {
    // A register that takes the write but keeps reading its own value.
    auto device = connect("sim:controller:1421");
    device->withRegisters([](sim::RegisterBank& bank) {
        bank.defineHandled(
            0x5003, [] { return std::uint16_t{9}; }, [](std::uint16_t) { return std::optional<std::uint8_t>{}; });
    });
    const auto report = runWrite(link, {"$5003;3;3;17"}, WriteOptions{}, 1421, stop);
    EXPECT_EQ(writeResultText(report.outcome()), "Ошибки контроля записи");
    EXPECT_TRUE(report.is(Fault::Mismatch));
    EXPECT_EQ(report->pending.size(), 1u);
}

TEST_F(WriteTest, ControllerOfAnotherFamilyIsRefused) {
    connect("sim:controller:1302");
    const auto other = checkBeforeWrite(link, 1421);
    EXPECT_EQ(other.text(), "Нельзя записывать уставки не совместимых версий!");
    EXPECT_TRUE(other.is(Fault::Unsupported));
    EXPECT_EQ(other.value(), 1302) << "the version read stays with the refusal";
    EXPECT_EQ(checkBeforeWrite(link, 1403).text(), "Нельзя записывать уставки не совместимых версий!");
    const auto same = checkBeforeWrite(link, 1302);
    EXPECT_TRUE(same.ok());
    EXPECT_EQ(same.value(), 1302);
    link.closePort();
    const auto broken = checkBeforeWrite(link, 1302);
    EXPECT_EQ(broken.text(), "Обрыв линии связи!");
    EXPECT_TRUE(broken.is(Fault::NoAnswer));
}

TEST_F(WriteTest, StopMidWriteEndsAfterTheRowInHand) {
    auto device = connect("sim:controller:1421");
    auto w = windowFor(1421);
    ASSERT_TRUE(readAll(link, w.table, w.family, w.version, w.rows, true).ok());
    std::vector<std::size_t> marked;
    for (std::size_t i = 0; i < w.rows.size() && marked.size() < 3; ++i) {
        auto& r = w.table.cell(w.rows[i].cell);
        if (r.access != 3 || r.max <= r.min || r.min < 0 || r.max > 0x7FFF) continue;
        r.target = otherValue(r) == r.value ? r.min + 1 : otherValue(r);
        r.write = 1;
        marked.push_back(i);
    }
    ASSERT_EQ(marked.size(), 3u);
    device->clearHistory();
    const auto report = runWrite(link, pendingList(w.table, w.rows), WriteOptions{}, 1421, stop,
                                 [&](std::size_t, std::size_t) { stop.store(true); });
    EXPECT_EQ(writeResultText(report.outcome()), "Запись прервана пользователем");
    EXPECT_TRUE(report.is(Fault::Stopped));
    EXPECT_EQ(report->pending.size(), 2u);
    EXPECT_EQ(requests(*device, 6).size() + requests(*device, 16).size(), 1u);
    const auto finish = finishWrite(link, w.table, w.family, 1421, w.rows, w.rows, WriteOptions{}, report);
    EXPECT_FALSE(finish->reread);
    ASSERT_TRUE(finish->highlight);
    EXPECT_EQ(*finish->highlight, marked[1]);
    EXPECT_EQ(w.table.cell(w.rows[marked[0]].cell).write, 0);
}

TEST_F(WriteTest, SpeedWrittenBelow115200ClosesTheLink) {
    auto device = connect("sim:controller:1302");
    device->withRegisters([](sim::RegisterBank& bank) { bank.define(0x0B08, 0, true); });
    device->clearHistory();
    link.setSpeed(38400);
    auto w = windowFor(1302);
    const auto report =
        runWrite(link, {"11,08;11;8;" + std::to_string(w.table.at(11, 8).factory)}, WriteOptions{}, 1302, stop);
    EXPECT_EQ(writeResultText(report.outcome()), "Изменена скорость обмена");
    EXPECT_TRUE(report.is(Fault::LinkChanged));
    EXPECT_TRUE(requests(*device, 3).empty());  // no check at the old speed
    // No read follows a changed speed: only the link is looked at.
    finishWrite(link, w.table, w.family, 1302, w.rows, w.rows, WriteOptions{}, report).ignore();
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(link.status(), link::LinkStatus::None);
}

}  // namespace
}  // namespace lumo::setpoints::test

namespace lumo::setpoints::test {
namespace {

TEST_F(WriteTest, SpeedWrittenAt115200GoesOnWithItsCheck) {
    auto device = connect("sim:controller:1302");
    device->withRegisters([](sim::RegisterBank& bank) { bank.define(0x0B08, 0, true); });
    link.setSpeed(115200);
    const auto report = runWrite(link, {"11,08;11;8;3"}, WriteOptions{}, 1302, stop);
    EXPECT_EQ(writeResultText(report.outcome()), "Запись успешна завершена");
    EXPECT_TRUE(link.isOpen());
}

// Writing the network address moves every later request, the check included, to it.
TEST_F(WriteTest, NetworkAddressWrittenIsUsedAtOnce) {
    auto device = connect("sim:controller:1302");
    device->withRegisters([](sim::RegisterBank& bank) { bank.define(0x0B07, 1, true); });
    WriteOptions noCheck;
    noCheck.verify = false;
    const auto unchecked = runWrite(link, {"11,07;11;7;5"}, noCheck, 1302, stop);
    EXPECT_EQ(writeResultText(unchecked.outcome()), "Запись успешна завершена");
    EXPECT_EQ(unchecked->liveAddress, 5);
    EXPECT_EQ(link.address(), 5);

    // The simulated controller keeps listening at 1: the check sent to 5 goes unanswered.
    link.setAddress(1);
    const std::size_t ignoredBefore = device->framesIgnored();
    const auto checked = runWrite(link, {"11,07;11;7;5"}, WriteOptions{}, 1302, stop);
    EXPECT_EQ(writeResultText(checked.outcome()), "Не получен ответ от контроллера");
    EXPECT_GT(device->framesIgnored(), ignoredBefore);
}

}  // namespace
}  // namespace lumo::setpoints::test
