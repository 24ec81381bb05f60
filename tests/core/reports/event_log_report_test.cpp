// The event-log report and its supplements as data: which reports a print gives, which
// lines print and which columns they fill, the headings and the sensor check.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/eventlog/fls_builder.h"
#include "core/eventlog/list_document.h"
#include "core/reports/event_log_report.h"
#include "sim/log_generator.h"

namespace lumo::reports {
namespace {

using eventlog::ListDocument;
using fls_test::ImageBuilder;
using fls_test::Stamp;

const Stamp kT0{2010, 3, 1, 8, 0, 0};
const LogReportContext kContext{"Журнал 1.fls"};

std::vector<std::uint8_t> words(std::initializer_list<int> ws) {
    std::vector<std::uint8_t> out;
    for (int w : ws) {
        out.push_back(static_cast<std::uint8_t>(w & 0xFF));
        out.push_back(static_cast<std::uint8_t>((w >> 8) & 0xFF));
    }
    return out;
}

std::size_t put(ImageBuilder& b, std::uint8_t code, const Stamp& t, const std::vector<std::uint8_t>& payload) {
    const std::size_t at = b.record(code, t);
    for (std::size_t i = 0; i < payload.size() && 5 + i + 1 < 2u * (code & 0x0Fu); ++i)
        b.bytes[at + 5 + i] = payload[i];
    b.sealRecord(at, 2u * (code & 0x0Fu));
    return at;
}

std::unique_ptr<ListDocument> open(ImageBuilder& b) {
    b.padTo(2048);
    eventlog::OpenOptions options;
    options.summary = false;
    auto opened = ListDocument::openImage(b.bytes, options);
    const Outcome result = opened.outcome();
    auto doc = std::move(opened).value();
    EXPECT_TRUE(doc) << result.text();
    if (doc) doc->list().selectAll();
    return doc;
}

std::unique_ptr<ListDocument> generated(std::uint16_t version, int records) {
    sim::LogOptions generated;
    generated.version = version;
    generated.records = records;
    eventlog::OpenOptions options;
    options.summary = false;
    auto opened = ListDocument::openImage(sim::generateLog(generated), options);
    const Outcome result = opened.outcome();
    auto doc = std::move(opened).value();
    EXPECT_TRUE(doc) << result.text();
    if (doc) doc->list().selectAll();
    return doc;
}

std::string cellOf(const ReportRow& row, std::size_t c) { return c < row.cells.size() ? row.cells[c] : std::string(); }

struct DispatchCase {
    PrintSource source;
    std::uint16_t family;
    std::vector<ReportKind> kinds;
};

class ReportDispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(ReportDispatch, GivesTheReportsInOrder) {
    EXPECT_EQ(reportsFor(GetParam().source, GetParam().family), GetParam().kinds);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReportDispatch,
    ::testing::Values(DispatchCase{PrintSource::CurrentState, 1424, {ReportKind::CurrentState}},
                      DispatchCase{PrintSource::ControllerSetpoints, 1202, {ReportKind::ControllerSetpoints}},
                      DispatchCase{PrintSource::ViewerGraphs, 1424, {ReportKind::Graphs}},
                      DispatchCase{PrintSource::ViewerSetpoints, 1421, {ReportKind::LogSetpoints}},
                      DispatchCase{PrintSource::ViewerOther, 1415, {ReportKind::EventLog, ReportKind::Supplement1}},
                      DispatchCase{PrintSource::ViewerOther, 1423, {ReportKind::EventLog, ReportKind::Supplement1}},
                      DispatchCase{PrintSource::ViewerOther, 1424, {ReportKind::EventLog, ReportKind::Supplement2}},
                      DispatchCase{PrintSource::ViewerOther, 1308, {ReportKind::EventLog, ReportKind::Supplement3}},
                      DispatchCase{PrintSource::ViewerOther, 1405, {ReportKind::EventLog}},
                      DispatchCase{PrintSource::ViewerOther, 1403, {ReportKind::EventLog}}));

TEST(ReportPageSetup, LogReportsAreLandscapeWithTheirHeaders) {
    EXPECT_EQ(pageSetupFor(ReportKind::EventLog).orientation, Orientation::Landscape);
    EXPECT_EQ(pageSetupFor(ReportKind::Supplement2).header, "Сервисное ПО ЛУМО. Журнал событий");
    EXPECT_EQ(pageSetupFor(ReportKind::Graphs).header, "Сервисное ПО ЛУМО. Журнал событий. Графики.");
    const PageSetup state = pageSetupFor(ReportKind::CurrentState);
    EXPECT_EQ(state.orientation, Orientation::Portrait);
    EXPECT_EQ(state.header, "Сервисное ПО ЛУМО. Состояние контроллера");
    EXPECT_DOUBLE_EQ(state.marginRight, 10);
    EXPECT_DOUBLE_EQ(state.marginLeft, 5);
    EXPECT_TRUE(warnsWithoutPrinter(ReportKind::Supplement1));
    EXPECT_FALSE(warnsWithoutPrinter(ReportKind::LogSetpoints));
}

TEST(EventLogReport, A1424LogGivesTheReportAndSupplementTwo) {
    auto doc = generated(1424, 300);
    ASSERT_TRUE(doc);
    const auto reports = buildEventLogReports(*doc, kContext);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].kind, ReportKind::EventLog);
    ASSERT_EQ(reports[0].columns.size(), 26u);
    const PrintedReport& s = reports[1];
    EXPECT_EQ(s.kind, ReportKind::Supplement2);
    EXPECT_TRUE(s.supplement);
    EXPECT_EQ(s.title.front().text, reports[0].title.front().text);
    ASSERT_EQ(s.columns.size(), 8u);
    const auto& list = doc->columnSet().columns();
    for (std::size_t k = 0; k < 7; ++k) EXPECT_EQ(s.columns[1 + k].heading, list[26 + k].caption) << k;
    // One supplement row per selected line with cells, numbered as the list.
    std::size_t withCells = 0;
    for (std::size_t line = 0; line < doc->list().lineCount(); ++line)
        withCells += doc->rows().hasCells(doc->list().eventIndex(line));
    ASSERT_EQ(s.rows.size(), withCells);
    EXPECT_EQ(s.rows.front().cells.front(), doc->list().lineNumberText(0));
    EXPECT_EQ(reports[0].footerLeft, "Журнал 1.fls");
}

TEST(EventLogReport, A1405LogGivesTheReportAlone) {
    auto doc = generated(1405, 300);
    ASSERT_TRUE(doc);
    const auto reports = buildEventLogReports(*doc, kContext);
    ASSERT_EQ(reports.size(), 1u);
    // The list ends at column 20: the report columns 21..25 are unheaded and unruled.
    const auto& cols = reports[0].columns;
    EXPECT_FALSE(cols[20].heading.empty());
    for (std::size_t c = 21; c < 26; ++c) {
        EXPECT_TRUE(cols[c].heading.empty()) << c;
        EXPECT_FALSE(cols[c].ruled) << c;
    }
}

TEST(EventLogReport, TitleCarriesPadWellIntervalAndCheckedKinds) {
    ImageBuilder b;
    b.header(1421, kT0.plusSeconds(60));
    b.write(3, 1, 12, kT0);
    b.write(3, 2, 345, kT0);
    b.record(0x03, kT0);
    b.record(0x13, kT0.plusSeconds(30));
    auto doc = open(b);
    ASSERT_TRUE(doc);
    doc->list().clearSelection();
    doc->list().setSelected(2, true);
    doc->list().setSelected(3, true);
    const PrintedReport r = buildEventLogReport(*doc, kContext);
    ASSERT_GE(r.title.size(), 4u);
    EXPECT_EQ(r.title[0].text, "Журнал событий. Куст:12 Скважина:345");
    EXPECT_TRUE(r.title[0].bold);
    EXPECT_EQ(r.title[1].text.rfind("[ 01.03.2010 08:00:00 - ", 0), 0u) << r.title[1].text;
    EXPECT_EQ(r.title[2].text, "Интервал просмотра: с  01.03.2010 08:00:00  по  01.03.2010 08:00:30");
    EXPECT_EQ(r.title[3].text.rfind("Выбранные события: Пуск, Стоп", 0), 0u) << r.title[3].text;
    EXPECT_EQ(r.footerRight, "Куст:12 Скважина:345");
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(cellOf(r.rows[0], 2), "08:00:00 |");
    EXPECT_EQ(cellOf(r.rows[0], 0), doc->list().lineNumberText(2));
}

struct RowRuleCase {
    std::uint16_t family;
    const char* kind;
    RowPrint print;
};

class EventLogRowRule : public ::testing::TestWithParam<RowRuleCase> {};

TEST_P(EventLogRowRule, ByFamilyAndKind) {
    EXPECT_EQ(eventLogRowRule(GetParam().family, GetParam().kind), GetParam().print);
}

// "???" prints nothing in 1421 but its cells in 1202; operator kinds print columns 0..3.
INSTANTIATE_TEST_SUITE_P(Table, EventLogRowRule,
                         ::testing::Values(RowRuleCase{1421, "???", RowPrint::Nothing},
                                           RowRuleCase{1202, "???", RowPrint::Values},
                                           RowRuleCase{1308, "???", RowPrint::Values},
                                           RowRuleCase{1403, "???", RowPrint::Nothing},
                                           RowRuleCase{1421, "Запись ", RowPrint::FixedColumns},
                                           RowRuleCase{1202, "Ключ", RowPrint::FixedColumns},
                                           RowRuleCase{1304, "Сообщение", RowPrint::FixedColumns},
                                           RowRuleCase{1403, "Пуск", RowPrint::Values},
                                           RowRuleCase{1424, "Чтение журнала", RowPrint::Values}));

TEST(EventLogReport, LogReadingIsShortenedEveryTimeButTheListKeepsItsText) {
    ImageBuilder b;
    b.header(1419, kT0.plusSeconds(60));
    b.record(0x03, kT0);
    auto doc = open(b);
    ASSERT_TRUE(doc);
    const std::size_t headerLine = doc->list().lineCount() - 1;
    for (int pass = 0; pass < 2; ++pass) {
        const PrintedReport r = buildEventLogReport(*doc, kContext);
        ASSERT_EQ(r.rows.size(), 2u);
        EXPECT_EQ(cellOf(r.rows[1], 3).rfind("Чт. журнала", 0), 0u) << pass << ": " << cellOf(r.rows[1], 3);
    }
    EXPECT_EQ(doc->lineTexts(headerLine)[3].rfind("Чтение журнала", 0), 0u);
}

TEST(EventLogReport, OlderFamiliesKeepTheLogReadingText) {
    ImageBuilder b;
    b.header(1202, kT0.plusSeconds(60));
    b.record(0x03, kT0);
    auto doc = open(b);
    ASSERT_TRUE(doc);
    const PrintedReport r = buildEventLogReport(*doc, kContext);
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(cellOf(r.rows[1], 3).rfind("Чтение журнала", 0), 0u);
    // Columns 4..22 at most: cells 23..26 belong to supplement 3.
    for (const auto& row : r.rows) EXPECT_LE(row.cells.size(), 23u);
}

TEST(EventLogReport, VoltageAndStartRowsOf1403) {
    ImageBuilder b;
    b.header(1403, kT0.plusSeconds(60));
    b.record(0x03, kT0);
    put(b, 0x56, kT0.plusSeconds(1), words({400, 380, 360}));
    auto doc = open(b);
    ASSERT_TRUE(doc);
    const PrintedReport r = buildEventLogReport(*doc, kContext);
    ASSERT_EQ(r.rows.size(), 3u);
    // Пуск: number, date, time and text only.
    EXPECT_EQ(r.rows[0].cells.size(), 4u);
    EXPECT_EQ(cellOf(r.rows[0], 3).rfind("Пуск", 0), 0u);
    // Напряжение: the three voltages and their spread imbalance (400 - 360) * 100 / 380.
    const auto& v = r.rows[1];
    EXPECT_EQ((std::vector<std::string>{cellOf(v, 4), cellOf(v, 5), cellOf(v, 6), cellOf(v, 7)}),
              (std::vector<std::string>{"400", "380", "360", "10"}));
    for (std::size_t c = 8; c < 26; ++c) EXPECT_EQ(cellOf(v, c), "") << c;
}

// Column 12 of 1405 is the motor full current: c10 * 380 / (50, 10), or c10 itself when
// the tap voltage is 0.
TEST(EventLogReport, TapVoltageZeroLeavesTheMeasuredCurrent) {
    ImageBuilder b;
    b.header(1405, kT0.plusSeconds(60));
    b.write(50, 10, 0, kT0);
    put(b, 0x3B, kT0.plusSeconds(1), words({100, 100, 100, 100, 100, 100, 100, 100}));
    b.write(50, 10, 760, kT0.plusSeconds(2));
    put(b, 0x3B, kT0.plusSeconds(3), words({100, 100, 100, 100, 100, 100, 100, 100}));
    auto doc = open(b);
    ASSERT_TRUE(doc);
    const PrintedReport r = buildEventLogReport(*doc, kContext);
    std::vector<const ReportRow*> currents;
    for (const auto& row : r.rows)
        if (cellOf(row, 3).rfind("Токи", 0) == 0) currents.push_back(&row);
    ASSERT_EQ(currents.size(), 2u);
    const std::string measured(doc->rows().cell(doc->list().eventIndex(1), 10));
    ASSERT_FALSE(measured.empty());
    EXPECT_EQ(cellOf(*currents[0], 11), measured);
    EXPECT_EQ(cellOf(*currents[0], 12), measured);
    EXPECT_NE(cellOf(*currents[1], 12), measured);
}

// Supplement 1 of 1421 prints a sensor's cell only while its enable (8, 0) is on.
TEST(EventLogReport, SupplementOneChecksTheSensorAtEachRecord) {
    ImageBuilder b;
    b.header(1421, kT0.plusSeconds(60));
    b.write26(3, 7, 0, 0, kT0);
    b.write26(8, 0, 0, 1, kT0);
    auto doc = open(b);
    ASSERT_TRUE(doc);
    const auto s = buildSupplement(*doc, kContext);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->kind, ReportKind::Supplement1);
    ASSERT_EQ(s->columns.size(), 7u);
    EXPECT_EQ(s->columns[1].heading, doc->columnSet().columns()[26].caption);
    // Every selected line gives a row, even with all its cells empty.
    ASSERT_EQ(s->rows.size(), doc->list().lineCount());
    for (const auto& row : s->rows) EXPECT_EQ(cellOf(row, 1), "");
}

}  // namespace
}  // namespace lumo::reports
