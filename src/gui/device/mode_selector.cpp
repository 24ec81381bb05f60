#include "gui/device/mode_selector.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace lumo::gui {

ModeSelector buildModeSelector(QWidget* page, const ModeChoice& first, const ModeChoice& second) {
    ModeSelector s;
    s.group = new QGroupBox(QStringLiteral("Режим работы"), page);
    s.first = new QRadioButton(first.text, s.group);
    s.second = new QRadioButton(second.text, s.group);
    s.first->setObjectName(first.objectName);
    s.second->setObjectName(second.objectName);
    s.first->setChecked(true);
    auto* layout = new QHBoxLayout(s.group);
    layout->addWidget(s.first);
    layout->addWidget(s.second);
    layout->addStretch(1);
    QObject::connect(s.first, &QRadioButton::clicked, page, first.chosen);
    QObject::connect(s.second, &QRadioButton::clicked, page, second.chosen);
    return s;
}

}  // namespace lumo::gui
