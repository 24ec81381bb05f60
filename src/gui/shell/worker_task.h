#pragma once
// The one way the window program runs work off the GUI thread: a device exchange, a log
// read, the wait after a registrator clear, a file load. A WorkerTask runs one synchronous
// core operation on its own thread with the task's stop flag and a progress callback; every
// report reaches the GUI thread as a queued signal, and the completion runs on the GUI
// thread once the operation has returned. No loop ever waits for it.
//
// Lifetime: the task belongs to the object that started it (a page or a window), which
// holds it in a std::unique_ptr. The completion is connected with that owner as context,
// so it never runs once the owner is gone; deleting a running task sets its stop flag and
// waits for the operation (an exchange ends at its next attempt).
//
// Reports are posted, never waited for: queued signals keep their order, so the GUI has
// shown every report before the completion runs.

#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/acquire/progress.h"
#include "gui/shell/thread_handover.h"

namespace lumo::gui {

class WorkerTask : public QThread {
    Q_OBJECT
public:
    using Work = std::function<void(const std::atomic<bool>& stop, const acquire::ProgressCallback& report)>;

    explicit WorkerTask(Work work, QObject* parent = nullptr);
    // Stops the operation and waits for it.
    ~WorkerTask() override;

    // "Остановить" or closing the window: the operation ends at its next look at the flag.
    void requestStop() { m_stop.store(true); }
    bool stopRequested() const { return m_stop.load(); }
    const std::atomic<bool>& stopFlag() const { return m_stop; }

signals:
    // value > 0: the operation's progress (bytes, rows); 0: `path` was written.
    // statusText: the status text at the time of the report.
    void progress(qint64 value, const QString& statusText, const QString& path);
    // The work has returned (emitted on the worker, as its last act).
    void completed();

protected:
    void run() override;

private:
    Work m_work;
    std::atomic<bool> m_stop{false};
    ThreadHandover m_handover;
};

// Starts `work(stop, report)` on a new task and returns it. `done(result)` (or `done()` for
// work that returns nothing) runs on `owner`'s thread after the work has returned, and
// never once `owner` is destroyed. `done` may delete the task (which then waits the
// moment the thread needs to end).
template <typename Work, typename Done>
std::unique_ptr<WorkerTask> startTask(QObject* owner, Work work, Done done) {
    using Result = std::invoke_result_t<Work&, const std::atomic<bool>&, const acquire::ProgressCallback&>;
    if constexpr (std::is_void_v<Result>) {
        auto task = std::make_unique<WorkerTask>(std::move(work));
        QObject::connect(task.get(), &WorkerTask::completed, owner, std::move(done), Qt::QueuedConnection);
        task->start();
        return task;
    } else {
        auto result = std::make_shared<std::optional<Result>>();
        auto task = std::make_unique<WorkerTask>(
            [work = std::move(work), result](const std::atomic<bool>& stop,
                                             const acquire::ProgressCallback& report) mutable {
                result->emplace(work(stop, report));
            });
        QObject::connect(
            task.get(), &WorkerTask::completed, owner,
            [result, done = std::move(done)]() mutable {
                // A task deleted before its work ran leaves no result behind.
                if (*result) done(std::move(**result));
            },
            Qt::QueuedConnection);
        task->start();
        return task;
    }
}

}  // namespace lumo::gui
