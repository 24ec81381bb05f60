#include "gui/shell/worker_task.h"

namespace lumo::gui {

WorkerTask::WorkerTask(Work work, QObject* parent) : QThread(parent), m_work(std::move(work)) {
    if constexpr (ThreadHandover::kVisible) {
        // Connected first, so they run before every other receiver of the same post.
        connect(
            this, &WorkerTask::progress, this, [this] { m_handover.received(); }, Qt::QueuedConnection);
        connect(
            this, &WorkerTask::completed, this, [this] { m_handover.received(); }, Qt::QueuedConnection);
    }
}

WorkerTask::~WorkerTask() {
    requestStop();
    wait();
    m_handover.received();
}

void WorkerTask::run() {
    const acquire::ProgressCallback report = [this](const acquire::Progress& p) {
        [[maybe_unused]] const auto posting = m_handover.posting();
        emit progress(p.value, QString::fromStdString(p.statusText), QString::fromStdString(p.filePath));
    };
    if (m_work) m_work(m_stop, report);
    [[maybe_unused]] const auto posting = m_handover.posting();
    emit completed();
}

}  // namespace lumo::gui
