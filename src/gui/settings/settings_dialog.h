#pragma once
// The settings dialog "Настройки ПО ЛУМО", an MDI child without a close box
// and at most one at a time. Pages "Общие" (archive folder, language, number and date
// format, feedback address), the serial-link page
// (port, speed, address, the link test and the search) and "Текущее состояние" (polling
// period). "Применить" stores the settings in OptSPO.ini and closes; "Закрыть" closes
// without storing.
//
// The link test runs on a WorkerTask; its progress reaches the dialog's status panels
// and progress bar through queued signals, and its completion enables the device commands
// of the device it found in the main window.

#include <QString>

#include <memory>

#include "core/link/link.h"
#include "core/link/link_test.h"
#include "gui/shell/child_window.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace lumo::gui {

class MainWindow;
class PortWatcher;
class SpinEdit;
class WorkerTask;

class SettingsDialog : public ChildWindow {
    Q_OBJECT
public:
    explicit SettingsDialog(MainWindow& main, QWidget* parent = nullptr);
    ~SettingsDialog() override;

    static QString caption();  // "Настройки ПО ЛУМО"

    // The status bar's panels 0..3.
    QString statusPanel(int panel) const;
    bool linkTestRunning() const { return m_task != nullptr; }
    // The pause after each probe attempt of the link test (100 ms; tests shorten it).
    void setProbePause(int ms) { m_probePauseMs = ms; }
    // Shows the serial-link page.
    void showLinkPage();
    // Puts a port, speed and address into the boxes as if chosen by the user (the demo).
    void presetLink(const QString& port, const QString& speed, const QString& address);
    // The dialog's four link panels: one of them set, or all emptied (a setpoints write that
    // changed the exchange speed left the link untested).
    void setLinkPanel(int panel, const QString& text);
    void clearLinkPanels();
    // The port list follows the system (adapters plugged in or pulled out); tests look at
    // once instead of waiting for the watcher.
    void lookForPorts();

public slots:
    void testLink();             // "Тест подключения"
    void searchDevices();        // "Начать поиск"
    void stopSearch();           // "Прервать поиск"
    void applyAndClose();        // "Применить"
    void chooseArchiveFolder();  // "..."

signals:
    // The completion of a link test ran; status as link::LinkStatus.
    void linkTestFinished(int status);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildGeneralPage();
    void buildLinkPage();
    void buildStatePage();
    void fillFromSettings();
    void changed(bool resetPanels);
    void periodLeft();
    void startLinkTest(bool singleTest);
    void linkTestProgress(int kind, int value, const QString& portName);
    void linkTestDone();
    void setRunning(bool running, bool singleTest);
    void systemPortsChanged(const QStringList& ports);
    void showPortId();

    MainWindow& m_main;
    QTabWidget* m_pages = nullptr;
    QLineEdit* m_archive = nullptr;
    QCheckBox* m_backup = nullptr;
    QComboBox* m_language = nullptr;
    QComboBox* m_numberFormat = nullptr;
    QLineEdit* m_feedbackMail = nullptr;
    QComboBox* m_port = nullptr;
    QLabel* m_portId = nullptr;  // the adapter's /dev/serial/by-id name
    PortWatcher* m_watcher = nullptr;
    QStringList m_systemPorts;  // the system's ports in the list, as last seen
    QComboBox* m_speed = nullptr;
    SpinEdit* m_address = nullptr;
    QPushButton* m_test = nullptr;
    QGroupBox* m_params = nullptr;
    QGroupBox* m_auto = nullptr;
    QCheckBox* m_allPorts = nullptr;
    QCheckBox* m_allSpeeds = nullptr;
    QCheckBox* m_allAddresses = nullptr;
    QPushButton* m_search = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_stop = nullptr;
    QLabel* m_panels[4] = {};
    SpinEdit* m_period = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_close = nullptr;
    std::unique_ptr<WorkerTask> m_task;
    std::shared_ptr<link::LinkTestResult> m_result;
    int m_probePauseMs = 100;
    int m_progressStep = 100;
};

}  // namespace lumo::gui
