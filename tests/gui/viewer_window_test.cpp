// The viewer window as the main window opens it: the pages and the status bar of a
// generated log, a damaged file refused with the loader's message, "Сохранить" proposing
// the first free name and writing the image unchanged, and the export command following
// the shown page; the load on a worker: the window at once with its wait indicator,
// closing the window or the program during the load, a file handed over during the load.
#include <QDateEdit>
#include <QFile>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <filesystem>

#include "core/app/startup.h"
#include "core/eventlog/list_document.h"
#include "core/eventlog/loader.h"
#include "core/text/codepage.h"
#include "gui/shell/export_output.h"
#include "gui/shell/save_dialog.h"
#include "gui/shell/single_instance.h"
#include "gui/viewer/event_list_page.h"
#include "gui/viewer/viewer_window.h"
#include "gui_test_support.h"
#include "viewer_test_support.h"

using namespace lumo;
using namespace lumo::gui;
using namespace lumo::gui::test;

namespace {

ViewerWindow* activeViewer(MainWindow& w) { return qobject_cast<ViewerWindow*>(w.activeChild()); }

// The active viewer once its load has ended (null when there is none or it never ends).
ViewerWindow* loadedViewer(MainWindow& w) {
    ViewerWindow* v = activeViewer(w);
    if (!v || !QTest::qWaitFor([v] { return v->isLoaded(); }, 30000)) return nullptr;
    return v;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Answers every save dialog with a file in `folder`, keeping the last request.
struct SaveAnswer {
    SaveRequest last;
    int asked = 0;
    explicit SaveAnswer(const QString& folder, const QString& name = {}) {
        setSavePathChooser([this, folder, name](QWidget*, const SaveRequest& r) {
            last = r;
            ++asked;
            return folder + QLatin1Char('/') + (name.isEmpty() ? r.proposedName : name);
        });
    }
    ~SaveAnswer() { setSavePathChooser({}); }
};

}  // namespace

class ViewerWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opensWithItsPagesAndStatusBar_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("versionPanel");
        QTest::newRow("1421") << 1421 << "Версия ПО 1421";
        QTest::newRow("1424 shown as 14.21") << 1424 << "Версия ПО 14.21";
        QTest::newRow("1304") << 1304 << "Версия ПО 1304";
        QTest::newRow("1202") << 1202 << "Версия ПО 1202";
        QTest::newRow("1403") << 1403 << "Версия ПО 1403";
    }
    void opensWithItsPagesAndStatusBar() {
        QFETCH(int, version);
        QFETCH(QString, versionPanel);
        Frame f;
        const QString log = writeGeneratedLog(f.folder, static_cast<std::uint16_t>(version));
        f.window->openLog(log);
        ViewerWindow* v = loadedViewer(*f.window);
        QVERIFY(v);
        QCOMPARE(v->windowTitle(), log);
        QCOMPARE(v->documentPath(), log);
        QStringList tabs;
        for (int i = 0; i < v->pages()->count(); ++i) tabs << v->pages()->tabText(i);
        QCOMPARE(tabs,
                 (QStringList{"Журнал событий", "Графики", "Статистика и диаграмма", "Уставки", "Назначение вх/вых"}));
        QCOMPARE(v->shownPage(), ViewerWindow::ListPage);
        QCOMPARE(v->statusText(0), versionPanel);
        QVERIFY(v->statusText(2).startsWith(QStringLiteral("Куст_")));
        QVERIFY(v->statusText(3).startsWith(QStringLiteral("Скважина_")));
        QVERIFY(v->statusText(4).startsWith(QStringLiteral("Файл создан ")));
        QVERIFY(v->document().list().lineCount() > 0);
        // Every page can be shown (each computes through the core when it shows).
        for (int page = ViewerWindow::ListPage; page <= ViewerWindow::AssignmentPage; ++page) {
            v->showPage(static_cast<ViewerWindow::Page>(page));
            QCoreApplication::processEvents();
        }
    }

    void damagedFileIsReportedAndNoWindowStays() {
        Frame f;
        const QString bad = f.path("bad.fls");
        {
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(1000, '\xFF'));
        }
        eventlog::LoadedLog probe;
        const auto result = probe.load(bad.toStdString());
        QVERIFY(!result.ok());
        MessageBoxCatcher box;
        f.window->openLog(bad);
        QTRY_VERIFY(box.seen);
        QCOMPARE(box.text, QString::fromStdString(eventlog::loadErrorMessage(result.fault(), bad.toStdString())));
        QCOMPARE(box.title, MainWindow::caption());
        QVERIFY(f.window->childWindows().isEmpty());
    }

    void saveProposesTheFirstFreeNameAndWritesTheImageUnchanged() {
        Frame f;
        QTemporaryDir root;
        f.window->settings().archiveRoot = root.path().toStdString();
        const QString log = writeGeneratedLog(f.folder, 1421);
        f.window->openLog(log);
        ViewerWindow* v = loadedViewer(*f.window);
        QVERIFY(v);
        const QString folder = root.filePath(QStringLiteral("Archivs/Fls"));
        const QString base = v->statusText(2) + QLatin1Char('_') + v->statusText(3);
        QDir().mkpath(folder);
        // The plain name and "_1" are taken: "_2" is proposed.
        for (const QString& taken : {base + QStringLiteral(".fls"), base + QStringLiteral("_1.fls")}) {
            QFile t(folder + QLatin1Char('/') + taken);
            QVERIFY(t.open(QIODevice::WriteOnly));
        }
        QCOMPARE(v->proposedSavePath(), folder + QLatin1Char('/') + base + QStringLiteral("_2.fls"));
        SaveAnswer answer(folder);
        f.window->saveActiveWindow();
        QCOMPARE(answer.asked, 1);
        QCOMPARE(answer.last.proposedName, base + QStringLiteral("_2.fls"));
        QCOMPARE(answer.last.folder, folder);
        QCOMPARE(answer.last.filter, QStringLiteral("Журнал событий (*.fls)|*.fls"));
        QCOMPARE(fileBytes(folder + QLatin1Char('/') + base + QStringLiteral("_2.fls")), fileBytes(log));
    }

    void exportFollowsTheShownPage() {
        Frame f;
        QTemporaryDir root;
        f.window->settings().archiveRoot = root.path().toStdString();
        const QString log = writeGeneratedLog(f.folder, 1421, 500, 7, QStringLiteral("well.fls"));
        f.window->openLog(log);
        ViewerWindow* v = loadedViewer(*f.window);
        QVERIFY(v);
        const QString out = root.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        SaveAnswer answer(out);

        // The event list: the selected line (the last one at opening) under the captions.
        f.window->exportCsv();
        QTRY_VERIFY(!exportWriting(v));
        QCOMPARE(answer.last.proposedName, QStringLiteral("well.csv"));
        QCOMPARE(answer.last.folder, root.filePath(QStringLiteral("Archivs/Report")));
        const QByteArray csv = fileBytes(out + QStringLiteral("/well.csv"));
        const QString text = QString::fromStdString(text::cp1251ToUtf8(std::string(csv.constData(), csv.size())));
        QCOMPARE(text.count(QStringLiteral("\r\n")), 2);
        QVERIFY(text.startsWith(QStringLiteral("№;")));
        QVERIFY(f.window->statusPanel(2).isEmpty());

        // The setpoints page exports the setpoints carried in the log.
        v->showPage(ViewerWindow::SetpointsPage);
        f.window->exportXls();
        QTRY_VERIFY(!exportWriting(v));
        QCOMPARE(answer.last.proposedName, QStringLiteral("Уставки_well.xls"));
        const QByteArray sheet = fileBytes(out + QStringLiteral("/Уставки_well.xls"));
        QVERIFY(sheet.size() > 0);
    }

    // The export file is written on a task: closing the window while it runs waits for a
    // whole file and drops the completion, which would reach the gone window.
    void closingDuringAnExportWriteKeepsTheWholeFile() {
        Frame f;
        QTemporaryDir root;
        f.window->settings().archiveRoot = root.path().toStdString();
        f.window->openLog(writeGeneratedLog(f.folder, 1421, 20000, 7, QStringLiteral("big.fls")));
        ViewerWindow* v = loadedViewer(*f.window);
        QVERIFY(v);
        v->listPage()->selectAllLines();
        QPointer<ViewerWindow> alive(v);
        SaveAnswer answer(root.path());
        f.window->exportCsv();
        QVERIFY(exportWriting(v));
        QVERIFY(f.window->statusPanel(2).startsWith(QStringLiteral("Подождите, идет запись файла ")));
        f.window->closeAllWindows();
        QTRY_VERIFY(!alive);
        const QByteArray csv = fileBytes(root.filePath(QStringLiteral("big.csv")));
        QVERIFY(csv.endsWith("\r\n"));
        QVERIFY2(csv.count("\r\n") > 20000, qPrintable(QString::number(csv.count("\r\n"))));
        // The status the write set goes with the window that never saw the write end.
        QCOMPARE(f.window->statusPanel(2), QString());
    }

    void appearsAtOnceAndFillsInWhenLoaded() {
        Frame f;
        const QString log = writeGeneratedLog(f.folder, 1421, 0);
        f.window->openLog(log);
        // No event has been processed yet: the window is there, waiting.
        ViewerWindow* v = activeViewer(*f.window);
        QVERIFY(v);
        QVERIFY(v->loading());
        QVERIFY(!v->isLoaded());
        QVERIFY(!v->pages());
        auto* wait = v->findChild<QWidget*>(QStringLiteral("waitIndicator"));
        QVERIFY(wait);
        QVERIFY(wait->isVisibleTo(v));
        QCOMPARE(v->statusText(0), QString());
        // The File commands of a window still loading do nothing.
        f.window->saveActiveWindow();
        f.window->exportCsv();
        QSignalSpy loaded(v, &ViewerWindow::loaded);
        QTRY_VERIFY_WITH_TIMEOUT(v->isLoaded(), 30000);
        QCOMPARE(loaded.count(), 1);
        QVERIFY(!v->loading());
        QVERIFY(!v->findChild<QWidget*>(QStringLiteral("waitIndicator")));
        QVERIFY(v->pages()->isVisibleTo(v));
        QCOMPARE(v->statusText(0), QStringLiteral("Версия ПО 1421"));
    }

    void closingTheWindowOrTheProgramDuringALoadIsSafe() {
        {
            Frame f;
            f.window->show();
            f.window->openLog(writeGeneratedLog(f.folder, 1421, 0));
            QPointer<ChildWindow> v = f.window->activeChild();
            QVERIFY(v && v->loading());
            f.window->closeAllWindows();
            QTRY_VERIFY(!v);
            QVERIFY(f.window->childWindows().isEmpty());
            // Nothing of the given-up load arrives later.
            QTest::qWait(50);
            QVERIFY(f.window->childWindows().isEmpty());
        }
        {
            Frame f;
            f.window->show();
            f.window->openLog(writeGeneratedLog(f.folder, 1421, 0));
            QVERIFY(f.window->activeChild()->loading());
            QVERIFY(f.window->close());
            f.window.reset();
        }
        {
            // The program goes without closing its windows first.
            Frame f;
            f.window->openLog(writeGeneratedLog(f.folder, 1304, 0));
            f.window.reset();
        }
        QTest::qWait(50);
    }

    // The pickers of the list, graphs, statistics and setpoints pages are connected to their
    // page's state: a window closed while one of them is being edited tears down cleanly.
    void closingWhileAPickerIsEditedOnEveryPage() {
        Frame f;
        f.window->show();
        f.window->openLog(writeGeneratedLog(f.folder, 1421, 1500));
        ViewerWindow* v = loadedViewer(*f.window);
        QVERIFY(v);
        QPointer<ViewerWindow> alive(v);
        for (int page = ViewerWindow::ListPage; page <= ViewerWindow::SetpointsPage; ++page) {
            v->showPage(static_cast<ViewerWindow::Page>(page));
            QCoreApplication::processEvents();
            for (QDateEdit* edit : v->pages()->widget(page)->findChildren<QDateEdit*>()) {
                if (!edit->isVisible() || !edit->isEnabled()) continue;
                edit->setFocus();
                QTest::keyClick(edit, Qt::Key_Up);
            }
        }
        f.window->closeAllWindows();
        QTRY_VERIFY(!alive);
        QVERIFY(f.window->childWindows().isEmpty());
    }

    void aFileHandedOverDuringALoadOpensAfterIt() {
        QTemporaryDir dir;
        const QString server = dir.filePath(QStringLiteral("Lumo2_FileCom_test"));
        SingleInstance first(server);
        QCOMPARE(first.claim(), SingleInstance::Role::First);
        Frame f;
        f.window->show();
        // Opening a full log takes a millisecond or two now that rows are decoded as they
        // are read: the file that must still be loading when the hand-over arrives is 32
        // full memories end to end (17 MB, about 840 000 records), which takes tens of
        // milliseconds to scan and sort even on a fast machine.
        const QString big = writeGeneratedLog(f.folder, 1421, 0);
        {
            std::string one;
            QVERIFY(text::readFile(std::filesystem::path(big.toStdString()), one));
            std::string many;
            for (int copy = 0; copy < 32; ++copy) many += one;
            QVERIFY(text::writeFileAtomically(std::filesystem::path(big.toStdString()), many));
        }
        const QString handed = writeGeneratedLog(f.folder, 1304, 500);
        bool loadingAtArrival = false;
        int windowsWhenLoaded = -1;
        // Connected before the main window's own connection, so it sees the moment of arrival.
        ViewerWindow* v = nullptr;
        connect(&first, &SingleInstance::messageArrived, this, [&] { loadingAtArrival = v && v->loading(); });
        f.window->attachSingleInstance(&first);
        f.window->openLog(big);
        v = activeViewer(*f.window);
        QVERIFY(v && v->loading());
        connect(v, &ViewerWindow::loaded, this, [&] { windowsWhenLoaded = f.window->childWindows().size(); });
        SingleInstance second(server);
        QCOMPARE(second.claim(), SingleInstance::Role::Second);
        const std::string message = app::encodeHandOver({app::HandOverKind::OpenLog, handed.toStdString()});
        QVERIFY(second.send(QByteArray::fromStdString(message)));

        QTRY_COMPARE_WITH_TIMEOUT(f.window->childWindows().size(), 2, 30000);
        QVERIFY2(loadingAtArrival, "the hand-over came after the load; the machine was too quick for this case");
        QCOMPARE(windowsWhenLoaded, 1);
        QCOMPARE(f.window->childWindows().at(0)->documentPath(), big);
        QCOMPARE(f.window->childWindows().at(1)->documentPath(), handed);
        QVERIFY(loadedViewer(*f.window));
        QCOMPARE(f.window->activeChild()->documentPath(), handed);
    }
};

LUMO_GUI_TEST(ViewerWindowTest);
#include "viewer_window_test.moc"
