// One copy per user: a second start hands its file over to the first copy, which comes to
// the front and opens it; every message is drained, in order.
#include <QCoreApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include "core/app/startup.h"
#include "core/model/setpoints_file.h"
#include "core/setpoints/table_model.h"
#include "gui/settings/settings_dialog.h"
#include "gui/shell/single_instance.h"
#include "gui_test_support.h"

using namespace lumo;
using namespace lumo::gui;
using namespace lumo::gui::test;

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void secondClaimIsSecondAndMessagesArriveInOrder() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Lumo2_FileCom_test"));
        SingleInstance first(path);
        QCOMPARE(first.claim(), SingleInstance::Role::First);
        SingleInstance second(path);
        QCOMPARE(second.claim(), SingleInstance::Role::Second);
        QSignalSpy spy(&first, &SingleInstance::messageArrived);
        QVERIFY(second.send("fone.fls"));
        QVERIFY(second.send("s"));
        QVERIFY(second.send("utwo.ust"));
        QTRY_COMPARE(spy.count(), 3);
        QCOMPARE(first.takeMessages(), (QList<QByteArray>{"fone.fls", "s", "utwo.ust"}));
        QVERIFY(first.takeMessages().isEmpty());
    }

    void aCopyThatEndedLeavesTheNameFree() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Lumo2_FileCom_test"));
        {
            SingleInstance gone(path);
            QCOMPARE(gone.claim(), SingleInstance::Role::First);
        }
        SingleInstance next(path);
        QCOMPARE(next.claim(), SingleInstance::Role::First);
    }

    // The real program started twice: this process is the first copy, lumo the second.
    void secondStartOfTheProgramHandsOverAndRaises() {
        QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        SingleInstance instance(instanceServerPath());
        QCOMPARE(instance.claim(), SingleInstance::Role::First);
        Frame f;
        f.window->attachSingleInstance(&instance);
        f.window->show();
        f.window->showMinimized();
        QTRY_VERIFY(f.window->isMinimized());

        const QString log = f.path(QStringLiteral("handed.fls"));
        touchFile(log);
        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        second.setProcessEnvironment(env);
        second.start(QStringLiteral(LUMO_BINARY_DIR "/src/gui/lumo"), {log});
        QVERIFY(second.waitForStarted());
        // The second copy ends by itself, without a window of its own.
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 20000);
        QCOMPARE(second.exitCode(), 0);
        QTRY_COMPARE(f.window->childWindows().size(), 1);
        QCOMPARE(f.window->activeChild()->documentPath(), log);
        QVERIFY(!f.window->isMinimized());
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // A file handed over opens in front of the window the user had active (the device
    // window, settings), with the focus, and the frame keeps it when it is activated again.
    void handedOverFileOpensInFront_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("setpoints") << "handed.ust";
        QTest::newRow("log") << "handed.fls";
    }
    void handedOverFileOpensInFront() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Lumo2_FileCom_front"));
        SingleInstance first(path);
        QCOMPARE(first.claim(), SingleInstance::Role::First);
        Frame f;
        f.window->attachSingleInstance(&first);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        f.window->openSettings();
        QVERIFY(f.window->settingsDialog());
        QTRY_COMPARE(f.window->activeChild(), static_cast<ChildWindow*>(f.window->settingsDialog()));
        // The user is in another program when the file comes.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));

        const QString file = f.path(name);
        if (name.endsWith(QLatin1String(".ust"))) {
            auto table = setpoints::TableModel::ForVersion(1421);
            QVERIFY(table);
            QVERIFY(lumo::model::saveSetpointsFile(table->table(), 1421, file.toStdString()).ok());
            // The version field of a 1421 controller's file (the default table leaves it unset).
            QFile f1421(file);
            QVERIFY(f1421.open(QIODevice::ReadWrite));
            QVERIFY(f1421.seek(static_cast<qint64>(lumo::model::kSetpointsVersionOffset)));
            const char version[4] = {static_cast<char>(1421 & 0xFF), static_cast<char>(1421 >> 8), 0, 0};
            QCOMPARE(f1421.write(version, 4), qint64(4));
        } else {
            touchFile(file);
        }
        const ChildKind kind = name.endsWith(QLatin1String(".ust")) ? ChildKind::Setpoints : ChildKind::Viewer;
        SingleInstance second(path);
        QCOMPARE(second.claim(), SingleInstance::Role::Second);
        QVERIFY(second.send(
            QByteArray::fromStdString(app::encodeHandOver(app::messageForArguments({file.toStdString()})))));
        ChildWindow* opened = nullptr;
        MessageBoxCatcher refusal;
        QTRY_VERIFY_WITH_TIMEOUT((opened =
                                      [&] {
                                          for (ChildWindow* c : f.window->childWindows())
                                              if (c->kind() == kind) return c;
                                          return static_cast<ChildWindow*>(nullptr);
                                      }()) != nullptr ||
                                     refusal.seen,
                                 30000);
        QVERIFY2(!refusal.seen, qPrintable(refusal.text));
        QTRY_VERIFY(QApplication::activeWindow() == f.window.get());
        QTest::qWait(100);
        auto* mdi = f.window->findChild<QMdiArea*>();
        QVERIFY(mdi);
        QCOMPARE(f.window->activeChild(), opened);
        QCOMPARE(mdi->subWindowList(QMdiArea::StackingOrder).last()->widget(), static_cast<QWidget*>(opened));
        QWidget* sub = opened->parentWidget();
        QVERIFY2(QApplication::focusWidget() &&
                     (sub->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == sub),
                 QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
    }
};

LUMO_GUI_TEST(SingleInstanceTest);
#include "single_instance_test.moc"
