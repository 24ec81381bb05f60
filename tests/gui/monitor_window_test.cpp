// "Монитор обмена": frames of a real link to the simulated controller appear with their
// decoding and counters; pause, the filters, copy and save; the ring's bound; the window
// reached from the main window's menu and toolbar.
#include <QAbstractItemModelTester>
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

#include "core/link/link.h"
#include "core/text/codepage.h"
#include "device_test_support.h"
#include "gui/monitor/monitor_window.h"
#include "gui/shell/save_dialog.h"
#include "gui_test_support.h"
#include "sim/sim.h"

using namespace lumo::gui;
using namespace lumo::gui::test;

namespace {

// The version read runs on a thread of its own, as the program's workers do: the window's
// timer goes on reading the monitor meanwhile.
void readVersion(lumo::link::Link& link) {
    std::atomic<bool> done{false};
    std::thread t([&] {
        (void)lumo::link::readFirmwareVersion(link);
        done = true;
    });
    const bool finished = QTest::qWaitFor([&] { return done.load(); }, 60000);
    t.join();
    QVERIFY(finished);
}

}  // namespace

class MonitorWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { lumo::sim::registerSimPorts(); }

    void showsEachFrameWithItsDecodingAndTheCounters() {
        auto link = openSimLink("sim:controller:1421");
        lumo::link::LinkMonitor monitor;
        link->setObserver(&monitor);
        MonitorWindow w(monitor);
        QAbstractItemModelTester tester(w.findChild<QTableView*>(QStringLiteral("monitorFrames"))->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(w.shownRows(), 0);
        readVersion(*link);
        QTRY_COMPARE(w.shownRows(), 2);
        QVERIFY2(
            w.shownLine(0).contains(QStringLiteral("  ->  sim:controller:1421  01 03 03 00 00 01 84 4E  |  адр. 1, "
                                                   "чтение регистров $0300, кол-во 1")),
            qPrintable(w.shownLine(0)));
        QVERIFY2(
            w.shownLine(1).contains(QStringLiteral("<-  sim:controller:1421  01 03 02 05 8D 7B 71  |  адр. 1, ответ на "
                                                   "чтение, 2 байт данных, CRC верна")),
            qPrintable(w.shownLine(1)));
        QVERIFY2(w.countersLine().startsWith(QStringLiteral("Запросов: 1, ответов: 1, тайм-аутов: 0")),
                 qPrintable(w.countersLine()));
        // A picture for review: a clock read adds frames of both kinds.
        lumo::sim::deviceFor("sim:controller:1421")->setFaults(lumo::sim::Faults{.silentAttempts = 1});
        readVersion(*link);
        lumo::sim::deviceFor("sim:controller:1421")->setFaults({});
        QTRY_VERIFY(w.shownRows() >= 5);
        w.resize(1200, 420);
        w.show();
        const QString out = QStringLiteral(LUMO_BINARY_DIR "/screenshots");
        QDir().mkpath(out);
        QVERIFY(w.grab().save(out + QStringLiteral("/link_monitor.png")));
        link->setObserver(nullptr);
    }

    void errorsFilterPauseAndClear() {
        auto link = openSimLink("sim:controller:1421");
        lumo::link::LinkMonitor monitor;
        link->setObserver(&monitor);
        MonitorWindow w(monitor);
        lumo::sim::deviceFor("sim:controller:1421")->setFaults(lumo::sim::Faults{.silentAttempts = 2});
        readVersion(*link);
        lumo::sim::deviceFor("sim:controller:1421")->setFaults({});
        QTRY_COMPARE(w.shownRows(), 6);  // three requests, two silences and an answer
        QVERIFY(w.countersLine().contains(QStringLiteral("тайм-аутов: 2")));
        QVERIFY(w.countersLine().contains(QStringLiteral("повторов: 2")));
        w.setFilter(MonitorWindow::Filter::Errors);
        QCOMPARE(w.shownRows(), 2);
        QVERIFY(w.shownLine(0).contains(QStringLiteral("нет ответа за")));
        w.setFilter(MonitorWindow::Filter::Requests);
        QCOMPARE(w.shownRows(), 3);
        QVERIFY(w.shownLine(2).contains(QStringLiteral("попытка 3")));
        w.setFilter(MonitorWindow::Filter::All);

        w.setPaused(true);
        readVersion(*link);
        w.refresh();
        QCOMPARE(w.shownRows(), 6);
        QVERIFY(w.countersLine().startsWith(QStringLiteral("Запросов: 3,")));
        w.setPaused(false);
        readVersion(*link);
        QTRY_COMPARE(w.shownRows(), 8);

        w.clearFrames();
        QCOMPARE(w.shownRows(), 0);
        QVERIFY(w.countersLine().startsWith(QStringLiteral("Запросов: 0,")));
        link->setObserver(nullptr);
    }

    void copyAndSaveGiveTheShownLines() {
        auto link = openSimLink("sim:controller:1421");
        lumo::link::LinkMonitor monitor;
        link->setObserver(&monitor);
        MonitorWindow w(monitor);
        readVersion(*link);
        QTRY_COMPARE(w.shownRows(), 2);
        w.copySelection();
        const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(copied, (QStringList{w.shownLine(0), w.shownLine(1)}));

        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("обмен.txt"));
        setSavePathChooser([&](QWidget*, const SaveRequest& r) {
            [&] { QVERIFY(r.proposedName.startsWith(QStringLiteral("Монитор обмена "))); }();
            return target;
        });
        w.saveDocument();
        setSavePathChooser({});
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromStdString(lumo::text::cp1251ToUtf8(f.readAll().toStdString()));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.mid(0, 2), (QStringList{w.shownLine(0), w.shownLine(1)}));
        QCOMPARE(lines.at(3), w.countersLine());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("обмен.txt")});
        link->setObserver(nullptr);
    }

    void keepsNoMoreThanTheMonitorsCapacity() {
        lumo::link::LinkMonitor monitor(5);
        MonitorWindow w(monitor);
        const std::vector<std::uint8_t> request{0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A};
        for (int i = 0; i < 8; ++i) {
            monitor.onLinkEvent({lumo::link::LinkEvent::Kind::Request, request, 1, {}, "COM1"});
            if (i % 3 == 0) w.refresh();
        }
        w.refresh();
        QCOMPARE(w.shownRows(), 5);
        QVERIFY(w.countersLine().startsWith(QStringLiteral("Запросов: 8,")));
    }

    void recordsOnlyWhileItsWindowIsOpen() {
        Frame f;
        QVERIFY(!f.window->linkMonitor().recording());
        f.window->findChild<QAction*>(QStringLiteral("linkMonitorAction"))->trigger();
        ChildWindow* open = nullptr;
        for (ChildWindow* c : f.window->childWindows())
            if (c->kind() == ChildKind::LinkMonitor) open = c;
        QVERIFY(open);
        QCOMPARE(open->windowTitle(), QStringLiteral("Монитор обмена"));
        QVERIFY(f.window->linkMonitor().recording());
        f.window->findChild<QAction*>(QStringLiteral("linkMonitorToolButton"))->trigger();
        QCOMPARE(f.window->childWindows().size(), 1);  // the open one comes to the front
        QPointer<ChildWindow> watched = open;
        f.window->closeAllWindows();
        QTRY_VERIFY(!watched);
        QVERIFY(!f.window->linkMonitor().recording());
    }
};

LUMO_GUI_TEST(MonitorWindowTest);
#include "monitor_window_test.moc"
