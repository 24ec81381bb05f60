// EvaluateLogSetpoints on small logs: the forward replay with its sign rule, the values
// that later 0x26 records tell, the telemetry rule, the hidden snapshot block, line and
// date mode, "Обновить данные" and "Полный журнал".

#include <gtest/gtest.h>

#include "core/analysis/log_setpoints_panel.h"
#include "log_setpoints_fixture.h"

namespace {

using namespace log_setpoints_test;
using lumo::analysis::EvaluationMode;
using lumo::analysis::kNoData;
using lumo::analysis::SetpointNodeRef;
using lumo::analysis::showSetpointNode;
using lumo::analysis::TreeStyle;

// A 1421 log with a header (read an hour after the first record):
//   0 (3,0) = 1421   1 (0,2) = 45   2 start   3 0x26 (2,19) 10, was 5   4 stop
//   5 0x26 (0,2) 60, was 45   6 (6,4) = 0xFFF6 (min -500: -10)   7 (8,5) = 0xFFF6 (min 0)
//   8 the header
std::vector<std::uint8_t> log1421() {
    ImageBuilder b;
    b.header(1421, kBase.plusSeconds(3600));
    Records(b)
        .write(3, 0, 1421)
        .write(0, 2, 45)
        .start()
        .change(2, 19, 10, 5)
        .stop()
        .change(0, 2, 60, 45)
        .write(6, 4, 0xFFF6)
        .write(8, 5, 0xFFF6);
    return b.bytes;
}

TEST(LogSetpointsEval, LastLineOf1421LogShowsLastWrittenValuesAndNoDataForTheRest) {
    auto o = open(log1421());
    ASSERT_TRUE(o);
    auto& page = *o->page;
    page.showFullLog();
    ASSERT_EQ(page.evaluatedRecord(), std::optional<std::uint32_t>(8));  // the header line, last
    const auto& t = page.table();
    EXPECT_TRUE(page.known(3, 0));
    EXPECT_EQ(t.at(3, 0).value, 1421);
    EXPECT_TRUE(page.known(0, 2));
    EXPECT_EQ(t.at(0, 2).value, 60);
    EXPECT_EQ(t.at(2, 19).value, 10);
    // The sign rule: (6, 4) has a negative min, (8, 5) not.
    EXPECT_EQ(t.at(6, 4).value, -10);
    EXPECT_EQ(t.at(8, 5).value, 65526);
    // Never written: its factory value, shown as "Нет данных" beside the factory value.
    EXPECT_FALSE(page.known(2, 17));
    EXPECT_EQ(t.at(2, 17).value, 30);
    const auto panel = showSetpointNode({2, 17, "146 АПВ"}, TreeStyle::Block14xx, page);
    EXPECT_EQ(panel.current, kNoData);
    EXPECT_EQ(panel.factory, "30");
}

TEST(LogSetpointsEval, LineBeforeALater0x26RecordShowsItsPreviousValue) {
    auto o = open(log1421());
    ASSERT_TRUE(o);
    auto& page = *o->page;
    auto& list = *o->list;
    // The highest selected line counts: lines 0 and 2 selected -> record 2 (the start).
    list.clearSelection();
    list.setSelected(0, true);
    list.setSelected(2, true);
    ASSERT_EQ(page.evaluate(), std::optional<std::uint32_t>(2));
    EXPECT_TRUE(page.known(2, 19));
    EXPECT_EQ(page.table().at(2, 19).value, 5);
    EXPECT_EQ(page.table().at(0, 2).value, 45);  // written at record 1

    // At record 0, (0, 2) is told by the later change only.
    list.clickLine(0);
    page.evaluate();
    EXPECT_TRUE(page.known(0, 2));
    EXPECT_EQ(page.table().at(0, 2).value, 45);
    // A 0x25 record after the point tells nothing.
    EXPECT_FALSE(page.known(6, 4));
    EXPECT_EQ(page.table().at(6, 4).value, page.table().at(6, 4).factory);
}

TEST(LogSetpointsEval, NoSelectedLineLeavesEverySetpointUnknown) {
    auto o = open(log1421());
    ASSERT_TRUE(o);
    o->list->clearSelection();
    o->page->setPickerTime(secondsAt(3));
    EXPECT_FALSE(o->page->evaluate());
    for (std::uint8_t k : o->page->valueKnown()) ASSERT_EQ(k, 0);
    EXPECT_EQ(o->page->table().at(0, 2).value, 30);
    EXPECT_EQ(o->page->label(), "10.05.2010 10:03:00");
}

// The telemetry type (3, 7) above 0 switches the analog-input sources 1..4 off.
struct TelemetryCase {
    std::uint16_t version;
    int line;           // evaluation line
    int telemetryType;  // expected (3, 7)
    int source40;       // expected (4, 0)
    int source170;      // expected (17, 0)
};

class LogSetpointsTelemetry : public ::testing::TestWithParam<TelemetryCase> {};

TEST_P(LogSetpointsTelemetry, SourcesReadZeroUnderATelemetrySystem) {
    const TelemetryCase c = GetParam();
    ImageBuilder b;
    //   0 (3,0)   1 0x26 (4,0) 3, was 0   2 0x26 (3,7) 1, was 0   3 0x26 (17,0) 2, was 0
    //   4 0x26 (17,0) 5, was 2   5 stop
    Records(b)
        .write(3, 0, c.version)
        .change(4, 0, 3, 0)
        .change(3, 7, 1, 0)
        .change(17, 0, 2, 0)
        .change(17, 0, 5, 2)
        .stop();
    auto o = open(b.bytes);
    ASSERT_TRUE(o);
    o->list->clickLine(static_cast<std::size_t>(c.line));
    o->page->evaluate();
    const auto& t = o->page->table();
    EXPECT_EQ(t.at(3, 7).value, c.telemetryType);
    EXPECT_EQ(t.at(4, 0).value, c.source40);
    EXPECT_EQ(t.at(17, 0).value, c.source170);
}

INSTANTIATE_TEST_SUITE_P(Families, LogSetpointsTelemetry,
                         ::testing::Values(
                             // 1421, at the end: (3, 7) = 1, so 3 reads 0 (5 is no input source and stays).
                             TelemetryCase{1421, 5, 1, 0, 5},
                             // At the first change of (17, 0): 2 is switched off too.
                             TelemetryCase{1421, 3, 1, 0, 0},
                             // Before the telemetry type was set the later change tells it was 0: no rule.
                             TelemetryCase{1421, 1, 0, 3, 0}, TelemetryCase{1419, 3, 1, 0, 0},
                             // 1202 reads later changes but has no telemetry rule.
                             TelemetryCase{1202, 3, 1, 3, 2},
                             // 1415 reads no later changes and has no telemetry rule: at line 1, (3, 7) and
                             // (17, 0) are not known and keep their factory value 0.
                             TelemetryCase{1415, 3, 1, 3, 2}, TelemetryCase{1415, 1, 0, 3, 0}));

TEST(LogSetpointsEval, TelemetryRuleShowsTheSourceAsItsLabelZero) {
    ImageBuilder b;
    Records(b).write(3, 0, 1421).change(4, 0, 3, 0).change(3, 7, 1, 0);
    auto o = open(b.bytes);
    ASSERT_TRUE(o);
    o->page->showFullLog();
    const auto panel = showSetpointNode({4, 0, "150 Источник давл. окр."}, TreeStyle::Block14xx, *o->page);
    EXPECT_EQ(panel.current, "Откл.");
}

// A 1415 log whose snapshot block (5 records, (3, 0) first) is hidden:
//   0 start   1 (2,17) = 8   2 stop   3..7 the block: (3,0) 1415, (0,2) 11, (2,17) 12,
//   (4,0) 1, (4,3) 2 (access 0)   8 start   9 (0,2) = 40
std::vector<std::uint8_t> log1415WithBlock() {
    ImageBuilder b;
    Records(b)
        .start()
        .write(2, 17, 8)
        .stop()
        .write(3, 0, 1415)
        .write(0, 2, 11)
        .write(2, 17, 12)
        .write(4, 0, 1)
        .write(4, 3, 2)
        .start()
        .write(0, 2, 40);
    return b.bytes;
}

TEST(LogSetpointsEval, LineBeforeTheHiddenBlockTakesTheBlocksValues) {
    auto o = open(log1415WithBlock(), {5, 1});
    ASSERT_TRUE(o);
    ASSERT_EQ(o->list->hiddenBlock().start, 3);
    ASSERT_EQ(o->list->lineCount(), 5u);
    ASSERT_EQ(o->log.params().at(4, 3).access, 0);
    auto& page = *o->page;
    const auto& t = page.table();

    o->list->clickLine(0);  // record 0
    page.evaluate();
    EXPECT_TRUE(page.known(0, 2));
    EXPECT_EQ(t.at(0, 2).value, 11);
    EXPECT_TRUE(page.known(4, 0));
    EXPECT_EQ(t.at(4, 0).value, 1);
    EXPECT_TRUE(page.known(3, 0));
    EXPECT_EQ(t.at(3, 0).value, 1415);
    // Written between the line and the block: the block does not tell its value here.
    EXPECT_FALSE(page.known(2, 17));
    // A cell without access never takes a value from the block.
    EXPECT_FALSE(page.known(4, 3));

    o->list->clickLine(1);  // record 1 wrote (2, 17)
    page.evaluate();
    EXPECT_TRUE(page.known(2, 17));
    EXPECT_EQ(t.at(2, 17).value, 8);
    EXPECT_EQ(t.at(0, 2).value, 11);

    o->list->clickLine(4);  // record 9, after the block
    ASSERT_EQ(page.evaluate(), std::optional<std::uint32_t>(9));
    EXPECT_EQ(t.at(0, 2).value, 40);
    EXPECT_EQ(t.at(2, 17).value, 12);
    EXPECT_TRUE(page.known(4, 3));  // the forward replay knows no access rule
}

TEST(LogSetpointsEval, WithoutAHiddenBlockNothingIsTakenFromIt) {
    auto o = open(log1415WithBlock());  // no snapshot setting: nothing hidden
    ASSERT_TRUE(o);
    ASSERT_FALSE(o->list->hiddenBlock().hidden());
    o->list->clickLine(0);
    o->page->evaluate();
    EXPECT_FALSE(o->page->known(0, 2));
    EXPECT_FALSE(o->page->known(4, 0));
}

// Records at 10:00, 10:01, 10:02: (3,0), (0,2) = 45, (0,2) = 50.
std::vector<std::uint8_t> threeRecords() {
    ImageBuilder b;
    Records(b).write(3, 0, 1421).write(0, 2, 45).write(0, 2, 50);
    return b.bytes;
}

TEST(LogSetpointsEval, DateBetweenTwoRecordsShowsTheEarlierAndMovesThePickers) {
    auto o = open(threeRecords());
    ASSERT_TRUE(o);
    auto& page = *o->page;
    page.setPickerTime(secondsAt(1) + 30);  // 10:01:30
    page.setMode(EvaluationMode::Date);
    EXPECT_TRUE(page.pickersEnabled());
    EXPECT_EQ(page.evaluatedRecord(), std::optional<std::uint32_t>(1));
    EXPECT_EQ(page.pickerTime(), secondsAt(1));
    EXPECT_EQ(page.label(), "10.05.2010 10:01:00");
    EXPECT_EQ(page.table().at(0, 2).value, 45);

    // Exactly at a record's time: that record.
    page.setPickerTime(secondsAt(2));
    EXPECT_EQ(page.evaluate(), std::optional<std::uint32_t>(2));
    EXPECT_EQ(page.table().at(0, 2).value, 50);
}

TEST(LogSetpointsEval, DateBeforeTheLogLeavesEverythingUnknownAndThePickersWhereTheyAre) {
    auto o = open(threeRecords());
    ASSERT_TRUE(o);
    auto& page = *o->page;
    page.setPickerTime(secondsAt(0) - 3600);
    page.setMode(EvaluationMode::Date);
    EXPECT_FALSE(page.evaluatedRecord());
    EXPECT_EQ(page.pickerTime(), secondsAt(0) - 3600);
    EXPECT_EQ(page.label(), "10.05.2010 09:00:00");
    EXPECT_FALSE(page.known(3, 0));
}

TEST(LogSetpointsEval, RefreshClampsThePickersToTheLog) {
    auto o = open(threeRecords());
    ASSERT_TRUE(o);
    auto& page = *o->page;
    page.setMode(EvaluationMode::Date);

    page.setPickerTime(secondsAt(0) - 86400);
    page.refresh();
    EXPECT_EQ(page.pickerTime(), secondsAt(0));
    EXPECT_EQ(page.evaluatedRecord(), std::optional<std::uint32_t>(0));
    EXPECT_TRUE(page.known(3, 0));

    page.setPickerTime(secondsAt(2) + 86400);
    page.refresh();
    EXPECT_EQ(page.pickerTime(), secondsAt(2));
    EXPECT_EQ(page.evaluatedRecord(), std::optional<std::uint32_t>(2));
    EXPECT_EQ(page.label(), "10.05.2010 10:02:00");
}

TEST(LogSetpointsEval, FullLogSelectsTheLastLineAndSwitchesToLineMode) {
    auto o = open(threeRecords());
    ASSERT_TRUE(o);
    auto& page = *o->page;
    auto& list = *o->list;
    page.setPickerTime(secondsAt(0));
    page.setMode(EvaluationMode::Date);
    list.clearSelection();
    list.setSelected(0, true);
    list.setSelected(1, true);

    page.showFullLog();
    EXPECT_EQ(page.mode(), EvaluationMode::Line);
    EXPECT_FALSE(page.pickersEnabled());
    EXPECT_EQ(list.selectedCount(), 1u);
    EXPECT_TRUE(list.isSelected(2));
    EXPECT_EQ(list.currentLine(), std::optional<std::size_t>(2));
    EXPECT_EQ(page.pickerTime(), secondsAt(2));
    EXPECT_EQ(page.evaluatedRecord(), std::optional<std::uint32_t>(2));
    EXPECT_EQ(page.table().at(0, 2).value, 50);
}

TEST(LogSetpointsEval, FullLogOfAnEmptyListFindsNoLine) {
    auto o = open(threeRecords());
    ASSERT_TRUE(o);
    o->list->setAllKindsChecked(false);
    o->list->applyFilter();
    ASSERT_EQ(o->list->lineCount(), 0u);  // no header: nothing passes
    o->page->setMode(EvaluationMode::Date);
    o->page->showFullLog();
    EXPECT_EQ(o->page->mode(), EvaluationMode::Line);
    EXPECT_FALSE(o->page->evaluatedRecord());
    EXPECT_FALSE(o->page->known(3, 0));
}

TEST(LogSetpointsEval, LineModeFollowsTheFilteredList) {
    auto o = open(log1421());
    ASSERT_TRUE(o);
    auto& list = *o->list;
    list.setAllKindsChecked(false);
    list.setKindChecked(lumo::eventlog::EventKind::Start, true);
    list.applyFilter();
    ASSERT_EQ(list.lineCount(), 2u);  // the start (record 2) and the header
    list.clickLine(0);
    EXPECT_EQ(o->page->evaluate(), std::optional<std::uint32_t>(2));
    EXPECT_EQ(o->page->table().at(2, 19).value, 5);
}

TEST(LogSetpointsEval, OpeningTakesThePickersFromTheCurrentLine) {
    auto o = open(threeRecords());
    ASSERT_TRUE(o);
    // The list opens with its last line current.
    EXPECT_EQ(o->page->pickerTime(), secondsAt(2));
    EXPECT_EQ(o->page->mode(), EvaluationMode::Line);
    EXPECT_TRUE(o->page->label().empty());
    // A click passes the line's time, and does not evaluate.
    EXPECT_TRUE(o->page->pickLine(0));
    EXPECT_EQ(o->page->pickerTime(), secondsAt(0));
    EXPECT_FALSE(o->page->evaluatedRecord());
}

TEST(LogSetpointsEval, FactoryValuesAreSetAtOpeningNotFor1403) {
    // Family 1308 takes some factory values from the station's own cells: (50, 0).
    ImageBuilder b;
    Records(b).write(3, 0, 1308).start().write(50, 0, 7);
    auto o = open(b.bytes, {}, &lumo::model::descriptionFiles());
    ASSERT_TRUE(o);
    EXPECT_EQ(o->page->table().at(50, 0).factory, 7);
    o->list->clickLine(0);
    o->page->evaluate();
    EXPECT_FALSE(o->page->known(50, 0));
    EXPECT_EQ(o->page->table().at(50, 0).value, 7);
    // The log's own table is not touched.
    EXPECT_NE(o->log.params().at(50, 0).factory, 7);
}

}  // namespace
