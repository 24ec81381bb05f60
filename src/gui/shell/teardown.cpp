#include "gui/shell/teardown.h"

namespace lumo::gui {

void deleteChildWidgets(QWidget* owner) {
    // One at a time: deleting a child may delete others that were on the list.
    while (QWidget* child = owner->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete child;
}

}  // namespace lumo::gui
