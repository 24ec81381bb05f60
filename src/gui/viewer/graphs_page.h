#pragma once
// The page "Графики" of the viewer: a Qt Charts line chart with a date-time axis
// ("dd.MM.yy hh:mm:ss"), the family's check boxes with their captions and colours, the
// interval pickers, zoom by mouse and by buttons, shift buttons, "Полный масштаб", the
// value-scale fields with "OK", the line width, the point pop-up, the foot text, "Печать "
// and "Копировать в буфер". Everything computed comes from analysis::ChartPage.

#include <QWidget>

#include <cstdint>
#include <memory>

QT_BEGIN_NAMESPACE
class QChart;
class QDateTimeAxis;
class QImage;
class QLineSeries;
class QMenu;
class QPrinter;
class QValueAxis;
QT_END_NAMESPACE

namespace lumo::eventlog {
class ListDocument;
}
namespace lumo::analysis {
class ChartPage;
}

namespace lumo::gui {

class ChartTimeMapping;
class GraphsChartView;

class GraphsPage : public QWidget {
    Q_OBJECT
public:
    // The document must outlive the page.
    explicit GraphsPage(const eventlog::ListDocument& document, QWidget* parent = nullptr);
    ~GraphsPage() override;

    const analysis::ChartPage& page() const;

    // The page became the shown page (ChartPage::show).
    void pageShown();
    // The document's rows were decoded again ("Обобщение" switched).
    void rowsRedecoded();
    // Alt+Home / Alt+End of the list: one end of the pickers (draws nothing).
    void setStartPicker(std::int64_t seconds);
    void setEndPicker(std::int64_t seconds);

    // The chart's parts, for the page's own tests and for printed reports.
    QChart* chart() const;
    GraphsChartView* chartView() const;
    QDateTimeAxis* timeAxis() const;
    QValueAxis* valueAxis() const;
    // The line a box draws; nullptr while the box is unchecked.
    QLineSeries* lineSeries(int boxNumber) const;
    // Core chart time (ms since 2000-01-01) <-> the axis' epoch milliseconds.
    const ChartTimeMapping& timeMapping() const;
    // `valueMenu` (the clicked point) and `graphMenu` ("Печать ", "Копировать в буфер").
    QMenu* pointMenu() const;
    QMenu* chartMenu() const;
    // The chart with its foot as a picture (what "Копировать в буфер" copies).
    QImage chartImage() const;
    // What "Печать " prints after its dialog: the chart with its foot, scaled in proportion
    // to fit the page.
    void printTo(QPrinter& printer) const;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace lumo::gui
