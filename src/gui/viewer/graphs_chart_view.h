#pragma once
// The chart widget of the page "Графики" (`graphView`) and the mapping between the core's time
// unit and the chart's.
//
// The core counts chart time in milliseconds since 2000-01-01 00:00:00 of the controller's
// clock; QDateTimeAxis counts milliseconds since the Unix epoch and labels them in local
// time. ChartTimeMapping adds one fixed offset, taken so that the log's first second is
// labelled exactly as the controller wrote it: the mapping stays linear, so every zoom and
// shift the core computes lands on the axis unchanged.
//
// The view does not zoom or scroll by itself: it reports gestures in chart x units (epoch
// milliseconds) and the page asks the core what to show.
// - left drag to the right: a rubber band over the plot's height, reported as zoomDragged;
//   a left drag to the left asks for the full scale (unzoomDragged);
// - right drag: horizontal panning, reported as panned (the x distance since the press,
//   later times for a drag to the left) and panFinished at the release;
// - a click without a drag: clicked (left) or menuRequested (right);
// - the wheel does nothing.
// The time axis gets as many labels as fit its width.

#include <QChartView>

#include <cstdint>
#include <optional>

class QRubberBand;

namespace lumo::gui {

class ChartTimeMapping {
public:
    ChartTimeMapping() = default;
    // Labels the core's second `anchorSeconds` (since 2000-01-01) as that local clock time.
    explicit ChartTimeMapping(std::int64_t anchorSeconds);

    double toChart(double coreMs) const { return coreMs + m_offsetMs; }
    double toCore(double chartMs) const { return chartMs - m_offsetMs; }

private:
    double m_offsetMs = 0.0;
};

class GraphsChartView : public QChartView {
    Q_OBJECT
public:
    explicit GraphsChartView(QChart* chart, QWidget* parent = nullptr);

    // The chart x (epoch ms) and value under a viewport position, from the axes' ranges and
    // the plot area (no series needed).
    double xAt(QPointF viewportPos) const;
    // The viewport position of a chart point; nullopt when the axes are not set up.
    std::optional<QPointF> viewportPosOf(QPointF chartPoint) const;

signals:
    void zoomDragged(double fromX, double toX);
    void unzoomDragged();
    void panned(double deltaX);
    void panFinished();
    void clicked(QPoint viewportPos);
    void menuRequested(QPoint globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Drag { None, Zoom, Pan };
    QRectF plotAreaInViewport() const;
    bool moved(QPoint pos) const;
    double panDistance(QPoint pos) const;

    Drag m_drag = Drag::None;
    QPoint m_pressPos;
    bool m_wasMoved = false;
    QRubberBand* m_band = nullptr;
};

}  // namespace lumo::gui
