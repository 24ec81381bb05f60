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
}

namespace lumo::gui {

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

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace lumo::gui
