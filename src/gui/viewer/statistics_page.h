#pragma once
// The page "Статистика и диаграмма" of the viewer: the count grid and the fill label, the
// two pie charts (Qt Charts) chosen by "Работа ПЭД" / "Причины остановов", the stop table
// with its "Всего" label, the interval pickers with "Обновить дату" and "Полный журнал",
// and the chart's pop-up "Печать диаграммы" / "Сохранить в буфер". Everything shown is
// computed by analysis::StatisticsPage.

#include <QWidget>

#include <cstdint>
#include <memory>

namespace lumo::eventlog {
class ListDocument;
}
namespace lumo::analysis {
class StatisticsPage;
enum class StatsChart;
}  // namespace lumo::analysis

namespace lumo::gui {

class StatisticsChart;

class StatisticsPageWidget : public QWidget {
    Q_OBJECT
public:
    // The document must outlive the page.
    explicit StatisticsPageWidget(const eventlog::ListDocument& document, QWidget* parent = nullptr);
    ~StatisticsPageWidget() override;

    const analysis::StatisticsPage& page() const;

    // Alt+Home / Alt+End of the list: one end of the pickers (draws nothing).
    void setStartPicker(std::int64_t seconds);
    void setEndPicker(std::int64_t seconds);

    // The page's commands, as its controls run them.
    // "Обновить дату": both charts over the pickers' interval (corrected first).
    void refreshDiagram();
    // "Полный журнал": the pickers to the whole log, then both charts.
    void showFullLog();
    // "Работа ПЭД" / "Причины остановов".
    void showChart(analysis::StatsChart chart);
    // "Печать диаграммы" of the shown chart; whether a page was printed.
    bool printChart();
    // "Сохранить в буфер": the shown chart as a picture on the clipboard.
    void copyChartToClipboard();

    // The two charts (for tests and the printed reports).
    StatisticsChart* workChart() const;
    StatisticsChart* stopChart() const;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace lumo::gui
