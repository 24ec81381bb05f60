// The print command of the viewer, current-state and setpoints windows: which previews
// follow one another, the warning without a printer, every report rendered to PDF and
// read back by poppler (text and page count), "Сохранить в PDF" in the preview, and a
// screenshot of each preview in <build>/screenshots/.
#include <QAction>
#include <QDir>
#include <QMdiArea>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QTableView>
#include <QTest>

#include <filesystem>

#include "device_test_support.h"
#include "gui/setpoints/setpoints_window.h"
#include "gui/shell/report_preview.h"
#include "gui/shell/save_dialog.h"
#include "gui/state/state_window.h"
#include "gui/viewer/viewer_window.h"
#include "gui_test_support.h"
#include "print/report_painter.h"
#include "sim/sim.h"
#include "viewer_test_support.h"

using namespace lumo;
using namespace lumo::gui;
using namespace lumo::gui::test;

namespace {

constexpr int kWaitMs = 60000;

QString tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& file) {
    const QString info = tool(QStringLiteral("pdfinfo"), {file});
    const int at = info.indexOf(QStringLiteral("Pages:"));
    return at < 0 ? -1 : info.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
}

QString pdfText(const QString& file) {
    return tool(QStringLiteral("pdftotext"),
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
}

const char* kindName(reports::ReportKind kind) {
    switch (kind) {
    case reports::ReportKind::CurrentState: return "current_state";
    case reports::ReportKind::ControllerSetpoints: return "controller_setpoints";
    case reports::ReportKind::LogSetpoints: return "log_setpoints";
    case reports::ReportKind::Graphs: return "graphs";
    case reports::ReportKind::EventLog: return "event_log";
    case reports::ReportKind::Supplement1: return "supplement_1";
    case reports::ReportKind::Supplement2: return "supplement_2";
    case reports::ReportKind::Supplement3: return "supplement_3";
    }
    return "report";
}

// Stands in for the modal run of each preview: shows it, takes its screenshot, writes the
// report to PDF through the preview's own "Сохранить в PDF" and checks it with poppler.
struct PreviewBench {
    QTemporaryDir out;
    std::vector<reports::ReportKind> shown;
    QString answer;
    bool printer = true;

    PreviewBench() {
        setPrinterCheck([this] { return printer; });
        setSavePathChooser([this](QWidget*, const SaveRequest& r) {
            if (r.defaultSuffix != QStringLiteral("pdf")) return QString();
            return answer;
        });
        setPreviewRunner(
            [this](QPrintPreviewDialog& dialog, const reports::PrintedReport& report) { run(dialog, report); });
    }
    ~PreviewBench() {
        setPreviewRunner({});
        setPrinterCheck({});
        setSavePathChooser({});
    }

    void run(QPrintPreviewDialog& dialog, const reports::PrintedReport& report) {
        shown.push_back(report.kind);
        dialog.resize(1000, 760);
        dialog.show();
        QTest::qWait(100);
        const QString dir = QStringLiteral(LUMO_BINARY_DIR "/screenshots");
        QDir().mkpath(dir);
        QVERIFY(dialog.grab().save(dir + QStringLiteral("/report_preview_") + QLatin1String(kindName(report.kind)) +
                                   QStringLiteral(".png")));
        QAction* save = dialog.findChild<QAction*>(QStringLiteral("savePdf"));
        QVERIFY(save);
        QCOMPARE(save->text(), QStringLiteral("Сохранить в PDF"));
        answer = out.filePath(QString::number(shown.size()) + QStringLiteral(".pdf"));
        save->trigger();
        QVERIFY(QFile::exists(answer));
        // The PDF has the pages a direct rendering of the report gives.
        const QString direct = out.filePath(QStringLiteral("direct.pdf"));
        int pages = 0;
        std::string error;
        QVERIFY(print::writeReportsPdf(std::filesystem::path(direct.toStdString()), {report},
                                       QStringLiteral("18.12.2026 13:00:00"), &error, &pages));
        QCOMPARE(pdfPages(answer), pages);
        const QString text = pdfText(answer);
        QVERIFY2(text.contains(QString::fromStdString(report.page.header)), qPrintable(text.left(400)));
        // pdftotext gives runs of blanks and line ends as single blanks.
        QVERIFY2(text.simplified().contains(QString::fromStdString(report.title.front().text).simplified()),
                 qPrintable(text.left(400)));
        if (report.supplement) QVERIFY(text.contains(QStringLiteral("Дополнение")));
        dialog.close();
    }
};

class ReportPreviewTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { sim::registerSimPorts(); }
    void init() { sim::resetDevices(); }

    void viewerPagesGiveTheirReports_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<int>>("kinds");
        using K = reports::ReportKind;
        QTest::newRow("1424 list") << 1424 << int(ViewerWindow::ListPage)
                                   << QList<int>{int(K::EventLog), int(K::Supplement2)};
        QTest::newRow("1421 statistics") << 1421 << int(ViewerWindow::StatsPage)
                                         << QList<int>{int(K::EventLog), int(K::Supplement1)};
        QTest::newRow("1202 list") << 1202 << int(ViewerWindow::ListPage)
                                   << QList<int>{int(K::EventLog), int(K::Supplement3)};
        QTest::newRow("1405 list") << 1405 << int(ViewerWindow::ListPage) << QList<int>{int(K::EventLog)};
        QTest::newRow("1421 graphs") << 1421 << int(ViewerWindow::GraphPage) << QList<int>{int(K::Graphs)};
        QTest::newRow("1421 setpoints") << 1421 << int(ViewerWindow::SetpointsPage) << QList<int>{int(K::LogSetpoints)};
    }
    void viewerPagesGiveTheirReports() {
        QFETCH(int, version);
        QFETCH(int, page);
        QFETCH(QList<int>, kinds);
        Frame f;
        const QString log = writeGeneratedLog(f.folder, static_cast<std::uint16_t>(version), 500);
        f.window->openLog(log);
        auto* v = qobject_cast<ViewerWindow*>(f.window->activeChild());
        QVERIFY(v);
        QTRY_VERIFY_WITH_TIMEOUT(v->isLoaded(), 30000);
        v->showPage(static_cast<ViewerWindow::Page>(page));
        v->document().list().selectAll();
        QCoreApplication::processEvents();
        PreviewBench bench;
        v->printDocument();
        QList<int> shown;
        for (auto k : bench.shown) shown << int(k);
        QCOMPARE(shown, kinds);
    }

    // Without a printer the log reports warn before their preview, which still shows.
    void noPrinterWarnsAndStillPreviews() {
        Frame f;
        f.window->openLog(writeGeneratedLog(f.folder, 1405, 300));
        auto* v = qobject_cast<ViewerWindow*>(f.window->activeChild());
        QVERIFY(v);
        QTRY_VERIFY_WITH_TIMEOUT(v->isLoaded(), 30000);
        PreviewBench bench;
        bench.printer = false;
        MessageBoxCatcher box;
        v->printDocument();
        QVERIFY(box.seen);
        QCOMPARE(box.title, MainWindow::caption());
        QCOMPARE(box.text, QString::fromUtf8(reports::kNoPrinterMessage));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(bench.shown.size(), std::size_t(1));
    }

    void stateAndSetpointsWindows() {
        auto link = openSimLink("sim:controller:1421");
        Frame f;
        auto* state = static_cast<StateWindow*>(createStateWindow(0, *link));
        QVERIFY(state);
        f.window->mdiArea()->addSubWindow(state);
        state->show();
        QVERIFY(QTest::qWaitFor([&] { return state->pollsShown() > 0; }, kWaitMs));
        state->selectAll();
        PreviewBench bench;
        bench.printer = false;  // these reports do not warn
        MessageBoxCatcher box;
        state->printDocument();
        QCOMPARE(state->printedReport().rows.size(), std::size_t(state->table()->model()->rowCount()));
        QVERIFY(!box.seen);

        auto* set = static_cast<SetpointsWindow*>(createSetpointsFromController(1421, *link));
        QVERIFY(set);
        f.window->mdiArea()->addSubWindow(set);
        set->show();
        QVERIFY(QTest::qWaitFor([&] { return !set->busy(); }, kWaitMs));
        set->printDocument();
        QCOMPARE(bench.shown.size(), std::size_t(2));
        QCOMPARE(bench.shown[0], reports::ReportKind::CurrentState);
        QCOMPARE(bench.shown[1], reports::ReportKind::ControllerSetpoints);
    }
};

}  // namespace

LUMO_GUI_TEST(ReportPreviewTest);
#include "report_preview_test.moc"
