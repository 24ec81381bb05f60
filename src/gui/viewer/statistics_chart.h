#pragma once
// One pie chart of the page "Статистика и диаграмма" as it is shown, printed and copied:
// the chart with its title, the slices marked with their percentages, a legend of the
// slice labels, and the foot text under the chart. The page holds two of these (the work
// diagram and the stop statistics) and shows one at a time.
//
// Printing asks for a printer through a chooser (the print dialog; tests install their
// own with setChartPrinterChooser) and reports a failure with a warning titled with the
// main window's caption.

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QChart;
class QChartView;
class QLabel;
class QPainter;
class QPieSeries;
class QPrinter;

namespace lumo::gui {

class StatisticsChart : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsChart(QWidget* parent = nullptr);

    struct Slice {
        QString label;  // the legend's text
        double value = 0;
        QColor colour;
        QString percent;  // the mark on the slice, without the "%" sign
    };

    // Replaces what the chart shows. Slices of value 0 stay in the legend but get no mark.
    void setPie(const QString& title, const std::vector<Slice>& slices, const QString& foot);
    // Nothing drawn: no series, no title, no foot.
    void clear();

    QChart* chart() const { return m_chart; }
    QChartView* view() const { return m_view; }
    // The pie of the last setPie; null after clear().
    QPieSeries* series() const { return m_series; }
    // The texts as given to setPie.
    QString title() const;
    QString foot() const;
    // The legend texts of the slices, in slice order.
    QStringList legendLabels() const;

    // The chart with its foot as a picture of its shown size.
    QImage picture() const;
    // Draws the chart and its foot onto an open printer page, fitted into the page with
    // the chart's proportions kept.
    void paintOnto(QPrinter& printer, QPainter& painter) const;

signals:
    // A right click on the chart (global position).
    void menuRequested(const QPoint& globalPos);

private:
    QChart* m_chart;
    QChartView* m_view;
    QLabel* m_foot;
    QString m_title;
    QPieSeries* m_series = nullptr;
};

enum class PrinterChoice { Print, Cancel, NoPrinter };
// Picks the printer for "Печать диаграммы": sets up `printer` and says whether to print.
using ChartPrinterChooser = std::function<PrinterChoice(QWidget* parent, QPrinter& printer)>;
// Replaces the print dialog (tests); an empty function restores it.
void setChartPrinterChooser(ChartPrinterChooser chooser);

// "Печать диаграммы": chooses the printer and prints the chart. A printer that is missing
// or cannot be drawn on shows "Проверьте, установлен ли принтер в системе?". Returns
// whether a page was printed.
bool printStatisticsChart(QWidget* parent, const StatisticsChart& chart);

}  // namespace lumo::gui
