#pragma once
// Where the main window gets its child windows from. Every window that another part of the
// program builds (event-log viewer, setpoints window, current-state window, device window,
// archive panel) is created through one entry of this table, so that tests can put their own
// windows in (see defaultChildFactory for the program's).

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

#include "core/model/setpoints_file.h"
#include "gui/shell/child_window.h"

namespace lumo::link {
class Link;
class LinkMonitor;
}  // namespace lumo::link
namespace lumo::state {
class CurrentState;
}

namespace lumo::gui {

struct ChildFactory {
    // A viewer for an existing event-log file. Returns null when the file could not be
    // loaded; the viewer has then told the user why.
    std::function<ChildWindow*(const QString& path)> viewer;
    // The setpoints window filled from a checked setpoints file.
    std::function<ChildWindow*(const QString& path, const model::LoadedSetpoints& file)> setpointsFromFile;
    // The setpoints window for a controller of that firmware version; it reads the
    // controller itself.
    std::function<ChildWindow*(std::uint16_t version, link::Link& link)> setpointsFromController;
    // The current-state window of a controller whose state was opened (off the GUI thread),
    // polling every `periodSeconds` (0 = no polling).
    std::function<ChildWindow*(state::CurrentState opened, int periodSeconds, link::Link& link)> currentState;
    // The device window in a mode (never DeviceMode::None).
    std::function<ChildWindow*(DeviceMode mode, link::Link& link)> device;
    // The contents of the archive panel. While the widget's property "searchRunning" is
    // true (an archive search runs) the main window refuses to close.
    std::function<QWidget*()> archivePanel;
    // "Монитор обмена" over the main window's monitor of its link.
    std::function<ChildWindow*(link::LinkMonitor& monitor)> linkMonitor;
};

// The factory with every window this program has.
ChildFactory defaultChildFactory();

}  // namespace lumo::gui
