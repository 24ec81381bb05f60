// The main window: its menus and buttons with their initial enabling, the device commands
// before a link test, the File controls following the active child, the window list and
// the recent files.
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <atomic>

#include "core/app/ini.h"
#include "core/link/link_test.h"
#include "gui/settings/settings_dialog.h"
#include "gui/shell/about_box.h"
#include "gui/shell/build_info.h"
#include "gui/shell/main_window.h"
#include "gui_test_support.h"
#include "sim/sim.h"
#include "stall_probe.h"

using namespace lumo::gui;
using namespace lumo::gui::test;

namespace {

QStringList captions(const QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) out.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

QAction* action(MainWindow& w, const char* name) { return w.findChild<QAction*>(QLatin1String(name)); }

QMenu* menu(MainWindow& w, const char* name) { return w.findChild<QMenu*>(QLatin1String(name)); }

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void captionAndStatusPanels() {
        Frame f;
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Сервисное ПО ЛУМО-2М"));
        QVERIFY(f.window->windowState() & Qt::WindowMaximized);
        QCOMPARE(f.window->statusPanel(0), QStringLiteral("Порт:"));
        QCOMPARE(f.window->statusPanel(1), QStringLiteral("Скорость:"));
        QCOMPARE(f.window->statusPanel(2), QString());
    }

    void menus_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("Файл") << "fileMenu"
                              << QStringList{
                                     "Открыть...", "Закрыть", "-",          "Сохранить", "-",
                                     "Печать...",  "-",       "Экспорт...", "-",         "Показать архив журналов",
                                     "-",          "Выход",   "-"};
        QTest::newRow("Экспорт") << "exportMenu"
                                 << QStringList{"Создание файла формата MS Excel (*.xls)",
                                                "Создание файла формата-текстовый (*.csv)"};
        QTest::newRow("Контроллер") << "controllerMenu"
                                    << QStringList{"Текущее состояние", "Чтение/запись уставок контроллера", "-",
                                                   "Чтение журнал событий из контроллера", "Установка времени"};
        QTest::newRow("Регистратор") << "registratorMenu"
                                     << QStringList{"Считать журналы событий", "-", "Очистить регистратор"};
        QTest::newRow("Ключ") << "keyMenu" << QStringList{"Считать информацию", "-", "Записать настройки"};
        QTest::newRow("Настройки") << "settingsMenu" << QStringList{"Настройки ПО ЛУМО...", "Монитор обмена"};
        QTest::newRow("Окно") << "windowMenu"
                              << QStringList{"Каскадом", "Упорядочить", "-", "Свернуть все", "-", "Закрыть все", "-"};
        QTest::newRow("Справка") << "helpMenu"
                                 << QStringList{"Обновить версию ", "Руководство оператора", "-", "О программе"};
    }
    void menus() {
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        Frame f;
        QMenu* m = f.window->findChild<QMenu*>(menu);
        QVERIFY(m);
        QCOMPARE(captions(m), items);
    }

    void menuBarOrderAndInitialEnabling() {
        Frame f;
        QStringList top;
        for (QAction* a : f.window->menuBar()->actions()) top.append(a->text());
        QCOMPARE(top, (QStringList{"Файл", "Контроллер", "Регистратор", "Электроннный ключ", "Настройки", "Окно",
                                   "Справка", "Высказать замечания"}));
        for (const char* name : {"controllerMenu", "registratorMenu", "keyMenu"})
            QVERIFY2(!menu(*f.window, name)->menuAction()->isEnabled(), name);
        QVERIFY(menu(*f.window, "fileMenu")->menuAction()->isEnabled());
    }

    void toolbarButtons_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("openToolButton") << "openToolButton"
                                        << "Открыть файл" << true;
        QTest::newRow("saveToolButton") << "saveToolButton"
                                        << "Сохранить файл" << false;
        QTest::newRow("printToolButton") << "printToolButton"
                                         << "Предварительный просмотр и печать документа" << false;
        QTest::newRow("exportCsvToolButton") << "exportCsvToolButton"
                                             << "Экспортировать в текстовый файл  *.csv" << false;
        QTest::newRow("exportXlsToolButton") << "exportXlsToolButton"
                                             << "Экспортировать в файл  *.xls" << false;
        QTest::newRow("archivePanelToolButton") << "archivePanelToolButton"
                                                << "Показать архив историй" << true;
        QTest::newRow("currentStateToolButton") << "currentStateToolButton"
                                                << "Показать текущее состояние контроллера" << false;
        QTest::newRow("controllerSetpointsToolButton") << "controllerSetpointsToolButton"
                                                       << "Чтение/запись уставок контроллера" << false;
        QTest::newRow("readLogToolButton") << "readLogToolButton"
                                           << "Чтение журнал событий из контроллера" << false;
        QTest::newRow("setClockToolButton") << "setClockToolButton"
                                            << "Установка времени" << false;
        QTest::newRow("readRegistratorToolButton") << "readRegistratorToolButton"
                                                   << "Считать информацию из регистратора" << false;
        QTest::newRow("clearRegistratorToolButton") << "clearRegistratorToolButton"
                                                    << "Очистить регистратор" << false;
        QTest::newRow("readKeyToolButton") << "readKeyToolButton"
                                           << "Считать информацию из электронного ключа" << false;
        QTest::newRow("writeKeyToolButton") << "writeKeyToolButton"
                                            << "Записать информацию в электронный ключ" << false;
        QTest::newRow("linkMonitorToolButton") << "linkMonitorToolButton"
                                               << "Монитор обмена" << true;
    }
    void toolbarButtons() {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        QFETCH(bool, enabled);
        Frame f;
        QAction* a = f.window->findChild<QAction*>(name);
        QVERIFY(a);
        QCOMPARE(a->toolTip(), hint);
        QCOMPARE(a->isEnabled(), enabled);
        QVERIFY(!a->icon().isNull());
    }

    void deviceCommandBeforeLinkTestIsRefused_data() {
        QTest::addColumn<QString>("item");
        for (const char* item : {"currentStateAction", "readLogAction", "setClockAction", "readRegistratorAction",
                                 "clearRegistratorAction", "readKeyAction", "writeKeyAction"})
            QTest::newRow(item) << item;
    }
    void deviceCommandBeforeLinkTestIsRefused() {
        QFETCH(QString, item);
        Frame f;
        MessageBoxCatcher box;
        f.window->findChild<QAction*>(item)->trigger();
        QVERIFY(box.seen);
        QCOMPARE(box.title, MainWindow::caption());
        QCOMPARE(box.text, QStringLiteral("С помощью окна \"Настройки\" протестируйте выбранный порт"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY(f.window->childWindows().isEmpty());
    }

    // "Текущее состояние" and "Чтение/запись уставок" first ask the controller (the state
    // and the version) on a worker: the window opens when the answer is there, and against
    // a controller that has stopped answering the GUI thread keeps running meanwhile.
    void controllerWindowsOpenAfterTheirExchangeOnAWorker_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("kind");
        QTest::newRow("current state") << "currentStateAction" << static_cast<int>(ChildKind::CurrentState);
        QTest::newRow("setpoints") << "controllerSetpointsAction" << static_cast<int>(ChildKind::Setpoints);
    }
    void controllerWindowsOpenAfterTheirExchangeOnAWorker() {
        QFETCH(QString, item);
        QFETCH(int, kind);
        lumo::sim::registerSimPorts();
        const std::string port = "sim:controller:1421:silent=0";
        Frame f;
        f.window->show();
        std::atomic<bool> stop{false};
        QVERIFY(lumo::link::runLinkTest(f.window->link(), {{port}, {"115200"}, {"1"}, true}, {}, stop, 0).ok());
        f.window->enableDeviceCommands(f.window->link().status());
        auto childOfKind = [&] {
            for (ChildWindow* c : f.window->childWindows())
                if (static_cast<int>(c->kind()) == kind) return c;
            return static_cast<ChildWindow*>(nullptr);
        };
        action(*f.window, qPrintable(item))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(childOfKind(), 60000);
        QPointer<ChildWindow> opened = childOfKind();
        f.window->closeAllWindows();
        QTRY_VERIFY_WITH_TIMEOUT(!opened, 60000);

        auto device = lumo::sim::deviceFor(port);
        device->setFaults(lumo::sim::Faults{.silentAttempts = 1000000});
        MessageBoxCatcher box;
        StallProbe probe;
        QElapsedTimer took;
        took.start();
        action(*f.window, qPrintable(item))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(box.seen, 60000);
        const qint64 ms = took.elapsed();
        const qint64 stall = probe.longestMs();
        device->setFaults({});
        QCOMPARE(box.text, QStringLiteral("Контроллер не поддерживает обмен или обрыв линии связи"));
        QVERIFY(!childOfKind());
        QVERIFY2(ms > 1000, qPrintable(QStringLiteral("the exchange took only %1 ms").arg(ms)));
        QVERIFY2(stall < kLongestStallMs, qPrintable(QStringLiteral("the GUI thread stalled %1 ms").arg(stall)));
    }

    void setpointsWithoutControllerIsRefused() {
        Frame f;
        MessageBoxCatcher box;
        action(*f.window, "controllerSetpointsAction")->trigger();
        // The version is asked for on a worker: the answer comes later.
        QTRY_VERIFY(box.seen);
        QCOMPARE(box.title, QStringLiteral("Информация"));
        QCOMPARE(box.text, QStringLiteral("Контроллер не поддерживает обмен или обрыв линии связи"));
    }

    void fileControlsFollowTheActiveChild() {
        Frame f;
        const QString log = f.path("a.fls");
        touchFile(log);
        auto enabled = [&](const char* name) { return action(*f.window, name)->isEnabled(); };
        f.window->openLog(log);
        QCOMPARE(f.window->childWindows().size(), 1);
        QTRY_VERIFY(enabled("saveToolButton") && enabled("saveAction") && enabled("printToolButton") &&
                    enabled("exportCsvToolButton") && enabled("exportXlsToolButton"));
        QVERIFY(menu(*f.window, "exportMenu")->menuAction()->isEnabled());

        // The settings dialog has no document: all five go off.
        f.window->openSettings();
        QCOMPARE(f.window->activeChild()->kind(), ChildKind::Settings);
        QTRY_VERIFY(!enabled("saveToolButton") && !enabled("printToolButton") && !enabled("exportCsvToolButton") &&
                    !enabled("exportXlsToolButton"));
        QVERIFY(!menu(*f.window, "exportMenu")->menuAction()->isEnabled());

        // Back to the viewer, then with no child at all.
        f.window->openLog(log);
        QTRY_VERIFY(enabled("saveToolButton"));
        f.window->closeAllWindows();
        QTRY_VERIFY(f.window->childWindows().isEmpty());
        QTRY_VERIFY(!enabled("saveToolButton") && !enabled("printAction"));
    }

    // "Закрыть" and "Применить" close the dialog inside its frame: the frame goes too, and
    // opening and closing again leaves no empty frame behind.
    void settingsClosedFromItsButtonsLeavesNoFrame() {
        Frame f;
        for (const char* button : {"closeButton", "applyButton", "closeButton"}) {
            f.window->openSettings();
            QTRY_COMPARE(f.window->mdiArea()->subWindowList().size(), 1);
            auto* dialog = f.window->settingsDialog();
            QVERIFY(dialog);
            auto* b = dialog->findChild<QPushButton*>(QString::fromLatin1(button));
            QVERIFY(b);
            b->setEnabled(true);
            MessageBoxCatcher box;  // "Применить" may report a settings file it cannot write
            b->click();
            QTRY_VERIFY2(f.window->mdiArea()->subWindowList().isEmpty(), button);
            QVERIFY(f.window->childWindows().isEmpty());
        }
    }

    void missingFileIsReported() {
        Frame f;
        MessageBoxCatcher box;
        const QString missing = f.path("none.fls");
        f.window->openLog(missing);
        QCOMPARE(box.text, QStringLiteral("Файл:") + missing + QStringLiteral(" не найден"));
        QCOMPARE(box.icon, QMessageBox::Critical);
    }

    void unknownSetpointsFileIsRefused() {
        Frame f;
        const QString ust = f.path("short.ust");
        touchFile(ust);
        MessageBoxCatcher box;
        f.window->openSetpointsFile(ust);
        // The file is read on a worker: the refusal comes when it has been read.
        QTRY_VERIFY(box.seen);
        QCOMPARE(box.text, QStringLiteral("Файл:") + ust + QStringLiteral(" неизвестного формата"));
        QVERIFY(f.window->childWindows().isEmpty());
    }

    void eleventhViewerClosesTheOldestAndReopeningRaises() {
        Frame f;
        QStringList logs;
        for (int i = 0; i < 11; ++i) {
            logs.append(f.path(QStringLiteral("log%1.fls").arg(i)));
            touchFile(logs.last());
            f.window->openLog(logs.last());
        }
        QTRY_COMPARE(f.window->childWindows().size(), MainWindow::kMaxViewers);
        for (ChildWindow* c : f.window->childWindows()) QVERIFY(c->documentPath() != logs.first());
        // Reopening one that is open shows it instead of loading it again.
        f.window->openLog(logs[3]);
        QCOMPARE(f.window->childWindows().size(), MainWindow::kMaxViewers);
        QCOMPARE(f.window->activeChild()->documentPath(), logs[3]);
        // The recent list keeps ten, most recent first, without duplicates.
        const auto& recent = f.window->recentFiles().paths();
        QCOMPARE(recent.size(), std::size_t(10));
        QCOMPARE(QString::fromStdString(recent.front()), logs[3]);
        QCOMPARE(QString::fromStdString(recent.back()), logs[1]);
    }

    void windowMenuListsChildrenAndChecksTheActive() {
        Frame f;
        const QString a = f.path("a.fls"), b = f.path("b.fls");
        touchFile(a);
        touchFile(b);
        f.window->openLog(a);
        f.window->openLog(b);
        QMenu* w = menu(*f.window, "windowMenu");
        emit w->aboutToShow();
        QCoreApplication::processEvents();
        QStringList items;
        QString checked;
        for (QAction* act : w->actions()) {
            if (act->objectName().startsWith(QLatin1String("windowItem"))) {
                items.append(act->text());
                if (act->isChecked()) checked = act->text();
            }
        }
        QCOMPARE(items, (QStringList{QStringLiteral("1 ") + a, QStringLiteral("2 ") + b}));
        QCOMPARE(checked, QStringLiteral("2 ") + b);
    }

    void recentFilesAreSavedOnClose() {
        Frame f;
        const QString a = f.path("a.fls");
        touchFile(a);
        f.window->openLog(a);
        QVERIFY(f.window->close());
        const auto ini = lumo::app::IniFile::load(f.folder.filePath("SPO.ini").toStdString());
        QVERIFY(ini);
        QCOMPARE(QString::fromStdString(ini->value("FilesGEv", "0", "")), a);
        // The next start lists it in "Файл" as "0 " + path.
        Frame again;
        again.window.reset();
        StartOptions options;
        options.location = locationIn(f.folder.path());
        MainWindow next(std::move(options));
        QAction* item = next.findChild<QAction*>(QStringLiteral("recentFile0"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("0 ") + a);
    }

    void pendingCommandLineFileOpensOnFirstActivation_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opened");
        QTest::newRow("fls") << "x.fls" << true;
        QTest::newRow("capital FLS") << "x.FLS" << false;
        QTest::newRow("txt") << "x.txt" << false;
    }
    void pendingCommandLineFileOpensOnFirstActivation() {
        QFETCH(QString, name);
        QFETCH(bool, opened);
        QTemporaryDir dir;
        const QString file = dir.filePath(name);
        touchFile(file);
        Frame f({file});
        f.window->show();
        QTRY_VERIFY(f.window->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(f.window->childWindows().size(), opened ? 1 : 0);
    }

    void archivePanelToggles() {
        Frame f;
        f.window->show();
        QAction* tree = action(*f.window, "archivePanelToolButton");
        tree->trigger();
        QCOMPARE(tree->toolTip(), QStringLiteral("Скрыть архив журналов"));
        QCOMPARE(action(*f.window, "archivePanelAction")->text(), QStringLiteral("Скрыть архив журналов"));
        tree->trigger();
        QCOMPARE(tree->toolTip(), QStringLiteral("Показать архив журналов"));
    }

    void aboutBox() {
        Frame f;
        f.window->showAbout();
        auto* box = f.window->findChild<AboutBox*>();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("О программе \"ПО ЛУМО-02\""));
        QStringList lines;
        for (QLabel* l : box->findChildren<QLabel*>(QStringLiteral("aboutLine"))) lines.append(l->text());
        QCOMPARE(lines.first(), QStringLiteral("Сервисное программное обеспечение  "));
        QCOMPARE(lines.size(), 7);
        const BuildVersion v = buildVersion();
        QCOMPARE(box->findChild<QLabel*>(QStringLiteral("aboutVersion"))->text(),
                 QString::asprintf("Версия %d.%.2d  ( Сборка %d.%.3d)", v.major, v.minor, v.release, v.build));
    }

    void feedbackSubjectTexts() {
        QCOMPARE(feedbackSubject(QStringLiteral("lumo"), BuildVersion{1, 2, 3, 4}),
                 QStringLiteral("Замечания к СПО ЛУМО lumo версия 1.02  ( сборка 3.004)"));
        QCOMPARE(feedbackSubject(QString(), BuildVersion{1, 2, 3, 4}), QStringLiteral("Замечания к СПО ЛУМО03"));
        QCOMPARE(versionLabelText(BuildVersion{2, 5, 0, 17}), QStringLiteral("Версия 2.05  ( Сборка 0.017)"));
    }
};

LUMO_GUI_TEST(MainWindowTest);
#include "main_window_test.moc"
