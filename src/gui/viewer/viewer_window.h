#pragma once
// The event-log viewer: one .fls file in an MDI child with the pages "Журнал
// событий", "Графики", "Статистика и диаграмма", "Уставки" and "Назначение вх/вых" and the
// five-panel status bar. The window holds the opened document and passes what one page does
// to the others (a line click to the setpoints page, Alt+Home / Alt+End to every page's
// pickers, "Обобщение" to the graphs); every page computes through the core.
//
// The window appears at once with its wait indicator and loads the file on a WorkerTask;
// the pages are built when the document arrives. A file that does not load closes the
// window and is reported in a message box titled with the main window's caption. Closing
// the window during the load waits for the loader and drops its document.
//
// The main window reaches it as a ChildWindow: the file path, "Сохранить" (the loaded
// image written unchanged under a proposed name), and the export command (the event list,
// or the setpoints page when it is shown).

#include <QString>

#include <memory>
#include <vector>

#include "core/reports/printed_report.h"
#include "gui/shell/child_window.h"

class QLabel;
class QTabWidget;

namespace lumo::eventlog {
class ListDocument;
}

namespace lumo::gui {

class WorkerTask;
class EventListPage;
class GraphsPage;
class StatisticsPageWidget;
class LogSetpointsPage;
class IoAssignmentPage;

class ViewerWindow : public ChildWindow {
    Q_OBJECT
public:
    // The page indices of the tab widget.
    enum Page { ListPage = 0, GraphPage = 1, StatsPage = 2, SetpointsPage = 3, AssignmentPage = 4 };

    // Starts loading `path` at once.
    explicit ViewerWindow(const QString& path, QWidget* parent = nullptr);
    ~ViewerWindow() override;

    QString documentPath() const override { return m_path; }
    bool loading() const override { return m_load != nullptr; }
    // The document has arrived and the pages are built.
    bool isLoaded() const { return m_document != nullptr; }
    // Only once loaded.
    eventlog::ListDocument& document() { return *m_document; }
    const eventlog::ListDocument& document() const { return *m_document; }

    QTabWidget* pages() const { return m_tabs; }
    Page shownPage() const;
    void showPage(Page page);
    EventListPage* listPage() const { return m_list; }
    GraphsPage* graphsPage() const { return m_graphs; }
    StatisticsPageWidget* statisticsPage() const { return m_stats; }
    LogSetpointsPage* setpointsPage() const { return m_setpoints; }
    // The texts of the five status-bar panels ("" before the load has ended).
    QString statusText(int panel) const;

    // "Сохранить": the proposed "<archive>/Archivs/Fls/<pad>_<well>.fls" (with "_1" …
    // "_99" while taken), then the loaded image written unchanged.
    void saveDocument() override;
    void exportCsv() override;
    void exportXls() override;
    // "Печать...": the previews of the reports of the page on screen, one after the other.
    void printDocument() override;
    std::vector<reports::PrintedReport> printedReports() const;
    // The proposed name of "Сохранить" (the first free one).
    QString proposedSavePath() const;

signals:
    // The pages are built on the loaded document.
    void loaded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildPages();
    void buildStatusBar();
    void exportShown(bool spreadsheet);

    QString m_path;
    // The document outlives the pages that refer to it (they go first in the destructor),
    // and the load ends before the window lets go of anything.
    std::unique_ptr<eventlog::ListDocument> m_document;
    std::unique_ptr<WorkerTask> m_load;
    QWidget* m_wait = nullptr;
    QTabWidget* m_tabs = nullptr;
    EventListPage* m_list = nullptr;
    GraphsPage* m_graphs = nullptr;
    StatisticsPageWidget* m_stats = nullptr;
    LogSetpointsPage* m_setpoints = nullptr;
    IoAssignmentPage* m_assignment = nullptr;
    QLabel* m_status[5] = {};
};

// The factory entry of the main window (ChildFactory::viewer): the window loading an
// existing file; null when there is no such file.
ChildWindow* createViewer(const QString& path);

}  // namespace lumo::gui
