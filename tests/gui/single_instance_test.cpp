// One copy per user: a second start hands its file over to the first copy, which comes to
// the front and opens it; every message is drained, in order.
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include "gui/shell/single_instance.h"
#include "gui_test_support.h"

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
};

LUMO_GUI_TEST(SingleInstanceTest);
#include "single_instance_test.moc"
