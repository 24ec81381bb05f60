// Reports laid out into PDF and read back by poppler (pdftotext, pdfinfo): the Russian
// texts are there as text, the headings repeat on every page, nothing is cut off, and the
// page count is the one painted.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>

#include "core/analysis/log_setpoints.h"
#include "core/eventlog/list_document.h"
#include "core/reports/event_log_report.h"
#include "core/reports/viewer_reports.h"
#include "core/reports/window_reports.h"
#include "print/report_painter.h"
#include "sim/log_generator.h"
#include "support/process.h"

namespace lumo::print {
namespace {

namespace fs = std::filesystem;
using reports::PrintedReport;

std::string run(const std::string& cmd) { return lumo::testing::commandOutput(cmd); }

int pdfPages(const fs::path& f) {
    const std::string info = run("pdfinfo '" + f.string() + "' 2>&1");
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

std::string pdfText(const fs::path& f, int page = 0) {
    const std::string range = page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    return run("pdftotext -enc UTF-8" + range + " '" + f.string() + "' - 2>&1");
}

class ReportPdf : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_print";
        static char* argv[] = {name, nullptr};
        app() = makeOffscreenApplication(argc, argv);
    }
    static std::unique_ptr<QGuiApplication>& app() {
        static std::unique_ptr<QGuiApplication> a;
        return a;
    }
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("lumo_print_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    int write(const std::vector<PrintedReport>& reports, const fs::path& file) {
        std::string error;
        int pages = 0;
        EXPECT_TRUE(writeReportsPdf(file, reports, QStringLiteral("18.12.2026 13:00:00"), &error, &pages)) << error;
        return pages;
    }

    fs::path m_dir;
};

std::unique_ptr<eventlog::ListDocument> generated(std::uint16_t version, int records) {
    sim::LogOptions generated;
    generated.version = version;
    generated.records = records;
    eventlog::OpenOptions options;
    options.summary = false;
    auto opened = eventlog::ListDocument::openImage(sim::generateLog(generated), options);
    const Outcome result = opened.outcome();
    auto doc = std::move(opened).value();
    EXPECT_TRUE(doc) << result.text();
    if (doc) doc->list().selectAll();
    return doc;
}

TEST_F(ReportPdf, EventLogReportAndSupplementRepeatHeadingsOnEveryPage) {
    auto doc = generated(1424, 400);
    ASSERT_TRUE(doc);
    const auto reports = reports::buildEventLogReports(*doc, {"Журнал 1424.fls"});
    ASSERT_EQ(reports.size(), 2u);
    const fs::path f = m_dir / "log.pdf";
    const int pages = write(reports, f);
    EXPECT_EQ(pdfPages(f), pages);
    ASSERT_GT(pages, 4);
    bool supplementSeen = false;
    for (int page = 1; page <= pages; ++page) {
        const std::string text = pdfText(f, page);
        EXPECT_NE(text.find("Сервисное ПО ЛУМО. Журнал событий"), std::string::npos) << page;
        EXPECT_NE(text.find("Стр. "), std::string::npos) << page;
        EXPECT_NE(text.find("18.12.2026 13:00:00"), std::string::npos) << page;
        EXPECT_NE(text.find("Куст:"), std::string::npos) << page;
        if (text.find("Дополнение") != std::string::npos) {
            supplementSeen = true;
            EXPECT_NE(text.find(doc->columnSet().columns()[27].caption), std::string::npos) << page;
        } else {
            EXPECT_FALSE(supplementSeen) << "the supplement follows the report: page " << page;
            EXPECT_NE(text.find("Событие"), std::string::npos) << page;
        }
    }
    EXPECT_TRUE(supplementSeen);
    const std::string all = pdfText(f);
    EXPECT_NE(all.find("Журнал событий. Куст:"), std::string::npos);
    EXPECT_NE(all.find("Чт. журнала"), std::string::npos);
    // The last selected line's number is printed.
    EXPECT_NE(all.find(doc->list().lineNumberText(doc->list().lineCount() - 1)), std::string::npos);
}

// A text longer than its column wraps inside it: every word reaches the page.
TEST_F(ReportPdf, LongCellsWrapInsteadOfBeingCut) {
    PrintedReport r;
    r.kind = reports::ReportKind::CurrentState;
    r.page = reports::pageSetupFor(r.kind);
    r.title = {{"Заголовок отчёта", true, true}};
    r.columns = {{"Адрес", 1}, {"Наименование", 1}, {"Значение", 8}};
    r.rows.push_back({0, 0, {"$5003", "Температура обмоток погружного электродвигателя", "1"}});
    r.rows.push_back({0, 0, {"Очень_длинное_слово_без_пробелов_которое_не_помещается", "", ""}});
    const fs::path f = m_dir / "wrap.pdf";
    ASSERT_EQ(write({r}, f), 1);
    std::string text = pdfText(f);
    std::erase(text, '\n');
    std::erase(text, ' ');
    for (const char* word : {"Температура", "обмоток", "погружного", "электродвигателя", "Заголовокотчёта"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
    EXPECT_NE(text.find("Очень_длинное_слово_без_пробелов_которое_не_помещается"), std::string::npos) << text;
}

TEST_F(ReportPdf, EveryWindowReportGivesItsPages) {
    auto doc = generated(1421, 300);
    ASSERT_TRUE(doc);
    analysis::LogSetpoints setpoints(doc->list());
    setpoints.showFullLog();
    const auto tree = analysis::shownTree(doc->log().version(), setpoints.table());
    analysis::ChartPage graphs(*doc);
    graphs.show();
    graphs.setChecked(graphs.boxes().front().number, true);
    auto state = state::CurrentState::forVersion(1421);
    ASSERT_TRUE(state);
    std::vector<std::size_t> all(state->rows().size());
    std::iota(all.begin(), all.end(), 0);
    auto model = setpoints::TableModel::ForVersion(1421);
    ASSERT_TRUE(model);
    std::vector<std::size_t> tab(model->currentTabRows().size());
    std::iota(tab.begin(), tab.end(), 0);

    struct Case {
        PrintedReport report;
        const char* text;
    };
    const std::vector<Case> cases = {
        {reports::buildCurrentStateReport(*state, all, "18.12.2026 13:00:00", text::Locale::ruRU()),
         "Текущее состяние станции управления."},
        {reports::buildControllerSetpointsReport(*model, tab), "Текущее значение уставок станции управления."},
        {reports::buildLogSetpointsReport(*doc, tree, setpoints.table(), setpoints.label(), {"Журнал"}),
         "Уставки журнала событий."},
        {reports::buildGraphsReport(*doc, graphs, {"Журнал"}), "Сервисное ПО ЛУМО. Журнал событий. Графики."},
    };
    for (const Case& c : cases) {
        const fs::path f = m_dir / "one.pdf";
        const int pages = write({c.report}, f);
        EXPECT_GE(pages, 1);
        EXPECT_EQ(pdfPages(f), pages) << c.text;
        const std::string text = pdfText(f);
        EXPECT_NE(text.find(c.text), std::string::npos) << c.text;
        EXPECT_NE(text.find(c.report.page.header), std::string::npos) << c.text;
    }
}

TEST_F(ReportPdf, AFileThatCannotBeWrittenIsReportedAndKeepsTheOldOne) {
    const fs::path f = m_dir / "missing" / "out.pdf";
    std::string error;
    PrintedReport r;
    r.columns = {{"Адрес", 1}};
    EXPECT_FALSE(writeReportsPdf(f, {r}, QString(), &error));
    EXPECT_NE(error.find("Не удалось записать файл"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(f));
}

}  // namespace
}  // namespace lumo::print
