#pragma once
// `setpointPanel`, the parameter panel on the right of the page "Уставки": the node's text
// `setpointNameLabel` (bold, underlined), "Текущее значение:" `currentValueLabel`, "Заводская уставка:"
// `factoryValueLabel` and "Диапазон изменения параметра:" followed either by "min:" `minValueLabel` "max:"
// `maxValueLabel` (a number) or by the list `rangeBox` (a list setting). The texts come whole from
// analysis::showSetpointNode; the panel only shows them. `rangeBox` ignores the keyboard:
// the list is there to be read, its choice changes nothing.

#include <QFrame>

class QComboBox;
class QLabel;

namespace lumo::analysis {
struct SetpointPanel;
}

namespace lumo::gui {

class SetpointPanelView : public QFrame {
    Q_OBJECT
public:
    explicit SetpointPanelView(QWidget* parent = nullptr);

    // Shows the panel's texts, or hides the panel for a heading (panel.visible false);
    // `rangeBox` is emptied first in either case.
    void showPanel(const analysis::SetpointPanel& panel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_name;
    QLabel* m_current;
    QLabel* m_factory;
    QLabel* m_minCaption;
    QLabel* m_min;
    QLabel* m_maxCaption;
    QLabel* m_max;
    QComboBox* m_range;
};

}  // namespace lumo::gui
