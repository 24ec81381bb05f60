// The page "Графики" over generated logs: a checked box draws its series with the core's
// points in the box's colour, the axes follow the zoom and shift buttons, the rubber band
// and the pan with whole seconds and a 3-second floor, "Полный масштаб" restores them, the
// value scale takes good texts only, a click on a point opens its pop-up, the wheel does
// nothing. A picture of the page with two series is written for review.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QDateTimeAxis>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/analysis/chart_page.h"
#include "core/eventlog/record.h"
#include "gui/viewer/graphs_chart_view.h"
#include "gui/viewer/graphs_page.h"
#include "gui_test_support.h"
#include "viewer_test_support.h"

using namespace lumo;
using namespace lumo::gui;
using namespace lumo::gui::test;

namespace {

// The clock text a core time (ms since 2000-01-01) must carry on the axis.
QString clockText(std::int64_t coreMs) {
    const eventlog::EventTime t = eventlog::EventTime::fromSeconds(coreMs / 1000);
    return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second))
        .toString(QStringLiteral("dd.MM.yy hh:mm:ss"));
}

struct Range {
    double min;
    double max;
    double span() const { return max - min; }
};

// The page of a generated log, shown at a size where the chart has room.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<eventlog::ListDocument> document;
    std::unique_ptr<GraphsPage> page;

    // The default size keeps the page inside the offscreen screen (800 x 600), where pop-ups
    // open where the page asks.
    explicit Fixture(std::uint16_t version, QSize size = QSize(780, 560)) {
        document = openGeneratedLog(dir, version);
        if (!document) return;
        page = std::make_unique<GraphsPage>(*document);
        page->move(0, 0);
        page->resize(size);
        page->show();
        page->pageShown();
        QCoreApplication::processEvents();
    }
    template <typename T>
    T* child(const QString& name) const {
        return page->findChild<T*>(name);
    }
    void click(const QString& name) const {
        auto* b = child<QAbstractButton>(name);
        QVERIFY2(b, qPrintable(name));
        b->click();
        QCoreApplication::processEvents();
    }
    // The time axis in core milliseconds.
    Range time() const {
        const auto& m = page->timeMapping();
        return {m.toCore(static_cast<double>(page->timeAxis()->min().toMSecsSinceEpoch())),
                m.toCore(static_cast<double>(page->timeAxis()->max().toMSecsSinceEpoch()))};
    }
    Range value() const { return {page->valueAxis()->min(), page->valueAxis()->max()}; }
    bool enabled(const QString& name) const { return child<QAbstractButton>(name)->isEnabled(); }
    QWidget* viewport() const { return page->chartView()->viewport(); }
    QPoint plotPoint(double xFraction, double yFraction) const {
        const QRectF area =
            page->chartView()->mapFromScene(page->chart()->mapToScene(page->chart()->plotArea())).boundingRect();
        return QPointF(area.left() + xFraction * area.width(), area.top() + yFraction * area.height()).toPoint();
    }
};

bool wholeSecond(double ms) { return std::fmod(ms, 1000.0) == 0.0; }

// What a zoom button must give (zoom about the centre, start down and end up to whole
// seconds, at least 3 seconds).
Range zoomed(Range r, double percent) {
    const double centre = (r.min + r.max) / 2;
    const double half = r.span() * 100 / percent / 2;
    Range out{std::floor((centre - half) / 1000) * 1000, std::ceil((centre + half) / 1000) * 1000};
    if (out.span() < 3000) out.max = out.min + 3000;
    return out;
}

}  // namespace

class GraphsPageTest : public QObject {
    Q_OBJECT
private slots:
    void showingWithNothingCheckedShowsTheWholeLog() {
        Fixture f(1421);
        QVERIFY(f.page);
        const auto& list = f.document->list();
        QVERIFY(f.page->chart()->series().isEmpty());
        auto* foot = f.child<QLabel>(QStringLiteral("graphFoot"));
        const auto text = [](std::int64_t s) {
            const auto t = eventlog::EventTime::fromSeconds(s);
            return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second))
                .toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        };
        QCOMPARE(foot->text(),
                 QStringLiteral("\n") + text(list.logStart()) + QStringLiteral(" - ") + text(list.logEnd()));
        QCOMPARE(f.child<QDateEdit>(QStringLiteral("graphStartDate"))->date().toString(QStringLiteral("dd.MM.yyyy")),
                 text(list.logStart()).left(10));
        QCOMPARE(f.child<QTimeEdit>(QStringLiteral("graphEndTime"))->time().toString(QStringLiteral("HH:mm:ss")),
                 text(list.logEnd()).right(8));
        // No series: the time axis spans the pickers.
        QCOMPARE(f.time().min, list.logStart() * 1000.0);
        QCOMPARE(f.time().max, list.logEnd() * 1000.0);
        QCOMPARE(f.page->timeAxis()->format(), QStringLiteral("dd.MM.yy hh:mm:ss"));
    }

    void checkingABoxDrawsTheCoreSeries_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QColor>("colour");
        // Colours as the boxes hold them (0xBBGGRR): 0x0000FF, 0xFF0000, 0x008080.
        QTest::newRow("1421 Uab") << 1421 << 1 << QStringLiteral("Uab,В") << QColor(255, 0, 0);
        QTest::newRow("1421 motor current") << 1421 << 4 << QStringLiteral("Iдв.пол.,А") << QColor(0, 0, 255);
        QTest::newRow("1304 Рокр") << 1304 << 25 << QStringLiteral("Рокр,атм") << QColor(128, 128, 0);
    }
    void checkingABoxDrawsTheCoreSeries() {
        QFETCH(int, version);
        QFETCH(int, box);
        QFETCH(QString, caption);
        QFETCH(QColor, colour);
        Fixture f(static_cast<std::uint16_t>(version));
        QVERIFY(f.page);
        auto* check = f.child<QCheckBox>(QStringLiteral("CheckBox%1").arg(box));
        QVERIFY(check);
        QCOMPARE(check->text(), caption);
        QVERIFY(!f.page->lineSeries(box));

        check->click();
        QVERIFY(check->isChecked());
        QLineSeries* line = f.page->lineSeries(box);
        QVERIFY(line);
        QCOMPARE(line->name(), caption);
        QCOMPARE(line->pen().color(), colour);
        QCOMPARE(line->pen().width(), 2);
        const auto* series = f.page->page().series(box);
        QVERIFY(series);
        QVERIFY(series->points.size() > 10);
        QCOMPARE(line->count(), static_cast<qsizetype>(series->points.size()));
        const QList<QPointF> points = line->points();
        double first = series->points.front().timeMs;
        double last = first;
        for (std::size_t i = 0; i < series->points.size(); ++i) {
            const auto& p = series->points[i];
            QCOMPARE(points[static_cast<qsizetype>(i)].y(), p.value);
            QCOMPARE(f.page->timeMapping().toCore(points[static_cast<qsizetype>(i)].x()),
                     static_cast<double>(p.timeMs));
            first = std::min(first, static_cast<double>(p.timeMs));
            last = std::max(last, static_cast<double>(p.timeMs));
        }
        // The axis labels read the controller's clock of the first and last point.
        QCOMPARE(f.page->timeAxis()->min().toString(QStringLiteral("dd.MM.yy hh:mm:ss")),
                 clockText(static_cast<std::int64_t>(first)));
        QCOMPARE(f.page->timeAxis()->max().toString(QStringLiteral("dd.MM.yy hh:mm:ss")),
                 clockText(static_cast<std::int64_t>(last)));
        QCOMPARE(f.time().min, first);

        check->click();
        QVERIFY(!f.page->lineSeries(box));
        QVERIFY(f.page->chart()->series().isEmpty());
    }

    void zoomButtonsShiftAndFullScale() {
        Fixture f(1421);
        QVERIFY(f.page);
        f.child<QCheckBox>(QStringLiteral("CheckBox1"))->click();
        const Range full = f.time();
        const Range values = f.value();
        QVERIFY(f.enabled(QStringLiteral("zoomInButton")));

        f.click(QStringLiteral("zoomInButton"));
        Range expected = zoomed(full, 120);
        QCOMPARE(f.time().min, expected.min);
        QCOMPARE(f.time().max, expected.max);
        QCOMPARE(f.value().min, values.min);
        QCOMPARE(f.value().max, values.max);

        // Zoom out until the log no longer fills 80 % of the view.
        QVERIFY(f.enabled(QStringLiteral("zoomOutButton")));
        const double logSpan = (f.document->list().logEnd() - f.document->list().logStart()) * 1000.0;
        for (int i = 0; i < 20 && f.enabled(QStringLiteral("zoomOutButton")); ++i) {
            const Range r = f.time();
            f.click(QStringLiteral("zoomOutButton"));
            expected = zoomed(r, 80);
            QCOMPARE(f.time().min, expected.min);
            QCOMPARE(f.time().max, expected.max);
            QCOMPARE(f.enabled(QStringLiteral("zoomOutButton")), logSpan >= 0.8 * expected.span());
        }
        QVERIFY(!f.enabled(QStringLiteral("zoomOutButton")));

        // The shift buttons move by a tenth of the width (the axis holds whole milliseconds).
        const Range before = f.time();
        f.click(QStringLiteral("laterButton"));
        QVERIFY(std::abs(f.time().min - (before.min + before.span() / 10)) <= 1);
        QVERIFY(std::abs(f.time().span() - before.span()) <= 1);
        f.click(QStringLiteral("earlierButton"));
        f.click(QStringLiteral("earlierButton"));
        QVERIFY(std::abs(f.time().min - (before.min - before.span() / 10)) <= 1);

        f.click(QStringLiteral("fullScaleButton"));
        QCOMPARE(f.time().min, full.min);
        QCOMPARE(f.time().max, full.max);
        QCOMPARE(f.value().min, values.min);
        QCOMPARE(f.value().max, values.max);
    }

    void mouseZoomPanAndWheel() {
        Fixture f(1421);
        QVERIFY(f.page);
        f.child<QCheckBox>(QStringLiteral("CheckBox1"))->click();
        const Range values = f.value();
        // A narrow band, again and again: whole seconds, then the 3-second floor.
        for (int i = 0; i < 12 && f.time().span() > 3000; ++i) {
            const Range r = f.time();
            QTest::mousePress(f.viewport(), Qt::LeftButton, {}, f.plotPoint(0.50, 0.5));
            QTest::mouseMove(f.viewport(), f.plotPoint(0.505, 0.5));
            QTest::mouseRelease(f.viewport(), Qt::LeftButton, {}, f.plotPoint(0.51, 0.5));
            const Range z = f.time();
            QVERIFY(wholeSecond(z.min) && wholeSecond(z.max));
            QVERIFY(z.span() >= 3000);
            QVERIFY(z.span() < r.span());
            QVERIFY(z.min >= r.min - 1000 && z.max <= r.max + 3000);
            QCOMPARE(f.value().min, values.min);
            QCOMPARE(f.value().max, values.max);
        }
        QCOMPARE(f.time().span(), 3000.0);
        QVERIFY(!f.enabled(QStringLiteral("zoomInButton")));

        // Zoom out a little, then pan by dragging with the right button to the left.
        for (int i = 0; i < 8; ++i) f.click(QStringLiteral("zoomOutButton"));
        const Range r = f.time();
        QVERIFY(r.span() > 10000);
        QTest::mousePress(f.viewport(), Qt::RightButton, {}, f.plotPoint(0.8, 0.5));
        QTest::mouseMove(f.viewport(), f.plotPoint(0.5, 0.5));
        QTest::mouseRelease(f.viewport(), Qt::RightButton, {}, f.plotPoint(0.3, 0.5));
        const Range p = f.time();
        QVERIFY(wholeSecond(p.min) && wholeSecond(p.max));
        QVERIFY(p.min > r.min);
        QVERIFY(std::abs(p.min - (r.min + 0.5 * r.span())) <= 2000);
        QVERIFY(std::abs(p.span() - r.span()) <= 1000);
        QVERIFY(!f.page->chartMenu()->isVisible());

        // The wheel neither zooms nor scrolls.
        const QPoint at = f.plotPoint(0.5, 0.5);
        QWheelEvent wheel(at, f.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.viewport(), &wheel);
        QCOMPARE(f.time().min, p.min);
        QCOMPARE(f.time().max, p.max);

        // A left drag backwards undoes the zoom.
        QTest::mousePress(f.viewport(), Qt::LeftButton, {}, f.plotPoint(0.6, 0.5));
        QTest::mouseMove(f.viewport(), f.plotPoint(0.5, 0.5));
        QTest::mouseRelease(f.viewport(), Qt::LeftButton, {}, f.plotPoint(0.4, 0.5));
        QVERIFY(f.page->page().timeAutomatic());
        QVERIFY(f.enabled(QStringLiteral("zoomInButton")));

        // A right click without a drag opens the chart's menu; copying puts the picture on
        // the clipboard.
        QTest::mouseClick(f.viewport(), Qt::RightButton, {}, f.plotPoint(0.5, 0.5));
        QMenu* menu = f.page->chartMenu();
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions()[0]->text(), QStringLiteral("Печать "));
        QCOMPARE(menu->actions()[1]->text(), QStringLiteral("Копировать в буфер"));
        menu->close();
        QApplication::clipboard()->clear();
        menu->actions()[1]->trigger();
        const QImage copied = QApplication::clipboard()->image();
        QVERIFY(!copied.isNull());
        QCOMPARE(copied.size(), f.page->chartImage().size());
    }

    void valueScaleFields() {
        Fixture f(1421);
        QVERIFY(f.page);
        f.child<QCheckBox>(QStringLiteral("CheckBox1"))->click();
        auto* maxEdit = f.child<QLineEdit>(QStringLiteral("scaleMaxEdit"));
        auto* minEdit = f.child<QLineEdit>(QStringLiteral("scaleMinEdit"));
        const Range drawn = f.value();
        QCOMPARE(maxEdit->text(), QString::fromStdString(text::formatNumber(drawn.max, text::Locale::ruRU())));
        QCOMPARE(minEdit->text(), QString::fromStdString(text::formatNumber(drawn.min, text::Locale::ruRU())));

        const auto ok = [&](const QString& min, const QString& max) {
            minEdit->setText(min);
            maxEdit->setText(max);
            f.click(QStringLiteral("scaleOkButton"));
        };
        ok(QStringLiteral("2"), QStringLiteral("5"));
        QCOMPARE(f.value().min, 2.0);
        QCOMPARE(f.value().max, 5.0);
        ok(QStringLiteral("100,5"), QStringLiteral("500"));
        QCOMPARE(f.value().min, 100.5);
        QCOMPARE(f.value().max, 500.0);
        // Texts that give no range change nothing.
        for (const auto& [min, max] : {std::pair{"", "500"}, std::pair{"600", "500"}, std::pair{"1.5.", "7"}}) {
            ok(QString::fromUtf8(min), QString::fromUtf8(max));
            QCOMPARE(f.value().min, 100.5);
            QCOMPARE(f.value().max, 500.0);
        }

        // Typed characters: letters never enter; a "min" not below "max" goes back to the
        // last drawn minimum while "max" is above it, else to 0.
        ok(QStringLiteral("2"), QStringLiteral("5"));
        minEdit->setFocus();
        minEdit->selectAll();
        QTest::keyClicks(minEdit, QStringLiteral("1x0"));
        QCOMPARE(minEdit->text(), QStringLiteral("2"));
        ok(QStringLiteral("6"), QStringLiteral("8"));
        maxEdit->setText(QStringLiteral("5"));
        minEdit->selectAll();
        QTest::keyClicks(minEdit, QStringLiteral("10"));
        QCOMPARE(minEdit->text(), QStringLiteral("0"));
        // "max" not above "min" goes back to the last drawn maximum.
        maxEdit->setFocus();
        maxEdit->selectAll();
        QTest::keyClicks(maxEdit, QStringLiteral("0"));
        QCOMPARE(maxEdit->text(), QStringLiteral("8"));

        // The line width: every change sets the pens, leaving it empty puts back 2.
        auto* width = f.child<QLineEdit>(QStringLiteral("lineWidthEdit"));
        width->setFocus();
        width->selectAll();
        QTest::keyClicks(width, QStringLiteral("05"));
        QCOMPARE(width->text(), QStringLiteral("5"));
        QCOMPARE(f.page->lineSeries(1)->pen().width(), 5);
        width->selectAll();
        QTest::keyClick(width, Qt::Key_Backspace);
        emit width->editingFinished();
        QCOMPARE(width->text(), QStringLiteral("2"));
        QCOMPARE(f.page->lineSeries(1)->pen().width(), 2);
    }

    void clickingAPointOpensItsValue() {
        Fixture f(1421);
        QVERIFY(f.page);
        f.child<QCheckBox>(QStringLiteral("CheckBox1"))->click();
        // A point far (in time) from its neighbours, in a two-minute interval around it.
        const auto& all = f.page->page().series(1)->points;
        std::int64_t chosen = -1;
        for (std::size_t i = 1; i + 1 < all.size() && chosen < 0; ++i)
            if (all[i].timeMs % 1000 == 0 && all[i].timeMs - all[i - 1].timeMs > 5000 &&
                all[i + 1].timeMs - all[i].timeMs > 5000)
                chosen = all[i].timeMs;
        QVERIFY(chosen >= 0);
        f.page->setStartPicker(chosen / 1000 - 60);
        f.page->setEndPicker(chosen / 1000 + 60);
        f.click(QStringLiteral("graphIntervalButton"));
        const auto& points = f.page->page().series(1)->points;
        const auto it = std::find_if(points.begin(), points.end(), [&](const auto& p) { return p.timeMs == chosen; });
        QVERIFY(it != points.end());
        const auto at = f.page->chartView()->viewportPosOf(
            QPointF(f.page->timeMapping().toChart(static_cast<double>(it->timeMs)), it->value));
        QVERIFY(at);
        QTest::mouseClick(f.viewport(), Qt::LeftButton, {}, at->toPoint() + QPoint(2, 1));
        QMenu* menu = f.page->pointMenu();
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->actions().size(), 1);
        const eventlog::EventTime t = eventlog::EventTime::fromSeconds(chosen / 1000);
        const QString when = QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second))
                                 .toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        QCOMPARE(menu->actions()[0]->text(),
                 when + QStringLiteral(" Uab,В=") +
                     QString::fromStdString(text::formatNumber(it->value, text::Locale::ruRU())));
        // Just above the point.
        const QPoint global = f.viewport()->mapToGlobal(at->toPoint());
        QVERIFY(menu->geometry().bottom() <= global.y() + 1);
        menu->close();

        // Far from every point: nothing opens.
        QTest::mouseClick(f.viewport(), Qt::LeftButton, {}, f.plotPoint(0.02, 0.02));
        QVERIFY(!menu->isVisible());
    }

    void pictureWithTwoSeries() {
        const QString out = QStringLiteral(LUMO_BINARY_DIR "/screenshots");
        QVERIFY(QDir().mkpath(out));
        Fixture f(1421, QSize(1280, 720));
        QVERIFY(f.page);
        f.child<QCheckBox>(QStringLiteral("CheckBox1"))->click();
        f.child<QCheckBox>(QStringLiteral("CheckBox6"))->click();
        QCOMPARE(f.page->chart()->series().size(), 2);
        QVERIFY(f.page->grab().save(out + QStringLiteral("/viewer_graphs_page.png")));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out + QStringLiteral("/viewer_graphs_print.pdf"));
        f.page->printTo(printer);
        QVERIFY(QFileInfo(out + QStringLiteral("/viewer_graphs_print.pdf")).size() > 1000);
    }
};

LUMO_GUI_TEST(GraphsPageTest);
#include "graphs_page_test.moc"
