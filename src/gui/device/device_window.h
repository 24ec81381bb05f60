#pragma once
// The device window: one page per device ("Регистратор", "Контроллер", "Ключ"),
// of which only the page of the mode the window was opened in is ever shown (the tabs are
// not usable), and a one-panel status bar for the status and result texts.
//
// The window keeps its mode until it closes. While a log read or the wait after a
// registrator clear runs (deviceBusy), closing the window asks whether to stop the work;
// OK stops it, waits for the worker thread and closes.

#include <QString>

#include <memory>

#include "core/link/link.h"
#include "gui/device/device_host.h"
#include "gui/shell/child_window.h"

class QStatusBar;
class QTabWidget;

namespace lumo::gui {

class ControllerPage;
class RegistratorPage;
class KeyPage;

class DeviceWindow : public ChildWindow {
    Q_OBJECT
public:
    // host: null for the main window that the device window ends up in (MainWindowHost).
    DeviceWindow(DeviceMode mode, link::Link& link, std::unique_ptr<DeviceHost> host = nullptr,
                 QWidget* parent = nullptr);
    ~DeviceWindow() override;

    DeviceMode deviceMode() const override { return m_mode; }
    void showDeviceCommand(DeviceCommand command) override;
    bool deviceBusy() const override;
    // A short exchange (clock, key, registrator state or clear command) runs on a page.
    bool exchanging() const;

    link::Link& link() { return m_link; }
    DeviceHost& host() { return *m_host; }
    // The window's status bar (one panel). Once the link's port has gone from the system,
    // "Порт NAME отключен" follows every text.
    void setStatus(const QString& text);
    QString status() const;
    // Asks the question of closing during device work; true when the user chose OK.
    bool confirmStopWork();

    ControllerPage* controllerPage() const { return m_controller; }
    RegistratorPage* registratorPage() const { return m_registrator; }
    KeyPage* keyPage() const { return m_key; }

signals:
    // A created file was double-clicked (the host opens it in a viewer as well).
    void logFileActivated(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    DeviceMode m_mode;
    link::Link& m_link;
    std::unique_ptr<DeviceHost> m_host;
    QTabWidget* m_tabs = nullptr;
    QStatusBar* m_statusBar = nullptr;
    ControllerPage* m_controller = nullptr;
    RegistratorPage* m_registrator = nullptr;
    KeyPage* m_key = nullptr;
};

// The factory entry of the main window.
ChildWindow* createDeviceWindow(DeviceMode mode, link::Link& link);

}  // namespace lumo::gui
