// Every window of the program in a 1600×1000 frame, with its rules of layout checked and a
// picture of it written into the build folder (screenshots/layout_<window>_x<scale>.png)
// for review. ctest runs the class twice: at scale 1 and with QT_SCALE_FACTOR=2.
//
// The rules: no column caption is cut; the texts of "Событие" and of the archive panel's
// names and types are whole; in a setpoints window "Заданное значение" reaches the right
// edge; settings and the device window keep their natural size and no list box of theirs
// is stretched beyond its longest entry.
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "core/link/link_test.h"
#include "core/model/setpoints_file.h"
#include "gui/archive/archive_panel.h"
#include "gui/settings/settings_dialog.h"
#include "gui/shell/save_dialog.h"
#include "gui/viewer/viewer_window.h"
#include "gui_test_support.h"
#include "sim/sim.h"
#include "viewer_test_support.h"

using namespace lumo;
using namespace lumo::gui;
using namespace lumo::gui::test;

namespace {

QString shotPath(const QWidget* w, const char* name) {
    const QString dir = QStringLiteral(LUMO_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    return QStringLiteral("%1/layout_%2_x%3.png").arg(dir, QLatin1String(name)).arg(qRound(w->devicePixelRatioF()));
}

// Every shown column of every shown table: its caption fits.
QStringList clippedCaptions(QWidget* root) {
    QStringList out;
    for (QTableView* view : root->findChildren<QTableView*>()) {
        if (!view->isVisible() || !view->horizontalHeader()->isVisible() || !view->model()) continue;
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            if (view->isColumnHidden(c)) continue;
            const int needed = view->horizontalHeader()->sectionSizeHint(c);
            if (view->columnWidth(c) < needed)
                out << QStringLiteral("%1: %2 < %3")
                           .arg(view->model()->headerData(c, Qt::Horizontal).toString())
                           .arg(view->columnWidth(c))
                           .arg(needed);
        }
    }
    return out;
}

// The widest text of a column among its first rows.
int widestText(QTableView* view, int column, int rows = 1000) {
    const QFontMetrics metrics(view->font());
    int widest = 0;
    for (int r = 0; r < std::min(rows, view->model()->rowCount()); ++r)
        widest = std::max(widest, metrics.horizontalAdvance(view->model()->index(r, column).data().toString()));
    return widest;
}

// The small forms: their frame is as large as their layout asks and no list box is wider
// than twice what its longest entry needs.
void expectNaturalSize(QMdiSubWindow* sub) {
    QVERIFY(sub);
    QVERIFY(!sub->isMaximized());
    const QSize natural = sub->sizeHint();
    QVERIFY2(sub->width() <= natural.width() + 2 && sub->height() <= natural.height() + 2,
             qPrintable(QStringLiteral("%1x%2, natural %3x%4")
                            .arg(sub->width())
                            .arg(sub->height())
                            .arg(natural.width())
                            .arg(natural.height())));
    for (QComboBox* box : sub->findChildren<QComboBox*>()) {
        if (!box->isVisibleTo(sub)) continue;
        QVERIFY2(
            box->width() <= 2 * box->sizeHint().width(),
            qPrintable(
                QStringLiteral("%1: %2 for %3").arg(box->objectName()).arg(box->width()).arg(box->sizeHint().width())));
    }
}

}  // namespace

class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { sim::registerSimPorts(); }
    void init() { sim::resetDevices(); }

    void everyWindowInAFullFrame() {
        Frame f;
        MainWindow& w = *f.window;
        w.setWindowState(Qt::WindowNoState);
        w.resize(1600, 1000);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* mdi = w.findChild<QMdiArea*>();
        QVERIFY(mdi);

        // The archive panel over a folder of long names.
        const QString folder = f.path(QStringLiteral("Архив куста 12"));
        QVERIFY(QDir().mkpath(folder));
        for (const char* name :
             {"Куст_12_Скважина_345_07-03-2009_14-05-09.fls", "Уставки_станции_управления_длинное_имя.ust",
              "Отчет_по_журналу_событий_за_декабрь.csv"})
            touchFile(folder + QLatin1Char('/') + QString::fromUtf8(name));
        auto* panel = w.findChild<ArchivePanel*>();
        QVERIFY(panel);
        if (!panel->isVisible()) w.toggleArchivePanel();
        QTRY_VERIFY(panel->isVisible());
        QVERIFY(panel->browseTo(app::Location::at(folder.toStdString())));
        QCoreApplication::processEvents();
        QTableView* files = nullptr;
        for (QTableView* t : panel->findChildren<QTableView*>())
            if (t->model() && t->model()->columnCount() > 1) files = t;
        QVERIFY(files);
        for (int c : {0, 1}) {
            const QFontMetrics metrics(files->font());
            int widest = 0;
            for (int r = 0; r < files->model()->rowCount(); ++r)
                widest = std::max(widest, metrics.horizontalAdvance(files->model()->index(r, c).data().toString()));
            QVERIFY2(files->columnWidth(c) >= widest,
                     qPrintable(QStringLiteral("column %1: %2 < %3").arg(c).arg(files->columnWidth(c)).arg(widest)));
        }
        QVERIFY2(clippedCaptions(panel).isEmpty(), qPrintable(clippedCaptions(panel).join(QLatin1Char('\n'))));
        QVERIFY(w.grab().save(shotPath(&w, "main_archive")));

        // The viewer, maximised.
        w.openLog(writeGeneratedLog(f.folder, 1421, 2000));
        auto* viewer = qobject_cast<ViewerWindow*>(w.activeChild());
        QVERIFY(viewer);
        QTRY_VERIFY_WITH_TIMEOUT(viewer->isLoaded(), 30000);
        QCoreApplication::processEvents();
        QVERIFY2(clippedCaptions(viewer).isEmpty(), qPrintable(clippedCaptions(viewer).join(QLatin1Char('\n'))));
        QTableView* list = nullptr;
        for (QTableView* t : viewer->findChildren<QTableView*>())
            if (t->isVisible() && t->model() &&
                t->model()->headerData(3, Qt::Horizontal).toString() == QStringLiteral("Событие"))
                list = t;
        QVERIFY(list);
        QVERIFY(list->columnWidth(3) >= widestText(list, 3));
        QVERIFY(w.grab().save(shotPath(&w, "viewer")));

        // Settings over the maximised viewer: natural size, in front.
        w.openSettings();
        SettingsDialog* settings = w.settingsDialog();
        QVERIFY(settings);
        QCoreApplication::processEvents();
        expectNaturalSize(qobject_cast<QMdiSubWindow*>(settings->parentWidget()));
        QCOMPARE(mdi->activeSubWindow()->widget(), static_cast<QWidget*>(settings));
        QVERIFY(w.grab().save(shotPath(&w, "settings_general")));
        settings->showLinkPage();
        settings->presetLink(QStringLiteral("sim:controller:1421"), QStringLiteral("115200"), QStringLiteral("1"));
        QCoreApplication::processEvents();
        QVERIFY(w.grab().save(shotPath(&w, "settings_link")));
        std::atomic<bool> stop{false};
        QVERIFY(link::runLinkTest(w.link(), {{"sim:controller:1421"}, {"115200"}, {"1"}, true}, {}, stop, 0).ok());
        w.enableDeviceCommands(w.link().status());
        QVERIFY(qobject_cast<QMdiSubWindow*>(settings->parentWidget())->close());
        QTRY_VERIFY(!w.settingsDialog());

        // The device window, likewise.
        w.deviceCommand(DeviceCommand::SetClock);
        ChildWindow* device = nullptr;
        QTRY_VERIFY((device = [&] {
                        for (ChildWindow* c : w.childWindows())
                            if (c->kind() == ChildKind::Device) return c;
                        return static_cast<ChildWindow*>(nullptr);
                    }()) != nullptr);
        QCoreApplication::processEvents();
        expectNaturalSize(qobject_cast<QMdiSubWindow*>(device->parentWidget()));
        QVERIFY(w.grab().save(shotPath(&w, "device")));
        QVERIFY(qobject_cast<QMdiSubWindow*>(device->parentWidget())->close());

        const QString ust = f.path(QStringLiteral("wide.ust"));
        // The controller's windows: current state and its setpoints.
        for (const char* item : {"currentStateAction", "controllerSetpointsAction"}) {
            const ChildKind kind = QLatin1String(item) == QLatin1String("currentStateAction") ? ChildKind::CurrentState
                                                                                              : ChildKind::Setpoints;
            w.findChild<QAction*>(QLatin1String(item))->trigger();
            ChildWindow* opened = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((opened =
                                          [&] {
                                              for (ChildWindow* c : w.childWindows())
                                                  if (c->kind() == kind) return c;
                                              return static_cast<ChildWindow*>(nullptr);
                                          }()) != nullptr,
                                     60000);
            // Filled when its read has ended.
            QTRY_VERIFY_WITH_TIMEOUT(
                opened->findChild<QTableView*>() && opened->findChild<QTableView*>()->model()->rowCount() > 3, 60000);
            auto* sub = qobject_cast<QMdiSubWindow*>(opened->parentWidget());
            sub->resize(1200, 700);
            QCoreApplication::processEvents();
            QVERIFY2(clippedCaptions(opened).isEmpty(), qPrintable(clippedCaptions(opened).join(QLatin1Char('\n'))));
            QVERIFY(w.grab().save(shotPath(&w, kind == ChildKind::CurrentState ? "state" : "setpoints_controller")));
            if (kind == ChildKind::Setpoints) {
                // Its values become the file opened below.
                setSavePathChooser([&](QWidget*, const SaveRequest&) { return ust; });
                opened->saveDocument();
                setSavePathChooser({});
                QVERIFY(QFileInfo::exists(ust));
                // The window's version field holds what the controller reported; the file
                // is to open as a 1421 controller's.
                QFile file(ust);
                QVERIFY(file.open(QIODevice::ReadWrite));
                QVERIFY(file.seek(static_cast<qint64>(model::kSetpointsVersionOffset)));
                const char version[4] = {static_cast<char>(1421 & 0xFF), static_cast<char>(1421 >> 8), 0, 0};
                QCOMPARE(file.write(version, 4), qint64(4));
            }
            QVERIFY(sub->close());
            QTRY_VERIFY(!w.childWindows().contains(opened));
        }
        // A setpoints window from a file: "Заданное значение" takes the rest of the width.
        ChildWindow* fromFile = nullptr;
        {
            // Any refusal would be a fault: it is caught, so that it fails the test.
            MessageBoxCatcher refusal;
            w.openSetpointsFile(ust);
            QTRY_VERIFY_WITH_TIMEOUT((fromFile =
                                          [&] {
                                              for (ChildWindow* c : w.childWindows())
                                                  if (c->kind() == ChildKind::Setpoints) return c;
                                              return static_cast<ChildWindow*>(nullptr);
                                          }()) != nullptr ||
                                         refusal.seen,
                                     30000);
            QVERIFY2(!refusal.seen, qPrintable(refusal.text));
        }
        auto* fileSub = qobject_cast<QMdiSubWindow*>(fromFile->parentWidget());
        fileSub->resize(1200, 700);
        QCoreApplication::processEvents();
        auto* grid = fromFile->findChild<QTableView*>();
        QVERIFY(grid);
        int used = 0;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c)) used += grid->columnWidth(c);
        const int viewport = grid->viewport()->width();
        QVERIFY2(used >= viewport - 30 && used <= viewport + 2,
                 qPrintable(QStringLiteral("columns %1, view %2").arg(used).arg(viewport)));
        QVERIFY2(clippedCaptions(fromFile).isEmpty(), qPrintable(clippedCaptions(fromFile).join(QLatin1Char('\n'))));
        QVERIFY(w.grab().save(shotPath(&w, "setpoints_file")));
        QVERIFY(fileSub->close());
    }
};

LUMO_GUI_TEST(LayoutTest);
#include "layout_test.moc"
