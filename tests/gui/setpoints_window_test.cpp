// The setpoints window against the in-process simulated 1421 controller: the tabs and rows
// it reads, the number editor refusing a character the record cannot take and accepting a
// value, and a write that succeeds and is seen again when the controller is read back.
#include <QHeaderView>
#include <QTest>

#include <memory>

#include "core/setpoints/read.h"
#include "core/setpoints/write.h"
#include "device_test_support.h"
#include "gui/setpoints/setpoints_grid.h"
#include "gui/setpoints/setpoints_window.h"
#include "gui_test_support.h"
#include "sim/sim.h"

using namespace lumo;
using namespace lumo::gui;
using namespace lumo::gui::test;

namespace {

constexpr int kWriteTimeoutMs = 120000;
const char* const kPort = "sim:controller:1421";

struct Bench {
    std::unique_ptr<link::Link> link = openSimLink(kPort);
    std::unique_ptr<SetpointsWindow> window;

    Bench() {
        window.reset(static_cast<SetpointsWindow*>(createSetpointsFromController(1421, *link)));
        if (window) window->show();
    }
    setpoints::TableModel& core() { return window->model(); }
    QModelIndex index(int gridRow, int column) const { return window->table()->model()->index(gridRow - 1, column); }

    // A writable number setting of the current tab with divisor 1 and room above its max
    // within the editor's 8 characters; 0 when there is none.
    int numberRow() {
        for (int g = 1; g < core().gridRowCount(); ++g) {
            const auto s = core().rowState(g);
            const auto* r = core().recordAt(g);
            if (s.writable && !s.list && r && r->divisor == 1 && r->min >= 0 && r->max < r->min + 1000000 &&
                r->max > r->min)
                return g;
        }
        return 0;
    }
    SetpointNumberEdit* openEditor(int gridRow) {
        window->table()->setCurrentIndex(index(gridRow, 7));
        window->table()->edit(index(gridRow, 7));
        // An editor closed before is hidden until its deferred deletion.
        for (auto* e : window->table()->findChildren<SetpointNumberEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    }
    static void clear(QWidget* edit) {
        for (int i = 0; i < 10; ++i) QTest::keyClick(edit, Qt::Key_Backspace);
    }
    // Types `value` into the editor of the row and accepts it with Enter.
    bool enter(int gridRow, int value) {
        auto* edit = openEditor(gridRow);
        if (!edit) return false;
        clear(edit);
        QTest::keyClicks(edit, QString::number(value));
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
        return !core().editor();
    }
};

}  // namespace

class SetpointsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { sim::resetDevices(); }

    void showsTheTabsAndRowsRead() {
        Bench b;
        QVERIFY(b.window);
        auto& m = b.core();
        QVERIFY(!m.tabs().empty());
        QCOMPARE(b.window->tabs()->count(), static_cast<int>(m.tabs().size()));
        for (int t = 0; t < b.window->tabs()->count(); ++t)
            QCOMPARE(b.window->tabs()->tabText(t), QString::fromStdString(m.tabs()[static_cast<std::size_t>(t)].caption));
        QCOMPARE(b.window->windowTitle(), QString::fromUtf8(setpoints::kControllerCaption));
        QCOMPARE(b.window->dateLine()->text(), QString::fromStdString(m.dateTimeText()));

        // Every tab shows its rows, cell for cell as the model has them.
        auto* grid = b.window->table()->model();
        for (int t = 0; t < b.window->tabs()->count(); ++t) {
            b.window->tabs()->setCurrentIndex(t);
            QCOMPARE(grid->rowCount(), static_cast<int>(m.tabs()[static_cast<std::size_t>(t)].rows.size()));
            QVERIFY(grid->rowCount() > 0);
            for (int c = 0; c < setpoints::kGridColumns; ++c) {
                QCOMPARE(grid->headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(setpoints::ColumnHeader(c)));
                QCOMPARE(grid->index(0, c).data().toString(), QString::fromStdString(m.cellText(1, c)));
            }
        }
        // With a controller answering, every button but stop.
        QVERIFY(b.window->button(QStringLiteral("Считать из контроллера"))->isEnabled());
        QVERIFY(b.window->button(QStringLiteral("Записать в контроллер"))->isEnabled());
        QVERIFY(!b.window->button(QStringLiteral("Остановить"))->isEnabled());
    }

    void refusesWhatTheRecordCannotTakeAndAcceptsAValue() {
        Bench b;
        QVERIFY(b.window);
        const int row = b.numberRow();
        QVERIFY(row > 0);
        const auto* r = b.core().recordAt(row);
        auto* edit = b.openEditor(row);
        QVERIFY(edit);
        Bench::clear(edit);
        QCOMPARE(edit->text(), QString());
        // Divisor 1: no decimal separator.
        QTest::keyClicks(edit, QStringLiteral(","));
        QCOMPARE(edit->text(), QString());
        // One above max: the last digit is refused.
        const QString above = QString::number(r->max + 1);
        QTest::keyClicks(edit, above);
        QCOMPARE(edit->text(), above.left(above.size() - 1));
        QTest::keyClick(edit, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(!b.core().editor());

        const int value = r->target == r->max ? r->min : r->max;
        QVERIFY(b.enter(row, value));
        QCOMPARE(b.core().recordAt(row)->target, value);
        QCOMPARE(b.index(row, 7).data().toString(), QString::fromStdString(b.core().cellText(row, 7)));
    }

    void writesAndReadsBack() {
        Bench b;
        QVERIFY(b.window);
        const int row = b.numberRow();
        QVERIFY(row > 0);
        const auto* r = b.core().recordAt(row);
        const int value = r->value == r->max ? r->min : r->max;
        b.core().markNone();
        QVERIFY(b.enter(row, value));
        if (!b.core().rowState(row).marked) {
            auto* view = b.window->table();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(b.index(row, 6)).center());
        }
        QVERIFY(b.core().rowState(row).marked);

        b.window->button(QStringLiteral("Записать в контроллер"))->click();
        QVERIFY(b.window->writingToController() || b.window->statusLine()->text().size() > 0);
        QVERIFY(QTest::qWaitFor([&] { return !b.window->writingToController(); }, kWriteTimeoutMs));
        QCOMPARE(b.window->statusLine()->text(), QString::fromUtf8(setpoints::kWriteDoneText));
        QVERIFY(!b.core().rowState(row).marked);
        QCOMPARE(b.core().recordAt(row)->value, value);

        // A fresh window on the controller reads the written value.
        std::unique_ptr<ChildWindow> again(createSetpointsFromController(1421, *b.link));
        QVERIFY(again);
        auto* second = static_cast<SetpointsWindow*>(again.get());
        QCOMPARE(second->model().recordAt(row)->value, value);
    }
};

LUMO_GUI_TEST(SetpointsWindowTest);
#include "setpoints_window_test.moc"
