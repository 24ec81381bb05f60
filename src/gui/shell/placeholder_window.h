#pragma once
// A child window that stands in for a window of the program not built yet: it has the
// kind, caption and answers of the real one (path, device mode, polling caption) and says
// in its body that the window is not available in this version.

#include "gui/shell/child_window.h"

class QLabel;

namespace lumo::gui {

class PlaceholderWindow : public ChildWindow {
    Q_OBJECT
public:
    PlaceholderWindow(ChildKind kind, const QString& caption, QWidget* parent = nullptr);

    void setDocumentPath(const QString& path) { m_path = path; }
    void setDeviceMode(DeviceMode mode) { m_mode = mode; }

    QString documentPath() const override { return m_path; }
    DeviceMode deviceMode() const override { return m_mode; }
    // Current state: the caption follows the period, as the real window's does.
    void setPollingPeriod(int seconds) override;

private:
    QString m_path;
    DeviceMode m_mode = DeviceMode::None;
};

}  // namespace lumo::gui
