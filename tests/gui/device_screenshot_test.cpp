// Pictures of the device window's three pages for review, written into the build folder
// (screenshots/). Nothing is compared: the test proves that every page renders with the
// simulator's answers in it.
#include <QDir>
#include <QPushButton>
#include <QTest>

#include "device_test_support.h"
#include "gui/device/device_window.h"
#include "gui/device/key_page.h"
#include "gui/device/registrator_page.h"
#include "gui_test_support.h"

using namespace lumo;
using namespace lumo::gui;
using namespace lumo::gui::test;

class DeviceScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void threePages() {
        const QString out = QStringLiteral(LUMO_BINARY_DIR "/screenshots");
        QVERIFY(QDir().mkpath(out));
        struct Page {
            DeviceMode mode;
            const char* port;
            DeviceCommand command;
            const char* file;
        };
        const Page pages[] = {
            {DeviceMode::Controller, "sim:controller:1421", DeviceCommand::SetClock, "device_controller.png"},
            {DeviceMode::Registrator, "sim:registrator", DeviceCommand::ReadRegistrator, "device_registrator.png"},
            {DeviceMode::Key, "sim:key", DeviceCommand::ReadKey, "device_key.png"},
        };
        for (const Page& p : pages) {
            QTemporaryDir root;
            auto link = openSimLink(p.port);
            DeviceWindow w(p.mode, *link, std::make_unique<RecordingHost>(root.path().toStdString()));
            w.setAttribute(Qt::WA_DeleteOnClose, false);
            w.resize(760, 520);
            w.showDeviceCommand(p.command);
            if (p.mode == DeviceMode::Controller) w.findChild<QPushButton*>(QStringLiteral("readClockButton"))->click();
            if (p.mode == DeviceMode::Registrator) w.registratorPage()->tickLog(1, true);
            if (p.mode == DeviceMode::Key) w.findChild<QPushButton*>(QStringLiteral("readKeyButton"))->click();
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QVERIFY(w.grab().save(out + QLatin1Char('/') + QLatin1String(p.file)));
        }
    }
};

LUMO_GUI_TEST(DeviceScreenshotTest);
#include "device_screenshot_test.moc"
