#pragma once
// The setpoints window: the tabs of the setpoint menus over one grid of the
// current tab, the controller's date and time above it, the toolbar and the status line.
// Everything it shows and does lives in the core model (setpoints::TableModel); the window
// binds widgets to it.
//
// Reading and writing, the version check before a write included, run on a WorkerTask, on a
// copy of the model taken when they start; the window shows the copy again when they end.
// Meanwhile the grid, the tabs and every button but "Остановить" (while writing) are
// disabled, so the copy and the window cannot part ways. A write that changes the exchange speed leaves the program
// without a link: the main window's device commands are disabled and its link panels emptied.

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/link/link.h"
#include "core/model/setpoints_file.h"
#include "core/reports/printed_report.h"
#include "core/reports/text_table.h"
#include "core/setpoints/compare.h"
#include "core/setpoints/safety.h"
#include "core/setpoints/table_model.h"
#include "core/setpoints/table_model_io.h"
#include "gui/shell/child_window.h"

class QMenu;
class QVBoxLayout;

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
    // Part of the status line: the backup made before the last write (or why the journal
    // could not be written).
    QLabel* backupLine() const { return m_backupLine; }
    QMenu* popupMenu() const { return m_menu; }
    QToolButton* button(const QString& text) const;

    // A read or a write runs on the worker.
    bool busy() const { return m_reading || m_writing; }

    // Where backups and the write journal go; by default the main window's archive root.
    void setArchiveRoot(std::filesystem::path root) { m_archiveRoot = std::move(root); }
    // The backup before a write (the settings dialog's setting, on by default).
    bool backupBeforeWrite() const;

    // "Сравнить с файлом...": a chosen .ust is loaded on the worker and compared with what
    // the window shows; differing rows are painted, "только отличия" hides the others, and
    // "Экспортировать сравнение..." writes the differing rows.
    void compareWithFile();
    void compareWith(const QString& path);
    // "Восстановить из резервной копии...": a chosen backup; the controller is read, exactly
    // the writable cells that differ from the backup are marked (in every tab) and written,
    // after a new backup.
    void restoreFromBackup();
    void restoreFrom(const QString& path);
    const std::vector<setpoints::DiffRow>& differences() const { return m_diff; }
    bool rowDiffers(int gridRow) const;
    QCheckBox* onlyDifferences() const { return m_onlyDiff; }
    QLabel* compareLine() const { return m_compareLine; }
    reports::TextTable comparisonTable() const;
    void exportComparison();

    // "Считать из контроллера" (also the read at opening): readAll with reset.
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
    // The steps of the constructor.
    void addToolbar(QVBoxLayout* layout);
    void addTitle(QVBoxLayout* layout);
    void addGrid(QVBoxLayout* layout);
    void addGridMenu();
    void addStatusRow(QVBoxLayout* layout);
    void connectControls();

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
    void updateComparison();
    std::filesystem::path archiveRoot() const;

    setpoints::TableModel m_model;
    link::Link* m_link;
    SetpointsGrid* m_grid = nullptr;
    QTabBar* m_tabs = nullptr;
    QTableView* m_view = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    QMenu* m_menu = nullptr;
    QToolButton *m_read = nullptr, *m_write = nullptr, *m_stop = nullptr, *m_markAll = nullptr, *m_markNone = nullptr,
                *m_restore = nullptr, *m_selectAll = nullptr, *m_copy = nullptr;
    bool m_writing = false;
    bool m_reading = false;
    bool m_deviceButtons = true;
    setpoints::WriteScope m_scope = setpoints::WriteScope::CurrentTab;
    std::unique_ptr<WorkerTask> m_task;

    std::optional<std::filesystem::path> m_archiveRoot;
    std::string m_backupNote;                      // the last write's backup, shown after its result
    std::optional<setpoints::TableModel> m_other;  // the file compared with
    QString m_otherName;
    std::vector<setpoints::DiffRow> m_diff;
    std::vector<bool> m_differs;  // per cell
    QToolButton *m_compare = nullptr, *m_rollback = nullptr, *m_exportDiff = nullptr;
    QCheckBox* m_onlyDiff = nullptr;
    QLabel* m_compareLine = nullptr;
    QLabel* m_backupLine = nullptr;
};

// Answers the open dialog of a .ust (compare, roll-back): the chosen path or "" for a
// cancel. Tests install their own; an empty function restores the dialog.
using UstFileChooser = std::function<QString(QWidget* parent, const QString& title, const QString& folder)>;
void setUstFileChooser(UstFileChooser chooser);

// The factory entries: the window of a checked setpoints file, and the window of the
// controller of `version` on `link`, which starts reading the controller at once (null
// after telling the user when the version is of no family).
ChildWindow* createSetpointsFromFile(const QString& path, const model::LoadedSetpoints& file);
ChildWindow* createSetpointsFromController(std::uint16_t version, link::Link& link);

}  // namespace lumo::gui
