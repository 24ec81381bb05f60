// The device commands, the settings dialog, the window commands and the help commands.
#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QUrl>
#include <QUrlQuery>

#include "core/app/path_text.h"
#include "core/app/settings_dialog.h"
#include "core/model/family_map.h"
#include "core/state/polling.h"
#include "gui/settings/settings_dialog.h"
#include "gui/shell/about_box.h"
#include "gui/shell/build_info.h"
#include "gui/shell/main_window.h"
#include "gui/shell/worker_task.h"

namespace lumo::gui {

bool MainWindow::linkStatusIs(link::LinkStatus status) {
    if (m_link->status() == status) return true;
    QMessageBox::warning(this, caption(), QStringLiteral("С помощью окна \"Настройки\" протестируйте выбранный порт"));
    return false;
}

template <typename Work, typename Done>
bool MainWindow::openOnTask(Work work, Done done) {
    if (m_openTask) return false;
    // The program stays usable meanwhile; the pointer tells that a command is on its way.
    m_mdi->setCursor(Qt::BusyCursor);
    link::Link& link = *m_link;
    m_openTask = startTask(
        this,
        [&link, work = std::move(work)](const std::atomic<bool>& stop, const acquire::ProgressCallback&) {
            return work(link, stop);
        },
        [this, done = std::move(done)](auto result) {
            m_openTask.reset();
            m_mdi->unsetCursor();
            done(std::move(result));
        });
    return true;
}

void MainWindow::openCurrentState() {
    if (!linkStatusIs(link::LinkStatus::Controller)) return;
    if (ChildWindow* open = findChildOfKind(ChildKind::CurrentState)) {
        showChild(open);
        return;
    }
    openOnTask([](link::Link& link, const std::atomic<bool>&) { return state::CurrentState::open(link); },
               [this](Result<state::CurrentState> o) {
                   if (!o) {
                       QMessageBox::information(this, QStringLiteral("Информация"), QString::fromStdString(o.text()));
                       return;
                   }
                   // Opened twice by a second click meanwhile: the first window stays.
                   if (ChildWindow* open = findChildOfKind(ChildKind::CurrentState)) {
                       showChild(open);
                       return;
                   }
                   ChildWindow* w = m_options.factory.currentState
                                        ? m_options.factory.currentState(std::move(*o), m_settings.pollPeriod, *m_link)
                                        : nullptr;
                   if (w) addChild(w, false);
               });
}

void MainWindow::openControllerSetpoints() {
    openOnTask([](link::Link& link, const std::atomic<bool>& stop) { return link::readFirmwareVersion(link, &stop); },
               [this](std::optional<std::uint16_t> version) { openSetpointsOfVersion(version); });
}

void MainWindow::openSetpointsOfVersion(std::optional<std::uint16_t> version) {
    // The firmware version decides the setpoints window's tables; the 1403 family has no
    // setpoint exchange.
    const auto family = version ? model::familyOf(*version) : std::nullopt;
    if (!family || *family == 1403) {
        QMessageBox::information(this, QStringLiteral("Информация"),
                                 QStringLiteral("Контроллер не поддерживает обмен или обрыв линии связи"));
        return;
    }
    if (ChildWindow* open = findChildOfKind(ChildKind::Setpoints)) {
        if (open->writingToController()) {
            showChild(open);
            return;
        }
        if (!subWindowOf(open)->close()) return;
    }
    ChildWindow* w = m_options.factory.setpointsFromController
                         ? m_options.factory.setpointsFromController(*version, *m_link)
                         : nullptr;
    if (w) addChild(w, false);
}

void MainWindow::deviceCommand(DeviceCommand command) {
    link::LinkStatus required = link::LinkStatus::Controller;
    DeviceMode mode = DeviceMode::Controller;
    switch (command) {
    case DeviceCommand::ReadLog:
    case DeviceCommand::SetClock: break;
    case DeviceCommand::ReadRegistrator:
    case DeviceCommand::ClearRegistrator:
        required = link::LinkStatus::Registrator;
        mode = DeviceMode::Registrator;
        break;
    case DeviceCommand::ReadKey:
    case DeviceCommand::WriteKey:
        required = link::LinkStatus::Key;
        mode = DeviceMode::Key;
        break;
    }
    if (!linkStatusIs(required)) return;
    openDeviceWindow(mode, command);
}

void MainWindow::openDeviceWindow(DeviceMode mode, DeviceCommand command) {
    ChildWindow* device = findChildOfKind(ChildKind::Device);
    if (device && device->deviceMode() != mode) {
        QMessageBox::warning(this, caption(), QStringLiteral("Завершите работу с другими устройствами!"));
        return;
    }
    if (!device) {
        device = m_options.factory.device ? m_options.factory.device(mode, *m_link) : nullptr;
        if (!device) return;
        device->setWindowTitle(deviceWindowCaption(mode));
        addChild(device, false);
    }
    // The window picks the page mode of the command (log read, clock, registrator
    // read or clear, key read or write).
    device->showDeviceCommand(command);
    showChild(device);
}

bool MainWindow::releaseDevices() {
    for (ChildWindow* c : childWindows()) {
        if (c->deviceBusy()) {
            QMessageBox::critical(this, caption(), QStringLiteral("Завершите работу с оборудованием!"));
            return false;
        }
    }
    for (ChildWindow* c : childWindows())
        if (c->kind() == ChildKind::CurrentState || c->kind() == ChildKind::Device)
            if (QMdiSubWindow* sub = subWindowOf(c)) sub->close();
    return true;
}

void MainWindow::setSetpointsDeviceButtons(bool enabled) {
    for (ChildWindow* c : childWindows())
        if (c->kind() == ChildKind::Setpoints) c->setDeviceButtonsEnabled(enabled);
}

void MainWindow::applyPollingPeriod(int seconds) {
    for (ChildWindow* c : childWindows())
        if (c->kind() == ChildKind::CurrentState) c->setPollingPeriod(seconds);
}

void MainWindow::openSettings() {
    if (SettingsDialog* open = settingsDialog()) {
        showChild(open);
        return;
    }
    auto* dialog = new SettingsDialog(*this);
    addChild(dialog, false);
}

void MainWindow::showLinkMonitor() {
    if (ChildWindow* open = findChildOfKind(ChildKind::LinkMonitor)) {
        showChild(open);
        return;
    }
    if (m_options.factory.linkMonitor) addChild(m_options.factory.linkMonitor(*m_monitor), false);
}

void MainWindow::toggleArchivePanel() {
    const bool show = m_archiveDock->isHidden();
    m_archiveDock->setVisible(show);
    const QString text = show ? QStringLiteral("Скрыть архив журналов") : QStringLiteral("Показать архив журналов");
    if (auto* button = findChild<QAction*>(QStringLiteral("archivePanelToolButton"))) {
        button->setChecked(show);
        button->setToolTip(text);
        button->setStatusTip(text);
    }
    if (auto* item = findChild<QAction*>(QStringLiteral("archivePanelAction"))) item->setText(text);
}

void MainWindow::cascadeWindows() {
    for (ChildWindow* c : childWindows()) subWindowOf(c)->showNormal();
    m_mdi->cascadeSubWindows();
    for (ChildWindow* c : childWindows())
        if (c->kind() == ChildKind::Report) subWindowOf(c)->hide();
}

void MainWindow::tileWindows() {
    for (ChildWindow* c : childWindows()) subWindowOf(c)->showNormal();
    m_mdi->tileSubWindows();
    for (ChildWindow* c : childWindows())
        if (c->kind() == ChildKind::Report) subWindowOf(c)->hide();
}

void MainWindow::minimizeAllWindows() {
    for (ChildWindow* c : childWindows()) subWindowOf(c)->showMinimized();
}

void MainWindow::closeAllWindows() {
    // One by one; a window that refuses to close ends the loop.
    for (ChildWindow* c : childWindows())
        if (!subWindowOf(c)->close()) return;
}

void MainWindow::openManual() {
    const QString manual = QDir(QString::fromStdString(app::pathToUtf8(m_options.dataFolder)))
                               .filePath(QStringLiteral("manual/index.html"));
    if (!QFileInfo(manual).isFile() || !QDesktopServices::openUrl(QUrl::fromLocalFile(manual)))
        QMessageBox::warning(this, caption(), QStringLiteral("Файл:") + manual + QStringLiteral(" не найден"));
}

void MainWindow::showAbout() {
    if (auto* open = findChild<AboutBox*>()) {
        open->raise();
        open->activateWindow();
        return;
    }
    const QString mail = QString::fromStdString(m_settings.feedbackMail);
    auto* box = new AboutBox(mail.isEmpty() ? QString::fromUtf8(app::kFeedbackMailUnset) : mail, this);
    box->show();
}

void MainWindow::sendRemarks() {
    if (m_settings.feedbackMail.empty()) {
        QMessageBox::information(this, caption(), QString::fromUtf8(app::kFeedbackMailUnset));
        return;
    }
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QUrl url(QStringLiteral("mailto:") + QString::fromStdString(m_settings.feedbackMail));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), feedbackSubject(program, buildVersion()));
    url.setQuery(query);
    QDesktopServices::openUrl(url);
}

void MainWindow::openUpdatePage() { QDesktopServices::openUrl(QUrl(m_contacts.updateUrl)); }

}  // namespace lumo::gui
