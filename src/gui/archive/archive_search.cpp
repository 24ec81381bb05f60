// The search half of the archive panel: the search on its worker, the result list and
// its commands.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>
#include <QToolButton>

#include "core/app/computer_folder.h"
#include "core/app/path_text.h"
#include "core/app/recycler.h"
#include "gui/archive/archive_panel.h"
#include "gui/shell/teardown.h"
#include "gui/shell/worker_task.h"

namespace lumo::gui {

ArchivePanel::~ArchivePanel() {
    // A running search is stopped and waited for, then the widgets go before the results.
    m_task.reset();
    deleteChildWidgets(this);
}

void ArchivePanel::startSearch() {
    if (m_task) {
        // The previous search has not yet reached its next folder to see the stop.
        m_searchButton->setChecked(false);
        return;
    }
    m_searchButton->setChecked(true);
    m_searchButton->setText(QString::fromUtf8(app::kStopButton));
    m_searchButton->setToolTip(QString::fromUtf8(app::kStopHint));
    m_results.begin(m_browser.pathText());
    rebuildResultList();
    m_status->clear();
    m_status->show();

    // Every search has its own task and so its own stop flag: a stop meant for an ending
    // search never stops the next.
    const app::Location where = m_browser.location();
    const std::vector<app::DriveEntry> drives = where.computer ? app::computerDrives() : std::vector<app::DriveEntry>{};
    m_task = startTask(
        this,
        [where, drives](const std::atomic<bool>& stop, const acquire::ProgressCallback& report) {
            // value 1: a folder entered (its path in the text); 0: a file found.
            app::SearchProgress progress;
            progress.folderEntered = [&report](const std::string& folder) {
                acquire::Progress p;
                p.value = 1;
                p.statusText = folder;
                report(p);
            };
            progress.fileFound = [&report](const std::filesystem::path& file) {
                acquire::Progress p;
                p.value = 0;
                p.filePath = app::pathToUtf8(file);
                report(p);
            };
            // Each file went to the list as it was found, and a stop is the user's own.
            app::searchLocation(where, drives, stop, progress).ignore();
        },
        // Queued after every report the worker posted, so the list is complete.
        [this] { finishSearch(); });
    connect(m_task.get(), &WorkerTask::progress, this,
            [this](qint64 value, const QString& folder, const QString& file) {
                if (value > 0) {
                    m_status->setText(folder);
                    return;
                }
                m_results.addFile(app::pathFromUtf8(file.toStdString()));
                const std::size_t row = m_results.rowCount() - 1;
                m_resultList->insertRow(static_cast<int>(row));
                m_resultList->setItem(static_cast<int>(row), 0,
                                      new QTableWidgetItem(QString::fromStdString(m_results.rowText(row))));
            });
    emit searchRunningChanged(true);
}

void ArchivePanel::stopSearch() {
    // The worker looks at the flag before each folder; the button is released at once.
    if (m_task) m_task->requestStop();
    showSearchIdle();
}

void ArchivePanel::showSearchIdle() {
    m_searchButton->setChecked(false);
    m_searchButton->setText(QString::fromUtf8(app::kSearchButton));
    m_searchButton->setToolTip(QString::fromUtf8(app::kSearchHintAfter));
    m_status->hide();
    emit searchRunningChanged(false);
}

void ArchivePanel::finishSearch() {
    if (!m_task) return;
    m_task.reset();
    m_results.finish();
    if (m_resultList->rowCount() > 0) m_resultList->item(0, 0)->setText(QString::fromStdString(m_results.rowText(0)));
    showSearchIdle();
}

void ArchivePanel::rebuildResultList() {
    m_resultList->setHorizontalHeaderLabels({QString::fromStdString(m_results.columnCaption())});
    m_resultList->setRowCount(static_cast<int>(m_results.rowCount()));
    for (std::size_t row = 0; row < m_results.rowCount(); ++row)
        m_resultList->setItem(static_cast<int>(row), 0,
                              new QTableWidgetItem(QString::fromStdString(m_results.rowText(row))));
}

void ArchivePanel::clearResults() {
    if (m_task) return;
    m_results.clear();
    rebuildResultList();
}

int ArchivePanel::selectedResultRow() const {
    const auto rows = m_resultList->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ArchivePanel::selectResultRow(int row) {
    m_resultList->clearSelection();
    if (row >= 0 && row < m_resultList->rowCount()) m_resultList->selectRow(row);
}

void ArchivePanel::activateResultRow(int row) {
    if (row < 0) return;
    openAction(app::resultRowAction(m_results, static_cast<std::size_t>(row)));
}

void ArchivePanel::goToSelectedFile() {
    const int row = selectedResultRow();
    const app::GoToFile go =
        app::goToFile(m_results, row < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(row)));
    if (go.message) {
        QMessageBox::information(this, window()->windowTitle(), QString::fromStdString(*go.message));
        return;
    }
    if (go.location) browseTo(*go.location);
}

void ArchivePanel::removeSelectedFile() {
    const int row = selectedResultRow();
    if (row < 0) return;
    const auto file = m_results.filePath(static_cast<std::size_t>(row));
    std::error_code ec;
    if (!file || !std::filesystem::is_regular_file(*file, ec)) return;
    const QString question = QString::fromStdString(app::removeQuestion(*file));
    const bool ok = m_options.confirm ? m_options.confirm(question)
                                      : QMessageBox::warning(this, QStringLiteral("Предупреждение"), question,
                                                             QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    if (!ok) return;
    const std::filesystem::path root =
        m_options.archiveRoot ? m_options.archiveRoot() : std::filesystem::current_path();
    const auto removed = app::removeToRecycler(*file, root);
    if (removed) {
        m_results.removeRow(static_cast<std::size_t>(row));
        m_resultList->removeRow(row);
    } else if (!removed.is(Fault::NotFound)) {
        QMessageBox::warning(this, QStringLiteral("Предупреждение"), QString::fromStdString(removed.text()));
    }
}

}  // namespace lumo::gui
