#pragma once
// The page "Графики" of the viewer: a Qt Charts line chart with a date-time axis
// ("dd.MM.yy hh:mm:ss"), the family's check boxes with their captions and colours, the
// interval pickers, zoom by mouse and by buttons, shift buttons, "Полный масштаб", the
// value-scale fields with "OK", the line width, the point pop-up, the foot text, "Печать "
// and "Копировать в буфер". Everything computed comes from analysis::ChartPage.

#include <QWidget>

#include <cstdint>
#include <memory>

namespace lumo::eventlog {
class ListDocument;
}
namespace lumo::analysis {
class ChartPage;
}

namespace lumo::gui {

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

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace lumo::gui
