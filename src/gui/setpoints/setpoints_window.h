#pragma once
// The setpoints window (TFormRealUst): the tabs of the setpoint menus over one grid of the
// current tab, the controller's date and time above it, the toolbar and the status line.
// Everything it shows and does lives in the core model (setpoints::TableModel); the window
// binds widgets to it.
//
// Reading and writing, the version check before a write included, run on a WorkerTask, on a
// copy of the model taken when they start; the window shows the copy again when they end.
// Meanwhile the grid, the tabs and every button but "Остановить" (while writing) are
// disabled, so the copy and the window cannot part ways. A write that changes the exchange speed leaves the program without a link: the
// main window's device commands are disabled and its link panels emptied.

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>

#include <memory>

#include "core/link/link.h"
#include "core/model/setpoints_file.h"
#include "core/reports/text_table.h"
#include "core/setpoints/table_model.h"
#include "core/reports/printed_report.h"
#include "core/setpoints/table_model_io.h"
#include "gui/shell/child_window.h"

class QMenu;

namespace lumo::gui {

class SetpointsGrid;
class SettingsDialog;
class WorkerTask;

class SetpointsWindow : public ChildWindow {
    Q_OBJECT
public:
    // `link` may be null (a file's window): read and write then stay disabled.
    SetpointsWindow(setpoints::TableModel model, link::Link* link, QWidget* parent = nullptr);
    // Stops a running write and waits for the worker.
    ~SetpointsWindow() override;

    bool writingToController() const override { return m_writing; }
    void setDeviceButtonsEnabled(bool enabled) override;
    // "Сохранить": the save dialog with the proposed name in Archivs/Ust, then the file.
    void saveDocument() override;
    void exportCsv() override;
    void exportXls() override;
    // "Печать...": the controller-setpoints report of the selected rows, in a preview.
    void printDocument() override;
    reports::PrintedReport printedReport() const;
    // Saves the table to `path` (atomic); an empty string or the error text.
    QString saveTo(const QString& path);

    setpoints::TableModel& model() { return m_model; }
    QTableView* table() const { return m_view; }
    QTabBar* tabs() const { return m_tabs; }
    QLabel* dateLine() const { return m_date; }
    QLabel* statusLine() const { return m_status; }
    QMenu* popupMenu() const { return m_menu; }
    QToolButton* button(const QString& text) const;

    // A read or a write runs on the worker.
    bool busy() const { return m_reading || m_writing; }

    // "Считать из контроллера" (also the read at opening): ReadAll with reset.
    void readFromController();
    void writeToController();
    void stopWrite();
    // "Выделить все": columns 1 … 7 of every row of the tab.
    void selectAll();
    // "Копировать в буфер": the export's lines on the clipboard.
    void copyToClipboard();

    // What the export command writes: the selected rows of the current tab, and the
    // proposed file name without extension.
    reports::TextTable exportTable() const;
    QString exportBaseName() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void updateToolbar();
    void fitColumns();
    void cellClicked(const QModelIndex& index);
    void closeEditor();
    void writeChecked(setpoints::WriteStart start);
    void workDone();
    void linkLostBySpeedChange();
    void showLiveAddress(std::uint8_t address);
    SettingsDialog* openSettings();

    setpoints::TableModel m_model;
    link::Link* m_link;
    SetpointsGrid* m_grid = nullptr;
    QTabBar* m_tabs = nullptr;
    QTableView* m_view = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    QMenu* m_menu = nullptr;
    QToolButton *m_read = nullptr, *m_write = nullptr, *m_stop = nullptr, *m_markAll = nullptr,
                *m_markNone = nullptr, *m_restore = nullptr, *m_selectAll = nullptr, *m_copy = nullptr;
    bool m_writing = false;
    bool m_reading = false;
    bool m_deviceButtons = true;
    setpoints::WriteScope m_scope = setpoints::WriteScope::CurrentTab;
    std::unique_ptr<WorkerTask> m_task;
};

// The factory entries: the window of a checked setpoints file, and the window of the
// controller of `version` on `link`, which starts reading the controller at once (null
// after telling the user when the version is of no family).
ChildWindow* createSetpointsFromFile(const QString& path, const model::LoadedSetpoints& file);
ChildWindow* createSetpointsFromController(std::uint16_t version, link::Link& link);

}  // namespace lumo::gui
