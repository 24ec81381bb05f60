#include "gui/viewer/graphs_chart_view.h"

#include <QDateTime>
#include <QDateTimeAxis>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QRubberBand>
#include <QValueAxis>
#include <QWheelEvent>

#include <algorithm>

#include "core/eventlog/record.h"

namespace lumo::gui {

namespace {

// A press and release this close together is a click, not a drag.
constexpr int kClickSlopPx = 3;

struct Range {
    double min = 0.0;
    double max = 0.0;
};

std::optional<Range> timeRangeOf(const QChart* chart) {
    const auto axes = chart->axes(Qt::Horizontal);
    if (axes.isEmpty()) return std::nullopt;
    if (const auto* t = qobject_cast<const QDateTimeAxis*>(axes.first()))
        return Range{static_cast<double>(t->min().toMSecsSinceEpoch()),
                     static_cast<double>(t->max().toMSecsSinceEpoch())};
    return std::nullopt;
}

std::optional<Range> valueRangeOf(const QChart* chart) {
    const auto axes = chart->axes(Qt::Vertical);
    if (axes.isEmpty()) return std::nullopt;
    if (const auto* v = qobject_cast<const QValueAxis*>(axes.first())) return Range{v->min(), v->max()};
    return std::nullopt;
}

}  // namespace

ChartTimeMapping::ChartTimeMapping(std::int64_t anchorSeconds) {
    const eventlog::EventTime t = eventlog::EventTime::fromSeconds(anchorSeconds);
    const QDateTime local(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
    if (!local.isValid()) {
        // A clock time the local zone skips (or an impossible date): label as UTC.
        const QDateTime epoch2000(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
        m_offsetMs = static_cast<double>(epoch2000.toMSecsSinceEpoch());
        return;
    }
    m_offsetMs = static_cast<double>(local.toMSecsSinceEpoch()) - static_cast<double>(anchorSeconds) * 1000.0;
}

GraphsChartView::GraphsChartView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
    setRubberBand(QChartView::NoRubberBand);
    setDragMode(QGraphicsView::NoDrag);
    setMouseTracking(false);
    m_band = new QRubberBand(QRubberBand::Rectangle, viewport());
    m_band->hide();
}

QRectF GraphsChartView::plotAreaInViewport() const {
    const QChart* c = chart();
    if (!c) return {};
    return mapFromScene(c->mapToScene(c->plotArea())).boundingRect();
}

double GraphsChartView::xAt(QPointF viewportPos) const {
    const auto range = timeRangeOf(chart());
    const QRectF area = plotAreaInViewport();
    if (!range || area.width() <= 0) return 0.0;
    return range->min + (viewportPos.x() - area.left()) / area.width() * (range->max - range->min);
}

std::optional<QPointF> GraphsChartView::viewportPosOf(QPointF chartPoint) const {
    const auto time = timeRangeOf(chart());
    const auto value = valueRangeOf(chart());
    const QRectF area = plotAreaInViewport();
    if (!time || !value || time->max <= time->min || value->max <= value->min || area.isEmpty()) return std::nullopt;
    const double x = area.left() + (chartPoint.x() - time->min) / (time->max - time->min) * area.width();
    const double y = area.bottom() - (chartPoint.y() - value->min) / (value->max - value->min) * area.height();
    return QPointF(x, y);
}

double GraphsChartView::panDistance(QPoint pos) const {
    // From pixels and the span only: the axis under the mouse moves while panning.
    const auto range = timeRangeOf(chart());
    const QRectF area = plotAreaInViewport();
    if (!range || area.width() <= 0) return 0.0;
    return (m_pressPos.x() - pos.x()) / area.width() * (range->max - range->min);
}

bool GraphsChartView::moved(QPoint pos) const { return (pos - m_pressPos).manhattanLength() > kClickSlopPx; }

void GraphsChartView::mousePressEvent(QMouseEvent* event) {
    m_pressPos = event->position().toPoint();
    m_wasMoved = false;
    if (event->button() == Qt::LeftButton) m_drag = Drag::Zoom;
    else if (event->button() == Qt::RightButton) m_drag = Drag::Pan;
    else m_drag = Drag::None;
    event->accept();
}

void GraphsChartView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (m_drag == Drag::None) return;
    if (!m_wasMoved && !moved(pos)) return;
    m_wasMoved = true;
    if (m_drag == Drag::Zoom) {
        // Only the time axis zooms: the band spans the plot's whole height.
        const QRectF area = plotAreaInViewport();
        const int left = std::min(m_pressPos.x(), pos.x());
        const int right = std::max(m_pressPos.x(), pos.x());
        m_band->setGeometry(
            QRect(QPoint(left, static_cast<int>(area.top())), QPoint(right, static_cast<int>(area.bottom()))));
        m_band->show();
    } else {
        emit panned(panDistance(pos));
    }
    event->accept();
}

void GraphsChartView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const Drag drag = m_drag;
    m_drag = Drag::None;
    m_band->hide();
    const bool dragged = m_wasMoved || moved(pos);
    event->accept();
    if (drag == Drag::Zoom) {
        if (!dragged) emit clicked(pos);
        else if (pos.x() > m_pressPos.x()) emit zoomDragged(xAt(m_pressPos), xAt(pos));
        else if (pos.x() < m_pressPos.x()) emit unzoomDragged();
    } else if (drag == Drag::Pan) {
        if (!dragged) emit menuRequested(viewport()->mapToGlobal(pos));
        else {
            emit panned(panDistance(pos));
            emit panFinished();
        }
    }
}

void GraphsChartView::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    // A "dd.MM.yy hh:mm:ss" label needs about 120 pixels with its gap.
    const auto axes = chart() ? chart()->axes(Qt::Horizontal) : QList<QAbstractAxis*>();
    if (auto* t = axes.isEmpty() ? nullptr : qobject_cast<QDateTimeAxis*>(axes.first()))
        t->setTickCount(std::clamp(width() / 160 + 1, 2, 10));
}

void GraphsChartView::wheelEvent(QWheelEvent* event) {
    // Neither zoom nor scroll: the chart moves only by the page's controls and drags.
    event->accept();
}

}  // namespace lumo::gui
