#pragma once
// The one teardown rule of the window program's pages and windows (docs/architecture.md,
// "Workers and teardown"):
//   1. Every connection has a context object (the receiver, or the object a lambda
//      reaches), so Qt drops it, and any call still queued for it, when that object goes.
//   2. A page or window ends its tasks first, then deletes its child widgets itself, and
//      only then lets its own state go (Impl, document, models, host): a child that
//      signals while it is torn down still finds everything its connections reach.
//   3. Nothing reaches into a window that is being destroyed: the frame disconnects its
//      children before it deletes them.

#include <QWidget>

namespace lumo::gui {

// Rule 2: deletes the child widgets of `owner` (with their own children) now, from its
// destructor, while the state they reach is still there.
void deleteChildWidgets(QWidget* owner);

}  // namespace lumo::gui
