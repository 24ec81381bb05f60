// The window model with the simulated controller: opening and reading fill it, a write takes
// the marks of the current tab from it and its end leaves the highlight and marks.

#include <algorithm>
#include <regex>
#include <span>

#include "core/setpoints/table_model_io.h"
#include "setpoints_fixture.h"

namespace lumo::setpoints::test {
namespace {

class ModelIoTest : public SimSetpointsTest {
protected:
    // Shows the tab of a cell; its grid row.
    static int show(TableModel& m, int group, int param) {
        const int cell = model::cellIndex(group, param);
        for (std::size_t t = 0; t < m.tabs().size(); ++t) {
            const auto& rows = m.tabs()[t].rows;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                if (m.rows()[rows[i]].cell != cell) continue;
                m.setCurrentTab(t);
                return static_cast<int>(i) + 1;
            }
        }
        ADD_FAILURE() << group << "," << param << " is in no tab";
        return 0;
    }
};

TEST_F(ModelIoTest, Controller1421FillsTheModel) {
    auto device = connect("sim:controller:1421");
    device->withRegisters([](sim::RegisterBank& bank) {
        const std::uint16_t v = 77;  // (0, 2), through its group address
        ASSERT_FALSE(bank.write(0x0002, std::span(&v, 1)).has_value());
    });
    auto opened = openModelFromController(link);
    ASSERT_TRUE(opened.value()) << opened.text();
    ASSERT_TRUE(opened.ok());
    auto& m = *opened.value();
    EXPECT_EQ(m.caption(), "Текущее значение уставок станции управления - контроллер ЛУМО-02М");
    EXPECT_EQ(m.version(), 1421);
    EXPECT_EQ(m.tabs().size(), 9u);
    // The simulated clock runs from the PC's time: a valid date and time.
    EXPECT_TRUE(std::regex_match(m.dateTimeText(), std::regex(R"(\d\d\.\d\d\.20\d\d \d\d:\d\d:\d\d)")))
        << m.dateTimeText();
    int row = show(m, 0, 2);
    EXPECT_EQ(m.cellText(row, 5), "77");
    EXPECT_EQ(m.cellText(row, 6), "Нет");
    EXPECT_EQ(m.cellText(row, 7), "77");
    row = show(m, 3, 1);
    EXPECT_EQ(m.cellText(row, 0), "$5241");
    row = show(m, 3, 0);
    EXPECT_EQ(m.cellText(row, 5), "1421");
}

TEST_F(ModelIoTest, Controller1304FillsTheModelByGroups) {
    auto device = connect("sim:controller:1304");
    device->withRegisters([](sim::RegisterBank& bank) { bank.set(0x0306, 55); });  // pad (3, 6)
    auto opened = openModelFromController(link);
    ASSERT_TRUE(opened.value()) << opened.text();
    ASSERT_TRUE(opened.ok());
    auto& m = *opened.value();
    EXPECT_EQ(m.tabs().at(1).caption, "Настройка УМП");
    const int row = show(m, 3, 6);
    EXPECT_EQ(m.cellText(row, 0), "03,06");
    EXPECT_EQ(m.cellText(row, 5), "55");
    EXPECT_FALSE(requests(*device, 3, 0x0300).empty());
    EXPECT_TRUE(requests(*device, 3, 0x5000).empty());
}

// A read that fails half-way leaves the date-and-time line and the caption as they were.
TEST_F(ModelIoTest, FailedReadKeepsTheDateTimeLine) {
    auto device = connect("sim:controller:1421");
    auto m = *TableModel::ForVersion(1421);
    ASSERT_EQ(m.dateTimeText(), "");
    m.setCaption("before");
    sim::Faults f;
    f.onlyRegister = 0x5200;  // after the clock's block 0x5140
    f.wrongCrc = true;
    device->setFaults(f);
    EXPECT_FALSE(readIntoModel(link, m, true).ok());
    EXPECT_NE(m.table().at(11, 3).value, 0);  // the clock cells were read
    EXPECT_EQ(m.dateTimeText(), "");
    EXPECT_EQ(m.caption(), "before");
    device->setFaults({});
    EXPECT_TRUE(readIntoModel(link, m, true).ok());
    EXPECT_NE(m.dateTimeText(), "");
    EXPECT_EQ(m.caption(), "Текущее значение уставок станции управления - контроллер ЛУМО-02М");
}

TEST_F(ModelIoTest, RefusalsBeforeAWrite) {
    connect("sim:controller:1421");
    // Another family.
    auto other = *TableModel::ForVersion(1302);
    other.markAll();
    auto start = startWrite(link, other);
    EXPECT_FALSE(start.ok());
    EXPECT_EQ(start.text(), "Нельзя записывать уставки не совместимых версий!");
    // No tab.
    auto none = TableModel::ForTable(*model::copyFamilyTable(1403), 1403, 1403);
    EXPECT_EQ(startWrite(link, none)->state, WriteStart::State::NoTab);
    // Nothing marked: the status line and highlight are cleared all the same.
    auto same = *TableModel::ForVersion(1421);
    same.setStatusText("Ошибка контрольной суммы");
    same.setHighlight(3);
    start = startWrite(link, same);
    EXPECT_EQ(start->state, WriteStart::State::NothingMarked);
    EXPECT_EQ(same.statusText(), "");
    EXPECT_FALSE(same.highlight());
}

// Three marked rows of one tab, the middle one refused by the controller: the first is
// written and unmarked, the refused one highlighted, it and the last keep their marks.
TEST_F(ModelIoTest, FailedRowIsHighlightedAndLaterRowsKeepTheirMarks) {
    const auto device = connect("sim:controller:1421");
    auto opened = openModelFromController(link);
    ASSERT_TRUE(opened.value());
    auto& m = *opened.value();
    m.setCurrentTab(2);
    // Three writable numbers of the tab whose limits a word can exceed.
    std::vector<int> gridRows;
    for (int row = 1; row < m.gridRowCount() && gridRows.size() < 3; ++row) {
        const auto& rec = *m.recordAt(row);
        if (rec.access == 3 && rec.isNumber() && rec.min >= 0 && rec.max < 65535 && rec.value < rec.max)
            gridRows.push_back(row);
    }
    ASSERT_EQ(gridRows.size(), 3u);
    const int padRow = gridRows[1];
    const auto tab = m.currentTabRows();
    const int middleCell = tab[static_cast<std::size_t>(padRow - 1)].cell;
    auto& first = m.table().cell(tab[static_cast<std::size_t>(gridRows[0] - 1)].cell);
    auto& pad = m.table().cell(middleCell);
    auto& last = m.table().cell(tab[static_cast<std::size_t>(gridRows[2] - 1)].cell);
    first.target = first.value + 1;
    first.write = 1;
    pad.target = pad.max;
    pad.write = 1;
    last.target = last.value + 1;
    last.write = 1;
    const std::string padAddress = tab[static_cast<std::size_t>(padRow - 1)].addressText;
    // The controller refuses the middle row's register (a value out of range never gets
    // this far: startWrite refuses it, see OutOfRangeTargetIsRefusedBeforeAnyRequest).
    sim::Faults refuse;
    refuse.exception = 3;
    refuse.onlyRegister = static_cast<std::uint16_t>(std::stoi(padAddress.substr(1, 4), nullptr, 16));
    device->setFaults(refuse);

    const auto start = startWrite(link, m);
    ASSERT_EQ(start->state, WriteStart::State::Ready) << start.text();
    ASSERT_EQ(start->pending.size(), 3u);
    EXPECT_EQ(start->pending[1], padAddress + ";" + std::to_string(pad.max));
    std::atomic<bool> stop{false};
    const auto report = runWrite(link, start->pending, start->options, start->version, stop);
    const int firstValue = first.target;
    EXPECT_TRUE(finishModelWrite(link, m, report).value());
    EXPECT_TRUE(m.statusText() == "Неверный счетчик регистров записи" || m.statusText() == "Неверные данные")
        << m.statusText();
    ASSERT_TRUE(m.highlight());
    EXPECT_EQ(m.rows()[*m.highlight()].cell, middleCell);
    EXPECT_TRUE(m.rowState(padRow).highlighted);
    EXPECT_FALSE(m.rowState(padRow - 1).highlighted);
    EXPECT_EQ(first.write, 0);
    EXPECT_EQ(first.value, firstValue);  // read back after the write
    EXPECT_EQ(pad.write, 1);
    EXPECT_EQ(last.write, 1);

    // Accepted again and written again: everything goes, nothing stays highlighted.
    device->setFaults({});
    const auto again = startWrite(link, m);
    ASSERT_EQ(again->state, WriteStart::State::Ready) << again.text();
    EXPECT_EQ(again->pending.size(), 2u);
    const auto done = runWrite(link, again->pending, again->options, again->version, stop);
    EXPECT_TRUE(finishModelWrite(link, m, done).ok());
    EXPECT_EQ(m.statusText(), "Запись успешна завершена");
    EXPECT_FALSE(m.highlight());
    EXPECT_EQ(pad.write, 0);
    EXPECT_EQ(last.write, 0);
    EXPECT_EQ(pad.value, pad.max);

    // A read with reset drops the status line.
    ASSERT_TRUE(readIntoModel(link, m, true).ok());
    EXPECT_EQ(m.statusText(), "");
}

// A marked target its record cannot hold (above max, below min, or beyond 16 bits for a
// record whose limits a damaged file widened) stops the write before its first request,
// with the row named and highlighted; the window's write goes through the same start.
TEST_F(ModelIoTest, OutOfRangeTargetIsRefusedBeforeAnyRequest) {
    struct Case {
        const char* name;
        int group, param;
        std::int32_t target;       // raw
        std::int32_t maxOverride;  // 0: the table's max
        const char* shown;         // target as the text shows it
    };
    // (59, 0) of 1421: the motor's rated current, divisor 10, max 20000.
    const Case cases[] = {
        {"above max", 59, 0, 20001, 0, "2000,1"},
        {"far above max (low 16 bits 4464)", 59, 0, 70000, 0, "7000"},
        {"below min", 59, 0, -1, 0, "-0,1"},
        {"beyond 16 bits though below max", 59, 0, 70000, 100000, "7000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::resetDevices();
        const auto device = connect("sim:controller:1421");
        auto m = *TableModel::ForVersion(1421);
        auto& r = m.table().at(c.group, c.param);
        ASSERT_EQ(r.access, 3);
        ASSERT_EQ(r.divisor, 10);
        ASSERT_EQ(r.min, 0);
        ASSERT_EQ(r.max, 20000);
        if (c.maxOverride != 0) r.max = c.maxOverride;
        // A good mark before it in the same scope is not written either.
        m.table().at(0, 2).target = 40;
        m.table().at(0, 2).write = 1;
        r.target = c.target;
        r.write = 1;
        const std::size_t before = device->requestsSeen();  // the link test's
        const auto start = startWrite(link, m, WriteScope::AllTabs);
        EXPECT_FALSE(start.ok());
        ASSERT_TRUE(start->refusedRow);
        EXPECT_EQ(m.rows()[*start->refusedRow].cell, model::cellIndex(c.group, c.param));
        EXPECT_EQ(m.highlight(), start->refusedRow);
        const std::string address = m.rows()[*start->refusedRow].addressText.substr(0, 5);
        const std::string high = c.maxOverride != 0 ? "6553,5" : "2000";
        EXPECT_EQ(start.text(), "Значение вне допустимого диапазона: " + address + " " + r.name + " = " + c.shown +
                                    " (от 0 до " + high + ")");
        EXPECT_TRUE(start->pending.empty());
        EXPECT_EQ(device->requestsSeen(), before);
        link.closePort();
    }
}

// Only access-3 cells of the shown rows are written: a mark on the firmware version (3, 0),
// on a shown read-only row or on a cell of no row is counted and left out.
TEST_F(ModelIoTest, MarksOnCellsThatAreNotWrittenAreIgnoredAndCounted) {
    connect("sim:controller:1421");
    auto m = *TableModel::ForVersion(1421);
    std::optional<int> readOnlyRow, noRow;
    std::vector<bool> inRows(static_cast<std::size_t>(model::kGroups * model::kParamsPerGroup), false);
    for (const auto& row : m.rows()) {
        inRows[static_cast<std::size_t>(row.cell)] = true;
        if (!readOnlyRow && m.table().cell(row.cell).access == 2 && row.cell != model::cellIndex(3, 0))
            readOnlyRow = row.cell;
    }
    for (int cell = 0; cell < static_cast<int>(inRows.size()) && !noRow; ++cell)
        if (!inRows[static_cast<std::size_t>(cell)] && m.table().cell(cell).access == 3) noRow = cell;
    ASSERT_TRUE(readOnlyRow);
    ASSERT_TRUE(noRow);
    ASSERT_NE(m.table().at(3, 0).access, 3);
    for (int cell : {model::cellIndex(3, 0), *readOnlyRow, *noRow}) m.table().cell(cell).write = 1;
    m.table().at(0, 2).target = 40;
    m.table().at(0, 2).write = 1;
    const auto start = startWrite(link, m, WriteScope::AllTabs);
    ASSERT_EQ(start->state, WriteStart::State::Ready) << start.text();
    ASSERT_EQ(start->pending.size(), 1u);
    EXPECT_EQ(start->pending[0].substr(start->pending[0].rfind(';')), ";40");
    EXPECT_EQ(start->ignoredMarks, 3u);
    EXPECT_EQ(ignoredMarksNote(start->ignoredMarks),
              "Отметки записи на уставках, которые не записываются, пропущены: 3");
    EXPECT_EQ(ignoredMarksNote(0), "");
}

// Writable rows past the registers a version reads show no value that looks read: after a
// write and its confirming read they would show the table's default.
TEST_F(ModelIoTest, RowsOutsideTheReadBlocksAreMarkedNotRead) {
    const std::pair<std::uint16_t, const char*> cases[] = {{1431, "$3908"}, {1424, "$53CD"}, {1421, "$53B7"}};
    for (const auto& [version, address] : cases) {
        SCOPED_TRACE(address);
        sim::resetDevices();
        connect("sim:controller:" + std::to_string(version));
        auto opened = openModelFromController(link);
        ASSERT_TRUE(opened.value());
        auto& m = *opened.value();
        const auto read = cellsReadByReadAll(m.family(), m.version());
        bool seen = false;
        int readRowsSeen = 0;
        for (std::size_t t = 0; t < m.tabs().size(); ++t) {
            m.setCurrentTab(t);
            for (int row = 1; row < m.gridRowCount(); ++row) {
                const int cell = m.currentTabRows()[static_cast<std::size_t>(row - 1)].cell;
                const bool wasRead = read[static_cast<std::size_t>(cell)];
                if (m.cellText(row, 0) == address) {
                    seen = true;
                    EXPECT_FALSE(wasRead);
                    EXPECT_EQ(m.recordAt(row)->access, 3);
                }
                if (wasRead) {
                    ++readRowsSeen;
                    EXPECT_NE(m.cellText(row, 5), kNotReadText) << m.cellText(row, 0);
                } else {
                    EXPECT_EQ(m.cellText(row, 5), kNotReadText) << m.cellText(row, 0);
                }
            }
        }
        EXPECT_TRUE(seen);
        EXPECT_GT(readRowsSeen, 0);
        // The same table as a file's model shows the stored values.
        auto file = TableModel::ForTable(m.table(), m.version(), m.family());
        for (std::size_t t = 0; t < file.tabs().size(); ++t) {
            file.setCurrentTab(t);
            for (int row = 1; row < file.gridRowCount(); ++row) EXPECT_NE(file.cellText(row, 5), kNotReadText);
        }
        link.closePort();
    }
}

TEST_F(ModelIoTest, AllTabsScopeWritesTheMarksOfEveryTab) {
    connect("sim:controller:1421");
    auto opened = openModelFromController(link);
    ASSERT_TRUE(opened.value());
    auto& m = *opened.value();
    m.writeOptions().verify = false;
    show(m, 0, 2);
    m.table().at(0, 2).target = 40;
    m.table().at(0, 2).write = 1;
    show(m, 3, 1);
    m.table().at(3, 1).target = 99;
    m.table().at(3, 1).write = 1;
    EXPECT_EQ(startWrite(link, m)->pending.size(), 1u);
    const auto start = startWrite(link, m, WriteScope::AllTabs);
    ASSERT_EQ(start->pending.size(), 2u);
    std::atomic<bool> stop{false};
    const auto report = runWrite(link, start->pending, start->options, start->version, stop);
    EXPECT_FALSE(finishModelWrite(link, m, report, WriteScope::AllTabs).value());  // no verify, no re-read
    EXPECT_EQ(m.statusText(), "Запись успешна завершена");
    EXPECT_EQ(m.table().at(0, 2).write, 0);
    EXPECT_EQ(m.table().at(3, 1).write, 0);
}

}  // namespace
}  // namespace lumo::setpoints::test
