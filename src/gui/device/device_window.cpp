#include "gui/device/device_window.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/acquire/texts.h"
#include "gui/device/controller_page.h"
#include "gui/device/key_page.h"
#include "gui/device/registrator_page.h"
#include "gui/shell/teardown.h"

namespace lumo::gui {
namespace {

// Page index of a mode, in the order of the tabs.
int pageOf(DeviceMode mode) {
    switch (mode) {
    case DeviceMode::Registrator: return 0;
    case DeviceMode::Controller: return 1;
    case DeviceMode::Key: return 2;
    case DeviceMode::None: break;
    }
    return 1;
}

}  // namespace

DeviceWindow::DeviceWindow(DeviceMode mode, link::Link& link, std::unique_ptr<DeviceHost> host, QWidget* parent)
    : ChildWindow(ChildKind::Device, parent), m_mode(mode), m_link(link), m_host(std::move(host)) {
    if (!m_host) m_host = std::make_unique<MainWindowHost>(this);
    setWindowTitle(deviceWindowCaption(mode));
    setObjectName(QStringLiteral("deviceWindow"));

    m_tabs = new QTabWidget(this);
    m_registrator = new RegistratorPage(*this);
    m_controller = new ControllerPage(*this);
    m_key = new KeyPage(*this);
    m_tabs->addTab(m_registrator, QStringLiteral("Регистратор"));
    m_tabs->addTab(m_controller, QStringLiteral("Контроллер"));
    m_tabs->addTab(m_key, QStringLiteral("Ключ"));
    const int page = pageOf(mode);
    for (int i = 0; i < m_tabs->count(); ++i) m_tabs->setTabEnabled(i, i == page);
    m_tabs->setCurrentIndex(page);
    // A page change is always turned back to the mode's page.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this, page](int index) {
        if (index != page) m_tabs->setCurrentIndex(page);
    });

    m_statusBar = new QStatusBar(this);
    m_statusBar->setSizeGripEnabled(false);
    m_statusBar->setObjectName(QStringLiteral("deviceStatusBar"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_statusBar);

    connect(this, &DeviceWindow::logFileActivated, this, [this](const QString& path) { m_host->openLog(path); });
}

DeviceWindow::~DeviceWindow() {
    // The pages' tasks refer to the link and the host: they end before either goes.
    m_controller->abortWork();
    m_registrator->abortWork();
    m_key->abortWork();
    // The pages reach the host and the link through this window.
    deleteChildWidgets(this);
}

void DeviceWindow::showDeviceCommand(DeviceCommand command) {
    switch (command) {
    case DeviceCommand::ReadLog:
        if (m_mode == DeviceMode::Controller) m_controller->chooseMode(ControllerPage::Mode::ReadLog);
        break;
    case DeviceCommand::SetClock:
        if (m_mode == DeviceMode::Controller) m_controller->chooseMode(ControllerPage::Mode::Clock);
        break;
    case DeviceCommand::ReadRegistrator:
        if (m_mode == DeviceMode::Registrator) m_registrator->chooseMode(RegistratorPage::Mode::Read);
        break;
    case DeviceCommand::ClearRegistrator:
        if (m_mode == DeviceMode::Registrator) m_registrator->chooseMode(RegistratorPage::Mode::Clear);
        break;
    case DeviceCommand::ReadKey:
        if (m_mode == DeviceMode::Key) m_key->chooseMode(KeyPage::Mode::Read);
        break;
    case DeviceCommand::WriteKey:
        if (m_mode == DeviceMode::Key) m_key->chooseMode(KeyPage::Mode::Write);
        break;
    }
}

bool DeviceWindow::deviceBusy() const { return m_controller->busy() || m_registrator->busy(); }

bool DeviceWindow::exchanging() const {
    return m_controller->exchanging() || m_registrator->exchanging() || m_key->exchanging();
}

void DeviceWindow::setStatus(const QString& text) {
    // A port that went away (an adapter pulled out) is said after whatever the operation
    // said, until a new link test attaches a port: every exchange on it fails at once.
    if (!text.isEmpty() && m_link.portLost()) {
        m_statusBar->showMessage(text + QStringLiteral(". ") +
                                 QString::fromStdString(link::portLostText(m_link.lostPortName())));
        return;
    }
    m_statusBar->showMessage(text);
}

QString DeviceWindow::status() const { return m_statusBar->currentMessage(); }

bool DeviceWindow::confirmStopWork() {
    const auto answer = QMessageBox::warning(this, QString::fromUtf8(acquire::texts::kWarningTitle),
                                             QString::fromUtf8(acquire::texts::kCloseQuestion),
                                             QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    return answer == QMessageBox::Ok;
}

void DeviceWindow::closeEvent(QCloseEvent* event) {
    if (deviceBusy()) {
        if (!confirmStopWork()) {
            event->ignore();
            return;
        }
        m_controller->abortWork();
        m_registrator->abortWork();
    }
    m_controller->stopClockFollow();
    event->accept();
}

ChildWindow* createDeviceWindow(DeviceMode mode, link::Link& link) { return new DeviceWindow(mode, link); }

}  // namespace lumo::gui
