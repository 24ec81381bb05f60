#pragma once
// The worker thread of the device window's long operations: the controller log read
// (TTreadReadMag), the registrator log read (TThreadComm) and the wait after a registrator
// clear (TThreadTimeOut). The operation is a function run on the thread with the task's stop
// flag and a progress callback; every report reaches the GUI thread as a queued signal, and
// the completion routine runs on the GUI thread when QThread::finished arrives.
//
// Reports are all posted, never waited for: queued signals keep their order, so the GUI has
// shown every report, the file names included, before the completion routine runs.

#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

#include "core/acquire/progress.h"

namespace lumo::gui {

class DeviceTask : public QThread {
    Q_OBJECT
public:
    using Work = std::function<void(const std::atomic<bool>& stop, const acquire::ProgressCallback& report)>;

    explicit DeviceTask(Work work, QObject* parent = nullptr);
    // Stops the operation and waits for it.
    ~DeviceTask() override;

    // "Остановить" or closing the window: the operation ends at its next look at the flag.
    void requestStop() { m_stop.store(true); }
    bool stopRequested() const { return m_stop.load(); }

signals:
    // value > 0: bytes of the image so far; 0: `path` was written. statusText: the
    // status text at the time of the report.
    void progress(qint64 value, const QString& statusText, const QString& path);

protected:
    void run() override;

private:
    Work m_work;
    std::atomic<bool> m_stop{false};
};

}  // namespace lumo::gui
