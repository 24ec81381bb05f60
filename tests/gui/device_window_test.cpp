// The device window against the in-process simulator: the controller page's log read (a
// whole log into a file the event-log loader opens, a stop, closing during a read), the
// controller clock, the registrator's list, read and clear, and the electronic key; and the
// window as the main window opens it.
#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <filesystem>

#include "../support/process.h"

#include "core/eventlog/list_document.h"
#include "core/eventlog/loader.h"
#include "device_test_support.h"
#include "gui/device/controller_page.h"
#include "gui/device/device_window.h"
#include "gui/device/key_page.h"
#include "gui/device/registrator_page.h"
#include "gui/viewer/viewer_window.h"
#include "gui_test_support.h"
#include "sim/sim.h"
#include "stall_probe.h"

using namespace lumo;
using namespace lumo::gui;
using namespace lumo::gui::test;

namespace {

constexpr int kReadTimeoutMs = 120000;

template <typename T>
T* part(QWidget* w, const char* name) {
    T* found = w->findChild<T*>(QLatin1String(name));
    if (!found) qFatal("no control %s", name);
    return found;
}

// A device window on its own link with a recording host.
struct Bench {
    QTemporaryDir root;
    std::unique_ptr<link::Link> link;
    RecordingHost* host = nullptr;
    std::unique_ptr<DeviceWindow> window;

    Bench(DeviceMode mode, const std::string& port, bool fullAccess = false)
        : Bench(mode, openSimLink(port), fullAccess) {}
    Bench(DeviceMode mode, std::unique_ptr<link::Link> ready, bool fullAccess = false) {
        link = std::move(ready);
        auto h = std::make_unique<RecordingHost>(root.path().toStdString(), fullAccess);
        host = h.get();
        window = std::make_unique<DeviceWindow>(mode, *link, std::move(h));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
    }
    QString status() const { return window->status(); }
    // No exchange runs on a page (they all run on worker tasks).
    bool idle() const { return !window->exchanging(); }
    template <typename T>
    T* get(const char* name) {
        return part<T>(window.get(), name);
    }
};

// A device window whose device has stopped answering, on the page of `command` (the object
// name of the button that starts it) with no exchange running; the device answers again
// when the fixture goes.
struct SilentDevice {
    Bench bench;
    std::shared_ptr<sim::Device> device;
    bool ready = false;  // the link found the device and the page came up idle

    SilentDevice(int mode, const QString& port, const QString& command)
        : bench(static_cast<DeviceMode>(mode), port.toStdString()) {
        if (bench.link->status() == link::LinkStatus::None) return;
        if (command == QLatin1String("readClockButton") || command == QLatin1String("writeClockButton"))
            bench.window->showDeviceCommand(DeviceCommand::SetClock);
        if (command == QLatin1String("clearButton")) bench.window->showDeviceCommand(DeviceCommand::ClearRegistrator);
        if (command == QLatin1String("writeKeyButton")) bench.window->showDeviceCommand(DeviceCommand::WriteKey);
        if (!QTest::qWaitFor([this] { return bench.idle(); })) return;
        device = sim::deviceFor(port.toStdString());
        device->setFaults(sim::Faults{.silentAttempts = 1000000});
        ready = true;
    }
    ~SilentDevice() {
        if (device) device->setFaults({});
    }
    // The registrator's state read is started directly: its button "Проверить" stays off
    // until a clear.
    static bool isStateRead(const QString& command) { return command == QLatin1String("checkButton"); }
};

}  // namespace

class DeviceWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { sim::resetDevices(); }

    void opensOnTheModesPageOnly() {
        struct Case {
            DeviceMode mode;
            const char* port;
            int page;
            const char* caption;
        };
        const Case cases[] = {
            {DeviceMode::Registrator, "sim:registrator", 0, "Работа с регистратором"},
            {DeviceMode::Controller, "sim:controller:1421", 1, "Работа с контроллером"},
            {DeviceMode::Key, "sim:key", 2, "Работа с элекронным ключем"},
        };
        for (const Case& c : cases) {
            Bench b(c.mode, c.port);
            QCOMPARE(b.window->deviceMode(), c.mode);
            QCOMPARE(b.window->windowTitle(), QString::fromUtf8(c.caption));
            auto* tabs = b.window->findChild<QTabWidget*>();
            QVERIFY(tabs);
            QCOMPARE(tabs->currentIndex(), c.page);
            tabs->setCurrentIndex((c.page + 1) % 3);
            QCOMPARE(tabs->currentIndex(), c.page);
            for (int i = 0; i < 3; ++i) QCOMPARE(tabs->isTabEnabled(i), i == c.page);
            QVERIFY(!b.window->deviceBusy());
        }
    }

    // The mode group of the registrator and controller pages: a click on either radio button
    // checks it alone and leaves only its mode's command enabled.
    void modeButtonsChooseTheirMode() {
        struct Case {
            DeviceMode mode;
            const char* port;
            const char* radio[2];
            const char* command[2];
        };
        const Case cases[] = {
            {DeviceMode::Registrator,
             "sim:registrator",
             {"readLogsMode", "clearMode"},
             {"readLogsButton", "clearButton"}},
            {DeviceMode::Controller,
             "sim:controller:1421",
             {"readLogMode", "clockMode"},
             {"readLogButton", "readClockButton"}},
        };
        for (const Case& c : cases) {
            Bench b(c.mode, c.port);
            QTRY_VERIFY(b.idle());
            for (const int chosen : {1, 0, 1}) {
                b.get<QRadioButton>(c.radio[chosen])->click();
                QTRY_VERIFY(b.idle());
                for (const int i : {0, 1}) {
                    QCOMPARE(b.get<QRadioButton>(c.radio[i])->isChecked(), i == chosen);
                    QCOMPARE(b.get<QPushButton>(c.command[i])->isEnabled(), i == chosen);
                }
            }
        }
    }

    void controllerReadsAWholeLogIntoAFileTheLoaderOpens() {
        Bench b(DeviceMode::Controller, "sim:controller:1421");
        QCOMPARE(b.link->status(), link::LinkStatus::Controller);
        b.window->showDeviceCommand(DeviceCommand::ReadLog);
        auto* read = b.get<QPushButton>("readLogButton");
        auto* stop = b.get<QPushButton>("stopLogButton");
        QCOMPARE(read->toolTip(), QStringLiteral("Считать журнал"));
        QVERIFY(!stop->isEnabled());
        QVERIFY(!b.get<QLabel>("logMinutesLeft")->isVisibleTo(b.window.get()));

        read->click();
        QVERIFY(b.window->deviceBusy());
        QVERIFY(!read->isEnabled());
        QVERIFY(stop->isEnabled());
        QVERIFY(!b.get<QRadioButton>("readLogMode")->isEnabled());
        QVERIFY(!b.get<QRadioButton>("clockMode")->isEnabled());
        QVERIFY(b.get<QLabel>("logMinutesLeft")->isVisibleTo(b.window.get()));
        QCOMPARE(b.host->disabled, 1);
        QCOMPARE(b.host->mainStatus, QStringLiteral("Идет считывание журнала из контроллера"));
        QCOMPARE(b.status(), QStringLiteral("Идет считывание журнала из контроллера"));

        QTRY_VERIFY_WITH_TIMEOUT(!b.window->deviceBusy(), kReadTimeoutMs);
        QCOMPARE(b.status(), QStringLiteral("Считывание информации из контроллера закончено"));
        const QStringList files = flsFiles(b.root);
        QCOMPARE(files.size(), 1);
        QVERIFY2(files.front().startsWith(QStringLiteral("куст_12_скважина_345_")), qPrintable(files.front()));
        const QString path = b.window->controllerPage()->createdFile();
        QVERIFY(path.endsWith(files.front()));
        QVERIFY(b.host->mainStatusHistory.contains(QStringLiteral("Создан файл: ") + path));
        QVERIFY(b.host->mainStatus.isEmpty());
        QCOMPARE(b.host->enabled, std::vector<link::LinkStatus>{link::LinkStatus::Controller});
        QVERIFY(read->isEnabled());
        QVERIFY(!stop->isEnabled());
        QVERIFY(b.get<QRadioButton>("readLogMode")->isEnabled());
        QCOMPARE(b.get<QProgressBar>("logProgress")->value(), 0);
        QVERIFY(!b.get<QLabel>("logMinutesLeft")->isVisibleTo(b.window.get()));

        QCOMPARE(std::filesystem::file_size(path.toStdString()), std::uintmax_t{524488});
        eventlog::LoadedLog log;
        QVERIFY(log.load(path.toStdString()));

        // Double-clicking the created file asks for a viewer of it.
        QSignalSpy activated(b.window.get(), &DeviceWindow::logFileActivated);
        QTest::mouseDClick(b.get<QLineEdit>("createdFileEdit"), Qt::LeftButton);
        QCOMPARE(activated.count(), 1);
        QCOMPARE(b.host->opened, QStringList{path});
    }

    // The adapter pulled out during a log read: lumo-sim closes its pseudo-terminal at a
    // block half-way through. The read ends at once (not after 31 attempts of that block),
    // the status says why and that the port went, no file or temporary file is left, and the
    // window stays usable: a second read is allowed and ends at once the same way.
    void logReadOnAVanishingPtyEndsAtOnceAndSaysSo() {
        QTemporaryDir scratch;
        const std::string tty = (std::filesystem::path(scratch.path().toStdString()) / "tty").string();
        lumo::testing::Background sim({lumo::testing::kSim, "--device", "controller", "--version", "1421", "--link",
                                       tty, "--vanish", "--only-register", "0x1903", "--pass-first", "300", "--times",
                                       "1"});
        QVERIFY(sim.started());
        QVERIFY(lumo::testing::waitForPath(tty));
        auto l =
            std::make_unique<link::Link>("lumo_test_gui_vanish_" + std::to_string(QCoreApplication::applicationPid()));
        std::atomic<bool> stopFlag{false};
        // 1200 baud: 2.2 s for each attempt at a block, 68 s for the 31 a silent line gets.
        QVERIFY(link::runLinkTest(*l, link::LinkTestInput{{tty}, {"1200"}, {"1"}, true}, {}, stopFlag, 0).ok());
        // A pseudo-terminal has no modem lines, so the controller also answers the probes made
        // with them on and the test takes it for a registrator; the firmware version settles it.
        QVERIFY(link::readFirmwareVersion(*l));
        l->setStatus(link::LinkStatus::Controller);
        Bench b(DeviceMode::Controller, std::move(l));
        auto* read = b.get<QPushButton>("readLogButton");
        const QString lost = QString::fromStdString(link::portLostText(tty));
        const QString expected = QStringLiteral("при получении данных - данные не получены. ") + lost;

        QElapsedTimer timer;
        timer.start();
        read->click();
        QVERIFY(b.window->deviceBusy());
        QTRY_VERIFY_WITH_TIMEOUT(!b.window->deviceBusy(), 60000);
        QVERIFY2(timer.elapsed() < 30000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(b.status(), expected);
        QVERIFY(b.link->portLost());
        const QDir fls(b.root.path() + QStringLiteral("/Archivs/Fls"));
        QVERIFY(fls.entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
        QVERIFY(b.window->controllerPage()->createdFile().isEmpty());
        QVERIFY(b.host->mainStatus.isEmpty());
        QCOMPARE(b.host->enabled, std::vector<link::LinkStatus>{link::LinkStatus::Controller});
        QVERIFY(read->isEnabled());
        QVERIFY(b.get<QRadioButton>("clockMode")->isEnabled());

        // Usable still: the next read starts, meets the dead port at its first step and ends
        // at once.
        timer.restart();
        read->click();
        QTRY_VERIFY_WITH_TIMEOUT(!b.window->deviceBusy(), 30000);
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(b.status(), QStringLiteral("при установке старшего адреса не получен ответ. ") + lost);
        QVERIFY(fls.entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
    }

    void stopDuringAReadLeavesNoFile() {
        // Paced answers make the read take about a minute, so the stop lands inside it.
        Bench b(DeviceMode::Controller, "sim:controller:1421:pacing");
        b.get<QPushButton>("readLogButton")->click();
        auto* bar = b.get<QProgressBar>("logProgress");
        QTRY_VERIFY_WITH_TIMEOUT(bar->value() > 128, 20000);
        QVERIFY(b.status().startsWith(QStringLiteral("Идет считывание журнала из контроллера")));
        b.get<QPushButton>("stopLogButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!b.window->deviceBusy(), 20000);
        QCOMPARE(b.status(), QStringLiteral("Считывание информации из контроллера прервано"));
        QVERIFY(flsFiles(b.root).isEmpty());
        QVERIFY(b.window->controllerPage()->createdFile().isEmpty());
        QCOMPARE(b.host->enabled.size(), std::size_t{1});
    }

    void closingDuringAReadAsksAndCancelKeepsTheWindow() {
        Bench b(DeviceMode::Controller, "sim:controller:1421:pacing");
        b.get<QPushButton>("readLogButton")->click();
        {
            BoxAnswer cancel(QMessageBox::Cancel);
            QVERIFY(!b.window->close());
            QVERIFY(cancel.seen);
            QCOMPARE(cancel.title, QStringLiteral("Предупреждение"));
            QCOMPARE(cancel.text, QStringLiteral("Закрытие окна приведет к остановке работы с устройством, вы хотите "
                                                 "закрыть окно \"Работа с устройством\"?"));
            QVERIFY(b.window->deviceBusy());
        }
        BoxAnswer ok(QMessageBox::Ok);
        QVERIFY(b.window->close());
        QVERIFY(ok.seen);
        QVERIFY(!b.window->deviceBusy());
        QVERIFY(flsFiles(b.root).isEmpty());
        QCOMPARE(b.host->enabled, std::vector<link::LinkStatus>{link::LinkStatus::Controller});
    }

    void controllerClockReadAndSet() {
        Bench b(DeviceMode::Controller, "sim:controller:1421");
        auto device = sim::deviceFor("sim:controller:1421");
        device->setClock({30, 59, 12, 5, 3, 7}, false);  // seconds, minutes, hours, day, month, year
        b.window->showDeviceCommand(DeviceCommand::SetClock);
        QVERIFY(!b.get<QPushButton>("readLogButton")->isEnabled());
        QVERIFY(b.get<QPushButton>("readClockButton")->isEnabled());
        auto* date = b.get<QDateEdit>("clockDate");
        auto* time = b.get<QTimeEdit>("clockTime");
        auto* sync = b.get<QCheckBox>("followPcClockBox");

        sync->setChecked(true);
        b.get<QPushButton>("readClockButton")->click();
        QVERIFY(!sync->isChecked());
        QTRY_VERIFY(b.idle());
        QCOMPARE(b.status(), QStringLiteral("Чтение проведено успешно!"));
        QCOMPARE(date->date(), QDate(2007, 3, 5));
        QCOMPARE(time->time(), QTime(12, 59, 30));

        date->setDate(QDate(2007, 3, 5));
        time->setTime(QTime(14, 7, 9));
        b.get<QPushButton>("writeClockButton")->click();
        QTRY_VERIFY(b.idle());
        QCOMPARE(b.status(), QStringLiteral("Запись проведена успешно!"));
        QCOMPARE(device->clock(), (sim::ClockRegisters{9, 7, 14, 5, 3, 7}));

        // Registers that form no date: the pickers keep their value.
        device->setClock({0, 0, 0, 31, 2, 7}, false);
        b.get<QPushButton>("readClockButton")->click();
        QTRY_VERIFY(b.idle());
        QCOMPARE(b.status(), QStringLiteral("Дата и время не прочитаны!"));
        QCOMPARE(date->date(), QDate(2007, 3, 5));

        // Choosing the log read unticks the follow and disables the clock group.
        sync->setChecked(true);
        b.get<QRadioButton>("readLogMode")->click();
        QVERIFY(!sync->isChecked());
        QVERIFY(!b.get<QPushButton>("readClockButton")->isEnabled());
    }

    void clockFollowsThePcWhileTicked() {
        Bench b(DeviceMode::Controller, "sim:controller:1421");
        b.window->showDeviceCommand(DeviceCommand::SetClock);
        auto* date = b.get<QDateEdit>("clockDate");
        auto* timer = b.window->findChild<QTimer*>(QStringLiteral("pcClockTimer"));
        QVERIFY(timer);
        date->setDate(QDate(2001, 1, 1));
        b.get<QCheckBox>("followPcClockBox")->setChecked(true);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 500);
        QCOMPARE(date->date(), QDate::currentDate());
        date->setDate(QDate(2001, 1, 1));
        QTRY_COMPARE_WITH_TIMEOUT(date->date(), QDate::currentDate(), 3000);
        b.get<QCheckBox>("followPcClockBox")->setChecked(false);
        QVERIFY(!timer->isActive());
    }

    void registratorListsItsLogsAndReadsTheTickedOnes() {
        Bench b(DeviceMode::Registrator, "sim:registrator");
        QCOMPARE(b.link->status(), link::LinkStatus::Registrator);
        b.window->showDeviceCommand(DeviceCommand::ReadRegistrator);
        RegistratorPage* page = b.window->registratorPage();
        QTRY_VERIFY(b.idle());
        const QStringList lines = page->logLines();
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].startsWith(QStringLiteral("1:  куст_")), qPrintable(lines[0]));
        QCOMPARE(lines[1], QStringLiteral("2:  Журнал регистрации"));
        QVERIFY(lines[2].startsWith(QStringLiteral("3:  куст_")));
        auto* read = b.get<QPushButton>("readLogsButton");
        QCOMPARE(read->toolTip(), QStringLiteral("Считать отмеченные журналы"));
        QVERIFY(!b.get<QPushButton>("clearButton")->isEnabled());
        QVERIFY(!b.get<QPushButton>("checkButton")->isEnabled());

        // Nothing ticked: nothing happens.
        read->click();
        QVERIFY(!b.window->deviceBusy());
        QCOMPARE(b.host->disabled, 0);

        QVERIFY(page->tickLog(1, true));
        QVERIFY(page->tickLog(3, true));
        read->click();
        QVERIFY(b.window->deviceBusy());
        QCOMPARE(b.host->disabled, 1);
        QCOMPARE(b.get<QLabel>("logsMinutesLeft")->text(), QStringLiteral("2"));
        QCOMPARE(b.status(), QStringLiteral("Идет считывание из регистратора журнала 1"));
        QVERIFY(!b.get<QListWidget>("logList")->isEnabled());
        QVERIFY(!b.get<QRadioButton>("readLogsMode")->isEnabled());

        QTRY_VERIFY_WITH_TIMEOUT(!b.window->deviceBusy(), kReadTimeoutMs);
        QCOMPARE(b.status(), QStringLiteral("Считывание информации из регистратора закончено"));
        const QStringList created = page->createdFiles();
        QCOMPARE(created.size(), 2);
        QCOMPARE(flsFiles(b.root).size(), 2);
        QCOMPARE(b.get<QLabel>("logsMinutesLeft")->text(), QStringLiteral("0"));
        QVERIFY(b.host->mainStatusHistory.contains(QStringLiteral("Создан файл: ") + created[0]));
        QVERIFY(b.host->mainStatusHistory.contains(QStringLiteral("Идет считывание из регистратора журнала 3")));
        QCOMPARE(b.host->enabled, std::vector<link::LinkStatus>{link::LinkStatus::Registrator});
        for (const QString& file : created) {
            eventlog::LoadedLog log;
            QVERIFY(log.load(file.toStdString()));
        }
        QVERIFY(read->isEnabled());
        QVERIFY(b.get<QListWidget>("logList")->isEnabled());

        auto* list = b.get<QListWidget>("createdFiles");
        QSignalSpy activated(b.window.get(), &DeviceWindow::logFileActivated);
        emit list->itemDoubleClicked(list->item(1));
        QCOMPARE(activated.count(), 1);
        QCOMPARE(b.host->opened, QStringList{created[1]});
    }

    void emptyRegistratorRefusesTheRead() {
        Bench b(DeviceMode::Registrator, "sim:registrator:logs=0");
        b.window->showDeviceCommand(DeviceCommand::ReadRegistrator);
        QTRY_VERIFY(b.idle());
        QVERIFY(b.window->registratorPage()->logLines().isEmpty());
        BoxAnswer ok(QMessageBox::Ok);
        b.get<QPushButton>("readLogsButton")->click();
        QVERIFY(ok.seen);
        QCOMPARE(ok.text, QStringLiteral("Регистратор чист!"));
        QCOMPARE(ok.title, QStringLiteral("Сервисное ПО ЛУМО-2М"));
        QCOMPARE(ok.icon, QMessageBox::Information);
        QVERIFY(!b.window->deviceBusy());
    }

    void clearAsksWaitsAndReadsTheStateAgain() {
        Bench b(DeviceMode::Registrator, "sim:registrator:clear-delay=0");
        RegistratorPage* page = b.window->registratorPage();
        page->setClearWait(std::chrono::milliseconds(300));
        b.window->showDeviceCommand(DeviceCommand::ClearRegistrator);
        QTRY_VERIFY(b.idle());
        QCOMPARE(page->logLines().size(), 3);
        auto* clear = b.get<QPushButton>("clearButton");
        auto* check = b.get<QPushButton>("checkButton");
        QVERIFY(clear->isEnabled());
        QVERIFY(!check->isEnabled());
        QVERIFY(!b.get<QPushButton>("readLogsButton")->isEnabled());

        {
            BoxAnswer cancel(QMessageBox::Cancel);
            clear->click();
            QVERIFY(cancel.seen);
            QCOMPARE(cancel.title, QStringLiteral("Предупреждение"));
            QCOMPARE(cancel.text, QStringLiteral("Вы уверены в том, что хотите очистить регистратор?"));
            QVERIFY(!b.window->deviceBusy());
        }
        BoxAnswer ok(QMessageBox::Ok);
        clear->click();
        QVERIFY(ok.seen);
        QTRY_VERIFY2(b.window->deviceBusy(), qPrintable(b.status()));
        QCOMPARE(b.status(), QStringLiteral("Идет очистка регистратора"));
        QCOMPARE(b.host->mainStatus, QStringLiteral("Идет очистка регистратора"));
        QVERIFY(!clear->isEnabled());
        QVERIFY(!check->isEnabled());
        QVERIFY(!b.get<QRadioButton>("readLogsMode")->isEnabled());
        // The old contents stay listed until the wait is over.
        QCOMPARE(page->logLines().size(), 3);

        QTRY_VERIFY_WITH_TIMEOUT(!b.window->deviceBusy() && b.idle(), 10000);
        QVERIFY(page->logLines().isEmpty());
        QVERIFY(check->isEnabled());
        QVERIFY(clear->isEnabled());
        QVERIFY(b.status().isEmpty());
        QVERIFY(b.host->mainStatus.isEmpty());
        QCOMPARE(b.host->enabled, std::vector<link::LinkStatus>{link::LinkStatus::Registrator});
        check->click();
        QTRY_VERIFY(b.idle());
        QVERIFY(page->logLines().isEmpty());
    }

    void closingDuringTheClearWaitEndsIt() {
        Bench b(DeviceMode::Registrator, "sim:registrator:clear-delay=60000");
        RegistratorPage* page = b.window->registratorPage();
        page->setClearWait(std::chrono::milliseconds(60000));
        b.window->showDeviceCommand(DeviceCommand::ClearRegistrator);
        QTRY_VERIFY(b.idle());
        {
            BoxAnswer ok(QMessageBox::Ok);
            b.get<QPushButton>("clearButton")->click();
            QVERIFY(ok.seen);
        }
        QTRY_VERIFY_WITH_TIMEOUT(page->clearWaitRunning(), 60000);
        BoxAnswer ok(QMessageBox::Ok);
        QVERIFY(b.window->close());
        QVERIFY(ok.seen);
        QCOMPARE(ok.title, QStringLiteral("Предупреждение"));
        QVERIFY(!b.window->deviceBusy());
        QCOMPARE(b.host->enabled, std::vector<link::LinkStatus>{link::LinkStatus::Registrator});
    }

    void keyLevelsFollowTheModeAndTheFullAccessOption() {
        for (bool fullAccess : {false, true}) {
            Bench b(DeviceMode::Key, "sim:key", fullAccess);
            KeyPage* page = b.window->keyPage();
            const QStringList all{QStringLiteral("Просмотр"), QStringLiteral("Статус"), QStringLiteral("Меню"),
                                  QStringLiteral("Полный")};
            QCOMPARE(page->levelsOffered(), all);
            QCOMPARE(page->level(), QStringLiteral("Просмотр"));
            QVERIFY(page->selectLevel(QStringLiteral("Полный")));
            b.window->showDeviceCommand(DeviceCommand::WriteKey);
            QVERIFY(!b.get<QPushButton>("readKeyButton")->isEnabled());
            QVERIFY(b.get<QPushButton>("writeKeyButton")->isEnabled());
            QCOMPARE(page->levelsOffered(), fullAccess ? all : all.mid(0, 3));
            QCOMPARE(page->level(), fullAccess ? QStringLiteral("Полный") : QStringLiteral("Просмотр"));
            b.window->showDeviceCommand(DeviceCommand::ReadKey);
            QCOMPARE(page->levelsOffered(), all);
            QVERIFY(b.get<QPushButton>("readKeyButton")->isEnabled());
            QVERIFY(!b.get<QPushButton>("writeKeyButton")->isEnabled());
        }
    }

    void keyWriteThenRead() {
        Bench b(DeviceMode::Key, "sim:key");
        QCOMPARE(b.link->status(), link::LinkStatus::Key);
        auto device = sim::deviceFor("sim:key");
        KeyPage* page = b.window->keyPage();
        b.window->showDeviceCommand(DeviceCommand::WriteKey);
        QVERIFY(page->selectLevel(QStringLiteral("Меню")));
        page->setIdentifier(QStringLiteral("СМЕНА 2"));
        b.get<QPushButton>("writeKeyButton")->click();
        QTRY_VERIFY(b.idle());
        QCOMPARE(b.status(), QStringLiteral("Значение ключа записано успешно"));
        const auto bytes = device->keyBytes();
        // Level 2, a zero byte, СМЕНА 2 in code page 866, zero padding.
        const std::uint8_t expected[] = {2, 0, 0x91, 0x8C, 0x85, 0x8D, 0x80, 0x20, 0x32, 0};
        for (std::size_t i = 0; i < sizeof expected; ++i) QCOMPARE(bytes[i], expected[i]);
        QCOMPARE(bytes[21], std::uint8_t{0});

        page->setIdentifier(QString());
        QVERIFY(page->selectLevel(QStringLiteral("Статус")));
        b.window->showDeviceCommand(DeviceCommand::ReadKey);
        b.get<QPushButton>("readKeyButton")->click();
        QTRY_VERIFY(b.idle());
        QCOMPARE(b.status(), QStringLiteral("Значение ключа получено успешно"));
        QCOMPARE(page->level(), QStringLiteral("Меню"));
        QCOMPARE(page->identifier(), QStringLiteral("СМЕНА 2"));
    }

    void keyThatDoesNotAnswer() {
        Bench b(DeviceMode::Key, "sim:key:address=1");
        sim::deviceFor("sim:key:address=1")->setFaults(sim::Faults{.silentAttempts = 100});
        b.get<QPushButton>("readKeyButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(b.idle(), 30000);
        QCOMPARE(b.status(), QStringLiteral("Не получено значение ключа"));
        b.window->showDeviceCommand(DeviceCommand::WriteKey);
        b.get<QPushButton>("writeKeyButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(b.idle(), 30000);
        QCOMPARE(b.status(), QStringLiteral("Не получено подтверждение при записи ключа"));
    }

    // Every command of the device window against a device that has stopped answering: the
    // command takes all its attempts (seconds for most, a few hundred ms for the key), and
    // the GUI thread keeps running its loop: its longest stall stays under 300 ms and under
    // half the command's time, which a command on the GUI thread could never do.
    void deviceCommandsNeverStallTheGuiThread_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("command");
        const int controller = static_cast<int>(DeviceMode::Controller);
        const int registrator = static_cast<int>(DeviceMode::Registrator);
        const int key = static_cast<int>(DeviceMode::Key);
        QTest::newRow("log read") << controller << "sim:controller:1421:silent=0"
                                  << "readLogButton";
        QTest::newRow("clock read") << controller << "sim:controller:1421:silent=0"
                                    << "readClockButton";
        QTest::newRow("clock write") << controller << "sim:controller:1421:silent=0"
                                     << "writeClockButton";
        QTest::newRow("registrator state") << registrator << "sim:registrator:silent=0"
                                           << "checkButton";
        QTest::newRow("registrator clear") << registrator << "sim:registrator:silent=0"
                                           << "clearButton";
        QTest::newRow("key read") << key << "sim:key:silent=0"
                                  << "readKeyButton";
        QTest::newRow("key write") << key << "sim:key:silent=0"
                                   << "writeKeyButton";
    }
    void deviceCommandsNeverStallTheGuiThread() {
        QFETCH(int, mode);
        QFETCH(QString, port);
        QFETCH(QString, command);
        SilentDevice f(mode, port, command);
        QVERIFY(f.ready);
        Bench& b = f.bench;
        auto& device = f.device;

        StallProbe probe;
        QElapsedTimer took;
        took.start();
        if (SilentDevice::isStateRead(command)) {
            b.window->registratorPage()->readState();
        } else {
            std::unique_ptr<BoxAnswer> ok;
            if (command == QLatin1String("clearButton")) ok = std::make_unique<BoxAnswer>(QMessageBox::Ok);
            auto* button = b.get<QPushButton>(command.toLatin1().constData());
            QVERIFY(button->isEnabled());
            button->click();
        }
        QTRY_VERIFY_WITH_TIMEOUT(b.idle() && !b.window->deviceBusy(), 120000);
        const qint64 stall = probe.longestMs();
        device->setFaults({});
        const qint64 ms = took.elapsed();
        qInfo("%s: the command took %lld ms, the longest stall was %lld ms", qPrintable(command), ms, stall);
        QVERIFY2(ms > 250, qPrintable(QStringLiteral("the command took only %1 ms").arg(ms)));
        QVERIFY2(stall < std::min(kLongestStallMs, ms / 2),
                 qPrintable(QStringLiteral("the GUI thread stalled %1 ms of %2 ms").arg(stall).arg(ms)));
    }

    // A window closed while a command waits on a device that has stopped answering goes at
    // the command's next attempt, not after all of them (about 3 s for these commands).
    void closingDuringACommandToASilentDeviceEndsItPromptly_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("command");
        const int controller = static_cast<int>(DeviceMode::Controller);
        const int registrator = static_cast<int>(DeviceMode::Registrator);
        QTest::newRow("clock read") << controller << "sim:controller:1421:silent=0"
                                    << "readClockButton";
        QTest::newRow("clock write") << controller << "sim:controller:1421:silent=0"
                                     << "writeClockButton";
        QTest::newRow("registrator state") << registrator << "sim:registrator:silent=0"
                                           << "checkButton";
        QTest::newRow("registrator clear") << registrator << "sim:registrator:silent=0"
                                           << "clearButton";
    }
    void closingDuringACommandToASilentDeviceEndsItPromptly() {
        QFETCH(int, mode);
        QFETCH(QString, port);
        QFETCH(QString, command);
        SilentDevice f(mode, port, command);
        QVERIFY(f.ready);
        Bench& b = f.bench;
        auto& device = f.device;
        if (SilentDevice::isStateRead(command)) {
            b.window->registratorPage()->readState();
        } else {
            BoxAnswer ok(QMessageBox::Ok);
            b.get<QPushButton>(command.toLatin1().constData())->click();
            if (command == QLatin1String("clearButton")) QVERIFY(ok.seen);
        }
        QVERIFY(!b.idle());
        QTest::qWait(300);
        QVERIFY(!b.idle());

        // Closed as the program closes it: the window is deleted once the close is accepted.
        QPointer<DeviceWindow> alive(b.window.get());
        b.window->setAttribute(Qt::WA_DeleteOnClose, true);
        DeviceWindow* window = b.window.release();
        QElapsedTimer took;
        took.start();
        {
            BoxAnswer ok(QMessageBox::Ok);
            QVERIFY(window->close());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 10000);
        const qint64 ms = took.elapsed();
        device->setFaults({});
        QVERIFY2(ms < 1500, qPrintable(QStringLiteral("the window took %1 ms to go").arg(ms)));
    }

    void mainWindowCloseOfABusyDeviceWindowAsks() {
        Frame f;
        f.window->show();
        std::atomic<bool> stop{false};
        link::LinkTestInput input{{"sim:registrator:clear-delay=60000"}, {"115200"}, {"1"}, true};
        QVERIFY(link::runLinkTest(f.window->link(), input, {}, stop, 0).ok());
        f.window->deviceCommand(DeviceCommand::ClearRegistrator);
        DeviceWindow* device = nullptr;
        for (ChildWindow* c : f.window->childWindows())
            if (c->kind() == ChildKind::Device) device = qobject_cast<DeviceWindow*>(c);
        QVERIFY(device);
        device->registratorPage()->setClearWait(std::chrono::milliseconds(60000));
        QTRY_VERIFY(!device->exchanging());
        {
            BoxAnswer ok(QMessageBox::Ok);
            part<QPushButton>(device, "clearButton")->click();
            QVERIFY(ok.seen);
        }
        // The clear command is answered after the device's own delay.
        QTRY_VERIFY_WITH_TIMEOUT(device->deviceBusy(), 60000);
        QPointer<DeviceWindow> alive(device);
        {
            BoxAnswer cancel(QMessageBox::Cancel);
            f.window->closeAllWindows();
            QVERIFY(cancel.seen);
        }
        QVERIFY(alive);
        QVERIFY(alive->deviceBusy());
        BoxAnswer ok(QMessageBox::Ok);
        f.window->closeAllWindows();
        QVERIFY(ok.seen);
        QTRY_VERIFY(!alive);
    }

    void mainWindowOpensTheDeviceWindowAndItsFiles() {
        Frame f;
        f.window->show();
        QTemporaryDir root;
        f.window->settings().archiveRoot = root.path().toStdString();
        std::atomic<bool> stop{false};
        link::LinkTestInput input{{"sim:controller:1421"}, {"115200"}, {"1"}, true};
        QVERIFY(link::runLinkTest(f.window->link(), input, {}, stop, 0).ok());
        f.window->enableDeviceCommands(f.window->link().status());
        f.window->deviceCommand(DeviceCommand::ReadLog);
        DeviceWindow* device = nullptr;
        for (ChildWindow* c : f.window->childWindows())
            if (c->kind() == ChildKind::Device) device = qobject_cast<DeviceWindow*>(c);
        QVERIFY(device);
        QCOMPARE(device->deviceMode(), DeviceMode::Controller);
        part<QPushButton>(device, "readLogButton")->click();
        QCOMPARE(f.window->statusPanel(2), QStringLiteral("Идет считывание журнала из контроллера"));
        {
            // A link test is refused while the read runs.
            BoxAnswer ok(QMessageBox::Ok);
            QVERIFY(!f.window->releaseDevices());
            QVERIFY(ok.seen);
            QCOMPARE(ok.text, QStringLiteral("Завершите работу с оборудованием!"));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!device->deviceBusy(), kReadTimeoutMs);
        const QString path = device->controllerPage()->createdFile();
        QVERIFY(!path.isEmpty());
        QVERIFY(f.window->statusPanel(2).isEmpty());
        QTest::mouseDClick(part<QLineEdit>(device, "createdFileEdit"), Qt::LeftButton);
        // The created file opens in a viewer that lists the log the controller held.
        ViewerWindow* viewer = nullptr;
        for (ChildWindow* c : f.window->childWindows())
            if (c->kind() == ChildKind::Viewer && c->documentPath() == path) viewer = qobject_cast<ViewerWindow*>(c);
        QVERIFY(viewer);
        QTRY_VERIFY_WITH_TIMEOUT(viewer->isLoaded(), 30000);
        QVERIFY(viewer->document().list().lineCount() > 1000);
        QCOMPARE(viewer->statusText(0), QStringLiteral("Версия ПО 1421"));
    }
};

LUMO_GUI_TEST(DeviceWindowTest);
#include "device_window_test.moc"
