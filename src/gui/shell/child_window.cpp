#include "gui/shell/child_window.h"

#include <QEvent>

namespace lumo::gui {

ChildWindow::ChildWindow(ChildKind kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    // Children are freed when closed; the main window learns of it through destroyed().
    setAttribute(Qt::WA_DeleteOnClose);
}

bool ChildWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Close && event->isAccepted()) emit closed();
    return handled;
}

}  // namespace lumo::gui
