#pragma once
// The contract between the main window and its MDI children (viewers, the setpoints window,
// the current-state window, the settings dialog, the device window, report windows).
// The main window never looks inside a child: it asks its kind for the enabling rules and
// hands the File commands to the active child through the virtual functions below.

#include <QWidget>

namespace lumo::gui {

enum class ChildKind {
    Viewer,        // an event-log file
    Setpoints,     // a setpoints table, from a file or a controller
    CurrentState,  // a controller's polled current state
    Settings,      // "Настройки ПО ЛУМО"
    Device,        // the registrator, controller or key work
    Report,        // a printed report's preview
    LinkMonitor,   // "Монитор обмена"
};

// The mode a device window is opened in; None while no device window exists.
enum class DeviceMode : int { None = -1, Registrator = 0, Controller = 1, Key = 2 };

// The caption of the device window of a mode: "Работа с регистратором", "Работа с
// контроллером", "Работа с элекронным ключем"; "" for None.
QString deviceWindowCaption(DeviceMode mode);

// The device commands of the main window, as the device window is asked to carry them out.
enum class DeviceCommand { ReadLog, SetClock, ReadRegistrator, ClearRegistrator, ReadKey, WriteKey };

class ChildWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChildWindow(ChildKind kind, QWidget* parent = nullptr);

    ChildKind kind() const { return m_kind; }

    // Viewer: the file it shows (compared with a path being opened); "" for the others.
    virtual QString documentPath() const { return {}; }
    // Device window: show the page mode of a command of its device.
    virtual void showDeviceCommand(DeviceCommand command) { (void)command; }
    // Device window: the mode it was opened in.
    virtual DeviceMode deviceMode() const { return DeviceMode::None; }
    // True while a device operation that must not be interrupted runs in this window
    // (a registrator read, the wait after a clear, a controller log read).
    virtual bool deviceBusy() const { return false; }
    // Setpoints window: true while it writes to the controller (its stop button is enabled).
    virtual bool writingToController() const { return false; }
    // Current-state window: the polling period changed in the settings (0 = no polling).
    virtual void setPollingPeriod(int seconds) { (void)seconds; }
    // Setpoints window: the link test runs (false) or ended (true).
    virtual void setDeviceButtonsEnabled(bool enabled) { (void)enabled; }
    // Viewer: its file is still being loaded (loadEnded follows).
    virtual bool loading() const { return false; }

    // The File commands, carried out by the active child. Each reports its own failures.
    virtual void saveDocument() {}
    virtual void printDocument() {}
    virtual void exportCsv() {}
    virtual void exportXls() {}

signals:
    // The window accepted a close and is about to go (it is deleted later).
    void closed();
    // A load has ended: loaded, failed, or given up by closing the window.
    void loadEnded();

protected:
    bool event(QEvent* event) override;

private:
    ChildKind m_kind;
};

}  // namespace lumo::gui
