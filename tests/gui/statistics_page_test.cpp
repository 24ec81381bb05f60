// The page "Статистика и диаграмма" over generated logs: the grid, both pie charts and the
// stop table show what the core's StatisticsPage holds; the radio buttons switch the chart;
// "Обновить дату" and "Полный журнал" redraw over the pickers' interval; the chart goes to
// the clipboard and to a printer, and a printer that fails is reported.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

#include "core/analysis/stats_page.h"
#include "gui/viewer/date_time_pickers.h"
#include "gui/viewer/statistics_chart.h"
#include "gui/viewer/statistics_page.h"
#include "gui_test_support.h"
#include "viewer_test_support.h"

using namespace lumo;
using namespace lumo::gui;
using namespace lumo::gui::test;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
QColor colourOf(const analysis::Rgb& c) { return QColor(c.red, c.green, c.blue); }

// A generated log opened as the viewer opens it, with its page.
struct Opened {
    QTemporaryDir folder;
    std::unique_ptr<eventlog::ListDocument> document;
    std::unique_ptr<StatisticsPageWidget> widget;

    explicit Opened(std::uint16_t version, int records = 3000) {
        document = openGeneratedLog(folder, version, records);
        if (document) widget = std::make_unique<StatisticsPageWidget>(*document);
    }
    template <typename T>
    T* find(const char* name) const {
        return widget->findChild<T*>(QString::fromLatin1(name));
    }
};

// The chart shows exactly these slices: legend texts, values, colours and percentage marks.
void compareSlices(const StatisticsChart& chart, const std::vector<analysis::PieSlice>& expected,
                   const std::vector<std::string>& percents) {
    QPieSeries* series = chart.series();
    QVERIFY(series);
    QCOMPARE(series->count(), static_cast<qsizetype>(expected.size()));
    const QStringList legend = chart.legendLabels();
    QCOMPARE(legend.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QPieSlice* slice = series->slices()[static_cast<qsizetype>(i)];
        QCOMPARE(legend[static_cast<qsizetype>(i)], q(expected[i].label));
        QCOMPARE(slice->value(), expected[i].value);
        QCOMPARE(slice->brush().color(), colourOf(expected[i].colour));
        QCOMPARE(slice->label(), q(percents[i]) + QStringLiteral(" %"));
        QCOMPARE(slice->isLabelVisible(), expected[i].value > 0);
    }
}

// Both charts, the stop table and its total agree with the core page.
void expectShowsTheCore(const Opened& o) {
    const analysis::StatisticsPage& core = o.widget->page();
    const analysis::WorkDiagram& work = core.workDiagram();
    QVERIFY(work.drawn);
    std::vector<analysis::PieSlice> workSlices(work.slices.begin(), work.slices.end());
    std::vector<std::string> workPercents;
    for (const std::int64_t seconds : work.totals.seconds)
        workPercents.push_back(analysis::percentText(seconds, work.totals.total(), o.document->locale()));
    compareSlices(*o.widget->workChart(), workSlices, workPercents);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(o.widget->workChart()->title(), q(work.title));
    QCOMPARE(o.widget->workChart()->foot(), q(work.foot));

    const analysis::StopStatistics& stops = core.stopStatistics();
    std::vector<std::string> stopPercents;
    for (const analysis::StopRow& r : stops.rows) stopPercents.push_back(r.percentText);
    compareSlices(*o.widget->stopChart(), stops.slices(), stopPercents);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(o.widget->stopChart()->title(), q(stops.title));
    QCOMPARE(o.widget->stopChart()->foot(), q(stops.foot));

    auto* table = o.find<QTableWidget>("stopTable");
    QVERIFY(table);
    QCOMPARE(table->rowCount(), static_cast<int>(stops.rows.size()));
    for (int r = 0; r < table->rowCount(); ++r) {
        const analysis::StopRow& row = stops.rows[static_cast<std::size_t>(r)];
        QCOMPARE(table->item(r, 0)->text(), q(row.name));
        QCOMPARE(table->item(r, 1)->text(), q(row.countText));
        QCOMPARE(table->item(r, 2)->text(), q(row.percentText));
    }
    QCOMPARE(o.find<QLabel>("stopTotalLabel")->text(), q(stops.totalText));
}

bool hasPixel(const QImage& image, const QColor& colour) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (rgb.pixelColor(x, y) == colour) return true;
    return false;
}

}  // namespace

class StatisticsPageTest : public QObject {
    Q_OBJECT
private slots:
    void gridAndFillLabel() {
        Opened o(1421);
        QVERIFY(o.widget);
        auto* grid = o.find<QTableWidget>("statisticsGrid");
        QVERIFY(grid);
        QCOMPARE(grid->rowCount(), 11);
        QCOMPARE(grid->columnCount(), 2);
        const QStringList labels = {"Событий", "Пуск пит.", "Пуск ст.", "Стоп",   "Запись",   "Токи",
                                    "Остан.",  "Напр.",     "Ключ",     "Телем.", "Сообщение"};
        const analysis::EventCountGrid& core = o.widget->page().grid();
        for (int r = 0; r < 11; ++r) {
            QCOMPARE(grid->item(r, 0)->text(), labels[r]);
            QCOMPARE(grid->item(r, 1)->text(), q(core[static_cast<std::size_t>(r)].text));
            QVERIFY(grid->item(r, 1)->text().startsWith(QStringLiteral("  ")));
            QVERIFY(!(grid->item(r, 1)->flags() & Qt::ItemIsEditable));
        }
        // The whole list less the hidden snapshot block.
        const std::size_t events = o.document->log().eventList().size() - o.document->list().hiddenBlock().size;
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("  %1").arg(events));

        auto* fill = o.find<QLabel>("fillLabel");
        const analysis::FillLabel& f = o.widget->page().fill();
        QCOMPARE(fill->text(), QStringLiteral("Журнал заполнен на <b>%1%</b>").arg(q(f.value)));
        QVERIFY(!f.value.empty());
    }

    void chartsAndTableShowTheCore_data() {
        QTest::addColumn<int>("version");
        QTest::newRow("1421") << 1421;
        QTest::newRow("1202 palette") << 1202;
        QTest::newRow("1304") << 1304;
        QTest::newRow("1308 palette") << 1308;
    }
    void chartsAndTableShowTheCore() {
        QFETCH(int, version);
        Opened o(static_cast<std::uint16_t>(version));
        QVERIFY(o.widget);
        // A log worth comparing: stops with names, and work time.
        QVERIFY(!o.widget->page().stopStatistics().rows.empty());
        QVERIFY(o.widget->page().workDiagram().totals[analysis::WorkState::Work] > 0);
        expectShowsTheCore(o);
        if (QTest::currentTestFailed()) return;

        // The work slices' colours as the product gives them.
        const QList<QPieSlice*> work = o.widget->workChart()->series()->slices();
        QCOMPARE(work[0]->brush().color(), QColor(0, 255, 0));
        QCOMPARE(work[1]->brush().color(), QColor(255, 255, 0));
        QCOMPARE(work[2]->brush().color(), QColor(255, 0, 0));
        QCOMPARE(work[3]->brush().color(), QColor(223, 223, 223));

        auto* table = o.find<QTableWidget>("stopTable");
        QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Останов"));
        QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Кол-во"));
        QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("В %"));
        // 40 pixels, or what the texts need: none is cut.
        for (int column = 1; column <= 2; ++column) {
            QVERIFY(table->columnWidth(column) >= 40);
            for (int r = 0; r < table->rowCount(); ++r)
                QVERIFY(table->columnWidth(column) >=
                        table->fontMetrics().horizontalAdvance(table->item(r, column)->text()));
        }
        QVERIFY(o.find<QLabel>("stopTotalLabel")->text().startsWith(QStringLiteral("Всего: ")));
    }

    void radioButtonsSwitchTheShownChart() {
        Opened o(1421);
        QVERIFY(o.widget);
        o.widget->resize(1000, 600);
        o.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(o.widget.get()));
        auto* work = o.find<QRadioButton>("workChartMode");
        auto* stops = o.find<QRadioButton>("stopChartMode");
        QCOMPARE(work->text(), QStringLiteral("Работа ПЭД"));
        QCOMPARE(stops->text(), QStringLiteral("Причины остановов"));
        QVERIFY(work->isChecked());
        QVERIFY(o.widget->workChart()->isVisible());
        QVERIFY(!o.widget->stopChart()->isVisible());
        QCOMPARE(o.widget->page().shownChart(), analysis::StatsChart::WorkDiagram);

        // On the indicator: the buttons are wider than their captions.
        const auto click = [](QRadioButton* b) {
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        };
        click(stops);
        QVERIFY(stops->isChecked());
        QVERIFY(o.widget->stopChart()->isVisible());
        QVERIFY(o.find<QTableWidget>("stopTable")->isVisible());
        QVERIFY(!o.widget->workChart()->isVisible());
        QCOMPARE(o.widget->page().shownChart(), analysis::StatsChart::StopStatistics);

        click(work);
        QVERIFY(o.widget->workChart()->isVisible());
        QCOMPARE(o.widget->page().shownChart(), analysis::StatsChart::WorkDiagram);
    }

    void refreshAndFullLogRedrawOverThePickers() {
        Opened o(1421);
        QVERIFY(o.widget);
        const analysis::StatisticsPage& core = o.widget->page();
        const std::int64_t logStart = core.logStart();
        const std::int64_t logEnd = core.logEnd();
        const QString fullTitle = o.widget->workChart()->title();
        auto* home = o.find<DateTimePickers>("chartStartPickers");
        auto* end = o.find<DateTimePickers>("chartEndPickers");
        QCOMPARE(home->seconds(), logStart);
        QCOMPARE(end->seconds(), logEnd);
        auto* refresh = o.find<QPushButton>("chartIntervalButton");
        auto* full = o.find<QPushButton>("chartFullLogButton");
        QCOMPARE(refresh->text(), QStringLiteral("Обновить дату"));
        QCOMPARE(refresh->toolTip(), QStringLiteral("Построить диаграмму после выбора интервала"));
        QCOMPARE(full->text(), QStringLiteral("Полный журнал"));
        QCOMPARE(full->toolTip(), QStringLiteral("Построить диаграмму  за весь интервал"));

        // The middle third of the log, typed into the date and time edits.
        const std::int64_t third = (logEnd - logStart) / 3;
        const auto type = [](DateTimePickers* p, std::int64_t seconds) {
            DateTimePickers scratch;
            scratch.setSeconds(seconds);
            p->dateEdit()->setDate(scratch.dateEdit()->date());
            p->timeEdit()->setTime(scratch.timeEdit()->time());
        };
        type(home, logStart + third);
        type(end, logEnd - third);
        QTest::mouseClick(refresh, Qt::LeftButton);
        QCOMPARE(core.workDiagram().start, logStart + third);
        QCOMPARE(core.workDiagram().end, logEnd - third);
        QCOMPARE(core.stopStatistics().start, logStart + third);
        QVERIFY(o.widget->workChart()->title() != fullTitle);
        const analysis::StopStatistics independent =
            analysis::refreshStopStatistics(o.document->log(), logStart + third, logEnd - third, o.document->locale());
        QCOMPARE(o.find<QLabel>("stopTotalLabel")->text(), q(independent.totalText));
        expectShowsTheCore(o);
        if (QTest::currentTestFailed()) return;

        // "Полный журнал" goes back to the whole log.
        QTest::mouseClick(full, Qt::LeftButton);
        QCOMPARE(home->seconds(), logStart);
        QCOMPARE(end->seconds(), logEnd);
        QCOMPARE(o.widget->workChart()->title(), fullTitle);

        // A start after the end: all four pickers back to the whole log.
        type(home, logEnd - 10);
        type(end, logStart + 10);
        QTest::mouseClick(refresh, Qt::LeftButton);
        QCOMPARE(home->seconds(), logStart);
        QCOMPARE(end->seconds(), logEnd);
        QCOMPARE(o.widget->workChart()->title(), fullTitle);

        // Alt+Home / Alt+End of the list set the pickers and draw nothing until asked.
        o.widget->setStartPicker(logStart + third);
        QCOMPARE(home->seconds(), logStart + third);
        QCOMPARE(core.pickerStart(), logStart + third);
        QCOMPARE(o.widget->workChart()->title(), fullTitle);
        // A start before the log's start is corrected to it.
        o.widget->setStartPicker(logStart - 3600);
        o.widget->setEndPicker(logEnd - third);
        o.widget->refreshDiagram();
        QCOMPARE(home->seconds(), logStart);
        QCOMPARE(core.workDiagram().start, logStart);
        QCOMPARE(core.workDiagram().end, logEnd - third);
    }

    void copyPutsTheShownChartOnTheClipboard() {
        Opened o(1421);
        QVERIFY(o.widget);
        o.widget->resize(1000, 600);
        o.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(o.widget.get()));
        auto* menu = o.find<QMenu>("chartMenu");
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions()[0]->text(), QStringLiteral("Печать диаграммы"));
        QCOMPARE(menu->actions()[1]->text(), QStringLiteral("Сохранить в буфер"));
        // A right click on the chart opens it.
        QWidget* viewport = o.widget->workChart()->view()->viewport();
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(20, 20), viewport->mapToGlobal(QPoint(20, 20)));
        QCoreApplication::sendEvent(viewport, &rightClick);
        QTRY_VERIFY(menu->isVisible());
        menu->hide();

        QApplication::clipboard()->clear();
        menu->actions()[1]->trigger();
        QImage image = QApplication::clipboard()->image();
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), o.widget->workChart()->size());
        QVERIFY(hasPixel(image, QColor(0, 255, 0)));  // the work slice

        o.widget->showChart(analysis::StatsChart::StopStatistics);
        QVERIFY(o.find<QRadioButton>("stopChartMode")->isChecked());
        menu->actions()[1]->trigger();
        image = QApplication::clipboard()->image();
        QCOMPARE(image.size(), o.widget->stopChart()->size());
        const analysis::StopRow& first = o.widget->page().stopStatistics().rows.front();
        QVERIFY(hasPixel(image, colourOf(first.colour)));
    }

    void printingAndItsFailure() {
        Opened o(1304);
        QVERIFY(o.widget);
        o.widget->resize(1000, 600);
        o.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(o.widget.get()));
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("chart.pdf"));
        QString target;
        setChartPrinterChooser([&](QWidget*, QPrinter& printer) {
            if (target.isEmpty()) return PrinterChoice::NoPrinter;
            if (target == QLatin1String("cancel")) return PrinterChoice::Cancel;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(target);
            return PrinterChoice::Print;
        });

        target = pdf;
        QVERIFY(o.widget->printChart());
        QFile printed(pdf);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        QVERIFY(printed.size() > 1000);
        QCOMPARE(printed.read(4), QByteArray("%PDF"));

        target = QStringLiteral("cancel");
        QVERIFY(!o.widget->printChart());

        // No printer, and a printer that cannot be drawn on.
        for (const QString& failing : {QString(), out.filePath(QStringLiteral("missing/folder/chart.pdf"))}) {
            target = failing;
            MessageBoxCatcher box;
            o.find<QMenu>("chartMenu")->actions()[0]->trigger();
            QVERIFY(box.seen);
            QCOMPARE(box.title, MainWindow::caption());
            QCOMPARE(box.text, QStringLiteral("Проверьте, установлен ли принтер в системе?"));
            QCOMPARE(box.icon, QMessageBox::Warning);
        }
        setChartPrinterChooser({});
    }

    void stopChartKeepsItsHeightAndScreenshots() {
        Opened o(1421);
        QVERIFY(o.widget);
        o.widget->resize(1200, 700);
        o.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(o.widget.get()));
        const QString out = QStringLiteral(LUMO_BINARY_DIR "/screenshots");
        QVERIFY(QDir().mkpath(out));
        QVERIFY(o.widget->grab().save(out + QStringLiteral("/statistics_page_work.png")));
        o.widget->showChart(analysis::StatsChart::StopStatistics);
        QCoreApplication::processEvents();
        QVERIFY(o.widget->grab().save(out + QStringLiteral("/statistics_page_stops.png")));

        o.widget->resize(900, 120);
        QCoreApplication::processEvents();
        QVERIFY(o.widget->stopChart()->height() >= 280);
    }
};

LUMO_GUI_TEST(StatisticsPageTest);
#include "statistics_page_test.moc"
