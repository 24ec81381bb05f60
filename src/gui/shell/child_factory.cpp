#include "gui/shell/child_factory.h"

#include <QFileInfo>
#include <QLabel>

#include "gui/archive/archive_panel.h"
#include "gui/device/device_window.h"
#include "core/app/settings_dialog.h"
#include "gui/setpoints/setpoints_window.h"
#include "gui/shell/placeholder_window.h"
#include "gui/state/state_window.h"

namespace lumo::gui {

ChildFactory defaultChildFactory() {
    ChildFactory f;
    // The windows below are placeholders until their own code registers here.
    f.viewer = [](const QString& path) -> ChildWindow* {
        if (!QFileInfo(path).isFile()) return nullptr;
        auto* w = new PlaceholderWindow(ChildKind::Viewer, path);
        w->setDocumentPath(path);
        return w;
    };
    f.setpointsFromFile = createSetpointsFromFile;
    f.setpointsFromController = createSetpointsFromController;
    f.currentState = createStateWindow;
    f.device = createDeviceWindow;
    f.archivePanel = createArchivePanel;
    return f;
}

}  // namespace lumo::gui
