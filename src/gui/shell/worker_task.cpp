#include "gui/shell/worker_task.h"

namespace lumo::gui {

WorkerTask::WorkerTask(Work work, QObject* parent) : QThread(parent), m_work(std::move(work)) {}

WorkerTask::~WorkerTask() {
    requestStop();
    wait();
}

void WorkerTask::run() {
    const acquire::ProgressCallback report = [this](const acquire::Progress& p) {
        emit progress(p.value, QString::fromStdString(p.statusText), QString::fromStdString(p.filePath));
    };
    if (m_work) m_work(m_stop, report);
}

}  // namespace lumo::gui
