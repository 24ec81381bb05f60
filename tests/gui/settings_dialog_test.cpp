// The settings dialog: its pages and initial values, the key filters, "Применить" writing
// the six keys of OptSPO.ini, and the link test on its worker thread against the
// simulated devices.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/app/ini.h"
#include "core/link/serial_port.h"
#include "gui/settings/settings_dialog.h"
#include "gui/settings/spin_edit.h"
#include "gui_test_support.h"

using namespace lumo::gui;
using namespace lumo::gui::test;

namespace {

SettingsDialog* openSettings(MainWindow& w) {
    w.openSettings();
    return w.settingsDialog();
}

template <typename T>
T* part(SettingsDialog* d, const char* name) {
    return d->findChild<T*>(QLatin1String(name));
}

void writeFile(const QString& path, const QByteArray& text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// A device window whose work can be made to run.
class FakeDeviceWindow : public ChildWindow {
public:
    explicit FakeDeviceWindow(DeviceMode mode) : ChildWindow(ChildKind::Device), m_mode(mode) {}
    DeviceMode deviceMode() const override { return m_mode; }
    bool deviceBusy() const override { return busy; }
    bool busy = true;

private:
    DeviceMode m_mode;
};

}  // namespace

class SettingsDialogTest : public QObject {
    Q_OBJECT
private slots:
    // An adapter plugged in while the dialog is open appears in the port list by itself,
    // with its stable name beside it; pulled out, it goes, and the choice with it.
    void portListFollowsAdaptersComingAndGoing() {
        QTemporaryDir dev;
        QDir(dev.path()).mkpath(QStringLiteral("serial/by-id"));
        auto touch = [&](const QString& name) {
            QFile f(dev.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        };
        touch(QStringLiteral("ttyS0"));
        lumo::link::setSystemPortFolder(dev.path().toStdString());
        struct Restore {
            ~Restore() { lumo::link::setSystemPortFolder(""); }
        } restore;
        Frame f;
        SettingsDialog* d = openSettings(*f.window);
        auto* ports = part<QComboBox>(d, "portBox");
        auto* id = part<QLabel>(d, "portIdLabel");
        QVERIFY(ports && id);
        const QString s0 = dev.filePath(QStringLiteral("ttyS0"));
        const QString usb = dev.filePath(QStringLiteral("ttyUSB0"));
        QCOMPARE(ports->itemText(0), s0);
        const int simulated = ports->count() - 1;

        touch(QStringLiteral("ttyUSB0"));
        QVERIFY(QFile::link(QStringLiteral("../../ttyUSB0"),
                            dev.filePath(QStringLiteral("serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"))));
        // No call into the dialog: its watcher sees the new node.
        QTRY_COMPARE(ports->itemText(1), usb);
        QCOMPARE(ports->count(), simulated + 2);
        QCOMPARE(ports->itemData(1, Qt::ToolTipRole).toString(),
                 QStringLiteral("usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"));
        ports->setCurrentIndex(1);
        QCOMPARE(id->text(), QStringLiteral("usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"));
        part<QPushButton>(d, "applyButton")->setEnabled(false);

        QFile::remove(dev.filePath(QStringLiteral("serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0")));
        QFile::remove(usb);
        QTRY_COMPARE(ports->findText(usb), -1);
        QCOMPARE(ports->count(), simulated + 1);
        QVERIFY(ports->currentText() != usb);
        QCOMPARE(id->text(), QString());
        QVERIFY2(part<QPushButton>(d, "applyButton")->isEnabled(), "the choice changed with the adapter");
    }

    void pagesAndInitialState() {
        Frame f;
        SettingsDialog* d = openSettings(*f.window);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Настройки ПО ЛУМО"));
        auto* pages = part<QTabWidget>(d, "pages");
        QCOMPARE(pages->count(), 3);
        QCOMPARE(pages->tabText(0), QStringLiteral("Общие"));
        QCOMPARE(pages->tabText(2), QStringLiteral("Текущее состояние"));
        QVERIFY(!part<QPushButton>(d, "applyButton")->isEnabled());
        QVERIFY(!part<QPushButton>(d, "stopSearchButton")->isEnabled());
        QVERIFY(!part<QComboBox>(d, "languageBox")->isEnabled());
        QCOMPARE(part<QComboBox>(d, "languageBox")->currentText(), QStringLiteral("Русский"));
        QCOMPARE(d->statusPanel(0), QStringLiteral(" Порт"));
        QCOMPARE(d->statusPanel(3), QStringLiteral(" Результат теста/поиска"));
        // No close box: the dialog goes through its buttons.
        auto* sub = qobject_cast<QMdiSubWindow*>(d->parentWidget());
        QVERIFY(sub);
        QVERIFY(!(sub->windowFlags() & Qt::WindowCloseButtonHint));
        // The simulated devices follow the system's ports.
        auto* ports = part<QComboBox>(d, "portBox");
        QStringList names;
        for (int i = 0; i < ports->count(); ++i) names.append(ports->itemText(i));
        QVERIFY(names.contains(QStringLiteral("sim:controller:1421")));
        QVERIFY(names.contains(QStringLiteral("sim:registrator")));
        QVERIFY(names.contains(QStringLiteral("sim:key")));
        // Settled to the list's first port and the default speed 38400.
        QCOMPARE(ports->currentIndex(), 0);
        QCOMPARE(part<QComboBox>(d, "speedBox")->currentText(), QStringLiteral("38400"));
        // At most one dialog.
        f.window->openSettings();
        QCOMPARE(f.window->childWindows().size(), 1);
    }

    void configuredValuesAreShown() {
        Frame f0;
        writeFile(f0.path("OptSPO.ini"),
                  "[COM-port]\r\nNum=sim:key\r\nSpeed=14400\r\nAddress=12\r\n[CurrentStat]\r\nfreq=0\r\n[Common]"
                  "\r\nLanguageRus=0\r\n");
        StartOptions options;
        options.location = locationIn(f0.folder.path());
        MainWindow w(std::move(options));
        SettingsDialog* d = openSettings(w);
        QCOMPARE(part<QComboBox>(d, "portBox")->currentText(), QStringLiteral("sim:key"));
        // A speed outside the list shows 38400.
        QCOMPARE(part<QComboBox>(d, "speedBox")->currentText(), QStringLiteral("38400"));
        QCOMPARE(part<SpinEdit>(d, "addressEdit")->text(), QStringLiteral("12"));
        QCOMPARE(part<SpinEdit>(d, "pollPeriodEdit")->text(), QStringLiteral("0"));
        QCOMPARE(part<QComboBox>(d, "languageBox")->currentText(), QStringLiteral("Английский"));
    }

    void typedKeysGoThroughTheFilter() {
        Frame f;
        SettingsDialog* d = openSettings(*f.window);
        auto* address = part<SpinEdit>(d, "addressEdit");
        address->lineEdit()->clear();
        // Letters are refused, and so is a digit that would make the address 128.
        QTest::keyClicks(address->lineEdit(), "1x28");
        QCOMPARE(address->text(), QStringLiteral("12"));
        auto* period = part<SpinEdit>(d, "pollPeriodEdit");
        period->lineEdit()->clear();
        QTest::keyClicks(period->lineEdit(), "6001");
        QCOMPARE(period->text(), QStringLiteral("600"));
        QTest::keyClick(period->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(period->text(), QStringLiteral("60"));
        QVERIFY(part<QPushButton>(d, "applyButton")->isEnabled());
        QCOMPARE(d->statusPanel(2), QStringLiteral("Адрес: "));
    }

    void applyWritesTheSixKeys() {
        Frame f;
        SettingsDialog* d = openSettings(*f.window);
        auto* ports = part<QComboBox>(d, "portBox");
        ports->setCurrentIndex(ports->findText(QStringLiteral("sim:registrator")));
        part<QComboBox>(d, "speedBox")
            ->setCurrentIndex(part<QComboBox>(d, "speedBox")->findText(QStringLiteral("9600")));
        auto* address = part<SpinEdit>(d, "addressEdit");
        address->lineEdit()->clear();
        QTest::keyClicks(address->lineEdit(), "17");
        auto* period = part<SpinEdit>(d, "pollPeriodEdit");
        period->lineEdit()->clear();
        QTest::keyClicks(period->lineEdit(), "30");
        auto* backup = part<QCheckBox>(d, "backupBox");
        QVERIFY(backup->isChecked());  // on by default
        backup->setChecked(false);
        QVERIFY(part<QPushButton>(d, "applyButton")->isEnabled());
        QTest::mouseClick(part<QPushButton>(d, "applyButton"), Qt::LeftButton);
        QTRY_VERIFY(f.window->settingsDialog() == nullptr);

        const auto ini = lumo::app::IniFile::load(f.path("OptSPO.ini").toStdString());
        QVERIFY(ini);
        QCOMPARE(QString::fromStdString(ini->value("COM-port", "Num", "")), QStringLiteral("sim:registrator"));
        QCOMPARE(QString::fromStdString(ini->value("COM-port", "Speed", "")), QStringLiteral("9600"));
        QCOMPARE(QString::fromStdString(ini->value("COM-port", "Address", "")), QStringLiteral("17"));
        QCOMPARE(QString::fromStdString(ini->value("CurrentStat", "freq", "")), QStringLiteral("30"));
        QCOMPARE(QString::fromStdString(ini->value("Common", "LanguageRus", "")), QStringLiteral("1"));
        QVERIFY(ini->value("Common", "Path").has_value());
        QCOMPARE(f.window->settings().pollPeriod, 30);
        QCOMPARE(QString::fromStdString(ini->value("Setpoints", "Backup", "")), QStringLiteral("0"));
        QVERIFY(!f.window->settings().backupBeforeWrite);
    }

    void closeDoesNotSave() {
        Frame f;
        SettingsDialog* d = openSettings(*f.window);
        part<QComboBox>(d, "speedBox")->setCurrentIndex(0);
        QTest::mouseClick(part<QPushButton>(d, "closeButton"), Qt::LeftButton);
        QTRY_VERIFY(f.window->settingsDialog() == nullptr);
        QVERIFY(!QFile::exists(f.path("OptSPO.ini")));
    }

    void searchWithoutATickedBoxDoesNothing() {
        Frame f;
        SettingsDialog* d = openSettings(*f.window);
        QTest::mouseClick(part<QPushButton>(d, "searchButton"), Qt::LeftButton);
        QVERIFY(!d->linkTestRunning());
        QCOMPARE(d->statusPanel(3), QStringLiteral(" Результат теста/поиска"));
    }

    // The link test on its worker: a simulated controller enables the controller commands
    // and only those; the device window then opens in controller mode.
    void linkTestFindsTheSimulatedController() {
        Frame f;
        SettingsDialog* d = openSettings(*f.window);
        d->setProbePause(0);
        d->presetLink(QStringLiteral("sim:controller:1421"), QStringLiteral("115200"), QStringLiteral("1"));
        QSignalSpy done(d, &SettingsDialog::linkTestFinished);
        QTest::mouseClick(part<QPushButton>(d, "testButton"), Qt::LeftButton);
        QVERIFY(d->linkTestRunning());
        QVERIFY(part<QPushButton>(d, "stopSearchButton")->isEnabled());
        QVERIFY(!part<QPushButton>(d, "applyButton")->isVisible() || !d->isVisible());
        QCOMPARE(d->statusPanel(3), QStringLiteral("Ждите,идет поиск устройства..."));
        QVERIFY(done.wait(60000));
        QCOMPARE(done.first().first().toInt(), static_cast<int>(lumo::link::LinkStatus::Controller));
        QCOMPARE(d->statusPanel(3), QStringLiteral("Устройство готово к обмену"));
        QCOMPARE(f.window->statusPanel(0), QStringLiteral("Порт:sim:controller:1421"));
        QCOMPARE(f.window->statusPanel(1), QStringLiteral("Скорость:115200"));
        QCOMPARE(f.window->link().status(), lumo::link::LinkStatus::Controller);

        auto enabled = [&](const char* name) {
            return f.window->findChild<QAction*>(QLatin1String(name))->isEnabled();
        };
        QVERIFY(f.window->findChild<QMenu*>(QStringLiteral("controllerMenu"))->menuAction()->isEnabled());
        QVERIFY(!f.window->findChild<QMenu*>(QStringLiteral("registratorMenu"))->menuAction()->isEnabled());
        QVERIFY(!f.window->findChild<QMenu*>(QStringLiteral("keyMenu"))->menuAction()->isEnabled());
        for (const char* b :
             {"readLogToolButton", "controllerSetpointsToolButton", "setClockToolButton", "currentStateToolButton"})
            QVERIFY2(enabled(b), b);
        for (const char* b :
             {"readRegistratorToolButton", "clearRegistratorToolButton", "readKeyToolButton", "writeKeyToolButton"})
            QVERIFY2(!enabled(b), b);
        QVERIFY(!part<QPushButton>(d, "stopSearchButton")->isEnabled());
        QCOMPARE(part<QProgressBar>(d, "searchProgress")->value(), 0);

        // The device commands now reach the device window; another device is refused.
        f.window->findChild<QAction*>(QStringLiteral("readLogToolButton"))->trigger();
        ChildWindow* device = f.window->activeChild();
        QVERIFY(device && device->kind() == ChildKind::Device);
        QCOMPARE(device->windowTitle(), QStringLiteral("Работа с контроллером"));
        f.window->link().closePort();
    }

    // A device still at work refuses the link test; once it is idle the test closes it.
    void linkTestWaitsForTheDevices() {
        QTemporaryDir folder;
        StartOptions options;
        options.location = locationIn(folder.path());
        QPointer<FakeDeviceWindow> device;
        options.factory.device = [&device](DeviceMode mode, lumo::link::Link&) -> ChildWindow* {
            device = new FakeDeviceWindow(mode);
            return device;
        };
        MainWindow w(std::move(options));
        w.link().setStatus(lumo::link::LinkStatus::Registrator);
        w.findChild<QAction*>(QStringLiteral("readRegistratorAction"))->trigger();
        QVERIFY(device);
        SettingsDialog* d = openSettings(w);
        d->setProbePause(0);
        {
            MessageBoxCatcher box;
            QTest::mouseClick(part<QPushButton>(d, "testButton"), Qt::LeftButton);
            QCOMPARE(box.text, QStringLiteral("Завершите работу с оборудованием!"));
            QCOMPARE(box.title, MainWindow::caption());
            QCOMPARE(box.icon, QMessageBox::Critical);
        }
        QVERIFY(!d->linkTestRunning());
        QVERIFY(device);
        device->busy = false;
        d->presetLink(QStringLiteral("sim:key"), QStringLiteral("115200"), QStringLiteral("1"));
        QSignalSpy done(d, &SettingsDialog::linkTestFinished);
        QTest::mouseClick(part<QPushButton>(d, "testButton"), Qt::LeftButton);
        QVERIFY(d->linkTestRunning());
        QTRY_VERIFY(!device);
        QVERIFY(done.wait(60000));
        QCOMPARE(done.first().first().toInt(), static_cast<int>(lumo::link::LinkStatus::Key));
        QVERIFY(w.findChild<QMenu*>(QStringLiteral("keyMenu"))->menuAction()->isEnabled());
        QVERIFY(!w.findChild<QMenu*>(QStringLiteral("controllerMenu"))->menuAction()->isEnabled());
        w.link().closePort();
    }

    // "Прервать поиск" ends a long search at its next step: nothing found, port closed,
    // every device command still disabled.
    void stoppedSearchFindsNothing() {
        Frame f;
        SettingsDialog* d = openSettings(*f.window);
        d->setProbePause(0);
        // A controller at address 100 keeps a search over the addresses busy for long.
        auto* ports = part<QComboBox>(d, "portBox");
        ports->addItem(QStringLiteral("sim:controller:1421:address=100"));
        ports->setCurrentIndex(ports->count() - 1);
        part<QCheckBox>(d, "allAddressesBox")->setChecked(true);
        QSignalSpy done(d, &SettingsDialog::linkTestFinished);
        QTest::mouseClick(part<QPushButton>(d, "searchButton"), Qt::LeftButton);
        QVERIFY(d->linkTestRunning());
        QVERIFY(!part<QPushButton>(d, "searchButton")->isEnabled());
        QTRY_VERIFY(d->statusPanel(2).startsWith(QStringLiteral("Адрес: ")));
        QTest::mouseClick(part<QPushButton>(d, "stopSearchButton"), Qt::LeftButton);
        QVERIFY(done.wait(60000));
        QCOMPARE(done.first().first().toInt(), static_cast<int>(lumo::link::LinkStatus::None));
        QCOMPARE(d->statusPanel(3), QStringLiteral("Устройство не найдено"));
        QVERIFY(!f.window->link().isOpen());
        for (const char* m : {"controllerMenu", "registratorMenu", "keyMenu"})
            QVERIFY2(!f.window->findChild<QMenu*>(QLatin1String(m))->menuAction()->isEnabled(), m);
        QVERIFY(part<QPushButton>(d, "searchButton")->isEnabled());
        QVERIFY(part<QPushButton>(d, "applyButton")->isVisibleTo(d));
    }

    void linkTestOnAMissingPortReportsTheOpenError() {
        Frame f;
        SettingsDialog* d = openSettings(*f.window);
        d->setProbePause(0);
        auto* ports = part<QComboBox>(d, "portBox");
        ports->addItem(QStringLiteral("sim:nothing"));
        ports->setCurrentIndex(ports->count() - 1);
        QSignalSpy done(d, &SettingsDialog::linkTestFinished);
        QTest::mouseClick(part<QPushButton>(d, "testButton"), Qt::LeftButton);
        QVERIFY(done.wait(60000));
        QCOMPARE(done.first().first().toInt(), static_cast<int>(lumo::link::LinkStatus::None));
        QVERIFY(d->statusPanel(3).startsWith(QStringLiteral("Ошибка открытия порта: ")));
        QCOMPARE(d->statusPanel(0), QString());
        QVERIFY(!f.window->findChild<QMenu*>(QStringLiteral("controllerMenu"))->menuAction()->isEnabled());
    }
};

LUMO_GUI_TEST(SettingsDialogTest);
#include "settings_dialog_test.moc"
