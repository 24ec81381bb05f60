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
    auto opened = OpenModelFromController(link);
    ASSERT_TRUE(opened.model) << opened.error;
    ASSERT_TRUE(opened.read.ok);
    auto& m = *opened.model;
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
    auto opened = OpenModelFromController(link);
    ASSERT_TRUE(opened.model) << opened.error;
    ASSERT_TRUE(opened.read.ok);
    auto& m = *opened.model;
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
    EXPECT_FALSE(ReadIntoModel(link, m, true).ok);
    EXPECT_NE(m.table().at(11, 3).value, 0);  // the clock cells were read
    EXPECT_EQ(m.dateTimeText(), "");
    EXPECT_EQ(m.caption(), "before");
    device->setFaults({});
    EXPECT_TRUE(ReadIntoModel(link, m, true).ok);
    EXPECT_NE(m.dateTimeText(), "");
    EXPECT_EQ(m.caption(), "Текущее значение уставок станции управления - контроллер ЛУМО-02М");
}

TEST_F(ModelIoTest, RefusalsBeforeAWrite) {
    connect("sim:controller:1421");
    // Another family.
    auto other = *TableModel::ForVersion(1302);
    other.markAll();
    auto start = StartWrite(link, other);
    EXPECT_EQ(start.outcome, WriteStart::Outcome::Refused);
    EXPECT_EQ(start.refusal, "Нельзя записывать уставки не совместимых версий!");
    // No tab.
    auto none = TableModel::ForTable(*model::CopyFamilyTable(1403), 1403, 1403);
    EXPECT_EQ(StartWrite(link, none).outcome, WriteStart::Outcome::NoTab);
    // Nothing marked: the status line and highlight are cleared all the same.
    auto same = *TableModel::ForVersion(1421);
    same.setStatusText("Ошибка контрольной суммы");
    same.setHighlight(3);
    start = StartWrite(link, same);
    EXPECT_EQ(start.outcome, WriteStart::Outcome::NothingMarked);
    EXPECT_EQ(same.statusText(), "");
    EXPECT_FALSE(same.highlight());
}

// Three marked rows of one tab, the middle one refused by the controller: the first is
// written and unmarked, the refused one highlighted, it and the last keep their marks.
TEST_F(ModelIoTest, FailedRowIsHighlightedAndLaterRowsKeepTheirMarks) {
    connect("sim:controller:1421");
    auto opened = OpenModelFromController(link);
    ASSERT_TRUE(opened.model);
    auto& m = *opened.model;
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
    pad.target = pad.max + 1;  // the controller refuses it
    pad.write = 1;
    last.target = last.value + 1;
    last.write = 1;
    const std::string padAddress = tab[static_cast<std::size_t>(padRow - 1)].addressText;

    const auto start = StartWrite(link, m);
    ASSERT_EQ(start.outcome, WriteStart::Outcome::Ready);
    ASSERT_EQ(start.pending.size(), 3u);
    EXPECT_EQ(start.pending[1], padAddress + ";" + std::to_string(pad.max + 1));
    std::atomic<bool> stop{false};
    const auto report = RunWrite(link, start.pending, start.options, start.version, stop);
    const int firstValue = first.target;
    EXPECT_TRUE(FinishModelWrite(link, m, report));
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

    // Corrected and written again: everything goes, nothing stays highlighted.
    pad.target = pad.max;
    const auto again = StartWrite(link, m);
    ASSERT_EQ(again.outcome, WriteStart::Outcome::Ready);
    EXPECT_EQ(again.pending.size(), 2u);
    const auto done = RunWrite(link, again.pending, again.options, again.version, stop);
    FinishModelWrite(link, m, done);
    EXPECT_EQ(m.statusText(), "Запись успешна завершена");
    EXPECT_FALSE(m.highlight());
    EXPECT_EQ(pad.write, 0);
    EXPECT_EQ(last.write, 0);
    EXPECT_EQ(pad.value, pad.max);

    // A read with reset drops the status line.
    ASSERT_TRUE(ReadIntoModel(link, m, true).ok);
    EXPECT_EQ(m.statusText(), "");
}

TEST_F(ModelIoTest, AllTabsScopeWritesTheMarksOfEveryTab) {
    connect("sim:controller:1421");
    auto opened = OpenModelFromController(link);
    ASSERT_TRUE(opened.model);
    auto& m = *opened.model;
    m.writeOptions().verify = false;
    show(m, 0, 2);
    m.table().at(0, 2).target = 40;
    m.table().at(0, 2).write = 1;
    show(m, 3, 1);
    m.table().at(3, 1).target = 99;
    m.table().at(3, 1).write = 1;
    EXPECT_EQ(StartWrite(link, m).pending.size(), 1u);
    const auto start = StartWrite(link, m, WriteScope::AllTabs);
    ASSERT_EQ(start.pending.size(), 2u);
    std::atomic<bool> stop{false};
    const auto report = RunWrite(link, start.pending, start.options, start.version, stop);
    EXPECT_FALSE(FinishModelWrite(link, m, report, WriteScope::AllTabs));  // no verify, no re-read
    EXPECT_EQ(m.statusText(), "Запись успешна завершена");
    EXPECT_EQ(m.table().at(0, 2).write, 0);
    EXPECT_EQ(m.table().at(3, 1).write, 0);
}

}  // namespace
}  // namespace lumo::setpoints::test
