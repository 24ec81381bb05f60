#include "gui/viewer/graphs_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTimeAxis>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>
#include <limits>
#include <map>

#include "core/analysis/chart_page.h"
#include "core/eventlog/list_document.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/teardown.h"
#include "gui/viewer/date_time_pickers.h"
#include "gui/viewer/graphs_chart_view.h"
#include "gui/viewer/graphs_fields.h"

namespace lumo::gui {

namespace {

QColor colourOf(std::uint32_t bgr) { return QColor(QRgb(analysis::toRgb(bgr))); }

// Small square point marks in the series' colour.
constexpr int kMarkSize = 4;
QImage squareMark(const QColor& colour) {
    QImage mark(kMarkSize, kMarkSize, QImage::Format_ARGB32_Premultiplied);
    mark.fill(colour);
    return mark;
}

// A click this close to a point (in pixels) opens its pop-up.
constexpr double kPointHitPx = 6.0;

QIcon swatch(const QColor& colour) {
    QPixmap p(12, 12);
    p.fill(colour);
    QPainter painter(&p);
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, 11, 11);
    return QIcon(p);
}

QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QToolButton* toolButton(const QString& name, const QString& tip, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    return b;
}

}  // namespace

class GraphsPage::Impl {
public:
    Impl(GraphsPage* owner, const eventlog::ListDocument& document)
        : q(owner), locale(document.locale()), page(document), mapping(document.list().logStart()) {}

    void build();
    void buildChart();
    QWidget* buildIntervalRow();
    // The time-axis buttons, "Масштаб значений" and "Толщина линий".
    QWidget* buildScaleRow();
    void addTimeScaleButtons(QWidget* row, QHBoxLayout* h);
    QGroupBox* buildValueScale(QWidget* row);
    void addLineWidth(QWidget* row, QHBoxLayout* h);
    QWidget* buildBoxes();

    // Shows what the core holds: the lines of the boxes, the axes and everything that
    // follows a drawing, the pickers and the foot.
    void showSeries(int number);
    void showAllSeries();
    void showAxes();
    void showPickers();
    void showAll() {
        showAllSeries();
        showPickers();
    }

    void applyLineWidth();
    void checkMinField();
    void checkMaxField();
    void pan(double deltaX);
    void pointClicked(QPoint viewportPos);
    void print();
    void readPickers() { page.setPickers({start->seconds(), end->seconds()}); }

    GraphsPage* q;
    // The context of every connection to the page's own controls: it goes with the Impl, so
    // no signal of a dying widget (a focus-out while the page closes) reaches a freed Impl.
    QObject context;
    text::Locale locale;
    analysis::ChartPage page;
    ChartTimeMapping mapping;

    QChart* chart = nullptr;
    QDateTimeAxis* timeAxis = nullptr;
    QValueAxis* valueAxis = nullptr;
    GraphsChartView* view = nullptr;
    QWidget* chartFrame = nullptr;
    QLabel* foot = nullptr;
    std::map<int, QCheckBox*> boxes;
    std::map<int, QLineSeries*> lines;
    DateTimePickers* start = nullptr;
    DateTimePickers* end = nullptr;
    QToolButton* zoomIn = nullptr;
    QToolButton* zoomOut = nullptr;
    QLineEdit* maxEdit = nullptr;
    QLineEdit* minEdit = nullptr;
    QLineEdit* widthEdit = nullptr;
    QMenu* graphMenu = nullptr;
    QMenu* valueMenu = nullptr;

    // The value axis of the last drawing, against which "max" and "min" are checked.
    double lastMin = 0.0;
    double lastMax = 0.0;
    int lineWidth = analysis::kDefaultLineWidth;
    // The time range when a pan began.
    std::optional<analysis::AxisRange> panStart;
};

void GraphsPage::Impl::build() {
    buildChart();
    auto* layout = new QVBoxLayout(q);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(buildIntervalRow());
    layout->addWidget(buildScaleRow());
    auto* body = new QHBoxLayout;
    body->addWidget(buildBoxes());
    body->addWidget(chartFrame, 1);
    layout->addLayout(body, 1);
    showPickers();
    showAxes();
}

void GraphsPage::Impl::buildChart() {
    chart = new QChart;
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 12, 4));
    timeAxis = new QDateTimeAxis(chart);
    // Day, month, two-digit year and the time to the second.
    timeAxis->setFormat(QStringLiteral("dd.MM.yy hh:mm:ss"));
    timeAxis->setTickCount(5);
    valueAxis = new QValueAxis(chart);
    valueAxis->setLabelFormat(QStringLiteral("%g"));
    chart->addAxis(timeAxis, Qt::AlignBottom);
    chart->addAxis(valueAxis, Qt::AlignLeft);

    chartFrame = new QWidget(q);
    chartFrame->setObjectName(QStringLiteral("graphFrame"));
    chartFrame->setAutoFillBackground(true);
    chartFrame->setBackgroundRole(QPalette::Base);
    auto* column = new QVBoxLayout(chartFrame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    view = new GraphsChartView(chart, chartFrame);
    view->setObjectName(QStringLiteral("graphView"));
    view->setRenderHint(QPainter::Antialiasing, false);
    view->setMinimumSize(320, 200);
    foot = new QLabel(chartFrame);
    foot->setObjectName(QStringLiteral("graphFoot"));
    foot->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(view, 1);
    column->addWidget(foot);

    QObject::connect(view, &GraphsChartView::zoomDragged, &context, [this](double from, double to) {
        page.zoomTo(analysis::AxisRange{mapping.toCore(from), mapping.toCore(to)});
        showAxes();
    });
    QObject::connect(view, &GraphsChartView::unzoomDragged, &context, [this] {
        page.fullScale();
        showAxes();
    });
    QObject::connect(view, &GraphsChartView::panned, &context, [this](double d) { pan(d); });
    QObject::connect(view, &GraphsChartView::panFinished, &context, [this] { panStart.reset(); });
    QObject::connect(view, &GraphsChartView::clicked, &context, [this](QPoint p) { pointClicked(p); });

    graphMenu = new QMenu(q);
    graphMenu->setObjectName(QStringLiteral("graphMenu"));
    graphMenu->addAction(QStringLiteral("Печать "), &context, [this] { print(); });
    graphMenu->addAction(QStringLiteral("Копировать в буфер"), &context,
                         [this] { QApplication::clipboard()->setImage(q->chartImage()); });
    QObject::connect(view, &GraphsChartView::menuRequested, &context, [this](QPoint g) { graphMenu->popup(g); });
    valueMenu = new QMenu(q);
    valueMenu->setObjectName(QStringLiteral("valueMenu"));
}

QWidget* GraphsPage::Impl::buildIntervalRow() {
    auto* row = new QWidget(q);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    start = new DateTimePickers(row);
    start->dateEdit()->setObjectName(QStringLiteral("graphStartDate"));
    start->timeEdit()->setObjectName(QStringLiteral("graphStartTime"));
    end = new DateTimePickers(row);
    end->dateEdit()->setObjectName(QStringLiteral("graphEndDate"));
    end->timeEdit()->setObjectName(QStringLiteral("graphEndTime"));
    auto* update = button(QStringLiteral("Обновить дату"), QStringLiteral("graphIntervalButton"), row);
    auto* full = button(QStringLiteral("Полный журнал"), QStringLiteral("graphFullLogButton"), row);
    h->addWidget(new QLabel(QStringLiteral("Интервал от:"), row));
    h->addWidget(start);
    h->addWidget(new QLabel(QStringLiteral("до:"), row));
    h->addWidget(end);
    h->addWidget(update);
    h->addWidget(full);
    h->addStretch(1);

    QObject::connect(start, &DateTimePickers::edited, &context, [this] { readPickers(); });
    QObject::connect(end, &DateTimePickers::edited, &context, [this] { readPickers(); });
    QObject::connect(update, &QPushButton::clicked, &context, [this] {
        readPickers();
        page.updateInterval();
        showAll();
    });
    QObject::connect(full, &QPushButton::clicked, &context, [this] {
        page.showFullLog();
        showAll();
    });
    return row;
}

QWidget* GraphsPage::Impl::buildScaleRow() {
    auto* row = new QWidget(q);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    addTimeScaleButtons(row, h);
    h->addWidget(buildValueScale(row));
    addLineWidth(row, h);
    h->addStretch(1);
    return row;
}

void GraphsPage::Impl::addTimeScaleButtons(QWidget* row, QHBoxLayout* h) {
    auto* fullScale = button(QStringLiteral("Полный масштаб"), QStringLiteral("fullScaleButton"), row);
    auto* earlier = toolButton(QStringLiteral("earlierButton"), QStringLiteral("Раньше"), row);
    earlier->setArrowType(Qt::LeftArrow);
    auto* later = toolButton(QStringLiteral("laterButton"), QStringLiteral("Позже"), row);
    later->setArrowType(Qt::RightArrow);
    zoomIn = toolButton(QStringLiteral("zoomInButton"), QStringLiteral("Увеличить"), row);
    zoomIn->setText(QStringLiteral("+"));
    zoomOut = toolButton(QStringLiteral("zoomOutButton"), QStringLiteral("Уменьшить"), row);
    zoomOut->setText(QStringLiteral("\u2212"));
    for (QWidget* w : {static_cast<QWidget*>(fullScale), static_cast<QWidget*>(earlier), static_cast<QWidget*>(later),
                       static_cast<QWidget*>(zoomIn), static_cast<QWidget*>(zoomOut)})
        h->addWidget(w);

    QObject::connect(fullScale, &QPushButton::clicked, &context, [this] {
        page.fullScale();
        showAxes();
    });
    QObject::connect(earlier, &QToolButton::clicked, &context, [this] {
        page.shift(analysis::ShiftDirection::Earlier);
        showAxes();
    });
    QObject::connect(later, &QToolButton::clicked, &context, [this] {
        page.shift(analysis::ShiftDirection::Later);
        showAxes();
    });
    QObject::connect(zoomIn, &QToolButton::clicked, &context, [this] {
        page.zoom(analysis::kZoomInPercent);
        showAxes();
    });
    QObject::connect(zoomOut, &QToolButton::clicked, &context, [this] {
        page.zoom(analysis::kZoomOutPercent);
        showAxes();
    });
}

QGroupBox* GraphsPage::Impl::buildValueScale(QWidget* row) {
    auto* scale = new QGroupBox(QStringLiteral("Масштаб значений"), row);
    auto* s = new QHBoxLayout(scale);
    s->setContentsMargins(6, 2, 6, 2);
    maxEdit = new QLineEdit(scale);
    maxEdit->setObjectName(QStringLiteral("scaleMaxEdit"));
    minEdit = new QLineEdit(scale);
    minEdit->setObjectName(QStringLiteral("scaleMinEdit"));
    auto* ok = button(QStringLiteral("OK"), QStringLiteral("scaleOkButton"), scale);
    auto valueOf = [this](const QString& t) { return text::parseNumber(t.toStdString(), locale).value_or(0.0); };
    auto textOf = [this](double v) { return gui::q(text::formatNumber(v, locale)); };
    for (QLineEdit* e : {maxEdit, minEdit}) {
        e->setMaximumWidth(80);
        e->installEventFilter(
            new KeyCharFilter([this](char32_t c) { return analysis::scaleFieldAcceptsKey(c, locale); }, e));
    }
    s->addWidget(new QLabel(QStringLiteral("max"), scale));
    s->addWidget(maxEdit);
    s->addWidget(new UpDownButtons(
        maxEdit, analysis::kScaleStepperMin, analysis::kScaleStepperMax, valueOf, textOf, [this] { checkMaxField(); },
        scale));
    s->addWidget(new QLabel(QStringLiteral("min"), scale));
    s->addWidget(minEdit);
    s->addWidget(new UpDownButtons(
        minEdit, analysis::kScaleStepperMin, analysis::kScaleStepperMax, valueOf, textOf, [this] { checkMinField(); },
        scale));
    s->addWidget(ok);

    QObject::connect(maxEdit, &QLineEdit::textEdited, &context, [this] { checkMaxField(); });
    QObject::connect(maxEdit, &QLineEdit::editingFinished, &context, [this] { checkMaxField(); });
    QObject::connect(minEdit, &QLineEdit::textEdited, &context, [this] { checkMinField(); });
    QObject::connect(minEdit, &QLineEdit::editingFinished, &context, [this] { checkMinField(); });
    QObject::connect(ok, &QPushButton::clicked, &context, [this] {
        if (page.setValueScale(minEdit->text().toStdString(), maxEdit->text().toStdString())) showAxes();
    });
    return scale;
}

void GraphsPage::Impl::addLineWidth(QWidget* row, QHBoxLayout* h) {
    widthEdit = new QLineEdit(QString::number(analysis::kDefaultLineWidth), row);
    widthEdit->setObjectName(QStringLiteral("lineWidthEdit"));
    widthEdit->setMaximumWidth(32);
    widthEdit->installEventFilter(new KeyCharFilter(&analysis::lineWidthAcceptsKey, widthEdit));
    h->addWidget(new QLabel(QStringLiteral("Толщина линий"), row));
    h->addWidget(widthEdit);

    QObject::connect(widthEdit, &QLineEdit::textEdited, &context, [this] { applyLineWidth(); });
    QObject::connect(widthEdit, &QLineEdit::editingFinished, &context, [this] {
        widthEdit->setText(gui::q(analysis::lineWidthTextOnLeave(widthEdit->text().toStdString())));
        applyLineWidth();
    });
}

QWidget* GraphsPage::Impl::buildBoxes() {
    auto* scroll = new QScrollArea(q);
    scroll->setObjectName(QStringLiteral("seriesBoxes"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget(scroll);
    auto* v = new QVBoxLayout(inner);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    for (const analysis::ChartBox& b : page.boxes()) {
        auto* box = new QCheckBox(gui::q(b.caption), inner);
        box->setObjectName(gui::q(b.id()));
        box->setIcon(swatch(colourOf(b.colour)));
        if (b.widthFromCaption)
            box->setMinimumWidth(box->fontMetrics().horizontalAdvance(box->text()) + 18 + box->iconSize().width());
        const int number = b.number;
        QObject::connect(box, &QCheckBox::clicked, &context, [this, number](bool on) {
            page.setChecked(number, on);
            showSeries(number);
            showAxes();
        });
        boxes[number] = box;
        v->addWidget(box);
    }
    v->addStretch(1);
    scroll->setWidget(inner);
    scroll->setMinimumWidth(inner->sizeHint().width() + 8);
    scroll->setMaximumWidth(inner->sizeHint().width() + 24);
    return scroll;
}

void GraphsPage::Impl::showSeries(int number) {
    const analysis::ChartSeries* s = page.series(number);
    const bool shown = page.isChecked(number) && s;
    auto it = lines.find(number);
    if (!shown) {
        if (it != lines.end()) {
            chart->removeSeries(it->second);
            delete it->second;
            lines.erase(it);
        }
        return;
    }
    QLineSeries* line = nullptr;
    if (it == lines.end()) {
        line = new QLineSeries;
        line->setUseOpenGL(false);
        line->setMarkerSize(kMarkSize);
        chart->addSeries(line);
        line->attachAxis(timeAxis);
        line->attachAxis(valueAxis);
        lines[number] = line;
    } else {
        line = it->second;
    }
    line->setName(gui::q(s->title));
    const QColor colour = colourOf(s->colour);
    QPen pen(colour);
    pen.setWidth(lineWidth);
    line->setPen(pen);
    line->setLightMarker(squareMark(colour));
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(s->points.size()));
    for (const analysis::ChartPoint& p : s->points)
        points.append(QPointF(mapping.toChart(static_cast<double>(p.timeMs)), p.value));
    line->replace(points);
}

void GraphsPage::Impl::showAllSeries() {
    for (const analysis::ChartBox& b : page.boxes()) {
        if (auto it = boxes.find(b.number); it != boxes.end()) it->second->setChecked(page.isChecked(b.number));
        showSeries(b.number);
    }
    showAxes();
}

void GraphsPage::Impl::showAxes() {
    const analysis::AxisRange time = page.visibleTime();
    const analysis::AxisRange value = page.visibleValue();
    // A range of one instant or one value still needs a width on the screen.
    double tMin = mapping.toChart(time.min);
    double tMax = mapping.toChart(time.max);
    if (!(tMax > tMin)) tMax = tMin + 1000.0;
    timeAxis->setRange(QDateTime::fromMSecsSinceEpoch(std::llround(tMin)),
                       QDateTime::fromMSecsSinceEpoch(std::llround(tMax)));
    double vMin = value.min;
    double vMax = value.max;
    if (!(vMax > vMin)) {
        vMin -= 1.0;
        vMax += 1.0;
    }
    valueAxis->setRange(vMin, vMax);
    // After every drawing "max" and "min" show the value axis.
    lastMin = value.min;
    lastMax = value.max;
    maxEdit->setText(gui::q(page.maxFieldText()));
    minEdit->setText(gui::q(page.minFieldText()));
    zoomIn->setEnabled(page.zoomInEnabled());
    zoomOut->setEnabled(page.zoomOutEnabled());
}

void GraphsPage::Impl::showPickers() {
    start->setSeconds(page.pickers().start);
    end->setSeconds(page.pickers().end);
    foot->setText(gui::q(page.foot()));
}

void GraphsPage::Impl::applyLineWidth() {
    const auto width = analysis::lineWidthOf(widthEdit->text().toStdString());
    if (!width) return;
    lineWidth = *width;
    for (auto& [number, line] : lines) {
        QPen pen = line->pen();
        pen.setWidth(lineWidth);
        line->setPen(pen);
    }
}

void GraphsPage::Impl::checkMinField() {
    const QString kept = gui::q(
        analysis::checkedScaleMin(minEdit->text().toStdString(), maxEdit->text().toStdString(), lastMin, locale));
    if (kept != minEdit->text()) minEdit->setText(kept);
}

void GraphsPage::Impl::checkMaxField() {
    const QString kept = gui::q(
        analysis::checkedScaleMax(maxEdit->text().toStdString(), minEdit->text().toStdString(), lastMax, locale));
    if (kept != maxEdit->text()) maxEdit->setText(kept);
}

void GraphsPage::Impl::pan(double deltaX) {
    // Measured from where the drag began, so the whole-second settling never accumulates.
    if (!panStart) panStart = page.visibleTime();
    page.zoomTo(analysis::AxisRange{panStart->min + deltaX, panStart->max + deltaX});
    showAxes();
}

void GraphsPage::Impl::pointClicked(QPoint viewportPos) {
    const analysis::ChartSeries* best = nullptr;
    const analysis::ChartPoint* bestPoint = nullptr;
    QPointF bestPos;
    double bestDistance = std::numeric_limits<double>::max();
    for (const analysis::ChartSeries* s : page.checkedSeries()) {
        for (const analysis::ChartPoint& p : s->points) {
            const auto at = view->viewportPosOf(QPointF(mapping.toChart(static_cast<double>(p.timeMs)), p.value));
            if (!at) return;
            const double d = std::hypot(at->x() - viewportPos.x(), at->y() - viewportPos.y());
            if (d < bestDistance) {
                bestDistance = d;
                best = s;
                bestPoint = &p;
                bestPos = *at;
            }
        }
    }
    if (!best || bestDistance > kPointHitPx) return;
    valueMenu->clear();
    valueMenu->addAction(gui::q(analysis::pointText(*bestPoint, best->title, locale)));
    const QPoint global = view->viewport()->mapToGlobal(bestPos.toPoint());
    valueMenu->popup(QPoint(global.x(), global.y() - valueMenu->sizeHint().height()));
}

void GraphsPage::Impl::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, q);
    if (dialog.exec() != QDialog::Accepted) return;
    q->printTo(printer);
}

GraphsPage::GraphsPage(const eventlog::ListDocument& document, QWidget* parent)
    : QWidget(parent), m_impl(std::make_unique<Impl>(this, document)) {
    m_impl->build();
}

GraphsPage::~GraphsPage() {
    // The check boxes', pickers' and chart's connections reach m_impl.
    deleteChildWidgets(this);
}

const analysis::ChartPage& GraphsPage::page() const { return m_impl->page; }

void GraphsPage::pageShown() {
    m_impl->page.show();
    m_impl->showAll();
}

void GraphsPage::rowsRedecoded() {
    m_impl->page.redrawAll();
    m_impl->showAllSeries();
}

void GraphsPage::setStartPicker(std::int64_t seconds) {
    auto p = m_impl->page.pickers();
    p.start = seconds;
    m_impl->page.setPickers(p);
    m_impl->start->setSeconds(seconds);
}

void GraphsPage::setEndPicker(std::int64_t seconds) {
    auto p = m_impl->page.pickers();
    p.end = seconds;
    m_impl->page.setPickers(p);
    m_impl->end->setSeconds(seconds);
}

QChart* GraphsPage::chart() const { return m_impl->chart; }
GraphsChartView* GraphsPage::chartView() const { return m_impl->view; }
QDateTimeAxis* GraphsPage::timeAxis() const { return m_impl->timeAxis; }
QValueAxis* GraphsPage::valueAxis() const { return m_impl->valueAxis; }
const ChartTimeMapping& GraphsPage::timeMapping() const { return m_impl->mapping; }
QMenu* GraphsPage::pointMenu() const { return m_impl->valueMenu; }
QMenu* GraphsPage::chartMenu() const { return m_impl->graphMenu; }

QLineSeries* GraphsPage::lineSeries(int boxNumber) const {
    const auto it = m_impl->lines.find(boxNumber);
    return it == m_impl->lines.end() ? nullptr : it->second;
}

QImage GraphsPage::chartImage() const { return m_impl->chartFrame->grab().toImage(); }

void GraphsPage::printTo(QPrinter& printer) const {
    QWidget* frame = m_impl->chartFrame;
    QPainter painter(&printer);
    if (!painter.isActive()) return;
    const QRectF target = printer.pageLayout().paintRectPixels(printer.resolution());
    const double scale = std::min((target.width() - 1) / frame->width(), (target.height() - 1) / frame->height());
    painter.scale(scale, scale);
    frame->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
}

}  // namespace lumo::gui
