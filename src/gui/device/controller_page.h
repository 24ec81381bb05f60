#pragma once
// The controller page of the device window: the event-log read with its
// progress bar, remaining minutes and created file, and the group "Синхронизация времени"
// that reads and sets the controller's clock, with the 500 ms follow of the PC clock.
// Every exchange runs on a WorkerTask; while a clock exchange runs its buttons are off.

#include <QWidget>

#include <memory>

#include "core/acquire/controller_read.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QTimer;

namespace lumo::gui {

class DeviceWindow;
class WorkerTask;

class ControllerPage : public QWidget {
    Q_OBJECT
public:
    enum class Mode { ReadLog = 1, Clock = 2 };

    explicit ControllerPage(DeviceWindow& window);
    ~ControllerPage() override;

    // The mode radio buttons: enable the mode's group, disable the other one.
    void chooseMode(Mode mode);
    Mode mode() const { return m_mode; }
    // A log read runs.
    bool busy() const { return m_task != nullptr; }
    // A clock read or write runs.
    bool exchanging() const { return m_exchange != nullptr; }
    // Closing the window: stops a running read, waits for it and completes it.
    void abortWork();
    // Unticks "Синхронизация с ПЭВМ" (the timer stops).
    void stopClockFollow();
    // The path in the "Создан файл:" box.
    QString createdFile() const;

public slots:
    void readLog();      // "Считать"
    void stopReading();  // "Остановить"
    void readClock();    // "Считать время"
    void writeClock();   // "Записать время"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildReadGroup();
    void buildClockGroup();
    // The pickers follow the PC clock twice a second while "Синхронизация с ПЭВМ" is ticked.
    void buildPcClockFollow();
    void logProgress(qint64 value, const QString& statusText, const QString& path);
    void logDone();
    void followPcClock();
    void clockExchangeDone(const QString& status);

    DeviceWindow& m_window;
    Mode m_mode = Mode::ReadLog;
    std::unique_ptr<WorkerTask> m_task;
    std::unique_ptr<WorkerTask> m_exchange;
    QString m_resultText;

    QRadioButton* m_readMode = nullptr;
    QRadioButton* m_clockMode = nullptr;
    QGroupBox* m_readGroup = nullptr;
    QGroupBox* m_clockGroup = nullptr;
    QPushButton* m_read = nullptr;
    QPushButton* m_stop = nullptr;
    QLineEdit* m_file = nullptr;
    QLabel* m_leftLabel = nullptr;
    QLabel* m_left = nullptr;
    QProgressBar* m_progress = nullptr;
    QDateEdit* m_date = nullptr;
    QTimeEdit* m_time = nullptr;
    QCheckBox* m_sync = nullptr;
    QPushButton* m_readClock = nullptr;
    QPushButton* m_writeClock = nullptr;
    QTimer* m_syncTimer = nullptr;
};

}  // namespace lumo::gui
