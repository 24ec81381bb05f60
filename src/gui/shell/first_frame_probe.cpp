#include "gui/shell/first_frame_probe.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace lumo::gui {

FirstFrameProbe* FirstFrameProbe::installIfAsked(std::chrono::steady_clock::time_point mainStart, bool waitForLog) {
    const char* asked = std::getenv("LUMO_FIRST_FRAME_EXIT");
    if (asked == nullptr || *asked == '\0') return nullptr;
    auto* probe = new FirstFrameProbe(mainStart, waitForLog);
    qApp->installEventFilter(probe);
    return probe;
}

FirstFrameProbe::FirstFrameProbe(std::chrono::steady_clock::time_point mainStart, bool waitForLog)
    : QObject(qApp), m_start(mainStart), m_waitForLog(waitForLog) {}

bool FirstFrameProbe::eventFilter(QObject* watched, QEvent* event) {
    if (m_done || event->type() != QEvent::Paint) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) return false;
    if (m_waitForLog) {
        // The lines are painted on the list view's viewport.
        QWidget* owner = widget->parentWidget();
        if (owner == nullptr || !owner->inherits("lumo::gui::EventListView")) return false;
    } else if (widget->window() != widget || widget->parentWidget() != nullptr) {
        return false;
    }
    m_done = true;
    // Measured once the paint has been handled and the frame flushed.
    QTimer::singleShot(0, this, [this] {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
        std::fprintf(stderr, "first frame: %.1f ms\n", ms);
        std::fflush(stderr);
        QApplication::exit(0);
    });
    return false;
}

}  // namespace lumo::gui
