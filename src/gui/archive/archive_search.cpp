// The search half of the archive panel: the search on its worker, the result list and
// its commands.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>
#include <QThread>
#include <QToolButton>

#include "core/app/computer_folder.h"
#include "core/app/path_text.h"
#include "core/app/recycler.h"
#include "gui/archive/archive_panel.h"

namespace lumo::gui {

ArchivePanel::~ArchivePanel() {
    if (m_thread) {
        m_stop->store(true);
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
}

void ArchivePanel::startSearch() {
    if (m_thread) {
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

    // A fresh flag per search: a stop meant for an ending search never stops the next.
    m_stop = std::make_shared<std::atomic<bool>>(false);
    const app::Location where = m_browser.location();
    const std::vector<app::DriveEntry> drives =
        where.computer ? app::computerDrives() : std::vector<app::DriveEntry>{};
    // The worker posts to this panel; the destructor joins the worker first, so `this`
    // outlives every call, and posts still queued at destruction are dropped with it.
    ArchivePanel* self = this;
    app::SearchProgress progress;
    progress.folderEntered = [self](const std::string& folder) {
        QMetaObject::invokeMethod(
            self,
            [self, text = QString::fromStdString(folder)] {
                self->m_status->setText(text);
            },
            Qt::QueuedConnection);
    };
    progress.fileFound = [self](const std::filesystem::path& file) {
        QMetaObject::invokeMethod(
            self,
            [self, file] {
                self->m_results.addFile(file);
                const std::size_t row = self->m_results.rowCount() - 1;
                self->m_resultList->insertRow(static_cast<int>(row));
                self->m_resultList->setItem(
                    static_cast<int>(row), 0,
                    new QTableWidgetItem(QString::fromStdString(self->m_results.rowText(row))));
            },
            Qt::QueuedConnection);
    };
    m_thread = QThread::create([where, drives, stop = m_stop, progress] {
        app::searchLocation(where, drives, *stop, progress);
    });
    // Queued after every found-file call the worker posted, so the list is complete.
    connect(m_thread, &QThread::finished, this, &ArchivePanel::finishSearch, Qt::QueuedConnection);
    m_thread->start();
    emit searchRunningChanged(true);
}

void ArchivePanel::stopSearch() {
    // The worker looks at the flag before each folder; the button is released at once.
    m_stop->store(true);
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
    if (!m_thread) return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_results.finish();
    if (m_resultList->rowCount() > 0)
        m_resultList->item(0, 0)->setText(QString::fromStdString(m_results.rowText(0)));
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
    if (m_thread) return;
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
    const app::GoToFile go = app::goToFile(
        m_results, row < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(row)));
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
    const bool ok = m_options.confirm
                        ? m_options.confirm(question)
                        : QMessageBox::warning(this, QStringLiteral("Предупреждение"), question,
                                               QMessageBox::Ok | QMessageBox::Cancel) ==
                              QMessageBox::Ok;
    if (!ok) return;
    const std::filesystem::path root =
        m_options.archiveRoot ? m_options.archiveRoot() : std::filesystem::current_path();
    const app::RemoveOutcome outcome = app::removeToRecycler(*file, root);
    switch (outcome.result) {
    case app::RemoveResult::Removed:
        m_results.removeRow(static_cast<std::size_t>(row));
        m_resultList->removeRow(row);
        break;
    case app::RemoveResult::CopyFailed:
    case app::RemoveResult::DeleteFailed:
        QMessageBox::warning(this, QStringLiteral("Предупреждение"),
                             QString::fromStdString(outcome.error));
        break;
    case app::RemoveResult::Missing:
        break;
    }
}

}  // namespace lumo::gui
