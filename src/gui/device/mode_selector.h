#pragma once
// The group "Режим работы" the registrator and controller pages open with: two radio
// buttons side by side, the first checked, each choosing its page's mode when clicked.

#include <QString>

#include <functional>

class QGroupBox;
class QRadioButton;
class QWidget;

namespace lumo::gui {

struct ModeChoice {
    QString text;
    QString objectName;
    std::function<void()> chosen;  // called on a click, in the page's context
};

struct ModeSelector {
    QGroupBox* group = nullptr;
    QRadioButton* first = nullptr;
    QRadioButton* second = nullptr;
};

ModeSelector buildModeSelector(QWidget* page, const ModeChoice& first, const ModeChoice& second);

}  // namespace lumo::gui
