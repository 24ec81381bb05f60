#pragma once
// The setpoints window (TFormRealUst): the tabs of the setpoint menus over one grid of the
// current tab, the controller's date and time above it, the toolbar and the status line.
// Everything it shows and does lives in the core model (setpoints::TableModel); the window
// binds widgets to it. A write runs on a worker thread (the link is used by nothing else
// meanwhile); the window finishes it on the GUI thread.

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTabBar>
#include <QTableView>
#include <QThread>
#include <QToolButton>

#include <atomic>
#include <memory>

#include "core/link/link.h"
#include "core/model/setpoints_file.h"
#include "core/setpoints/table_model.h"
#include "gui/shell/child_window.h"

namespace lumo::gui {

class SetpointsGrid;

class SetpointsWindow : public ChildWindow {
    Q_OBJECT
public:
    // `link` may be null (a file's window): read and write then stay disabled.
    SetpointsWindow(setpoints::TableModel model, link::Link* link, QWidget* parent = nullptr);
    ~SetpointsWindow() override;

    bool writingToController() const override { return m_writing; }
    void setDeviceButtonsEnabled(bool enabled) override;
    void saveDocument() override;
    // Saves the table to `path` (atomic); an empty string or the error text.
    QString saveTo(const QString& path);

    setpoints::TableModel& model() { return m_model; }
    QTableView* table() const { return m_view; }
    QTabBar* tabs() const { return m_tabs; }
    QLabel* dateLine() const { return m_date; }
    QLabel* statusLine() const { return m_status; }
    QToolButton* button(const QString& text) const;

    void readFromController();
    void writeToController();
    void stopWrite();
    void copyToClipboard();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void updateToolbar();
    void fitColumns();
    void cellClicked(const QModelIndex& index);
    void writeEnded(setpoints::WriteReport report);

    setpoints::TableModel m_model;
    link::Link* m_link;
    SetpointsGrid* m_grid = nullptr;
    QTabBar* m_tabs = nullptr;
    QTableView* m_view = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    QToolButton *m_read = nullptr, *m_write = nullptr, *m_stop = nullptr, *m_markAll = nullptr,
                *m_markNone = nullptr, *m_restore = nullptr, *m_selectAll = nullptr, *m_copy = nullptr;
    bool m_writing = false;
    bool m_deviceButtons = true;
    setpoints::WriteScope m_scope = setpoints::WriteScope::CurrentTab;
    std::atomic<bool> m_stopFlag{false};
    QPointer<QThread> m_worker;
};

// The factory entries: the window of a checked setpoints file, and the window of the
// controller on `link` (read at once; null after telling the user why it cannot be read).
ChildWindow* createSetpointsFromFile(const QString& path, const model::LoadedSetpoints& file);
ChildWindow* createSetpointsFromController(std::uint16_t version, link::Link& link);

}  // namespace lumo::gui
