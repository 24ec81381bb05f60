// The viewer's event list without a window: kind and time filters, the hidden snapshot
// block and numbering, the remembered line, the jumps, colours and status-bar texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/eventlog/fls_builder.h"
#include "core/eventlog/list_model.h"
#include "core/eventlog/loader.h"

namespace lumo::eventlog {
namespace {

using fls_test::ImageBuilder;
using fls_test::Stamp;

const Stamp kT0{2010, 3, 1, 8, 0, 0};

std::int64_t secs(const Stamp& s) { return EventTime{s.year, s.month, s.day, s.hour, s.minute, s.second}.toSeconds(); }

// A small 1421 log without snapshot block, one record a minute, in this order:
//  0 Пуск, 1 Токи, 2 Стоп, 3 Запись (3,8), 4 Пуск, 5 Токи, 6 Останов, 7 Стоп,
//  8 Напряжение, 9 Телеметрия, 10 Ключ, 11 Сообщение, 12 the header.
std::vector<std::uint8_t> smallLog(std::int16_t version = 1421) {
    ImageBuilder b;
    b.header(version, kT0.plusSeconds(3600));
    int minute = 0;
    const auto t = [&] { return kT0.plusSeconds(60 * minute++); };
    b.record(0x03, t());
    b.record(0x38, t());
    b.record(0x13, t());
    b.write(3, 8, 77, t());
    b.record(0x03, t());
    b.record(0x38, t());
    b.record(0x49, t(), {5, 0});
    b.record(0x13, t());
    b.record(0x56, t());
    b.record(0x74, t());
    b.record(0x6E, t());
    b.record(0xC5, t());
    b.padTo(4096);
    return b.bytes;
}

LoadedLog load(std::vector<std::uint8_t> image) {
    LoadedLog log;
    EXPECT_TRUE(log.loadImage(std::move(image)));
    return log;
}

std::vector<std::uint8_t> codesShown(const LoadedLog& log, const EventListModel& m) {
    std::vector<std::uint8_t> codes;
    for (auto i : m.shownEvents()) codes.push_back(log.code(i));
    return codes;
}

TEST(ListModel, OpeningShowsEveryRecordWithTheLastLineCurrentAndSelected) {
    const LoadedLog log = load(smallLog());
    EventListModel m(log, {});
    ASSERT_EQ(m.lineCount(), 13u);
    EXPECT_EQ(log.code(m.eventIndex(12)), 0xAA);
    EXPECT_EQ(m.currentLine(), 12u);
    EXPECT_EQ(m.selectedCount(), 1u);
    EXPECT_TRUE(m.isSelected(12));
    for (int k = 1; k <= 9; ++k) EXPECT_TRUE(m.kindChecked(static_cast<EventKind>(k))) << k;
    EXPECT_EQ(m.logStart(), secs(kT0));
    EXPECT_EQ(m.logEnd(), secs(kT0.plusSeconds(3600)));
    EXPECT_EQ(m.lineNumber(0), 1u);
    EXPECT_EQ(m.lineNumber(12), 13u);
}

TEST(ListModel, KindBoxesOfEmptyKindsStartUnchecked) {
    ImageBuilder b;
    b.header(1421, kT0.plusSeconds(60));
    b.record(0x03, kT0);
    b.record(0x13, kT0.plusSeconds(5));
    b.padTo(256);
    const LoadedLog log = load(b.bytes);
    EventListModel m(log, {});
    EXPECT_TRUE(m.kindChecked(EventKind::Start));
    EXPECT_TRUE(m.kindChecked(EventKind::Stop));
    EXPECT_FALSE(m.kindChecked(EventKind::Currents));
    EXPECT_FALSE(m.kindChecked(EventKind::Message));
}

struct KindCase {
    std::vector<EventKind> checked;
    std::vector<std::uint8_t> codes;  // expected lines, header included
};

class KindFilter : public ::testing::TestWithParam<KindCase> {};

TEST_P(KindFilter, ShowsTheCheckedKindsAndAlwaysTheHeader) {
    const LoadedLog log = load(smallLog());
    EventListModel m(log, {});
    m.setAllKindsChecked(false);
    for (auto k : GetParam().checked) m.setKindChecked(k, true);
    m.applyFilter();
    EXPECT_EQ(codesShown(log, m), GetParam().codes);
    EXPECT_EQ(m.lineSelected().size(), m.lineCount());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KindFilter,
    ::testing::Values(KindCase{{}, {0xAA}}, KindCase{{EventKind::Start}, {0x03, 0x03, 0xAA}},
                      KindCase{{EventKind::Stop}, {0x13, 0x13, 0xAA}}, KindCase{{EventKind::Write}, {0x25, 0xAA}},
                      KindCase{{EventKind::Voltage}, {0x56, 0xAA}}, KindCase{{EventKind::Currents}, {0x38, 0x38, 0xAA}},
                      KindCase{{EventKind::ProtectiveStop}, {0x49, 0xAA}}, KindCase{{EventKind::Key}, {0x6E, 0xAA}},
                      KindCase{{EventKind::Telemetry}, {0x74, 0xAA}}, KindCase{{EventKind::Message}, {0xC5, 0xAA}},
                      KindCase{{EventKind::Start, EventKind::ProtectiveStop}, {0x03, 0x03, 0x49, 0xAA}}));

TEST(ListModel, NumbersStayTheSameUnderAFilter) {
    const LoadedLog log = load(smallLog());
    EventListModel m(log, {});
    m.setAllKindsChecked(false);
    m.setKindChecked(EventKind::Stop, true);
    m.applyFilter();
    ASSERT_EQ(m.lineCount(), 3u);
    EXPECT_EQ(m.lineNumberText(0), "3");
    EXPECT_EQ(m.lineNumberText(1), "8");
    EXPECT_EQ(m.lineNumberText(2), "13");
}

// Records: 0 Пуск, 1..4 a block of four writes whose version record (3, 0) is the second,
// 5 Стоп, 6 Токи, 7 a later write of (3, 0), 8 the header.
std::vector<std::uint8_t> blockLog(bool breakBlock = false) {
    ImageBuilder b;
    b.header(1421, kT0.plusSeconds(600));
    b.record(0x03, kT0);
    b.write(3, 1, 5, kT0.plusSeconds(1));
    b.write(3, 0, 1421, kT0.plusSeconds(1));
    if (breakBlock) b.record(0x38, kT0.plusSeconds(1));
    else b.write(3, 2, 7, kT0.plusSeconds(1));
    b.write(3, 3, 9, kT0.plusSeconds(1));
    b.record(0x13, kT0.plusSeconds(2));
    b.record(0x38, kT0.plusSeconds(3));
    b.write(3, 0, 1421, kT0.plusSeconds(4));
    b.padTo(1024);
    return b.bytes;
}

TEST(ListModel, HiddenBlockKeepsTheNumbersOfTheLinesAfterIt) {
    const LoadedLog log = load(blockLog());
    EventListModel m(log, {4, 2});
    EXPECT_EQ(m.hiddenBlock().start, 1);
    EXPECT_EQ(m.hiddenBlock().size, 4u);
    EXPECT_EQ(m.shownEvents(), (std::vector<std::uint32_t>{0, 5, 6, 7, 8}));
    // The stop right after the block takes the number the block's first line would have had.
    EXPECT_EQ(m.lineNumberText(0), "1");
    EXPECT_EQ(m.lineNumberText(1), "2");
    EXPECT_EQ(m.lineNumberText(2), "3");
    EXPECT_EQ(m.lineNumberText(4), "5");
    // Records of the block itself are not listed and never number below the block.
    EXPECT_EQ(m.lineNumber(1), 2u);
    EXPECT_EQ(m.lineNumber(3), 2u);

    // Hidden again by every filter that shows the writes; the numbers do not move.
    m.setKindChecked(EventKind::Start, false);
    m.applyFilter();
    EXPECT_EQ(m.shownEvents(), (std::vector<std::uint32_t>{5, 6, 7, 8}));
    EXPECT_EQ(m.lineNumberText(0), "2");
    m.setAllKindsChecked(false);
    m.setKindChecked(EventKind::Write, true);
    m.applyFilter();
    EXPECT_EQ(m.shownEvents(), (std::vector<std::uint32_t>{7, 8}));
    EXPECT_EQ(m.lineNumberText(0), "4");
    EXPECT_EQ(m.hiddenBlock().start, 1);
}

struct BlockCase {
    const char* name;
    bool breakBlock;
    model::SnapshotSetting setting;
    std::size_t lines;
};

class BlockNotHidden : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BlockNotHidden, LeavesTheListWhole) {
    const LoadedLog log = load(blockLog(GetParam().breakBlock));
    EventListModel m(log, GetParam().setting);
    EXPECT_FALSE(m.hiddenBlock().hidden());
    EXPECT_EQ(m.lineCount(), GetParam().lines);
    EXPECT_EQ(m.lineNumberText(m.lineCount() - 1), std::to_string(GetParam().lines));
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockNotHidden,
                         ::testing::Values(BlockCase{"NoSetting", false, {0, 0}, 9},
                                           BlockCase{"NotAllWrites", true, {4, 2}, 9},
                                           BlockCase{"StartsBeforeTheList", false, {4, 4}, 9},
                                           BlockCase{"RunsPastTheList", false, {9, 2}, 9},
                                           BlockCase{"LongerThanTheList", false, {20, 2}, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ListModel, IntervalStartAfterEndRestoresTheWholeLog) {
    const LoadedLog log = load(smallLog());
    EventListModel m(log, {});
    m.setInterval(secs(kT0.plusSeconds(600)), secs(kT0.plusSeconds(60)));
    m.applyFilter();
    EXPECT_EQ(m.intervalStart(), m.logStart());
    EXPECT_EQ(m.intervalEnd(), m.logEnd());
    EXPECT_EQ(m.lineCount(), 13u);
}

TEST(ListModel, IntervalKeepsBothEndsAndIsClampedToTheLog) {
    const LoadedLog log = load(smallLog());
    EventListModel m(log, {});
    // Minutes 2 to 4: the records 2, 3 and 4 and nothing else, the header included.
    m.setInterval(secs(kT0.plusSeconds(120)), secs(kT0.plusSeconds(240)));
    m.applyFilter();
    EXPECT_EQ(m.shownEvents(), (std::vector<std::uint32_t>{2, 3, 4}));

    m.setInterval(secs(kT0) - 86400, secs(kT0.plusSeconds(60)));
    m.applyFilter();
    EXPECT_EQ(m.intervalStart(), m.logStart());
    EXPECT_EQ(m.shownEvents(), (std::vector<std::uint32_t>{0, 1}));

    m.showFullLog();
    EXPECT_EQ(m.lineCount(), 13u);
    EXPECT_EQ(m.intervalEnd(), m.logEnd());
}

TEST(ListModel, RememberedLineBecomesTopCurrentAndSelected) {
    const LoadedLog log = load(smallLog());
    EventListModel m(log, {});
    m.clickLine(6);  // Останов
    m.setKindChecked(EventKind::Currents, false);
    m.applyFilter();
    const auto line = m.lineOfEvent(6);
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, 4u);
    EXPECT_EQ(m.topLine(), 4u);
    EXPECT_EQ(m.currentLine(), 4u);
    EXPECT_EQ(m.selectedCount(), 1u);
    EXPECT_TRUE(m.isSelected(4));
}

TEST(ListModel, FilterThatDropsTheRememberedLineLeavesTheTopWithoutSelection) {
    const LoadedLog log = load(smallLog());
    EventListModel m(log, {});
    m.clickLine(5);  // Токи
    m.setKindChecked(EventKind::Currents, false);
    m.applyFilter();
    EXPECT_EQ(m.topLine(), 0u);
    EXPECT_FALSE(m.currentLine());
    EXPECT_EQ(m.selectedCount(), 0u);
}

TEST(ListModel, RememberedFirstLineIsNotSelected) {
    const LoadedLog log = load(smallLog());
    EventListModel m(log, {});
    m.clickLine(0);
    m.setKindChecked(EventKind::Currents, false);
    m.applyFilter();
    EXPECT_FALSE(m.currentLine());
    EXPECT_EQ(m.selectedCount(), 0u);
}

TEST(ListModel, WithoutSelectionTheTopLineIsRemembered) {
    const LoadedLog log = load(smallLog());
    EventListModel m(log, {});
    m.clearSelection();
    m.setTopLine(7);  // Стоп
    m.setKindChecked(EventKind::Start, false);
    m.applyFilter();
    EXPECT_EQ(m.currentLine(), m.lineOfEvent(7));
    EXPECT_EQ(m.topLine(), *m.lineOfEvent(7));
}

TEST(ListModel, JumpToTheNextStopOnTheLastStopKeepsThatLineSelected) {
    const LoadedLog log = load(smallLog());
    EventListModel m(log, {});
    m.clickLine(7);  // the last Стоп
    EXPECT_FALSE(m.jump(EventKind::Stop, JumpDirection::Next));
    EXPECT_EQ(m.selectedCount(), 1u);
    EXPECT_TRUE(m.isSelected(7));
}

TEST(ListModel, JumpsFindThePreviousAndNextLineOfTheKind) {
    const LoadedLog log = load(smallLog());
    EventListModel m(log, {});
    m.clickLine(7);
    m.selectRange(7, 9);
    EXPECT_EQ(m.jumpByTag(2), 2u);  // previous Стоп
    EXPECT_EQ(m.selectedCount(), 1u);
    EXPECT_EQ(m.currentLine(), 2u);
    EXPECT_EQ(m.jumpByTag(105), 5u);   // next Токи
    EXPECT_EQ(m.jumpByTag(106), 6u);   // next Останов
    EXPECT_EQ(m.jumpByTag(109), 11u);  // next Сообщение
    EXPECT_FALSE(m.jumpByTag(50));
    EXPECT_TRUE(m.isSelected(11));
}

TEST(ListModel, JumpWithNothingSelectedStartsAtLineZeroAndSelectsNothingWhenNotFound) {
    const LoadedLog log = load(smallLog());
    EventListModel m(log, {});
    m.clearSelection();
    EXPECT_FALSE(m.jump(EventKind::Start, JumpDirection::Previous));
    EXPECT_EQ(m.selectedCount(), 0u);
    // Line 0 itself is not a candidate of the next jump.
    EXPECT_EQ(m.jump(EventKind::Start, JumpDirection::Next), 4u);
}

TEST(ListModel, JumpScrollsTheFoundLineIntoView) {
    const LoadedLog log = load(smallLog());
    EventListModel m(log, {});
    m.setPageLines(3);
    m.clickLine(0);
    m.setTopLine(0);
    EXPECT_EQ(m.jump(EventKind::Message, JumpDirection::Next), 11u);
    EXPECT_EQ(m.topLine(), 9u);
    EXPECT_EQ(m.jump(EventKind::Start, JumpDirection::Previous), 4u);
    EXPECT_EQ(m.topLine(), 4u);
}

TEST(ListModel, AltHomeAndAltEndTakeTheCurrentLinesTime) {
    const LoadedLog log = load(smallLog());
    EventListModel m(log, {});
    m.clickLine(2);
    EXPECT_TRUE(m.setIntervalStartToCurrent());
    m.clickLine(4);
    EXPECT_TRUE(m.setIntervalEndToCurrent());
    m.applyFilter();
    EXPECT_EQ(m.shownEvents(), (std::vector<std::uint32_t>{2, 3, 4}));
}

TEST(ListModel, SelectAllAndClear) {
    const LoadedLog log = load(smallLog());
    EventListModel m(log, {});
    m.selectAll();
    EXPECT_EQ(m.selectedCount(), 13u);
    m.clearSelection();
    EXPECT_FALSE(m.firstSelected());
    m.setSelected(3, true);
    m.setSelected(99, true);
    EXPECT_EQ(m.firstSelected(), 3u);
}

TEST(LineColour, OperatorTextsWinOverStops) {
    const struct {
        std::vector<std::string> texts;
        std::uint32_t colour;
    } cases[] = {
        {{"1", "01.03.2010", "08:00:00", "Пуск питание"}, 0xFFFFFF},
        {{"2", "01.03.2010", "08:00:00", "Останов ЗСП"}, 11191037},
        {{"3", "01.03.2010", "08:00:00", "Запись  Uном=380"}, 15983307},
        {{"4", "01.03.2010", "08:00:00", "Сообщение 5"}, 15983307},
        {{"5", "01.03.2010", "08:00:00", "Стоп оператор"}, 15983307},
        {{"6", "Останов", "", "Стоп оператор"}, 15983307},
        {{}, 0xFFFFFF},
    };
    for (const auto& c : cases) EXPECT_EQ(lineColour(c.texts), c.colour) << c.texts.size();
}

// The log's (3, 1), (3, 2), (3, 3), (3, 6), (3, 8) set by writes.
std::vector<std::uint8_t> statusLog(std::int16_t version) {
    ImageBuilder b;
    b.header(version, kT0.plusSeconds(600));
    int s = 0;
    for (int p : {1, 2, 3, 6, 8}) b.write(3, p, static_cast<std::uint16_t>(10 + p), kT0.plusSeconds(s++));
    b.padTo(512);
    return b.bytes;
}

struct StatusCase {
    std::int16_t version;
    std::array<const char*, 4> panels;
};

class StatusBar : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusBar, PanelsByFamily) {
    const LoadedLog log = load(statusLog(GetParam().version));
    const auto texts = statusBarTexts(log, EventTime{2011, 2, 3, 4, 5, 6}, text::Locale::ruRU());
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(texts[static_cast<std::size_t>(p)], GetParam().panels[static_cast<std::size_t>(p)]) << p;
    EXPECT_EQ(texts[4], "Файл создан 03.02.2011 04:05:06");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatusBar,
    ::testing::Values(StatusCase{1421, {"Версия ПО 1421", "Месторождение_18", "Куст_11", "Скважина_12"}},
                      StatusCase{1405, {"Версия ПО 1405", "", "Куст_11", "Скважина_12"}},
                      StatusCase{1403, {"Версия ПО 1403", "", "Куст_11", "Скважина_12"}},
                      StatusCase{1424, {"Версия ПО 14.21", "Месторождение_18", "Куст_11", "Скважина_12"}},
                      StatusCase{1425, {"Версия ПО 1421.", "Месторождение_18", "Куст_11", "Скважина_12"}},
                      StatusCase{1304, {"Версия ПО 1304", "Месторождение_13", "Куст_16", "Скважина_11"}},
                      StatusCase{1202, {"Версия ПО 1202", "Месторождение_13", "Куст_16", "Скважина_11"}}));

TEST(StatusBarTexts, UnknownFileTimeLeavesPanelFourEmpty) {
    const LoadedLog log = load(statusLog(1421));
    EXPECT_EQ(statusBarTexts(log, std::nullopt, text::Locale::ruRU())[4], "");
}

}  // namespace
}  // namespace lumo::eventlog
