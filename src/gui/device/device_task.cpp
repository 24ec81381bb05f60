#include "gui/device/device_task.h"

namespace lumo::gui {

DeviceTask::DeviceTask(Work work, QObject* parent) : QThread(parent), m_work(std::move(work)) {}

DeviceTask::~DeviceTask() {
    requestStop();
    wait();
}

void DeviceTask::run() {
    const acquire::ProgressCallback report = [this](const acquire::Progress& p) {
        emit progress(p.value, QString::fromStdString(p.statusText), QString::fromStdString(p.filePath));
    };
    if (m_work) m_work(m_stop, report);
}

}  // namespace lumo::gui
