#include "gui/shell/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

#include "core/model/description_files.h"
#include "core/model/family_map.h"
#include "core/platform/regional.h"
#include "core/platform/user.h"
#include "gui/settings/settings_dialog.h"
#include "gui/shell/display_locale.h"
#include "gui/shell/single_instance.h"
#include "gui/shell/worker_task.h"

namespace lumo::gui {

QString MainWindow::caption() { return QStringLiteral("Сервисное ПО ЛУМО-2М"); }

MainWindow::MainWindow(StartOptions options, QWidget* parent) : QMainWindow(parent), m_options(std::move(options)) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(caption());
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A window opened over a maximised viewer keeps its own size: small forms (settings,
    // the device window) would otherwise be stretched over the whole work area.
    m_mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setCentralWidget(m_mdi);

    // Settings and the firmware data: the family map from SPO.ini, the settings files,
    // then the setpoint description files (each one skipped silently when broken).
    model::loadFamilyMap(m_options.location.spoForReading());
    std::error_code ec;
    app::StartupSettings startup = app::loadAtStartup(m_options.location, std::filesystem::current_path(ec));
    m_settings = std::move(startup.settings);
    m_recent = std::move(startup.recent);
    m_contacts = loadMakerContacts(m_options.location.optSpoForReading());
    followFormatSetting();
    model::loadDescriptionFiles(m_options.dataFolder);
    std::vector<std::string> args;
    for (const QString& a : m_options.arguments) args.push_back(a.toStdString());
    m_fullAccess = app::fullAccessOption(args, m_settings.fullAccessSwitch);

    // No port is open and no device known until a link test runs.
    m_monitor = std::make_unique<link::LinkMonitor>();
    m_monitor->setRecording(false);
    m_link = std::make_unique<link::Link>(platform::portLockName(platform::userName()));
    m_link->setObserver(m_monitor.get());

    buildMenus();
    buildToolBar();
    buildStatusBar();
    buildArchivePanel();
    rebuildRecentMenu();
    rebuildWindowMenu();
    disableDeviceCommands();
    updateFileControls();

    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this] {
        rebuildWindowMenu();
        updateFileControls();
    });
    m_enablingTimer = new QTimer(this);
    m_enablingTimer->setInterval(kEnablingPeriodMs);
    connect(m_enablingTimer, &QTimer::timeout, this, &MainWindow::updateFileControls);
    m_enablingTimer->start();

    m_pending = std::make_unique<app::PendingCommandLineFile>(args);
    setWindowState(windowState() | Qt::WindowMaximized);
}

MainWindow::~MainWindow() {
    // Children may still refer to the link while they are torn down with the frame.
    m_closing = true;
    // A window closed a moment ago may still wait for its deferred delete; it would go after
    // this frame, and its signals must not reach the frame then.
    for (QMdiSubWindow* w : m_mdi->findChildren<QMdiSubWindow*>()) {
        w->disconnect(this);
        if (QWidget* child = w->widget()) child->disconnect(this);
    }
    for (QMdiSubWindow* w : m_mdi->subWindowList()) delete w;
}

void MainWindow::buildStatusBar() {
    const QString texts[3] = {QStringLiteral("Порт:"), QStringLiteral("Скорость:"), QString()};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(texts[i], this);
        m_panels[i]->setObjectName(QStringLiteral("panel%1").arg(i));
        m_panels[i]->setMinimumWidth(i == 2 ? 320 : 160);
        statusBar()->addWidget(m_panels[i], i == 2 ? 1 : 0);
    }
}

void MainWindow::setStatusPanel(int panel, const QString& text) {
    if (panel >= 0 && panel < 3) m_panels[panel]->setText(text);
}

QString MainWindow::statusPanel(int panel) const {
    return panel >= 0 && panel < 3 ? m_panels[panel]->text() : QString();
}

void MainWindow::buildArchivePanel() {
    m_archiveDock = new QDockWidget(this);
    m_archiveDock->setObjectName(QStringLiteral("archivePanel"));
    m_archiveDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_archiveDock->setTitleBarWidget(new QWidget(m_archiveDock));
    if (m_options.factory.archivePanel) {
        QWidget* panel = m_options.factory.archivePanel();
        m_archiveDock->setWidget(panel);
        // The panel comes from the factory as a plain widget; a panel that searches says so.
        if (panel && panel->metaObject()->indexOfSignal("searchRunningChanged(bool)") >= 0)
            connect(panel, SIGNAL(searchRunningChanged(bool)), this, SLOT(setArchiveSearchRunning(bool)));
    }
    addDockWidget(Qt::LeftDockWidgetArea, m_archiveDock);
    m_archiveDock->hide();
}

QList<ChildWindow*> MainWindow::childWindows() const {
    QList<ChildWindow*> out;
    for (const auto& w : m_windows)
        if (w)
            if (auto* c = qobject_cast<ChildWindow*>(w->widget())) out.append(c);
    return out;
}

ChildWindow* MainWindow::activeChild() const {
    QMdiSubWindow* sub = m_mdi->activeSubWindow();
    return sub ? qobject_cast<ChildWindow*>(sub->widget()) : nullptr;
}

void MainWindow::followFormatSetting() {
    setDisplayLocale(app::shownLocale(m_settings.numberFormat, platform::systemLocale()));
}

SettingsDialog* MainWindow::settingsDialog() const {
    return qobject_cast<SettingsDialog*>(findChildOfKind(ChildKind::Settings));
}

ChildWindow* MainWindow::findChildOfKind(ChildKind kind) const {
    for (ChildWindow* c : childWindows())
        if (c->kind() == kind) return c;
    return nullptr;
}

QMdiSubWindow* MainWindow::subWindowOf(const ChildWindow* child) const {
    for (const auto& w : m_windows)
        if (w && w->widget() == child) return w;
    return nullptr;
}

QMdiSubWindow* MainWindow::addChild(ChildWindow* child, bool maximized) {
    QMdiSubWindow* sub = m_mdi->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (child->kind() == ChildKind::Settings)
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowMinimizeButtonHint);
    m_windows.append(sub);
    // Every child leaves the list when it closes; the "Окно" menu follows its captions.
    auto forget = [this, raw = static_cast<QObject*>(sub)] {
        if (m_closing) return;
        m_windows.removeIf([raw](const QPointer<QMdiSubWindow>& p) { return p.isNull() || p.data() == raw; });
        rebuildWindowMenu();
        updateFileControls();
    };
    connect(child, &ChildWindow::closed, this, forget);
    // Queued: the window that ended its load may close itself in the same breath.
    connect(child, &ChildWindow::loadEnded, this, &MainWindow::openWaitingHandOvers, Qt::QueuedConnection);
    connect(sub, &QObject::destroyed, this, forget);
    // A child that closes itself ("Закрыть", "Применить") takes its frame along: an empty
    // frame would stay in the work area and hide the windows under it. Queued, so that the
    // frame's own close, which closes the child first, is not entered twice.
    connect(child, &ChildWindow::closed, sub, &QWidget::close, Qt::QueuedConnection);
    connect(child, &QWidget::windowTitleChanged, this, [this] { rebuildWindowMenu(); });
    if (maximized) {
        sub->showMaximized();
    } else {
        sub->showNormal();
        // Forms keep their natural size; the tables (setpoints, current state) keep Qt's
        // placement, as they always had.
        if (child->kind() == ChildKind::Settings || child->kind() == ChildKind::Device) sub->resize(sub->sizeHint());
    }
    // In front and with the focus: a window a hand-over or a command opens is the one the
    // user works with next.
    sub->raise();
    m_mdi->setActiveSubWindow(sub);
    // The focus too, also while the frame is not the active window (a hand-over arriving
    // from another program): when the frame is activated, the focus returns here and not
    // to the window that had it before.
    QWidget* focus = child;
    for (QWidget* w : child->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(child)) {
            focus = w;
            break;
        }
    focus->setFocus(Qt::OtherFocusReason);
    rebuildWindowMenu();
    return sub;
}

void MainWindow::showChild(ChildWindow* child) {
    QMdiSubWindow* sub = subWindowOf(child);
    if (!sub) return;
    if (sub->isMinimized()) sub->showNormal();
    sub->show();
    m_mdi->setActiveSubWindow(sub);
}

void MainWindow::updateFileControls() {
    const ChildWindow* c = activeChild();
    const ChildKind k = c ? c->kind() : ChildKind::Report;
    const bool save = c && (k == ChildKind::Viewer || k == ChildKind::Setpoints);
    const bool print = c && (save || k == ChildKind::CurrentState);
    for (const char* name : {"saveToolButton", "saveAction"})
        if (auto* a = findChild<QAction*>(QLatin1String(name))) a->setEnabled(save);
    for (const char* name : {"printToolButton", "printAction", "exportCsvToolButton", "exportXlsToolButton"})
        if (auto* a = findChild<QAction*>(QLatin1String(name))) a->setEnabled(print);
    m_exportMenu->menuAction()->setEnabled(print);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // An archive search still running keeps the window open (its panel says so).
    if (m_archiveDock->widget() && m_archiveDock->widget()->property("searchRunning").toBool()) {
        event->ignore();
        return;
    }
    for (const auto& w : QList<QPointer<QMdiSubWindow>>(m_windows)) {
        if (!w) continue;
        auto* c = qobject_cast<ChildWindow*>(w->widget());
        if (c && c->kind() == ChildKind::Report) continue;
        if (!w->close()) {
            event->ignore();
            return;
        }
    }
    // The window closes all the same: the list is lost, the files it names are not.
    if (const Outcome saved = m_recent.save(m_options.location.spoForReading(), m_options.location.spoPath()); !saved)
        QMessageBox::critical(this, caption(), QString::fromStdString(saved.text()));
    m_link->closePort();
    event->accept();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) openPendingFile();
}

bool MainWindow::event(QEvent* event) {
    // The first activation also happens without a window manager (tests, a bare X server).
    if (event->type() == QEvent::Show) QTimer::singleShot(0, this, &MainWindow::openPendingFile);
    return QMainWindow::event(event);
}

void MainWindow::attachSingleInstance(SingleInstance* instance) {
    m_instance = instance;
    connect(instance, &SingleInstance::messageArrived, this, &MainWindow::handOverArrived, Qt::QueuedConnection);
}

}  // namespace lumo::gui
