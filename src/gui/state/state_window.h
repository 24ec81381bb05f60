#pragma once
// The current-state window: the polled table of a controller's measured and
// status values, the decoded status word under it, "Пуск" and "Стоп".
//
// Polls and commands run on WorkerTasks, one at a time: a timer tick while a poll is still
// running is skipped. Each finished poll hands the GUI thread a copy of the state, so the
// table and the panel always show the values of one poll. "Пуск" and "Стоп" wait behind a
// running task, so they are sent between two polls and the next poll shows their effect.

#include <QTimer>

#include <deque>
#include <memory>

#include "core/reports/printed_report.h"
#include "core/reports/text_table.h"
#include "core/state/polling.h"
#include "core/state/status.h"
#include "gui/shell/child_window.h"
#include "gui/state/state_table_model.h"

class QMenu;
class QPushButton;
class QTableView;

namespace lumo::link {
class Link;
}

namespace lumo::gui {

class StatusPanelView;
class WorkerTask;

class StateWindow : public ChildWindow {
    Q_OBJECT
public:
    // `opened`: the state read at opening (version known, not yet polled). The first poll
    // is started at once; then one every `periodSeconds` (none for 0).
    StateWindow(state::CurrentState opened, int periodSeconds, link::Link& link, QWidget* parent = nullptr);
    // Waits for a running poll or command to end.
    ~StateWindow() override;

    void setPollingPeriod(int seconds) override;
    int pollingPeriod() const { return m_period; }

    // Starts a poll unless one is running (the timer's tick).
    void pollNow();
    // "Пуск" (true) / "Стоп" (false): queued behind a running poll.
    void sendStartStop(bool start);
    // "Выделить все": every data row, columns 1 to the last.
    void selectAll();
    // "Копировать в буфер": the export's lines of the selected rows on the clipboard.
    void copyToClipboard();
    // The text the clipboard gets: the export's lines joined by CR LF.
    QString tableText() const;

    // The export command: the selected rows (from the top to the bottom of the selection;
    // the current row, or the first, when nothing is selected) of the poll on screen, and
    // the proposed file name without extension (the PC's date and time).
    void exportCsv() override;
    void exportXls() override;
    reports::TextTable exportTable() const;
    // "Печать...": the current-state report of the same rows, in a preview.
    void printDocument() override;
    reports::PrintedReport printedReport() const;
    QString exportBaseName() const;

    // Polls shown so far; the state of the last one (null before the first).
    int pollsShown() const { return m_pollsShown; }
    StateSnapshot lastPoll() const { return m_model->snapshot(); }
    const state::StatusPanel& panel() const { return m_panel; }
    QTableView* table() const { return m_table; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPoll(StateSnapshot snapshot);
    // Starts the next waiting command, else the waiting poll, unless a task runs.
    void runNext();
    void fitLastColumn();
    void applyPeriod(int seconds);
    // The poll on screen, or the state read at opening before the first poll is shown.
    StateSnapshot shownState() const;

    link::Link& m_link;
    state::CurrentState m_live;  // touched by the worker thread only
    StateSnapshot m_opened;      // the state at opening (no poll yet)
    int m_period = 0;
    bool m_polling = false;
    int m_pollsShown = 0;
    state::StatusPanel m_panel;

    bool m_pollWaiting = false;
    std::deque<bool> m_commands;         // "Пуск" (true) / "Стоп" (false) not yet sent
    std::unique_ptr<WorkerTask> m_task;  // the running poll or command; ends before m_live
    QTimer m_timer;
    StateTableModel* m_model = nullptr;
    QTableView* m_table = nullptr;
    StatusPanelView* m_panelView = nullptr;
    QMenu* m_menu = nullptr;
};

// The factory entry: the window of a state opened on a worker.
ChildWindow* createOpenedStateWindow(state::CurrentState opened, int periodSeconds, link::Link& link);
// Opens the state and the window in one go (exchanges on the calling thread, so for tests
// and callers off the GUI thread); when the open fails or the family is not served, tells
// the user "Контроллер не поддерживает обмен или обрыв линии связи" and returns null.
ChildWindow* createStateWindow(int periodSeconds, link::Link& link);

}  // namespace lumo::gui
