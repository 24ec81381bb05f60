// Opening files (the open dialog, a log, a setpoints file, the pending command-line file and the
// hand-over messages) and the File commands carried out by the active child.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>

#include "core/app/path_text.h"
#include "core/app/startup.h"
#include "core/model/family_map.h"
#include "core/model/setpoints_file.h"
#include "gui/shell/jrn_handler.h"
#include "gui/shell/main_window.h"
#include "gui/shell/single_instance.h"
#include "gui/shell/worker_task.h"

namespace lumo::gui {

namespace {

QString archiveSub(const app::Settings& s, const char* sub) {
    QString root = QString::fromStdString(app::pathToUtf8(s.archiveRoot));
    QString path = root + QStringLiteral("/Archivs");
    if (*sub) path += QLatin1Char('/') + QLatin1String(sub);
    return QDir::cleanPath(path);
}

}  // namespace

void MainWindow::openLogOrSetpointsFile() {
    QFileDialog dialog(this, QStringLiteral("Открыть файл журнала событий"), archiveSub(m_settings, ""));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("fls"));
    dialog.setNameFilters({QStringLiteral("Файл журнала событий (*.fls)"), QStringLiteral("Файл уставок (*.ust)"),
                           QStringLiteral("Файл журнала событий (*.JRN)"), QStringLiteral("Файл уставок (*.STT)"),
                           QStringLiteral("Все (*.fls *.ust *.JRN *.STT)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().first();
    const QString ext = path.mid(path.lastIndexOf(QLatin1Char('.')));
    if (ext == QLatin1String(".ust")) {
        openSetpointsFile(path);
    } else if (ext == QLatin1String(".fls")) {
        openLog(path);
    } else if (ext == QLatin1String(".JRN") || ext == QLatin1String(".jrn") || ext == QLatin1String(".STT") ||
               ext == QLatin1String(".stt")) {
        // Files of the older program go to the program registered for them; with no
        // window of ours open there is nothing left to do here.
        if (startJrnSttHandler(path, m_options.location.optSpoForReading()) && childWindows().isEmpty()) close();
    }
}

void MainWindow::openLog(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        QMessageBox::critical(this, caption(), QStringLiteral("Файл:") + path + QStringLiteral(" не найден"));
        return;
    }
    addRecent(path);
    QList<ChildWindow*> viewers;
    for (ChildWindow* c : childWindows()) {
        if (c->kind() != ChildKind::Viewer) continue;
        if (c->documentPath() == path) {
            subWindowOf(c)->showMaximized();
            m_mdi->setActiveSubWindow(subWindowOf(c));
            return;
        }
        viewers.append(c);
    }
    if (viewers.size() >= kMaxViewers) {
        QMdiSubWindow* oldest = subWindowOf(viewers.first());
        if (oldest && !oldest->close()) return;
    }
    ChildWindow* viewer = m_options.factory.viewer ? m_options.factory.viewer(path) : nullptr;
    if (!viewer) return;  // the viewer reported why it could not load the file
    viewer->setWindowTitle(path);
    addChild(viewer, true);
}

void MainWindow::openSetpointsFile(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        QMessageBox::critical(this, caption(), QStringLiteral("Файл:") + path + QStringLiteral(" не найден"));
        return;
    }
    if (m_ustLoad) return;  // one file at a time; a hand-over waits for it
    m_mdi->setCursor(Qt::BusyCursor);
    m_ustLoad = startTask(
        this,
        [file = app::pathFromUtf8(path.toStdString())](const std::atomic<bool>&, const acquire::ProgressCallback&) {
            return model::loadSetpointsFile(file, model::familyMap());
        },
        [this, path](const Result<model::LoadedSetpoints>& loaded) {
            m_ustLoad.reset();
            m_mdi->unsetCursor();
            openLoadedSetpoints(path, loaded);
            openWaitingHandOvers();
        });
}

void MainWindow::openLoadedSetpoints(const QString& path, const Result<model::LoadedSetpoints>& loaded) {
    if (!loaded) {
        QMessageBox::critical(this, caption(), QString::fromStdString(loaded.text()));
        return;
    }
    if (ChildWindow* open = findChildOfKind(ChildKind::Setpoints)) {
        if (open->writingToController()) {
            showChild(open);
            return;
        }
        if (!subWindowOf(open)->close()) return;
    }
    addRecent(path);
    ChildWindow* w =
        m_options.factory.setpointsFromFile ? m_options.factory.setpointsFromFile(path, loaded.value()) : nullptr;
    if (!w) return;
    w->setWindowTitle(QStringLiteral("Текущее значение уставок станции управления - ") + path);
    addChild(w, false);
}

void MainWindow::openPendingFile() {
    if (!m_pending) return;
    const auto file = m_pending->onActivation();
    if (!file) return;
    const QString path = QString::fromStdString(file->path);
    if (file->kind == app::HandOverKind::OpenLog) openLog(path);
    else if (file->kind == app::HandOverKind::OpenSetpoints) openSetpointsFile(path);
}

void MainWindow::bringToFront() {
    if (isMinimized()) showNormal();
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void MainWindow::handOverArrived() {
    if (!m_instance) return;
    const QList<QByteArray> messages = m_instance->takeMessages();
    // Several copies may have written before this ran: all of them were queued.
    if (messages.isEmpty()) return;
    bringToFront();
    m_waitingHandOvers.append(messages);
    openWaitingHandOvers();
}

bool MainWindow::loadRunning() const {
    if (m_ustLoad) return true;
    for (ChildWindow* c : childWindows())
        if (c->loading()) return true;
    return false;
}

void MainWindow::openWaitingHandOvers() {
    // One at a time: a file that starts a load holds the rest back until it has ended.
    while (!m_waitingHandOvers.isEmpty() && !m_closing && !loadRunning())
        openHandedOver(m_waitingHandOvers.takeFirst());
}

void MainWindow::openHandedOver(const QByteArray& m) {
    const app::HandOverMessage h =
        app::decodeHandOver(std::string_view(m.constData(), static_cast<std::size_t>(m.size())));
    const QString path = QString::fromStdString(h.path);
    if (h.kind == app::HandOverKind::OpenLog) openLog(path);
    else if (h.kind == app::HandOverKind::OpenSetpoints) openSetpointsFile(path);
}

void MainWindow::closeActiveWindow() {
    ChildWindow* c = activeChild();
    if (!c || c->kind() == ChildKind::Settings || c->kind() == ChildKind::Device) return;
    subWindowOf(c)->close();
}

// The File commands need an active child of a kind that has the document.
void MainWindow::saveActiveWindow() {
    ChildWindow* c = activeChild();
    if (c && (c->kind() == ChildKind::Viewer || c->kind() == ChildKind::Setpoints)) c->saveDocument();
}

void MainWindow::printActiveWindow() {
    if (ChildWindow* c = activeChild()) c->printDocument();
}

void MainWindow::exportCsv() {
    if (ChildWindow* c = activeChild()) c->exportCsv();
}

void MainWindow::exportXls() {
    if (ChildWindow* c = activeChild()) c->exportXls();
}

}  // namespace lumo::gui
