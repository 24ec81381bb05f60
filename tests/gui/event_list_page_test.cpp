// The page "Журнал событий" against generated logs of several families: the rows and the
// family's columns, the line colours, the kind boxes, the jumps, the column menu, the
// click and Alt+Home / Alt+End, "Выделить все" with "Копировать в буфер", "Обобщение", and a
// picture of the page for review (screenshots/).
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <memory>
#include <set>

#include "gui/viewer/date_time_pickers.h"
#include "gui/viewer/event_list_model.h"
#include "gui/viewer/event_list_page.h"
#include "gui_test_support.h"
#include "viewer_test_support.h"

using namespace lumo;
using namespace lumo::gui;
using namespace lumo::gui::test;
using eventlog::EventKind;

namespace {

// A page over a generated log, shown at a size where a screenful of lines is drawn.
struct Bench {
    QTemporaryDir dir;
    std::unique_ptr<eventlog::ListDocument> doc;
    std::unique_ptr<EventListPage> page;

    explicit Bench(std::uint16_t version, int records = 1500) {
        doc = openGeneratedLog(dir, version, records);
        if (!doc) return;
        page = std::make_unique<EventListPage>(*doc);
        page->resize(1100, 600);
        page->show();
        (void)QTest::qWaitForWindowExposed(page.get());
    }
    eventlog::EventListModel& list() const { return doc->list(); }
    QTableView* view() const { return page->listView(); }
    QString cell(int row, int column) const { return view()->model()->index(row, column).data().toString(); }
    int rows() const { return view()->model()->rowCount(); }
    template <typename T>
    T* child(const char* name) const {
        return page->findChild<T*>(QString::fromLatin1(name));
    }
    EventKind kindOfLine(std::size_t line) const { return doc->log().kind(list().eventIndex(line)); }
    // Lines of a kind, in list order.
    std::vector<std::size_t> linesOf(EventKind kind) const {
        std::vector<std::size_t> out;
        for (std::size_t l = 0; l < list().lineCount(); ++l)
            if (kindOfLine(l) == kind) out.push_back(l);
        return out;
    }
    void clickLine(std::size_t line) const {
        const QModelIndex index = view()->model()->index(static_cast<int>(line), 0);
        view()->scrollTo(index);
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, view()->visualRect(index).center());
    }
    std::set<int> selectedRows() const {
        std::set<int> out;
        for (const QModelIndex& i : view()->selectionModel()->selectedRows()) out.insert(i.row());
        return out;
    }
    bool lineInView(std::size_t line) const {
        const QRect r = view()->visualRect(view()->model()->index(static_cast<int>(line), 0));
        return r.isValid() && view()->viewport()->rect().contains(r.center());
    }
    QAction* popupAction(const QString& text) const {
        for (QAction* a : page->popupMenu()->actions())
            if (a->text() == text) return a;
        return nullptr;
    }
};

// The colours of the lines as the designed form gives them (0xBBGGRR 11191037 and
// 15983307), as red, green, blue.
const QColor kStopColour(0xFD, 0xC2, 0xAA);
const QColor kOperatorColour(0xCB, 0xE2, 0xF3);

QColor expectedColour(const Bench& b, int row) {
    bool stop = false;
    for (int c = 0; c < b.view()->model()->columnCount(); ++c) {
        const QString t = b.cell(row, c);
        if (t.contains(QStringLiteral("Запись")) || t.contains(QStringLiteral("Сообщение")) ||
            t.contains(QStringLiteral("оператор")))
            return kOperatorColour;
        stop = stop || t.contains(QStringLiteral("Останов"));
    }
    return stop ? kStopColour : QColor(Qt::white);
}

}  // namespace

class EventListPageTest : public QObject {
    Q_OBJECT
private slots:
    void modelPassesTheItemModelTesterThroughFiltersAndRedecodes() {
        QTemporaryDir dir;
        auto doc = openGeneratedLog(dir, 1421, 800);
        QVERIFY(doc);
        // Attached at once, before a first filter fills the line index anew.
        EventListTableModel model(*doc);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto& list = doc->list();
        list.setAllKindsChecked(false);
        list.applyFilter();
        model.reset();
        QCOMPARE(model.rowCount(), static_cast<int>(list.lineCount()));
        list.setAllKindsChecked(true);
        list.applyFilter();
        model.reset();
        QVERIFY(model.rowCount() > 100);
        for (int r : {0, model.rowCount() / 2, model.rowCount() - 1}) QVERIFY(model.index(r, 0).data().isValid());
        model.textsChanged();
        list.showFullLog();
        model.reset();
    }

    void familyRowsAndColumns_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("caption");
        QTest::newRow("1421") << 1421 << 32 << 26 << QStringLiteral("Вибр.XY, g");
        QTest::newRow("1424") << 1424 << 33 << 9 << QStringLiteral("Uвых, B");
        QTest::newRow("1304") << 1304 << 23 << 8 << QStringLiteral("Iпэд А, A");
        QTest::newRow("1202") << 1202 << 27 << 4 << QStringLiteral("U A, B");
        QTest::newRow("1403") << 1403 << 17 << 13 << QStringLiteral("Авх1");
    }
    void familyRowsAndColumns() {
        QFETCH(int, version);
        QFETCH(int, columns);
        QFETCH(int, column);
        QFETCH(QString, caption);
        Bench b(static_cast<std::uint16_t>(version));
        QVERIFY(b.doc);
        QAbstractItemModel* m = b.view()->model();
        QCOMPARE(b.rows(), static_cast<int>(b.list().lineCount()));
        QVERIFY(b.rows() > 100);
        QCOMPARE(m->columnCount(), columns);
        const QStringList fixed{"№", "Дата", "Время", "Событие"};
        for (int c = 0; c < 4; ++c) QCOMPARE(m->headerData(c, Qt::Horizontal).toString(), fixed[c]);
        QCOMPARE(m->headerData(column, Qt::Horizontal).toString(), caption);
        const auto& set = b.doc->columnSet().columns();
        for (int c = 0; c < columns; ++c)
            QCOMPARE(b.view()->isColumnHidden(c), set[static_cast<std::size_t>(c)].width == 0);
        // The designed widths, widened alike for the font: "№" 40, "Событие" at least 100;
        // no caption is cut, and "Событие" shows its details ("Запись" names the setpoint
        // and both values) whole.
        QVERIFY(b.view()->columnWidth(0) >= 40);
        QVERIFY(b.view()->columnWidth(3) >= 2.5 * b.view()->columnWidth(0) - 1.5);
        for (int c = 0; c < columns; ++c) {
            if (b.view()->isColumnHidden(c)) continue;
            QVERIFY2(b.view()->columnWidth(c) >= b.view()->horizontalHeader()->sectionSizeHint(c),
                     qPrintable(m->headerData(c, Qt::Horizontal).toString()));
        }
        const QFontMetrics metrics(b.view()->font());
        int longest = 0;
        for (int row = 0; row < std::min(b.rows(), 1000); ++row)
            longest = std::max(longest, metrics.horizontalAdvance(b.cell(row, 3)));
        QVERIFY2(b.view()->columnWidth(3) >= longest,
                 qPrintable(QStringLiteral("%1 < %2").arg(b.view()->columnWidth(3)).arg(longest)));

        // The texts are the document's, the numbers the list's; every line is drawn on its
        // colour.
        for (int row : {0, b.rows() / 2, b.rows() - 1}) {
            const auto texts = b.doc->lineTexts(static_cast<std::size_t>(row));
            QCOMPARE(b.cell(row, 0), QString::fromStdString(b.list().lineNumberText(static_cast<std::size_t>(row))));
            for (int c = 0; c < columns; ++c)
                QCOMPARE(b.cell(row, c), QString::fromStdString(texts[static_cast<std::size_t>(c)]));
        }
        std::set<QRgb> colours;
        for (int row = 0; row < b.rows(); ++row) {
            const QColor shown = m->index(row, 3).data(Qt::BackgroundRole).value<QColor>();
            QCOMPARE(shown, expectedColour(b, row));
            colours.insert(shown.rgb());
        }
        // Plain, stop and operator lines all occur in a station's life.
        QCOMPARE(colours.size(), std::size_t{3});
    }

    void everyKindUncheckedLeavesHeaderLine() {
        Bench b(1421);
        QVERIFY(b.doc);
        for (const char* name :
             {"startFilterBox", "stopFilterBox", "writeFilterBox", "protectiveStopFilterBox", "currentsFilterBox",
              "keyFilterBox", "voltageFilterBox", "telemetryFilterBox", "messageFilterBox"}) {
            auto* box = b.child<QCheckBox>(name);
            QVERIFY2(box, name);
            if (box->isChecked()) box->click();
        }
        QCOMPARE(b.rows(), 1);
        QVERIFY(b.cell(0, 3).startsWith(QStringLiteral("Чтение журнала")));

        // "Пуск" back: the starts and the header line.
        b.child<QCheckBox>("startFilterBox")->click();
        QCOMPARE(static_cast<std::size_t>(b.rows()), b.doc->log().kindList(EventKind::Start).size() + 1);
    }

    void filterKeepsTheSelectedLine() {
        Bench b(1421);
        QVERIFY(b.doc);
        const auto starts = b.linesOf(EventKind::Start);
        QVERIFY(starts.size() > 3);
        const std::size_t line = starts[starts.size() / 2];
        const std::uint32_t event = b.list().eventIndex(line);
        b.clickLine(line);
        b.child<QCheckBox>("telemetryFilterBox")->click();
        const auto now = b.list().lineOfEvent(event);
        QVERIFY(now);
        // The same record stands at the top, current and alone selected.
        QCOMPARE(b.view()->rowAt(0), static_cast<int>(*now));
        QCOMPARE(b.view()->currentIndex().row(), static_cast<int>(*now));
        QCOMPARE(b.selectedRows(), std::set<int>{static_cast<int>(*now)});
        QCOMPARE(b.list().selectedCount(), std::size_t{1});
        QVERIFY(b.list().isSelected(*now));
        QCOMPARE(b.view()->model()->rowCount(), static_cast<int>(b.list().lineCount()));
    }

    void jumpsMoveTheCurrentLine() {
        Bench b(1421, 10000);
        QVERIFY(b.doc);
        const auto stops = b.linesOf(EventKind::Stop);
        QVERIFY(stops.size() > 2);
        auto* next = b.child<QToolButton>("nextStopButton");
        auto* previous = b.child<QToolButton>("previousStopButton");
        QVERIFY(next && previous);
        QCOMPARE(next->toolTip(), QStringLiteral("Перейти к следующему"));
        QCOMPARE(previous->toolTip(), QStringLiteral("Перейти к предыдущему"));

        // On the last stop line the next stop keeps that line selected.
        const std::size_t last = stops.back();
        b.clickLine(last);
        next->click();
        QCOMPARE(b.selectedRows(), std::set<int>{static_cast<int>(last)});
        QCOMPARE(b.list().selectedCount(), std::size_t{1});
        QVERIFY(b.list().isSelected(last));

        // The previous stop from there, scrolled into view, current and selected.
        const std::size_t before = stops[stops.size() - 2];
        previous->click();
        QCOMPARE(b.view()->currentIndex().row(), static_cast<int>(before));
        QCOMPARE(b.selectedRows(), std::set<int>{static_cast<int>(before)});
        QCOMPARE(b.list().currentLine(), std::optional<std::size_t>(before));
        QVERIFY(b.lineInView(before));

        // From the top, the first start.
        const auto starts = b.linesOf(EventKind::Start);
        b.view()->clearSelection();
        QCOMPARE(b.list().selectedCount(), std::size_t{0});
        b.child<QToolButton>("nextStartButton")->click();
        const std::size_t firstStart = starts.front() == 0 ? starts[1] : starts.front();
        QCOMPARE(b.view()->currentIndex().row(), static_cast<int>(firstStart));
        QVERIFY(b.lineInView(firstStart));
    }

    void columnMenuHidesAndShowsAColumn() {
        Bench b(1421);
        QVERIFY(b.doc);
        QMenu* menu = b.page->columnMenu();
        QCOMPARE(menu->objectName(), QStringLiteral("PopupMenu1415"));
        const auto& items = b.doc->columnSet().menuItems();
        QCOMPARE(menu->actions().size(), static_cast<qsizetype>(items.size()));
        QCOMPARE(menu->actions()[4]->text(), QStringLiteral("Fтек, Гц"));

        // A right click on a header opens the menu below the header.
        QHeaderView* header = b.view()->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(5) + 5, header->height() / 2);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, header->viewport()->mapToGlobal(at));
        QApplication::sendEvent(header->viewport(), &click);
        QVERIFY(menu->isVisible());
        QVERIFY(menu->geometry().top() >= header->mapToGlobal(QPoint(0, header->height())).y() - 1);
        menu->close();

        // "Fтек, Гц" (item 4) switches column 8.
        QAction* frequency = menu->actions()[4];
        QVERIFY(frequency->isChecked());
        frequency->trigger();
        QVERIFY(b.view()->isColumnHidden(8));
        QVERIFY(!frequency->isChecked());
        QVERIFY(!b.doc->columnSet().menuItems()[4].checked);
        frequency->trigger();
        QVERIFY(!b.view()->isColumnHidden(8));
        // Width 50, as "Iпол, А" (column 11) has.
        QCOMPARE(b.view()->columnWidth(8), b.view()->columnWidth(11));
        QVERIFY(frequency->isChecked());
    }

    void clickAndKeysPassTheLine() {
        Bench b(1421);
        QVERIFY(b.doc);
        QSignalSpy clicked(b.page.get(), &EventListPage::lineClicked);
        QSignalSpy start(b.page.get(), &EventListPage::intervalStartPicked);
        QSignalSpy end(b.page.get(), &EventListPage::intervalEndPicked);

        const std::size_t line = b.list().lineCount() / 3;
        b.clickLine(line);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.last().at(0).value<std::size_t>(), line);
        QCOMPARE(b.list().currentLine(), std::optional<std::size_t>(line));
        QCOMPARE(b.list().selectedCount(), std::size_t{1});

        // The keyboard moves the line too.
        QTest::keyClick(b.view(), Qt::Key_Down);
        QCOMPARE(clicked.last().at(0).value<std::size_t>(), line + 1);
        QVERIFY(b.list().isSelected(line + 1) && !b.list().isSelected(line));

        const std::int64_t startTime = b.doc->log().timeSeconds(b.list().eventIndex(line + 1));
        QTest::keyClick(b.view(), Qt::Key_Home, Qt::AltModifier);
        QCOMPARE(start.size(), 1);
        QCOMPARE(start.last().at(0).value<std::int64_t>(), startTime);
        QCOMPARE(b.child<DateTimePickers>("intervalStartPickers")->seconds(), startTime);
        QCOMPARE(b.view()->currentIndex().row(), static_cast<int>(line + 1));

        const std::size_t endLine = line + 200;
        b.clickLine(endLine);
        const std::int64_t endTime = b.doc->log().timeSeconds(b.list().eventIndex(endLine));
        QTest::keyClick(b.view(), Qt::Key_End, Qt::AltModifier);
        QCOMPARE(end.size(), 1);
        QCOMPARE(end.last().at(0).value<std::int64_t>(), endTime);
        QCOMPARE(b.child<DateTimePickers>("intervalEndPickers")->seconds(), endTime);

        // "Обновить дату" keeps the lines of that interval; "Полный журнал" every line.
        const int all = b.rows();
        b.child<QPushButton>("applyIntervalButton")->click();
        QVERIFY(b.rows() < all && b.rows() > 0);
        for (int row : {0, b.rows() - 1}) {
            const std::int64_t t = b.doc->log().timeSeconds(b.list().eventIndex(static_cast<std::size_t>(row)));
            QVERIFY(t >= startTime && t <= endTime);
        }
        b.child<QPushButton>("fullLogButton")->click();
        QCOMPARE(b.rows(), all);
        QCOMPARE(b.child<DateTimePickers>("intervalStartPickers")->seconds(), b.list().logStart());
        QCOMPARE(b.child<DateTimePickers>("intervalEndPickers")->seconds(), b.list().logEnd());
    }

    void selectAllAndCopy() {
        Bench b(1304, 300);
        QVERIFY(b.doc);
        QCOMPARE(b.page->popupMenu()->objectName(), QStringLiteral("eventListMenu"));
        QAction* all = b.popupAction(QStringLiteral("Выделить все"));
        QAction* copy = b.popupAction(QStringLiteral("Копировать в буфер"));
        QVERIFY(all && copy);
        QVERIFY(b.page->popupMenu()->actions()[1]->isSeparator());

        all->trigger();
        QCOMPARE(b.list().selectedCount(), b.list().lineCount());
        QCOMPARE(static_cast<int>(b.selectedRows().size()), b.rows());
        QApplication::clipboard()->clear();
        copy->trigger();
        const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), b.rows() + 1);
        QVERIFY(lines[0].startsWith(QStringLiteral("№;Дата;Время;Событие;")));
        for (int row : {0, b.rows() - 1}) {
            const QString head =
                b.cell(row, 0) + ';' + b.cell(row, 1) + ';' + b.cell(row, 2) + ';' + b.cell(row, 3) + ';';
            QVERIFY2(lines[row + 1].startsWith(head), qPrintable(lines[row + 1]));
            QVERIFY(lines[row + 1].endsWith(';'));
        }

        // A range picked with Shift: its lines and no other.
        b.clickLine(2);
        const QModelIndex fifth = b.view()->model()->index(5, 0);
        QTest::mouseClick(b.view()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          b.view()->visualRect(fifth).center());
        QCOMPARE(b.list().selectedCount(), std::size_t{4});
        for (std::size_t l = 2; l <= 5; ++l) QVERIFY(b.list().isSelected(l));
        copy->trigger();
        const QStringList range = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
        QCOMPARE(range.size(), 5);
        QVERIFY(range[1].startsWith(b.cell(2, 0) + ';'));

        // Nothing selected: the message, and the clipboard stays.
        b.view()->clearSelection();
        QCOMPARE(b.list().selectedCount(), std::size_t{0});
        MessageBoxCatcher box;
        copy->trigger();
        QVERIFY(box.seen);
        QCOMPARE(box.text, QStringLiteral("Ничего не выбрано"));
        QCOMPARE(box.title, MainWindow::caption());
        QCOMPARE(QApplication::clipboard()->text().split(QStringLiteral("\r\n")).size(), 5);
    }

    void summarySwitchRedecodes() {
        Bench b(1421, 600);
        QVERIFY(b.doc);
        auto* box = b.child<QCheckBox>("summaryBox");
        QVERIFY(box && box->isChecked());
        QCOMPARE(box->text(), QStringLiteral("Обобщение"));
        QSignalSpy redecoded(b.page.get(), &EventListPage::rowsRedecoded);
        box->click();
        QCOMPARE(redecoded.size(), 1);
        QVERIFY(!b.doc->summary());
        // The view draws the rows decoded without the summary.
        for (int row : {0, b.rows() / 2, b.rows() - 1}) {
            const auto texts = b.doc->lineTexts(static_cast<std::size_t>(row));
            for (int c = 0; c < b.view()->model()->columnCount(); ++c)
                QCOMPARE(b.cell(row, c), QString::fromStdString(texts[static_cast<std::size_t>(c)]));
        }
    }

    void screenshotOfAFullLog() {
        // A full memory (tens of thousands of lines) opens on its last line.
        Bench b(1421, 0);
        QVERIFY(b.doc);
        QVERIFY(b.rows() > 20000);
        QCOMPARE(b.view()->currentIndex().row(), b.rows() - 1);
        QVERIFY(QTest::qWaitFor([&] { return b.lineInView(static_cast<std::size_t>(b.rows() - 1)); }, 5000));
        const QString out = QStringLiteral(LUMO_BINARY_DIR "/screenshots");
        QVERIFY(QDir().mkpath(out));
        QVERIFY(b.page->grab().save(out + QStringLiteral("/event_list_page.png")));
    }
};

LUMO_GUI_TEST(EventListPageTest);
#include "event_list_page_test.moc"
