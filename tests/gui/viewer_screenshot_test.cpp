// Pictures of the viewer for review, one per page, of a full generated 1421 log inside the
// main window, written into the build folder (screenshots/). Nothing is compared: the test
// proves that every page renders a whole log.
#include <QCheckBox>
#include <QDir>
#include <QTest>

#include "gui/viewer/graphs_page.h"
#include "gui/viewer/viewer_window.h"
#include "gui_test_support.h"
#include "viewer_test_support.h"

using namespace lumo::gui;
using namespace lumo::gui::test;

class ViewerScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void everyPageOfAFullLog() {
        const QString out = QStringLiteral(LUMO_BINARY_DIR "/screenshots");
        QVERIFY(QDir().mkpath(out));
        Frame f;
        f.window->setWindowState(Qt::WindowNoState);
        f.window->resize(1400, 900);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.window->openLog(writeGeneratedLog(f.folder, 1421, 0));
        auto* v = qobject_cast<ViewerWindow*>(f.window->activeChild());
        QVERIFY(v);
        QTRY_VERIFY_WITH_TIMEOUT(v->isLoaded(), 30000);
        const char* names[] = {"viewer_list", "viewer_graphs", "viewer_statistics", "viewer_setpoints",
                               "viewer_assignment"};
        for (int page = ViewerWindow::ListPage; page <= ViewerWindow::AssignmentPage; ++page) {
            v->showPage(static_cast<ViewerWindow::Page>(page));
            QCoreApplication::processEvents();
            if (page == ViewerWindow::GraphPage) {
                // Two series, so that the picture shows lines.
                const auto boxes = v->graphsPage()->findChildren<QCheckBox*>();
                QVERIFY(boxes.size() >= 2);
                boxes[0]->click();
                boxes[4]->click();
                QCoreApplication::processEvents();
            }
            QVERIFY(
                f.window->grab().save(out + QLatin1Char('/') + QLatin1String(names[page]) + QStringLiteral(".png")));
        }
    }
};

LUMO_GUI_TEST(ViewerScreenshotTest);
#include "viewer_screenshot_test.moc"
