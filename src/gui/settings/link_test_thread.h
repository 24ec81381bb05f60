#pragma once
// TTreadCheckPort: the link test or search on a worker thread. The test itself
// (runLinkTest) does the work; this thread turns its progress calls into queued signals
// for the settings dialog and keeps the result for the completion, which the dialog runs on
// the GUI thread when QThread::finished arrives.

#include <QThread>

#include <atomic>

#include "core/link/link_test.h"

namespace lumo::gui {

class LinkTestThread : public QThread {
    Q_OBJECT
public:
    // probePauseMs: the pause after every attempt of the first probe (100 in the product).
    LinkTestThread(link::Link& link, link::LinkTestInput input, int probePauseMs, QObject* parent = nullptr);
    ~LinkTestThread() override;

    const link::LinkTestInput& input() const { return m_input; }
    // "Прервать поиск": the loops end at their next step.
    void requestStop() { m_stop.store(true); }
    // Valid once the thread has finished.
    const link::LinkTestResult& result() const { return m_result; }

signals:
    // kind: 2 port number, 3 speed, 4 address, 5 progress step; portName: the port the
    // value belongs to (for kind 2).
    void progress(int kind, int value, const QString& portName);

protected:
    void run() override;

private:
    link::Link& m_link;
    link::LinkTestInput m_input;
    int m_probePauseMs;
    std::atomic<bool> m_stop{false};
    link::LinkTestResult m_result;
};

}  // namespace lumo::gui
