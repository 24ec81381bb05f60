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
    m_fileMenu->setObjectName(QStringLiteral("mnFile"));
    item(m_fileMenu, "miOpen", QStringLiteral("Открыть..."), &MainWindow::openFileClick);
    item(m_fileMenu, "miClose", QStringLiteral("Закрыть"), &MainWindow::closeClick);
    m_fileMenu->addSeparator();
    item(m_fileMenu, "miSave", QStringLiteral("Сохранить"), &MainWindow::saveClick);
    m_fileMenu->addSeparator();
    item(m_fileMenu, "miPrint", QStringLiteral("Печать..."), &MainWindow::printClick);
    m_fileMenu->addSeparator();
    m_exportMenu = m_fileMenu->addMenu(QStringLiteral("Экспорт..."));
    m_exportMenu->setObjectName(QStringLiteral("miExport"));
    item(m_exportMenu, "miExportXls", QStringLiteral("Создание файла формата MS Excel (*.xls)"),
         &MainWindow::exportXlsClick);
    item(m_exportMenu, "miExportCsv", QStringLiteral("Создание файла формата-текстовый (*.csv)"),
         &MainWindow::exportCsvClick);
    m_fileMenu->addSeparator();
    item(m_fileMenu, "miTree", QStringLiteral("Показать архив журналов"), &MainWindow::treeClick);
    m_fileMenu->addSeparator();
    item(m_fileMenu, "miExit", QStringLiteral("Выход"), &MainWindow::close);
    m_fileMenu->addSeparator();

    m_controllerMenu = bar->addMenu(QStringLiteral("Контроллер"));
    m_controllerMenu->setObjectName(QStringLiteral("mnController"));
    item(m_controllerMenu, "miCurrentStat", QStringLiteral("Текущее состояние"), &MainWindow::currentStatClick);
    item(m_controllerMenu, "miReadUst", QStringLiteral("Чтение/запись уставок контроллера"), &MainWindow::readUstClick);
    m_controllerMenu->addSeparator();
    item(m_controllerMenu, "miReadGEv", QStringLiteral("Чтение журнал событий из контроллера"),
         [this] { deviceCommand(DeviceCommand::ReadLog); });
    item(m_controllerMenu, "miWriteDataTime", QStringLiteral("Установка времени"),
         [this] { deviceCommand(DeviceCommand::SetClock); });

    m_registratorMenu = bar->addMenu(QStringLiteral("Регистратор"));
    m_registratorMenu->setObjectName(QStringLiteral("mnRegistrator"));
    item(m_registratorMenu, "miReadRegistrator", QStringLiteral("Считать журналы событий"),
         [this] { deviceCommand(DeviceCommand::ReadRegistrator); });
    m_registratorMenu->addSeparator();
    item(m_registratorMenu, "miClearRegistrator", QStringLiteral("Очистить регистратор"),
         [this] { deviceCommand(DeviceCommand::ClearRegistrator); });

    m_keyMenu = bar->addMenu(QStringLiteral("Электроннный ключ"));
    m_keyMenu->setObjectName(QStringLiteral("mnKey"));
    item(m_keyMenu, "miReadKey", QStringLiteral("Считать информацию"),
         [this] { deviceCommand(DeviceCommand::ReadKey); });
    m_keyMenu->addSeparator();
    item(m_keyMenu, "miWriteKey", QStringLiteral("Записать настройки"),
         [this] { deviceCommand(DeviceCommand::WriteKey); });

    QMenu* settings = bar->addMenu(QStringLiteral("Настройки"));
    settings->setObjectName(QStringLiteral("mnSettings"));
    item(settings, "miSettings", QStringLiteral("Настройки ПО ЛУМО..."), &MainWindow::settingsClick);
    item(settings, "miLinkMonitor", QStringLiteral("Монитор обмена"), &MainWindow::showLinkMonitor);

    m_windowMenu = bar->addMenu(QStringLiteral("Окно"));
    m_windowMenu->setObjectName(QStringLiteral("mnWindow"));

    QMenu* help = bar->addMenu(QStringLiteral("Справка"));
    help->setObjectName(QStringLiteral("mnHelp"));
    item(help, "miUpdate", QStringLiteral("Обновить версию "), &MainWindow::updateVersionClick);
    item(help, "miManual", QStringLiteral("Руководство оператора"), &MainWindow::manualClick);
    help->addSeparator();
    item(help, "miAbout", QStringLiteral("О программе"), &MainWindow::aboutClick);

    QAction* remarks = makeAction(QStringLiteral("mnRemarks"), QStringLiteral("Высказать замечания"));
    connect(remarks, &QAction::triggered, this, &MainWindow::remarksClick);
    bar->addAction(remarks);
}

void MainWindow::buildToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("Панель инструментов"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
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
    button("sbOpen", "document-open", QStyle::SP_DialogOpenButton, QStringLiteral("Открыть файл"),
           &MainWindow::openFileClick);
    button("sbSave", "document-save", QStyle::SP_DialogSaveButton, QStringLiteral("Сохранить файл"),
           &MainWindow::saveClick);
    button("sbPrint", "document-print-preview", QStyle::SP_FileDialogContentsView,
           QStringLiteral("Предварительный просмотр и печать документа"), &MainWindow::printClick);
    button("sbCSV", "text-x-generic", QStyle::SP_FileIcon, QStringLiteral("Экспортировать в текстовый файл  *.csv"),
           &MainWindow::exportCsvClick);
    button("sbXLS", "x-office-spreadsheet", QStyle::SP_FileDialogListView,
           QStringLiteral("Экспортировать в файл  *.xls"), &MainWindow::exportXlsClick);
    bar->addSeparator();
    QAction* tree = button("sbTree", "folder", QStyle::SP_DirIcon, QStringLiteral("Показать архив историй"),
                           &MainWindow::treeClick);
    tree->setCheckable(true);
    bar->addSeparator();
    button("sbCurrentStat", "utilities-system-monitor", QStyle::SP_ComputerIcon,
           QStringLiteral("Показать текущее состояние контроллера"), &MainWindow::currentStatClick);
    button("sbReadUst", "document-properties", QStyle::SP_FileDialogDetailedView,
           QStringLiteral("Чтение/запись уставок контроллера"), &MainWindow::readUstClick);
    button("sbReadGEv", "go-down", QStyle::SP_ArrowDown, QStringLiteral("Чтение журнал событий из контроллера"),
           [this] { deviceCommand(DeviceCommand::ReadLog); });
    button("sbWriteDataTime", "appointment-new", QStyle::SP_BrowserReload, QStringLiteral("Установка времени"),
           [this] { deviceCommand(DeviceCommand::SetClock); });
    bar->addSeparator();
    button("sbReadRegistrator", "drive-harddisk", QStyle::SP_DriveHDIcon,
           QStringLiteral("Считать информацию из регистратора"),
           [this] { deviceCommand(DeviceCommand::ReadRegistrator); });
    button("sbClearRegistrator", "edit-clear", QStyle::SP_TrashIcon, QStringLiteral("Очистить регистратор"),
           [this] { deviceCommand(DeviceCommand::ClearRegistrator); });
    bar->addSeparator();
    button("sbReadKey", "dialog-password", QStyle::SP_DialogYesButton,
           QStringLiteral("Считать информацию из электронного ключа"),
           [this] { deviceCommand(DeviceCommand::ReadKey); });
    button("sbWriteKey", "document-save-as", QStyle::SP_DialogApplyButton,
           QStringLiteral("Записать информацию в электронный ключ"),
           [this] { deviceCommand(DeviceCommand::WriteKey); });
    bar->addSeparator();
    button("sbLinkMonitor", "network-transmit-receive", QStyle::SP_DriveNetIcon, QStringLiteral("Монитор обмена"),
           &MainWindow::showLinkMonitor);
}

namespace {
const char* const kDeviceButtons[] = {"sbReadGEv",         "sbReadUst",          "sbWriteDataTime", "sbCurrentStat",
                                      "sbReadRegistrator", "sbClearRegistrator", "sbReadKey",       "sbWriteKey"};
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
        buttons = {"sbReadGEv", "sbReadUst", "sbWriteDataTime", "sbCurrentStat"};
        break;
    case link::LinkStatus::Registrator:
        menu = m_registratorMenu;
        buttons = {"sbReadRegistrator", "sbClearRegistrator"};
        break;
    case link::LinkStatus::Key:
        menu = m_keyMenu;
        buttons = {"sbReadKey", "sbWriteKey"};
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
        a->setObjectName(QStringLiteral("miRecent%1").arg(i));
        // MySubMenu: the path after the position; by its extension a log or a setpoints file.
        connect(a, &QAction::triggered, this, [this, path] {
            if (path.endsWith(QLatin1String(".ust"))) workUst(path);
            else if (path.endsWith(QLatin1String(".fls"))) workGEv(path);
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
    item("miCascade", QStringLiteral("Каскадом"), &MainWindow::cascadeClick);
    item("miTile", QStringLiteral("Упорядочить"), &MainWindow::tileClick);
    m_windowMenu->addSeparator();
    item("miMinimizeAll", QStringLiteral("Свернуть все"), &MainWindow::minimizeAllClick);
    m_windowMenu->addSeparator();
    item("miCloseAll", QStringLiteral("Закрыть все"), &MainWindow::closeAllClick);
    m_windowMenu->addSeparator();
    const QMdiSubWindow* active = m_mdi->activeSubWindow();
    int position = 1;
    for (const auto& w : m_windows) {
        if (!w || !w->widget()) continue;
        QAction* a =
            m_windowMenu->addAction(QString::number(position++) + QLatin1Char(' ') + w->widget()->windowTitle());
        a->setObjectName(QStringLiteral("miWindow%1").arg(position - 1));
        a->setCheckable(true);
        a->setChecked(w.data() == active);
        // MySubMenuWin: shows its window, a viewer maximised.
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
    if (auto* bar = findChild<QToolBar*>(QStringLiteral("ToolBar1"))) bar->setEnabled(!running);
    if (running) {
        for (QAction* a : menuBar()->actions()) a->setEnabled(false);
        return;
    }
    for (QAction* a : menuBar()->actions()) {
        const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
        if (name == QLatin1String("mnController") || name == QLatin1String("mnRegistrator") ||
            name == QLatin1String("mnKey"))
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
