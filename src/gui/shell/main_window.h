#pragma once
// The main window: the MDI frame captioned "Сервисное ПО ЛУМО-2М" that owns the
// menus, the toolbar, the three status-bar panels, the archive panel, the list of child
// windows (which feeds the "Окно" menu) and the link state, and dispatches every command
// to the child window that carries it out.
//
// Enabling: Save, Print and Export follow the active child (checked every 300 ms); the
// three device menus and the eight device buttons are enabled only by a link test that
// found a device (enableDeviceCommands) and by the completion of device work.
//
// Menu items and toolbar buttons are separate actions, found by object name: the buttons
// *ToolButton (openToolButton, saveToolButton, …), the menus fileMenu, controllerMenu,
// registratorMenu, keyMenu, windowMenu, helpMenu, and the items *Action (see
// main_window_menus.cpp).

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <filesystem>
#include <memory>
#include <optional>

#include "core/app/settings.h"
#include "core/app/startup.h"
#include "core/link/link.h"
#include "gui/shell/child_factory.h"
#include "gui/shell/child_window.h"
#include "gui/shell/maker_contacts.h"

class QAction;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;

namespace lumo::gui {

class SingleInstance;
class SettingsDialog;
class WorkerTask;

// What the program hands its main window at start-up.
struct StartOptions {
    app::SettingsLocation location;    // where OptSPO.ini and SPO.ini are read and written
    std::filesystem::path dataFolder;  // the setpoint description files
    QStringList arguments;             // the command line without the program name
    ChildFactory factory = defaultChildFactory();
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kMaxViewers = 10;
    static constexpr int kEnablingPeriodMs = 300;

    explicit MainWindow(StartOptions options, QWidget* parent = nullptr);
    ~MainWindow() override;

    static QString caption();  // "Сервисное ПО ЛУМО-2М"

    link::Link& link() { return *m_link; }
    // Every frame of the link goes here; it records while its window is open.
    link::LinkMonitor& linkMonitor() { return *m_monitor; }
    app::Settings& settings() { return m_settings; }
    const app::RecentFiles& recentFiles() const { return m_recent; }
    const app::SettingsLocation& settingsLocation() const { return m_options.location; }
    // Keys may be written with the full access level (the command line's sole switch).
    bool fullAccess() const { return m_fullAccess; }

    // The child windows in opening order, and the active one (null when none).
    QList<ChildWindow*> childWindows() const;
    ChildWindow* activeChild() const;
    QMdiArea* mdiArea() const { return m_mdi; }
    SettingsDialog* settingsDialog() const;

    // Status bar panels 0 ("Порт:…"), 1 ("Скорость:…"), 2 (device work).
    void setStatusPanel(int panel, const QString& text);
    QString statusPanel(int panel) const;

    // Hand-over: this copy receives the messages of copies started later.
    void attachSingleInstance(SingleInstance* instance);

    // The device-busy check before a link test: false (after telling the user) while a
    // device operation runs; else closes the current-state and device windows, true.
    bool releaseDevices();
    // Disables the three device menus and the eight device buttons.
    void disableDeviceCommands();
    // Enables the menu and buttons of the device a link test found.
    void enableDeviceCommands(link::LinkStatus status);
    // The read and write buttons of an open setpoints window (off while a link test runs).
    void setSetpointsDeviceButtons(bool enabled);
    // The settings changed the polling period: the open current-state window follows.
    void applyPollingPeriod(int seconds);
    // The number and date format of the windows opened from now on, by the settings.
    void followFormatSetting();
    // Applies the enabling rules of the File controls now (the timer does it every 300 ms).
    void updateFileControls();

public slots:
    // Opening a log or a setpoints file, and the commands of the menus and toolbar.
    void openLog(const QString& path);
    void openSetpointsFile(const QString& path);
    void openLogOrSetpointsFile();
    void closeActiveWindow();
    void saveActiveWindow();
    void printActiveWindow();
    void exportCsv();
    void exportXls();
    void toggleArchivePanel();
    void openCurrentState();
    void openControllerSetpoints();
    void deviceCommand(lumo::gui::DeviceCommand command);
    void openSettings();
    // "Монитор обмена": shows the open one, or opens it.
    void showLinkMonitor();
    // An archive search started: the toolbar and every menu go off until it ends; then the
    // toolbar, "Файл", "Настройки", "Окно", "Справка", "Высказать замечания" and the device
    // menu of the link status come back.
    void setArchiveSearchRunning(bool running);
    void cascadeWindows();
    void tileWindows();
    void minimizeAllWindows();
    void closeAllWindows();
    void openManual();
    void showAbout();
    void sendRemarks();
    void openUpdatePage();
    // A second copy wrote: come to the front and open what the messages name.
    void handOverArrived();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void buildArchivePanel();
    void rebuildRecentMenu();
    void rebuildWindowMenu();
    void addRecent(const QString& path);
    QMdiSubWindow* addChild(ChildWindow* child, bool maximized);
    QMdiSubWindow* subWindowOf(const ChildWindow* child) const;
    ChildWindow* findChildOfKind(ChildKind kind) const;
    void showChild(ChildWindow* child);
    void openDeviceWindow(DeviceMode mode, DeviceCommand command);
    bool linkStatusIs(link::LinkStatus status);
    // Runs the exchange that opens a controller window (version read, state open) on a
    // task; `done` gets its result on the GUI thread. False while one runs already.
    template <typename Work, typename Done>
    bool openOnTask(Work work, Done done);
    void openSetpointsOfVersion(std::optional<std::uint16_t> version);
    void openLoadedSetpoints(const QString& path, const Result<model::LoadedSetpoints>& loaded);
    void openPendingFile();
    // Opens one handed-over file.
    void openHandedOver(const QByteArray& message);
    // The handed-over files that waited for a viewer's load, once no load runs.
    void openWaitingHandOvers();
    bool loadRunning() const;
    void bringToFront();
    QAction* makeAction(const QString& name, const QString& text, const QString& hint = {});

    StartOptions m_options;
    app::Settings m_settings;
    app::RecentFiles m_recent;
    MakerContacts m_contacts;
    bool m_fullAccess = false;
    std::unique_ptr<app::PendingCommandLineFile> m_pending;
    // Declared before the link, which reports to it until the link goes.
    std::unique_ptr<link::LinkMonitor> m_monitor;
    std::unique_ptr<link::Link> m_link;
    // Declared after the link: it ends before the link goes.
    std::unique_ptr<WorkerTask> m_openTask;
    // The load of a setpoints file (2.4 MB) being opened.
    std::unique_ptr<WorkerTask> m_ustLoad;
    QMdiArea* m_mdi = nullptr;
    QDockWidget* m_archiveDock = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_windowMenu = nullptr;
    QMenu* m_controllerMenu = nullptr;
    QMenu* m_registratorMenu = nullptr;
    QMenu* m_keyMenu = nullptr;
    QMenu* m_exportMenu = nullptr;
    QList<QAction*> m_recentActions;
    QList<QPointer<QMdiSubWindow>> m_windows;  // opening order
    QLabel* m_panels[3] = {};
    QTimer* m_enablingTimer = nullptr;
    SingleInstance* m_instance = nullptr;
    // Hand-overs that arrived while a viewer loaded: they open after it, in order.
    QList<QByteArray> m_waitingHandOvers;
    bool m_closing = false;
};

}  // namespace lumo::gui
