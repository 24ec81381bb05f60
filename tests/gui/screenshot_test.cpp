// Pictures of the main window and the settings dialog for review, written into the build
// folder (screenshots/). Nothing is compared: the test only proves that both render.
#include <QDir>
#include <QTest>

#include "gui/settings/settings_dialog.h"
#include "gui_test_support.h"

using namespace lumo::gui;
using namespace lumo::gui::test;

class ScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void mainWindowAndSettingsDialog() {
        const QString out = QStringLiteral(LUMO_BINARY_DIR "/screenshots");
        QVERIFY(QDir().mkpath(out));
        Frame f;
        f.window->setWindowState(Qt::WindowNoState);
        f.window->resize(1280, 800);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QVERIFY(f.window->grab().save(out + QStringLiteral("/main_window.png")));

        f.window->openSettings();
        SettingsDialog* d = f.window->settingsDialog();
        QVERIFY(d);
        d->showLinkPage();
        d->presetLink(QStringLiteral("sim:controller:1421"), QStringLiteral("115200"), QStringLiteral("1"));
        QCoreApplication::processEvents();
        QVERIFY(f.window->grab().save(out + QStringLiteral("/main_window_settings.png")));
        QVERIFY(d->grab().save(out + QStringLiteral("/settings_dialog.png")));
    }
};

LUMO_GUI_TEST(ScreenshotTest);
#include "screenshot_test.moc"
