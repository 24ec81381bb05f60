#pragma once
// The registrator page of the device window: the list of the logs the registrator holds
// (one check box each), the read of the ticked logs on a worker thread with its progress
// and created files, and the clear command followed by the 15-second wait after which the
// state is read again.
//
// Every exchange runs on a WorkerTask. While the state read or the clear command runs, the
// page is disabled; the read of the logs and the wait keep "Остановить" for the read.

#include <QWidget>

#include <chrono>
#include <memory>

#include "core/acquire/registrator_clear.h"
#include "core/acquire/registrator_read.h"
#include "core/acquire/registrator_state.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace lumo::gui {

class DeviceWindow;
class WorkerTask;

class RegistratorPage : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Read, Clear };

    explicit RegistratorPage(DeviceWindow& window);
    ~RegistratorPage() override;

    // The mode radio buttons, each followed by a state read.
    void chooseMode(Mode mode);
    // A log read or the wait after a clear runs.
    bool busy() const { return m_task != nullptr; }
    bool clearWaitRunning() const { return m_task != nullptr && m_clearing; }
    // The state read or the clear command runs.
    bool exchanging() const { return m_exchange != nullptr; }
    // Closing the window: stops the read or ends the wait, waits for the thread.
    void abortWork();
    // The time the registrator is given to erase itself (15 s; shorter in tests).
    void setClearWait(std::chrono::milliseconds wait) { m_clearWait = wait; }

    // The list of logs (texts, in order) and the created files.
    QStringList logLines() const;
    QStringList createdFiles() const;
    // Ticks or unticks the line of a log number; false when it is not listed.
    bool tickLog(int number, bool ticked);

public slots:
    void readState();         // "Проверить"; also every state read
    void readLogs();          // "Считать"
    void stopReading();       // "Остановить"
    void clearRegistrator();  // "Очистить"

private:
    QGroupBox* buildStateGroup();
    QGroupBox* buildReadGroup();
    QGroupBox* buildClearGroup();
    void readProgress(qint64 value, const QString& statusText, const QString& path);
    void readDone();
    void clearDone();
    void stateRead(Result<acquire::RegistratorState> state);
    void clearAnswered(const Outcome& r);
    void startExchangeShown();

    DeviceWindow& m_window;
    Mode m_mode = Mode::Read;
    acquire::RegistratorState m_state;
    std::unique_ptr<WorkerTask> m_task;
    std::unique_ptr<WorkerTask> m_exchange;
    bool m_clearing = false;
    int m_ticked = 0;
    std::chrono::milliseconds m_clearWait = acquire::kClearWait;
    QString m_resultText;

    QRadioButton* m_readMode = nullptr;
    QRadioButton* m_clearMode = nullptr;
    QListWidget* m_logs = nullptr;
    QPushButton* m_read = nullptr;
    QPushButton* m_stop = nullptr;
    QLabel* m_leftLabel = nullptr;
    QLabel* m_left = nullptr;
    QProgressBar* m_progress = nullptr;
    QListWidget* m_files = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_check = nullptr;
};

}  // namespace lumo::gui
