#include "gui/settings/link_test_thread.h"

namespace lumo::gui {

LinkTestThread::LinkTestThread(link::Link& link, link::LinkTestInput input, int probePauseMs, QObject* parent)
    : QThread(parent), m_link(link), m_input(std::move(input)), m_probePauseMs(probePauseMs) {}

LinkTestThread::~LinkTestThread() {
    requestStop();
    wait();
}

void LinkTestThread::run() {
    // The ports are tried in list order, one Port report each: that tells which name a
    // port number belongs to (names without a number report -1).
    std::size_t portIndex = 0;
    auto report = [this, &portIndex](link::LinkProgressKind kind, int value) {
        QString name;
        if (kind == link::LinkProgressKind::Port) {
            if (portIndex < m_input.ports.size()) name = QString::fromStdString(m_input.ports[portIndex]);
            ++portIndex;
        }
        emit progress(static_cast<int>(kind), value, name);
    };
    m_result = link::runLinkTest(m_link, m_input, report, m_stop, m_probePauseMs);
}

}  // namespace lumo::gui
