#pragma once
// What the device window needs from the window that hosts it: status panel 2, the device
// commands it disables while it works and enables again afterwards, the archive root its
// files go into, the full-access option of the key page and the caption of its message
// boxes. The main window is the real host (MainWindowHost finds it as the device window's
// top-level window); the tests hand in their own.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <filesystem>

#include "core/link/link.h"

namespace lumo::gui {

class DeviceHost {
public:
    virtual ~DeviceHost() = default;
    // Main window status panel 2 (device work).
    virtual void setMainStatus(const QString& text) = 0;
    // The three device menus and the seven device buttons of the log reads.
    virtual void disableDeviceCommands() = 0;
    // The menu and buttons of the device a link test found.
    virtual void enableDeviceCommands(link::LinkStatus status) = 0;
    virtual std::filesystem::path archiveRoot() const = 0;
    virtual bool fullAccess() const = 0;
    // The caption of the refusals' message boxes.
    virtual QString caption() const = 0;
    // A created file was double-clicked: open it in a viewer.
    virtual void openLog(const QString& path) = 0;
};

// The main window as host, looked up at every call as the top-level window of `anchor`;
// without a main window the calls do nothing (archive root: the current folder).
class MainWindowHost : public DeviceHost {
public:
    explicit MainWindowHost(QWidget* anchor) : m_anchor(anchor) {}
    void setMainStatus(const QString& text) override;
    void disableDeviceCommands() override;
    void enableDeviceCommands(link::LinkStatus status) override;
    std::filesystem::path archiveRoot() const override;
    bool fullAccess() const override;
    QString caption() const override;
    void openLog(const QString& path) override;

private:
    QPointer<QWidget> m_anchor;
};

}  // namespace lumo::gui
