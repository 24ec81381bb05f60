#include "gui/shell/child_factory.h"

#include "core/app/settings_dialog.h"
#include "gui/archive/archive_panel.h"
#include "gui/device/device_window.h"
#include "gui/monitor/monitor_window.h"
#include "gui/setpoints/setpoints_window.h"
#include "gui/state/state_window.h"
#include "gui/viewer/viewer_window.h"

namespace lumo::gui {

ChildFactory defaultChildFactory() {
    ChildFactory f;
    f.viewer = createViewer;
    f.setpointsFromFile = createSetpointsFromFile;
    f.setpointsFromController = createSetpointsFromController;
    f.currentState = createOpenedStateWindow;
    f.device = createDeviceWindow;
    f.archivePanel = createArchivePanel;
    f.linkMonitor = [](link::LinkMonitor& monitor) -> ChildWindow* { return new MonitorWindow(monitor); };
    return f;
}

}  // namespace lumo::gui
