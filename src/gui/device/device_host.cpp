#include "gui/device/device_host.h"

#include <system_error>

#include "gui/shell/main_window.h"

namespace lumo::gui {
namespace {

MainWindow* mainOf(QWidget* anchor) { return anchor ? qobject_cast<MainWindow*>(anchor->window()) : nullptr; }

}  // namespace

void MainWindowHost::setMainStatus(const QString& text) {
    if (MainWindow* m = mainOf(m_anchor)) m->setStatusPanel(2, text);
}

void MainWindowHost::disableDeviceCommands() {
    if (MainWindow* m = mainOf(m_anchor)) m->disableDeviceCommands();
}

void MainWindowHost::enableDeviceCommands(link::LinkStatus status) {
    if (MainWindow* m = mainOf(m_anchor)) m->enableDeviceCommands(status);
}

std::filesystem::path MainWindowHost::archiveRoot() const {
    if (MainWindow* m = mainOf(m_anchor)) return m->settings().archiveRoot;
    std::error_code ec;
    auto here = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path(".") : here;
}

bool MainWindowHost::fullAccess() const {
    MainWindow* m = mainOf(m_anchor);
    return m && m->fullAccess();
}

QString MainWindowHost::caption() const { return MainWindow::caption(); }

void MainWindowHost::openLog(const QString& path) {
    if (MainWindow* m = mainOf(m_anchor)) m->openLog(path);
}

}  // namespace lumo::gui
