// The menus, the toolbar and the two menus rebuilt from lists: the recent files at the end
// of "Файл" and the window items of "Окно".
#include <QAction>
#include <QActionGroup>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include "gui/shell/main_window.h"

namespace lumo::gui {

namespace {

QIcon themedIcon(const QWidget* w, const char* themeName, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(QLatin1String(themeName), w->style()->standardIcon(fallback));
}

}  // namespace

QAction* MainWindow::makeAction(const QString& name, const QString& text, const QString& hint) {
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    if (!hint.isEmpty()) {
        a->setToolTip(hint);
        a->setStatusTip(hint);
    }
    return a;
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    auto item = [this](QMenu* menu, const char* name, const QString& text, auto slot) {
        QAction* a = makeAction(QLatin1String(name), text);
        connect(a, &QAction::triggered, this, slot);
        menu->addAction(a);
        return a;
    };

    m_fileMenu = bar->addMenu(QStringLiteral("Файл"));
    m_fileMenu->setObjectName(QStringLiteral("fileMenu"));
    item(m_fileMenu, "openAction", QStringLiteral("Открыть..."), &MainWindow::openLogOrSetpointsFile);
    item(m_fileMenu, "closeAction", QStringLiteral("Закрыть"), &MainWindow::closeActiveWindow);
    m_fileMenu->addSeparator();
    item(m_fileMenu, "saveAction", QStringLiteral("Сохранить"), &MainWindow::saveActiveWindow);
    m_fileMenu->addSeparator();
    item(m_fileMenu, "printAction", QStringLiteral("Печать..."), &MainWindow::printActiveWindow);
    m_fileMenu->addSeparator();
    m_exportMenu = m_fileMenu->addMenu(QStringLiteral("Экспорт..."));
    m_exportMenu->setObjectName(QStringLiteral("exportMenu"));
    item(m_exportMenu, "exportXlsAction", QStringLiteral("Создание файла формата MS Excel (*.xls)"),
         &MainWindow::exportXls);
    item(m_exportMenu, "exportCsvAction", QStringLiteral("Создание файла формата-текстовый (*.csv)"),
         &MainWindow::exportCsv);
    m_fileMenu->addSeparator();
    item(m_fileMenu, "archivePanelAction", QStringLiteral("Показать архив журналов"), &MainWindow::toggleArchivePanel);
    m_fileMenu->addSeparator();
    item(m_fileMenu, "exitAction", QStringLiteral("Выход"), &MainWindow::close);
    m_fileMenu->addSeparator();

    m_controllerMenu = bar->addMenu(QStringLiteral("Контроллер"));
    m_controllerMenu->setObjectName(QStringLiteral("controllerMenu"));
    item(m_controllerMenu, "currentStateAction", QStringLiteral("Текущее состояние"), &MainWindow::openCurrentState);
    item(m_controllerMenu, "controllerSetpointsAction", QStringLiteral("Чтение/запись уставок контроллера"),
         &MainWindow::openControllerSetpoints);
    m_controllerMenu->addSeparator();
    item(m_controllerMenu, "readLogAction", QStringLiteral("Чтение журнал событий из контроллера"),
         [this] { deviceCommand(DeviceCommand::ReadLog); });
    item(m_controllerMenu, "setClockAction", QStringLiteral("Установка времени"),
         [this] { deviceCommand(DeviceCommand::SetClock); });

    m_registratorMenu = bar->addMenu(QStringLiteral("Регистратор"));
    m_registratorMenu->setObjectName(QStringLiteral("registratorMenu"));
    item(m_registratorMenu, "readRegistratorAction", QStringLiteral("Считать журналы событий"),
         [this] { deviceCommand(DeviceCommand::ReadRegistrator); });
    m_registratorMenu->addSeparator();
    item(m_registratorMenu, "clearRegistratorAction", QStringLiteral("Очистить регистратор"),
         [this] { deviceCommand(DeviceCommand::ClearRegistrator); });

    m_keyMenu = bar->addMenu(QStringLiteral("Электроннный ключ"));
    m_keyMenu->setObjectName(QStringLiteral("keyMenu"));
    item(m_keyMenu, "readKeyAction", QStringLiteral("Считать информацию"),
         [this] { deviceCommand(DeviceCommand::ReadKey); });
    m_keyMenu->addSeparator();
    item(m_keyMenu, "writeKeyAction", QStringLiteral("Записать настройки"),
         [this] { deviceCommand(DeviceCommand::WriteKey); });

    QMenu* settings = bar->addMenu(QStringLiteral("Настройки"));
    settings->setObjectName(QStringLiteral("settingsMenu"));
    item(settings, "settingsAction", QStringLiteral("Настройки ПО ЛУМО..."), &MainWindow::openSettings);
    item(settings, "linkMonitorAction", QStringLiteral("Монитор обмена"), &MainWindow::showLinkMonitor);

    m_windowMenu = bar->addMenu(QStringLiteral("Окно"));
    m_windowMenu->setObjectName(QStringLiteral("windowMenu"));

    QMenu* help = bar->addMenu(QStringLiteral("Справка"));
    help->setObjectName(QStringLiteral("helpMenu"));
    item(help, "updateAction", QStringLiteral("Обновить версию "), &MainWindow::openUpdatePage);
    item(help, "manualAction", QStringLiteral("Руководство оператора"), &MainWindow::openManual);
    help->addSeparator();
    item(help, "aboutAction", QStringLiteral("О программе"), &MainWindow::showAbout);

    QAction* remarks = makeAction(QStringLiteral("remarksAction"), QStringLiteral("Высказать замечания"));
    connect(remarks, &QAction::triggered, this, &MainWindow::sendRemarks);
    bar->addAction(remarks);
}

void MainWindow::buildToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("Панель инструментов"));
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setMovable(false);
    bar->setIconSize(QSize(24, 24));
    auto button = [this, bar](const char* name, const char* icon, QStyle::StandardPixmap fallback, const QString& hint,
                              auto slot) {
        QAction* a = makeAction(QLatin1String(name), hint, hint);
        a->setIcon(themedIcon(this, icon, fallback));
        connect(a, &QAction::triggered, this, slot);
        bar->addAction(a);
        return a;
    };
    button("openToolButton", "document-open", QStyle::SP_DialogOpenButton, QStringLiteral("Открыть файл"),
           &MainWindow::openLogOrSetpointsFile);
    button("saveToolButton", "document-save", QStyle::SP_DialogSaveButton, QStringLiteral("Сохранить файл"),
           &MainWindow::saveActiveWindow);
    button("printToolButton", "document-print-preview", QStyle::SP_FileDialogContentsView,
           QStringLiteral("Предварительный просмотр и печать документа"), &MainWindow::printActiveWindow);
    button("exportCsvToolButton", "text-x-generic", QStyle::SP_FileIcon,
           QStringLiteral("Экспортировать в текстовый файл  *.csv"), &MainWindow::exportCsv);
    button("exportXlsToolButton", "x-office-spreadsheet", QStyle::SP_FileDialogListView,
           QStringLiteral("Экспортировать в файл  *.xls"), &MainWindow::exportXls);
    bar->addSeparator();
    QAction* tree = button("archivePanelToolButton", "folder", QStyle::SP_DirIcon,
                           QStringLiteral("Показать архив историй"), &MainWindow::toggleArchivePanel);
    tree->setCheckable(true);
    bar->addSeparator();
    button("currentStateToolButton", "utilities-system-monitor", QStyle::SP_ComputerIcon,
           QStringLiteral("Показать текущее состояние контроллера"), &MainWindow::openCurrentState);
    button("controllerSetpointsToolButton", "document-properties", QStyle::SP_FileDialogDetailedView,
           QStringLiteral("Чтение/запись уставок контроллера"), &MainWindow::openControllerSetpoints);
    button("readLogToolButton", "go-down", QStyle::SP_ArrowDown, QStringLiteral("Чтение журнал событий из контроллера"),
           [this] { deviceCommand(DeviceCommand::ReadLog); });
    button("setClockToolButton", "appointment-new", QStyle::SP_BrowserReload, QStringLiteral("Установка времени"),
           [this] { deviceCommand(DeviceCommand::SetClock); });
    bar->addSeparator();
    button("readRegistratorToolButton", "drive-harddisk", QStyle::SP_DriveHDIcon,
           QStringLiteral("Считать информацию из регистратора"),
           [this] { deviceCommand(DeviceCommand::ReadRegistrator); });
    button("clearRegistratorToolButton", "edit-clear", QStyle::SP_TrashIcon, QStringLiteral("Очистить регистратор"),
           [this] { deviceCommand(DeviceCommand::ClearRegistrator); });
    bar->addSeparator();
    button("readKeyToolButton", "dialog-password", QStyle::SP_DialogYesButton,
           QStringLiteral("Считать информацию из электронного ключа"),
           [this] { deviceCommand(DeviceCommand::ReadKey); });
    button("writeKeyToolButton", "document-save-as", QStyle::SP_DialogApplyButton,
           QStringLiteral("Записать информацию в электронный ключ"),
           [this] { deviceCommand(DeviceCommand::WriteKey); });
    bar->addSeparator();
    button("linkMonitorToolButton", "network-transmit-receive", QStyle::SP_DriveNetIcon,
           QStringLiteral("Монитор обмена"), &MainWindow::showLinkMonitor);
}

namespace {
const char* const kDeviceButtons[] = {
    "readLogToolButton",         "controllerSetpointsToolButton", "setClockToolButton", "currentStateToolButton",
    "readRegistratorToolButton", "clearRegistratorToolButton",    "readKeyToolButton",  "writeKeyToolButton"};
}

void MainWindow::disableDeviceCommands() {
    for (QMenu* m : {m_controllerMenu, m_registratorMenu, m_keyMenu}) m->menuAction()->setEnabled(false);
    for (const char* name : kDeviceButtons)
        if (auto* a = findChild<QAction*>(QLatin1String(name))) a->setEnabled(false);
}

void MainWindow::enableDeviceCommands(link::LinkStatus status) {
    QMenu* menu = nullptr;
    QStringList buttons;
    switch (status) {
    case link::LinkStatus::Controller:
        menu = m_controllerMenu;
        buttons = {"readLogToolButton", "controllerSetpointsToolButton", "setClockToolButton",
                   "currentStateToolButton"};
        break;
    case link::LinkStatus::Registrator:
        menu = m_registratorMenu;
        buttons = {"readRegistratorToolButton", "clearRegistratorToolButton"};
        break;
    case link::LinkStatus::Key:
        menu = m_keyMenu;
        buttons = {"readKeyToolButton", "writeKeyToolButton"};
        break;
    default: return;
    }
    menu->menuAction()->setEnabled(true);
    for (const QString& name : buttons)
        if (auto* a = findChild<QAction*>(name)) a->setEnabled(true);
}

void MainWindow::rebuildRecentMenu() {
    for (QAction* a : m_recentActions) {
        m_fileMenu->removeAction(a);
        a->deleteLater();
    }
    m_recentActions.clear();
    const std::vector<std::string> captions = m_recent.menuCaptions();
    for (std::size_t i = 0; i < m_recent.size(); ++i) {
        const QString path = QString::fromStdString(m_recent.paths()[i]);
        auto* a = new QAction(QString::fromStdString(captions[i]), this);
        a->setObjectName(QStringLiteral("recentFile%1").arg(i));
        // A recent file: the path after the position; by its extension a log or a setpoints file.
        connect(a, &QAction::triggered, this, [this, path] {
            if (path.endsWith(QLatin1String(".ust"))) openSetpointsFile(path);
            else if (path.endsWith(QLatin1String(".fls"))) openLog(path);
        });
        m_fileMenu->addAction(a);
        m_recentActions.append(a);
    }
}

void MainWindow::addRecent(const QString& path) {
    m_recent.add(path.toStdString());
    rebuildRecentMenu();
}

void MainWindow::rebuildWindowMenu() {
    // Deferred deletion: this may run inside the triggered signal of one of these items.
    for (QAction* a : m_windowMenu->actions()) {
        m_windowMenu->removeAction(a);
        a->deleteLater();
    }
    auto item = [this](const char* name, const QString& text, auto slot) {
        QAction* a = m_windowMenu->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
    };
    item("cascadeAction", QStringLiteral("Каскадом"), &MainWindow::cascadeWindows);
    item("tileAction", QStringLiteral("Упорядочить"), &MainWindow::tileWindows);
    m_windowMenu->addSeparator();
    item("minimizeAllAction", QStringLiteral("Свернуть все"), &MainWindow::minimizeAllWindows);
    m_windowMenu->addSeparator();
    item("closeAllAction", QStringLiteral("Закрыть все"), &MainWindow::closeAllWindows);
    m_windowMenu->addSeparator();
    const QMdiSubWindow* active = m_mdi->activeSubWindow();
    int position = 1;
    for (const auto& w : m_windows) {
        if (!w || !w->widget()) continue;
        QAction* a =
            m_windowMenu->addAction(QString::number(position++) + QLatin1Char(' ') + w->widget()->windowTitle());
        a->setObjectName(QStringLiteral("windowItem%1").arg(position - 1));
        a->setCheckable(true);
        a->setChecked(w.data() == active);
        // A window item: shows its window, a viewer maximised.
        QPointer<QMdiSubWindow> target = w;
        connect(a, &QAction::triggered, this, [this, target] {
            if (!target) return;
            auto* c = qobject_cast<ChildWindow*>(target->widget());
            if (c && c->kind() == ChildKind::Viewer) target->showMaximized();
            else target->showNormal();
            m_mdi->setActiveSubWindow(target);
            rebuildWindowMenu();
        });
    }
}

}  // namespace lumo::gui

namespace lumo::gui {

void MainWindow::setArchiveSearchRunning(bool running) {
    if (auto* bar = findChild<QToolBar*>(QStringLiteral("toolBar"))) bar->setEnabled(!running);
    if (running) {
        for (QAction* a : menuBar()->actions()) a->setEnabled(false);
        return;
    }
    for (QAction* a : menuBar()->actions()) {
        const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
        if (name == QLatin1String("controllerMenu") || name == QLatin1String("registratorMenu") ||
            name == QLatin1String("keyMenu"))
            continue;
        a->setEnabled(true);
    }
    for (QMenu* m : {m_controllerMenu, m_registratorMenu, m_keyMenu}) m->menuAction()->setEnabled(false);
    const link::LinkStatus status = m_link->status();
    QMenu* device = status == link::LinkStatus::Controller    ? m_controllerMenu
                    : status == link::LinkStatus::Registrator ? m_registratorMenu
                    : status == link::LinkStatus::Key         ? m_keyMenu
                                                              : nullptr;
    if (device) device->menuAction()->setEnabled(true);
}

}  // namespace lumo::gui
