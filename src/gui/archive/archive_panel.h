#pragma once
// The archive panel of the main window: the folder browser ("Архив журналов") above and
// the archive file search ("Работа с файлами архива") below.
//
// The search runs on a worker thread; while it runs the widget's property
// "searchRunning" is true (the main window then refuses to close). Destroying the panel
// stops a running search and waits for its worker.

#include <QPointer>
#include <QWidget>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/app/browser.h"
#include "core/app/file_search.h"

class QComboBox;
class QLabel;
class QListView;
class QStackedWidget;
class QTableView;
class QTableWidget;
class QToolButton;
class QVBoxLayout;

namespace lumo::gui {

class FolderModel;
class WorkerTask;

enum class ArchiveViewStyle { List, Table, Icons };

struct ArchivePanelOptions {
    // Opening found or listed files (the main window's openLog / openSetpointsFile).
    std::function<void(const QString& path)> openLog;
    std::function<void(const QString& path)> openSetpoints;
    // The archive root at the moment of a removal.
    std::function<std::filesystem::path()> archiveRoot;
    // The OK/Cancel question before a removal; true for OK.
    std::function<bool(const QString& question)> confirm;
    // Where to start; the computer folder by default.
    app::Location start = app::Location::computerFolder();
};

class ArchivePanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool searchRunning READ searchRunning)
public:
    explicit ArchivePanel(ArchivePanelOptions options, QWidget* parent = nullptr);
    ~ArchivePanel() override;

    // Replaces the callbacks (the start location only matters at construction).
    void setOptions(ArchivePanelOptions options) { m_options = std::move(options); }

    bool searchRunning() const { return m_task != nullptr; }
    const app::Browser& browser() const { return m_browser; }
    const app::SearchResults& results() const { return m_results; }

    // Browse to a location; a folder that cannot be read is reported and nothing changes.
    bool browseTo(const app::Location& location);
    void goUp();
    // Double click / Enter on a folder-list row.
    void activateRow(int row);
    void setViewStyle(ArchiveViewStyle style);

    // The search bar's commands.
    void startSearch();
    void stopSearch();
    void clearResults();
    void goToSelectedFile();
    void removeSelectedFile();
    void activateResultRow(int row);
    // Selects a result row (tests and keyboard).
    void selectResultRow(int row);

    QTableView* tableView() const { return m_table; }
    QTableWidget* resultList() const { return m_resultList; }

signals:
    // A search started (true) or its button was released, by the user or at the end
    // (false): the main window disables its toolbar and menus for the time between.
    void searchRunningChanged(bool running);

private:
    void addPathBar(QVBoxLayout* layout);
    void addFolderViews(QVBoxLayout* layout);
    void addSearchBar(QVBoxLayout* layout);
    void addResultList(QVBoxLayout* layout);
    void refreshCombo();
    void typedPath();
    void finishSearch();
    void showSearchIdle();
    void rebuildResultList();
    int selectedResultRow() const;
    void openAction(const app::RowAction& action);

    ArchivePanelOptions m_options;
    app::Browser m_browser;
    app::SearchResults m_results;
    FolderModel* m_model = nullptr;
    QComboBox* m_pathCombo = nullptr;
    QStackedWidget* m_views = nullptr;
    QTableView* m_table = nullptr;
    QListView* m_list = nullptr;
    QToolButton* m_searchButton = nullptr;
    QTableWidget* m_resultList = nullptr;
    QLabel* m_status = nullptr;
    std::unique_ptr<WorkerTask> m_task;
};

// The panel as the main window uses it: files open in the main window it sits in, the
// archive root is the main window's setting.
QWidget* createArchivePanel();

}  // namespace lumo::gui
