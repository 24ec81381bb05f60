#include "gui/shell/child_window.h"

#include <QEvent>

namespace lumo::gui {

ChildWindow::ChildWindow(ChildKind kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    // Children are freed when closed; the main window learns of it through destroyed().
    setAttribute(Qt::WA_DeleteOnClose);
}

QString deviceWindowCaption(DeviceMode mode) {
    switch (mode) {
    case DeviceMode::Registrator: return QStringLiteral("Работа с регистратором");
    case DeviceMode::Controller: return QStringLiteral("Работа с контроллером");
    case DeviceMode::Key: return QStringLiteral("Работа с элекронным ключем");
    case DeviceMode::None: break;
    }
    return {};
}

bool ChildWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Close && event->isAccepted()) emit closed();
    return handled;
}

}  // namespace lumo::gui
