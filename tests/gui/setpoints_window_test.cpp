// The setpoints window against the in-process simulated controllers: the tabs and rows it
// reads (1421, 1304, the single tab of 1422), the number editor refusing a character the
// record cannot take and accepting a value, the marking commands, Enter in column 6, a write
// that succeeds and is seen again when the controller is read back, a write refused by local
// control with its highlighted row, "Остановить", and "Сохранить"; the backup before a write
// (and a write it stops), "Сравнить с файлом..." and "Восстановить из резервной копии...".
#include <QAbstractItemModelTester>
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

#include "core/model/description_files.h"
#include "core/model/family_map.h"
#include "core/setpoints/read.h"
#include "core/setpoints/write.h"
#include "core/text/codepage.h"
#include "device_test_support.h"
#include "gui/setpoints/setpoints_grid.h"
#include "gui/setpoints/setpoints_window.h"
#include "gui/shell/export_output.h"
#include "gui/shell/save_dialog.h"
#include "gui_test_support.h"
#include "sim/register_bank.h"
#include "sim/sim.h"
#include "stall_probe.h"

using namespace lumo;
using namespace lumo::gui;
using namespace lumo::gui::test;

namespace {

constexpr int kWorkTimeoutMs = 120000;
const QColor kHighlight(255, 128, 128);

struct Bench {
    std::unique_ptr<link::Link> link;
    std::unique_ptr<SetpointsWindow> window;
    // Backups and the write journal of the window.
    QTemporaryDir archive;

    explicit Bench(const std::string& port = "sim:controller:1421", std::uint16_t version = 1421)
        : link(openSimLink(port)) {
        window.reset(static_cast<SetpointsWindow*>(createSetpointsFromController(version, *link)));
        if (!window) return;
        window->setArchiveRoot(archive.path().toStdString());
        window->show();
        waitIdle();
    }
    bool waitIdle() const {
        return QTest::qWaitFor([&] { return !window->busy(); }, kWorkTimeoutMs);
    }
    setpoints::TableModel& core() { return window->model(); }
    QModelIndex index(int gridRow, int column) const { return window->table()->model()->index(gridRow - 1, column); }
    QToolButton* button(const char* text) const { return window->button(QString::fromUtf8(text)); }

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
    std::vector<int> writableRows() {
        std::vector<int> rows;
        for (int g = 1; g < core().gridRowCount(); ++g)
            if (core().rowState(g).writable) rows.push_back(g);
        return rows;
    }
    // Selecting the cell of column 7 opens its editor.
    SetpointNumberEdit* openEditor(int gridRow) {
        window->table()->setCurrentIndex(index(gridRow, 1));
        window->table()->setCurrentIndex(index(gridRow, 7));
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
    // Writes the marked rows and waits for the end; the status line's text.
    QString write() {
        button("Записать в контроллер")->click();
        waitIdle();
        return window->statusLine()->text();
    }
};

}  // namespace

class SetpointsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { sim::registerSimPorts(); }

    // The read and the write (with its version check) against a controller that has stopped
    // answering: the command takes seconds, the GUI thread keeps running its loop.
    void commandsNeverStallTheGuiThread_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("read") << "Считать из контроллера";
        QTest::newRow("write") << "Записать в контроллер";
    }
    void commandsNeverStallTheGuiThread() {
        QFETCH(QString, command);
        const std::string port = "sim:controller:1421:silent=0";
        Bench b(port);
        QVERIFY(b.window);
        b.button("Записывать все")->click();
        auto device = sim::deviceFor(port);
        device->setFaults(sim::Faults{.silentAttempts = 1000000});
        StallProbe probe;
        QElapsedTimer took;
        took.start();
        MessageBoxCatcher box;
        QToolButton* button = b.window->button(command);
        QVERIFY(button && button->isEnabled());
        button->click();
        QVERIFY(b.window->busy());
        QVERIFY(b.waitIdle());
        const qint64 stall = probe.longestMs();
        device->setFaults({});
        const qint64 ms = took.elapsed();
        qInfo("%s: the command took %lld ms, the longest stall was %lld ms", qPrintable(command), ms, stall);
        QVERIFY2(ms > 1000, qPrintable(QStringLiteral("the command took only %1 ms").arg(ms)));
        QVERIFY2(stall < kLongestStallMs, qPrintable(QStringLiteral("the GUI thread stalled %1 ms").arg(stall)));
        // Both end in a message box: the read's refusal, the write's failed check.
        QTRY_VERIFY(box.seen);
    }

    void gridPassesTheItemModelTesterThroughTabsAndEdits() {
        auto model = setpoints::TableModel::ForVersion(1421);
        QVERIFY(model);
        SetpointsGrid grid(*model);
        QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(model->tabs().size() > 1);
        for (std::size_t t = 0; t < model->tabs().size(); ++t) {
            model->setCurrentTab(t);
            grid.refresh();
            QCOMPARE(grid.columnCount(), setpoints::kGridColumns);
        }
        model->markAll();
        grid.refresh();
        QVERIFY(grid.rowCount() > 0);
        for (int c = 0; c < grid.columnCount(); ++c) (void)grid.index(0, c).data(Qt::BackgroundRole);
    }
    void init() { sim::resetDevices(); }
    void cleanup() {
        setSavePathChooser({});
        setUstFileChooser({});
    }

    void showsTheTabsAndRowsRead() {
        struct Case {
            const char* port;
            std::uint16_t version;
            bool hexAddresses;
        };
        const Case cases[] = {{"sim:controller:1421", 1421, true}, {"sim:controller:1304", 1304, false}};
        for (const Case& c : cases) {
            Bench b(c.port, c.version);
            QVERIFY2(b.window, c.port);
            auto& m = b.core();
            QVERIFY(!m.tabs().empty());
            QCOMPARE(b.window->tabs()->count(), static_cast<int>(m.tabs().size()));
            for (int t = 0; t < b.window->tabs()->count(); ++t)
                QCOMPARE(b.window->tabs()->tabText(t),
                         QString::fromStdString(m.tabs()[static_cast<std::size_t>(t)].caption));
            QCOMPARE(b.window->tabs()->tabText(0), QStringLiteral("Режим работы"));
            QCOMPARE(b.window->windowTitle(), QString::fromUtf8(setpoints::kControllerCaption));
            QVERIFY(!b.window->dateLine()->text().isEmpty());
            QCOMPARE(b.window->dateLine()->text(), QString::fromStdString(m.dateTimeText()));

            // Every tab shows its rows, cell for cell as the model has them.
            auto* grid = b.window->table()->model();
            for (int t = 0; t < b.window->tabs()->count(); ++t) {
                b.window->tabs()->setCurrentIndex(t);
                QCOMPARE(grid->rowCount(), static_cast<int>(m.tabs()[static_cast<std::size_t>(t)].rows.size()));
                QVERIFY(grid->rowCount() > 0);
                for (int c = 0; c < setpoints::kGridColumns; ++c) {
                    QCOMPARE(grid->headerData(c, Qt::Horizontal).toString(),
                             QString::fromUtf8(setpoints::columnHeader(c)));
                    QCOMPARE(grid->index(0, c).data().toString(), QString::fromStdString(m.cellText(1, c)));
                }
                const QString address = grid->index(0, 0).data().toString();
                QCOMPARE(address.startsWith(QLatin1Char('$')), c.hexAddresses);
                if (!c.hexAddresses) QCOMPARE(address.at(2), QLatin1Char(','));
            }
            // With a controller answering, every button but stop.
            QVERIFY(b.button("Считать из контроллера")->isEnabled());
            QVERIFY(b.button("Записать в контроллер")->isEnabled());
            QVERIFY(!b.button("Остановить")->isEnabled());
            QVERIFY(!b.button("Считать из контроллера")->icon().isNull());
            QCOMPARE(b.button("Записывать все")->toolTip(), QStringLiteral("Записывать все"));
        }
    }

    void version1422HasTheSingleTab() {
        Bench b("sim:controller:1422", 1422);
        QVERIFY(b.window);
        QCOMPARE(b.window->tabs()->count(), 1);
        QCOMPARE(b.window->tabs()->tabText(0), QStringLiteral("Уставки"));
        // The rows with a three-digit code come first, in code order.
        auto* grid = b.window->table()->model();
        QVERIFY(grid->rowCount() > 3);
        int last = -1;
        for (int r = 0; r < 3; ++r) {
            const QString name = grid->index(r, 1).data().toString();
            bool ok = false;
            const int code = name.left(3).toInt(&ok);
            QVERIFY2(ok, qPrintable(name));
            QVERIFY(code > last);
            last = code;
        }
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
        QCOMPARE(b.core().rowState(row).marked, value != r->value);
        QCOMPARE(b.index(row, 7).data().toString(), QString::fromStdString(b.core().cellText(row, 7)));
    }

    // Ctrl+A, then 45, in an editor holding 30 must give 45, never 3045; the editor opens
    // with its text selected, so typing at once replaces it too.
    void selectedTextIsReplacedByTyping() {
        Bench b;
        QVERIFY(b.window);
        // A whole-number record with room for 3 and 45: typed over the other, each must come
        // out alone.
        int row = 0;
        for (int g = 1; g < b.core().gridRowCount() && !row; ++g) {
            const auto* r = b.core().recordAt(g);
            if (b.core().rowState(g).writable && !b.core().rowState(g).list && r && r->divisor == 1 && r->min >= 0 &&
                r->min <= 3 && r->max >= 45)
                row = g;
        }
        QVERIFY(row > 0);
        const int low = 3, high = 45;
        QVERIFY(b.enter(row, low));
        auto* edit = b.openEditor(row);
        QVERIFY(edit);
        QCOMPARE(edit->text(), QString::number(low));
        QCOMPARE(edit->selectedText(), edit->text());
        QTest::keyClicks(edit, QString::number(high));
        QCOMPARE(edit->text(), QString::number(high));
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(edit->selectedText(), QString::number(high));
        QTest::keyClicks(edit, QString::number(low));
        QCOMPARE(edit->text(), QString::number(low));
        // A character the record refuses leaves the selected text as it was.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral(","));
        QCOMPARE(edit->text(), QString::number(low));
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(b.core().recordAt(row)->target, low);
    }

    void markingCommandsAndEnterInColumnSix() {
        Bench b;
        QVERIFY(b.window);
        const auto rows = b.writableRows();
        QVERIFY(rows.size() > 1);
        b.button("Записывать все")->click();
        for (int g : rows) QVERIFY(b.core().rowState(g).marked);
        QCOMPARE(b.index(rows.front(), 6).data().toString(), QStringLiteral("Да"));
        // The other tabs are not touched.
        const auto otherRows = b.core().tabRows(1);
        int otherMarked = 0;
        for (const auto& row : otherRows) otherMarked += b.core().table().cell(row.cell).write == 1;
        QCOMPARE(otherMarked, 0);

        b.button("Не записывать ничего")->click();
        for (int g : rows) QVERIFY(!b.core().rowState(g).marked);
        QCOMPARE(b.index(rows.front(), 6).data().toString(), QStringLiteral("Нет"));

        // Enter in column 6 toggles the mark, a second Enter takes it off again.
        auto* view = b.window->table();
        view->setFocus();
        view->setCurrentIndex(b.index(rows.front(), 6));
        QTest::keyClick(view, Qt::Key_Return);
        QVERIFY(b.core().rowState(rows.front()).marked);
        QTest::keyClick(view, Qt::Key_Return);
        QVERIFY(!b.core().rowState(rows.front()).marked);

        // Factory setpoints: marked exactly where the factory value differs from the value.
        const int changed = rows.front();
        auto& record = b.core().table().cell(b.core().currentTabRows()[static_cast<std::size_t>(changed - 1)].cell);
        b.button("Восстановить заводские уставки")->click();
        int differing = 0;
        for (int g : rows) {
            const auto* r = b.core().recordAt(g);
            QCOMPARE(b.core().rowState(g).marked, r->factory != r->value);
            if (r->factory != r->value) {
                QCOMPARE(r->target, r->factory);
                ++differing;
            }
        }
        // A value moved off its factory value is offered back.
        record.value = record.factory == record.max ? record.min : record.max;
        b.button("Восстановить заводские уставки")->click();
        QVERIFY(b.core().rowState(changed).marked);
        QCOMPARE(record.target, record.factory);
        (void)differing;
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

        QCOMPARE(b.write(), QString::fromUtf8(setpoints::kWriteDoneText));
        QVERIFY(!b.core().rowState(row).marked);
        QCOMPARE(b.core().recordAt(row)->value, value);
        QVERIFY(!b.core().highlight());
        // The backup made first is named in the status line; the journal has the row.
        const QString backupLine = b.window->backupLine()->text();
        QVERIFY2(backupLine.startsWith(QStringLiteral("Резервная копия: ") + b.archive.path() +
                                       QStringLiteral("/Archivs/Ust/Резерв/12_345_")),
                 qPrintable(backupLine));
        QVERIFY(QFileInfo::exists(backupLine.mid(17)));
        QVERIFY(QFileInfo::exists(b.archive.path() + QStringLiteral("/Archivs/Ust/Журнал записи уставок.csv")));

        // A fresh window on the controller reads the written value.
        std::unique_ptr<SetpointsWindow> again(
            static_cast<SetpointsWindow*>(createSetpointsFromController(1421, *b.link)));
        QVERIFY(again);
        QVERIFY(QTest::qWaitFor([&] { return !again->busy(); }, kWorkTimeoutMs));
        QCOMPARE(again->model().recordAt(row)->value, value);
    }

    // A marked target beyond its record (as a damaged .ust brings one) stops the window's
    // write before any request: the refusal names the row, which is highlighted.
    void outOfRangeTargetIsRefusedBeforeAnyRequest() {
        Bench b;
        QVERIFY(b.window);
        const int row = b.numberRow();
        QVERIFY(row > 0);
        b.core().markNone();
        const int cell = b.core().currentTabRows()[static_cast<std::size_t>(row - 1)].cell;
        auto& r = b.core().table().cell(cell);
        r.target = r.max + 1;
        r.write = 1;
        // The write may replace the window's table: keep the name, not the reference.
        const QString name = QString::fromStdString(r.name);
        const auto device = sim::deviceFor("sim:controller:1421");
        QVERIFY(device);
        const std::size_t before = device->requestsSeen();
        MessageBoxCatcher box;
        b.button("Записать в контроллер")->click();
        QVERIFY(QTest::qWaitFor([&] { return box.seen; }, 5000));
        QCOMPARE(box.title, QStringLiteral("Информация"));
        QVERIFY2(box.text.startsWith(QStringLiteral("Значение вне допустимого диапазона: ")), qPrintable(box.text));
        QVERIFY2(box.text.contains(name), qPrintable(box.text + QStringLiteral(" / ") + name));
        QVERIFY(b.core().rowState(row).highlighted);
        QVERIFY(b.core().rowState(row).marked);
        QCOMPARE(device->requestsSeen(), before);
        QVERIFY(!b.window->busy());
    }

    void localControlRefusesTheWriteAndHighlightsTheRow() {
        Bench b("sim:controller:1421:local-control", 1421);
        QVERIFY(b.window);
        const auto rows = b.writableRows();
        QVERIFY(rows.size() > 1);
        b.button("Записывать все")->click();
        QCOMPARE(b.write(), QStringLiteral("Нет доступа к управлению (управление местное)"));
        // The first row failed: it is highlighted and every mark stays for a retry.
        const int first = rows.front();
        QVERIFY(b.core().rowState(first).highlighted);
        for (int g : rows) QVERIFY(b.core().rowState(g).marked);
        for (int c = 1; c < setpoints::kGridColumns; ++c)
            QCOMPARE(b.index(first, c).data(Qt::BackgroundRole).value<QColor>(), kHighlight);
        QVERIFY(!b.index(first, 0).data(Qt::BackgroundRole).isValid());
        QVERIFY(!b.index(rows.back(), 1).data(Qt::BackgroundRole).isValid());
        // For review: the window with its highlighted row.
        QDir().mkpath(QStringLiteral(LUMO_BINARY_DIR "/screenshots"));
        b.window->resize(1100, 640);
        QCoreApplication::processEvents();
        b.window->grab().save(QStringLiteral(LUMO_BINARY_DIR "/screenshots/setpoints_window_highlight.png"));
        QCOMPARE(b.window->statusLine()->text(), QStringLiteral("Нет доступа к управлению (управление местное)"));
        // The buttons are back.
        QVERIFY(b.button("Записать в контроллер")->isEnabled());
        QVERIFY(!b.button("Остановить")->isEnabled());
    }

    void stopEndsTheWrite() {
        Bench b;
        QVERIFY(b.window);
        const auto rows = b.writableRows();
        QVERIFY(rows.size() > 2);
        b.button("Записывать все")->click();
        b.button("Записать в контроллер")->click();
        QVERIFY(b.window->writingToController());
        QVERIFY(b.button("Остановить")->isEnabled());
        for (const char* off : {"Считать из контроллера", "Записать в контроллер", "Записывать все",
                                "Не записывать ничего", "Восстановить заводские уставки"})
            QVERIFY2(!b.button(off)->isEnabled(), off);
        QVERIFY(!b.window->table()->isEnabled());
        b.button("Остановить")->click();
        QVERIFY(b.waitIdle());
        QCOMPARE(b.window->statusLine()->text(), QString::fromUtf8(setpoints::kWriteStoppedText));
        // The rows written lost their marks; the one the write stopped at and the rest keep them.
        const auto highlight = b.core().highlight();
        QVERIFY(highlight);
        bool reached = false;
        for (int g : rows) {
            reached = reached || b.core().rowState(g).highlighted;
            QCOMPARE(b.core().rowState(g).marked, reached);
        }
        QVERIFY(reached);
        QVERIFY(!b.button("Остановить")->isEnabled());
        QVERIFY(b.button("Записать в контроллер")->isEnabled());
    }

    void speedChangeLeavesTheProgramWithoutALink() {
        // A link found at 38400 baud: writing the exchange speed ends the write and the link.
        auto link =
            std::make_unique<link::Link>("lumo_test_gui_speed_" + std::to_string(QCoreApplication::applicationPid()));
        std::atomic<bool> stop{false};
        QVERIFY(
            link::runLinkTest(*link, link::LinkTestInput{{"sim:controller:1421"}, {"38400"}, {"1"}, true}, {}, stop, 0)
                .ok());
        QCOMPARE(link->status(), link::LinkStatus::Controller);
        Frame frame;
        QTemporaryDir archive;  // the backup before the write goes there
        frame.window->settings().archiveRoot = archive.path().toStdString();
        frame.window->enableDeviceCommands(link::LinkStatus::Controller);
        frame.window->setStatusPanel(0, QStringLiteral("Порт:COM1"));
        frame.window->setStatusPanel(1, QStringLiteral("Скорость:38400"));
        auto* window = static_cast<SetpointsWindow*>(createSetpointsFromController(1421, *link));
        QVERIFY(window);
        frame.window->mdiArea()->addSubWindow(window);
        window->show();
        QVERIFY(QTest::qWaitFor([&] { return !window->busy(); }, kWorkTimeoutMs));

        auto& m = window->model();
        std::optional<std::size_t> tab, position;
        for (std::size_t t = 0; t < m.tabs().size() && !tab; ++t) {
            const auto rows = m.tabRows(t);
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (rows[i].cell == model::cellIndex(11, 8)) {
                    tab = t;
                    position = i;
                }
        }
        QVERIFY2(tab, "the exchange speed is a setting");
        window->tabs()->setCurrentIndex(static_cast<int>(*tab));
        m.markNone();
        auto& speed = m.table().at(11, 8);
        speed.target = speed.value == speed.max ? speed.min : speed.max;
        speed.write = 1;
        window->button(QStringLiteral("Записать в контроллер"))->click();
        QVERIFY(QTest::qWaitFor([&] { return !window->busy(); }, kWorkTimeoutMs));
        QCOMPARE(window->statusLine()->text(), QStringLiteral("Изменена скорость обмена"));
        QVERIFY(link->status() != link::LinkStatus::Controller);
        QCOMPARE(frame.window->statusPanel(0), QStringLiteral("Порт:"));
        QCOMPARE(frame.window->statusPanel(1), QStringLiteral("Скорость:"));
        auto* readUst = frame.window->findChild<QAction*>(QStringLiteral("controllerSetpointsToolButton"));
        QVERIFY(readUst);
        QVERIFY(!readUst->isEnabled());
        // In the window only the marking commands stay.
        QVERIFY(!window->button(QStringLiteral("Считать из контроллера"))->isEnabled());
        QVERIFY(!window->button(QStringLiteral("Записать в контроллер"))->isEnabled());
        QVERIFY(!window->button(QStringLiteral("Остановить"))->isEnabled());
        QVERIFY(window->button(QStringLiteral("Записывать все"))->isEnabled());
        QVERIFY(window->button(QStringLiteral("Восстановить заводские уставки"))->isEnabled());
        (void)position;
    }

    // "Сравнить с файлом...": the rows whose values differ are painted, "только отличия" hides
    // the others, and the comparison is exported; a file of another family is refused.
    void compareHighlightsFiltersAndExports() {
        Bench b;
        QVERIFY(b.window);
        auto table = b.core().table();
        table.at(0, 2).value += 7;                                 // $5102
        table.at(0, 1).value = table.at(0, 1).value == 0 ? 1 : 0;  // $5101, a list cell
        const QString other = b.archive.filePath(QStringLiteral("другой.ust"));
        QVERIFY(model::saveSetpointsFile(table, 1421, other.toStdString()));
        setUstFileChooser([&](QWidget*, const QString& title, const QString&) {
            return title == QStringLiteral("Сравнить с файлом...") ? other : QString();
        });
        b.button("Сравнить с файлом...")->click();
        QVERIFY(b.waitIdle());
        QCOMPARE(b.window->differences().size(), std::size_t(2));
        QCOMPARE(b.window->compareLine()->text(), QStringLiteral("Отличий: 2 (другой.ust)"));

        b.window->tabs()->setCurrentIndex(0);
        auto* view = b.window->table();
        const int rows = view->model()->rowCount();
        std::vector<QString> painted;
        for (int r = 0; r < rows; ++r) {
            const QVariant bg = view->model()->index(r, 1).data(Qt::BackgroundRole);
            if (bg.isValid()) {
                QCOMPARE(bg.value<QColor>(), QColor(255, 255, 160));
                painted.push_back(view->model()->index(r, 0).data().toString());
            }
        }
        QCOMPARE(painted, (std::vector<QString>{QStringLiteral("$5101"), QStringLiteral("$5102")}));
        QVERIFY(b.window->onlyDifferences()->isEnabled());
        b.window->onlyDifferences()->setChecked(true);
        std::vector<QString> shown;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            if (!view->isRowHidden(r)) shown.push_back(view->model()->index(r, 0).data().toString());
        QCOMPARE(shown, painted);
        b.window->onlyDifferences()->setChecked(false);
        for (int r = 0; r < view->model()->rowCount(); ++r) QVERIFY(!view->isRowHidden(r));

        const QString csv = b.archive.filePath(QStringLiteral("сравнение.csv"));
        setSavePathChooser([&](QWidget*, const SaveRequest&) { return csv; });
        b.button("Экспортировать сравнение...")->click();
        QTRY_VERIFY(!exportWriting(b.window.get()));
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromStdString(text::cp1251ToUtf8(f.readAll().toStdString()))
                                      .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("Вкладка;Адрес;Наименование;Един. измер.;Текущее значение;другой.ust"));
        QVERIFY2(lines[1].startsWith(QStringLiteral("Режим работы;$5101;")), qPrintable(lines[1]));
        QVERIFY2(lines[2].endsWith(QStringLiteral(";сек;30;37")), qPrintable(lines[2]));

        auto foreign = *model::copyFamilyTable(1304);
        foreign.at(3, 0).value = 1304;
        const QString foreignPath = b.archive.filePath(QStringLiteral("1304.ust"));
        QVERIFY(model::saveSetpointsFile(foreign, 1304, foreignPath.toStdString()));
        MessageBoxCatcher box;
        b.window->compareWith(foreignPath);
        QVERIFY(b.waitIdle());
        QTRY_VERIFY(box.seen);
        QVERIFY2(box.text.startsWith(QString::fromUtf8(setpoints::kDifferentFamiliesText)), qPrintable(box.text));
        QCOMPARE(b.window->differences().size(), std::size_t(2));  // the comparison before stays
    }

    // "Восстановить из резервной копии...": two setpoints changed behind the window's back are
    // written back, exactly those, after a new backup.
    void restoreWritesExactlyTheDifferingCells() {
        Bench b;
        QVERIFY(b.window);
        const QString backup = b.archive.filePath(QStringLiteral("резерв.ust"));
        QVERIFY(model::saveSetpointsFile(b.core().table(), 1421, backup.toStdString()));
        auto device = sim::deviceFor("sim:controller:1421");
        device->withRegisters([](sim::RegisterBank& bank) {
            const std::uint16_t autostart = 77, pad = 4321;
            bank.write(0x5102, std::span(&autostart, 1));
            bank.write(0x5241, std::span(&pad, 1));
        });
        device->clearHistory();
        QString folder;
        setUstFileChooser([&](QWidget*, const QString&, const QString& f) {
            folder = f;
            return backup;
        });
        QToolButton* restore = b.button("Восстановить из резервной копии...");
        QVERIFY(restore && restore->isEnabled());
        restore->click();
        QVERIFY(b.waitIdle());
        QCOMPARE(folder, b.archive.path() + QStringLiteral("/Archivs/Ust/Резерв"));
        QCOMPARE(b.window->statusLine()->text(), QString::fromUtf8(setpoints::kWriteDoneText));
        std::vector<int> written;
        for (const auto& r : device->requestHistory())
            if (r.size() >= 6 && (r[1] == 6 || r[1] == 16)) written.push_back(r[2] << 8 | r[3]);
        std::sort(written.begin(), written.end());
        QCOMPARE(written, (std::vector<int>{0x5102, 0x5241}));
        QVERIFY(b.window->differences().empty());  // read back: the controller is the backup again
        QVERIFY2(b.window->backupLine()->text().contains(QStringLiteral("/Archivs/Ust/Резерв/4321_345_")),
                 qPrintable(b.window->backupLine()->text()));
        QCOMPARE(b.core().table().at(0, 2).value, 30);
    }

    // The controller refuses a block the backup reads: the write does not start, the status
    // line says why, the row keeps its mark and is shown, and no journal is written.
    void failedBackupStopsTheWriteBeforeItStarts() {
        Bench b;
        QVERIFY(b.window);
        const int row = b.numberRow();
        QVERIFY(row > 0);
        const auto* r = b.core().recordAt(row);
        QVERIFY(b.enter(row, r->value == r->max ? r->min : r->max));
        QVERIFY(b.core().rowState(row).marked);
        auto device = sim::deviceFor("sim:controller:1421");
        sim::Faults faults;
        faults.exception = 2;
        faults.onlyRegister = 0x5300;
        device->setFaults(faults);
        device->clearHistory();
        QCOMPARE(b.write(), QString::fromUtf8(setpoints::kBackupReadFailedText));
        device->setFaults({});
        for (const auto& q : device->requestHistory()) QVERIFY(q.size() < 2 || (q[1] != 6 && q[1] != 16));
        QVERIFY(b.core().rowState(row).marked);
        QVERIFY(b.core().rowState(row).highlighted);
        QVERIFY(b.window->backupLine()->text().isEmpty());
        QVERIFY(!QFileInfo::exists(b.archive.path() + QStringLiteral("/Archivs/Ust/Журнал записи уставок.csv")));
        QVERIFY(b.button("Записать в контроллер")->isEnabled());
    }

    void saveProposesTheStationNameInTheUstFolder() {
        auto link = openSimLink("sim:controller:1304");
        Frame frame;
        QTemporaryDir archive;
        frame.window->settings().archiveRoot = archive.path().toStdString();
        auto* window = static_cast<SetpointsWindow*>(createSetpointsFromController(1304, *link));
        QVERIFY(window);
        frame.window->mdiArea()->addSubWindow(window);
        window->show();
        QVERIFY(QTest::qWaitFor([&] { return !window->busy(); }, kWorkTimeoutMs));
        auto& table = window->model().table();
        table.at(3, 6).value = 12;
        table.at(3, 1).value = 345;
        table.at(11, 0).value = 14;
        table.at(11, 1).value = 5;
        table.at(11, 2).value = 9;
        table.at(11, 3).value = 7;
        table.at(11, 4).value = 3;
        table.at(11, 5).value = 9;

        SaveRequest asked;
        const QString target = archive.filePath(QStringLiteral("saved.ust"));
        setSavePathChooser([&](QWidget*, const SaveRequest& r) {
            asked = r;
            return target;
        });
        window->saveDocument();
        QCOMPARE(asked.proposedName, QStringLiteral("куст_12_скважина_345_07-03-2009_14-05-09.ust"));
        QCOMPARE(asked.folder, QDir::cleanPath(archive.path() + QStringLiteral("/Archivs/Ust")));
        QCOMPARE(asked.filter, QStringLiteral("Файл уставок (*.ust)|*.ust"));
        QCOMPARE(asked.defaultSuffix, QStringLiteral("ust"));
        QCOMPARE(QFileInfo(target).size(), qint64(2476800));

        // The file opens in a window with the same rows and values.
        const auto loaded = model::loadSetpointsFile(target.toStdString(), model::familyMap());
        QVERIFY(loaded.ok());
        std::unique_ptr<ChildWindow> reopened(createSetpointsFromFile(target, loaded.value()));
        auto* second = static_cast<SetpointsWindow*>(reopened.get());
        QCOMPARE(second->windowTitle(), QStringLiteral("Текущее значение уставок станции управления - ") + target);
        QCOMPARE(second->model().gridRowCount(), window->model().gridRowCount());
        for (int g = 1; g < window->model().gridRowCount(); ++g)
            for (int c = 0; c < setpoints::kGridColumns; ++c)
                QCOMPARE(second->model().cellText(g, c), window->model().cellText(g, c));
        QVERIFY(!second->button(QStringLiteral("Считать из контроллера"))->isEnabled());
    }

    // What a window read from the controller saves opens again, for every kind of table.
    void savedFileOpensAgain_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("version");
        QTest::newRow("1421") << "sim:controller:1421" << 1421;
        QTest::newRow("1304") << "sim:controller:1304" << 1304;
        QTest::newRow("1202") << "sim:controller:1202" << 1202;
    }
    void savedFileOpensAgain() {
        QFETCH(QString, port);
        QFETCH(int, version);
        Bench b(port.toStdString(), static_cast<std::uint16_t>(version));
        QVERIFY(b.window);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("saved.ust"));
        setSavePathChooser([&](QWidget*, const SaveRequest&) { return target; });
        b.window->saveDocument();
        setSavePathChooser({});
        const auto loaded = model::loadSetpointsFile(target.toStdString(), model::familyMap());
        QVERIFY2(loaded.ok(), loaded.text().c_str());
        QCOMPARE(int(loaded->version), version);
    }
};

LUMO_GUI_TEST(SetpointsWindowTest);
#include "setpoints_window_test.moc"
