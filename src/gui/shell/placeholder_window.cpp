#include "gui/shell/placeholder_window.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/app/settings_dialog.h"

namespace lumo::gui {

PlaceholderWindow::PlaceholderWindow(ChildKind kind, const QString& caption, QWidget* parent)
    : ChildWindow(kind, parent) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Окно «%1» недоступно в этой версии программы.").arg(caption), this);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    resize(520, 320);
}

void PlaceholderWindow::setPollingPeriod(int seconds) {
    if (kind() == ChildKind::CurrentState) setWindowTitle(QString::fromStdString(app::currentStateCaption(seconds)));
}

}  // namespace lumo::gui
