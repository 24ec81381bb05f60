#include "gui/archive/archive_panel.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/app/path_text.h"
#include "gui/archive/folder_model.h"
#include "gui/shell/column_fit.h"
#include "gui/shell/main_window.h"
#include "gui/shell/worker_task.h"

namespace lumo::gui {

namespace {

QLabel* boldTitle(const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QToolButton* toolButton(QStyle::StandardPixmap icon, const char* hint, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(QString::fromUtf8(hint));
    button->setAutoRaise(true);
    return button;
}

}  // namespace

ArchivePanel::ArchivePanel(ArchivePanelOptions options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(boldTitle(app::kArchivePanelTitle, this));
    addPathBar(layout);
    addFolderViews(layout);
    addSearchBar(layout);
    addResultList(layout);
    browseTo(m_options.start);
}

// The path box with the buttons up, choose folder and view style.
void ArchivePanel::addPathBar(QVBoxLayout* layout) {
    auto* pathBar = new QHBoxLayout;
    m_pathCombo = new QComboBox(this);
    m_pathCombo->setEditable(true);
    m_pathCombo->setInsertPolicy(QComboBox::NoInsert);
    m_pathCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pathBar->addWidget(m_pathCombo);
    auto* upButton = toolButton(QStyle::SP_FileDialogToParent, app::kHintUp, this);
    auto* chooseButton = toolButton(QStyle::SP_DirOpenIcon, app::kHintChooseFolder, this);
    auto* viewButton = toolButton(QStyle::SP_FileDialogDetailedView, app::kHintView, this);
    viewButton->setPopupMode(QToolButton::InstantPopup);
    pathBar->addWidget(upButton);
    pathBar->addWidget(chooseButton);
    pathBar->addWidget(viewButton);
    layout->addLayout(pathBar);

    auto* viewMenu = new QMenu(viewButton);
    auto* styles = new QActionGroup(viewMenu);
    const std::pair<const char*, ArchiveViewStyle> entries[] = {{app::kViewList, ArchiveViewStyle::List},
                                                                {app::kViewTable, ArchiveViewStyle::Table},
                                                                {app::kViewIcons, ArchiveViewStyle::Icons}};
    for (const auto& [text, style] : entries) {
        QAction* action = viewMenu->addAction(QString::fromUtf8(text));
        action->setCheckable(true);
        action->setChecked(style == ArchiveViewStyle::Table);
        styles->addAction(action);
        connect(action, &QAction::triggered, this, [this, s = style] { setViewStyle(s); });
    }
    viewButton->setMenu(viewMenu);

    connect(upButton, &QToolButton::clicked, this, &ArchivePanel::goUp);
    connect(chooseButton, &QToolButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(
            this, QString::fromUtf8(app::kHintChooseFolder),
            m_browser.location().computer ? QString()
                                          : QString::fromStdString(app::pathToUtf8(m_browser.location().folder)));
        if (!folder.isEmpty()) browseTo(app::Location::at(app::pathFromUtf8(folder.toStdString())));
    });
    connect(m_pathCombo, &QComboBox::activated, this, [this](int index) {
        const auto& entries = m_browser.history().entries();
        if (index >= 0 && static_cast<std::size_t>(index) < entries.size())
            browseTo(entries[static_cast<std::size_t>(index)].location);
    });
    connect(m_pathCombo->lineEdit(), &QLineEdit::returnPressed, this, &ArchivePanel::typedPath);
}

// The folder list: one model, a table and a list view over it.
void ArchivePanel::addFolderViews(QVBoxLayout* layout) {
    m_model = new FolderModel(m_browser, this);
    m_views = new QStackedWidget(this);
    m_table = new QTableView(m_views);
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setShowGrid(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 4);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list = new QListView(m_views);
    m_list->setObjectName(QStringLiteral("folderIcons"));
    m_list->setModel(m_model);
    m_list->setSelectionModel(m_table->selectionModel());
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setUniformItemSizes(true);
    m_views->addWidget(m_table);
    m_views->addWidget(m_list);
    layout->addWidget(m_views, 3);

    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(m_table), static_cast<QAbstractItemView*>(m_list)}) {
        connect(view, &QAbstractItemView::activated, this,
                [this](const QModelIndex& index) { activateRow(index.row()); });
        auto* back = new QShortcut(QKeySequence(Qt::Key_Backspace), view);
        back->setContext(Qt::WidgetShortcut);
        connect(back, &QShortcut::activated, this, &ArchivePanel::goUp);
    }
}

// The search bar: search, clear the results, go to the file, remove it.
void ArchivePanel::addSearchBar(QVBoxLayout* layout) {
    layout->addWidget(boldTitle(app::kFilesPanelTitle, this));
    auto* searchBar = new QHBoxLayout;
    m_searchButton = new QToolButton(this);
    m_searchButton->setCheckable(true);
    m_searchButton->setText(QString::fromUtf8(app::kSearchButton));
    m_searchButton->setToolTip(QString::fromUtf8(app::kSearchHint));
    auto* clearButton = toolButton(QStyle::SP_DialogResetButton, app::kHintClearResults, this);
    auto* goButton = toolButton(QStyle::SP_DirLinkIcon, app::kHintGoToFile, this);
    auto* removeButton = toolButton(QStyle::SP_TrashIcon, app::kHintRemoveFile, this);
    searchBar->addWidget(m_searchButton);
    searchBar->addWidget(clearButton);
    searchBar->addWidget(goButton);
    searchBar->addWidget(removeButton);
    searchBar->addStretch();
    layout->addLayout(searchBar);
    connect(m_searchButton, &QToolButton::clicked, this, [this](bool down) {
        if (down) startSearch();
        else stopSearch();
    });
    connect(clearButton, &QToolButton::clicked, this, &ArchivePanel::clearResults);
    connect(goButton, &QToolButton::clicked, this, &ArchivePanel::goToSelectedFile);
    connect(removeButton, &QToolButton::clicked, this, &ArchivePanel::removeSelectedFile);
}

// The list of the files found and the search's status line.
void ArchivePanel::addResultList(QVBoxLayout* layout) {
    m_resultList = new QTableWidget(0, 1, this);
    m_resultList->setHorizontalHeaderLabels({QString::fromUtf8(app::kResultColumn)});
    m_resultList->horizontalHeader()->setStretchLastSection(true);
    m_resultList->verticalHeader()->hide();
    m_resultList->setShowGrid(true);
    m_resultList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_resultList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_resultList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_resultList, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { activateResultRow(row); });
    layout->addWidget(m_resultList, 2);
    m_status = new QLabel(this);
    m_status->hide();
    layout->addWidget(m_status);
}

bool ArchivePanel::browseTo(const app::Location& location) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome browsed = m_browser.browse(location);
    QApplication::restoreOverrideCursor();
    if (!browsed) {
        QMessageBox::critical(this, QApplication::applicationDisplayName(), QString::fromStdString(browsed.text()));
        return false;
    }
    m_model->reload();
    // Names and types are read whole: each column as wide as its longest text.
    for (int c = 0; c < m_model->columnCount(); ++c) setColumnWidthToContents(m_table, c, 0);
    refreshCombo();
    if (m_model->rowCount() > 0) {
        const QModelIndex first = m_model->index(0, 0);
        m_table->setCurrentIndex(first);
        m_table->scrollTo(first);
    }
    return true;
}

void ArchivePanel::refreshCombo() {
    const QSignalBlocker block(m_pathCombo);
    m_pathCombo->clear();
    for (const auto& entry : m_browser.history().entries()) m_pathCombo->addItem(QString::fromStdString(entry.text));
    m_pathCombo->setCurrentIndex(static_cast<int>(m_browser.historyIndex()));
}

void ArchivePanel::typedPath() {
    const auto location = app::parseTypedPath(m_pathCombo->currentText().toStdString());
    if (location) browseTo(*location);
}

void ArchivePanel::goUp() {
    const auto parent = app::parentOf(m_browser.location());
    if (!parent) {
        QApplication::beep();
        return;
    }
    browseTo(*parent);
}

void ArchivePanel::activateRow(int row) {
    if (row < 0 || row >= m_model->rowCount()) return;
    auto& listing = m_browser.listing();
    listing.ensureDetails(static_cast<std::size_t>(row), static_cast<std::size_t>(row));
    openAction(app::rowAction(listing.item(static_cast<std::size_t>(row))));
}

void ArchivePanel::openAction(const app::RowAction& action) {
    const QString path = QString::fromStdString(app::pathToUtf8(action.path));
    switch (action.kind) {
    case app::RowActionKind::Enter: browseTo(app::Location::at(action.path)); break;
    case app::RowActionKind::OpenLog:
        if (m_options.openLog) m_options.openLog(path);
        break;
    case app::RowActionKind::OpenSetpoints:
        if (m_options.openSetpoints) m_options.openSetpoints(path);
        break;
    case app::RowActionKind::None: break;
    }
}

void ArchivePanel::setViewStyle(ArchiveViewStyle style) {
    if (style == ArchiveViewStyle::Table) {
        m_views->setCurrentWidget(m_table);
        return;
    }
    m_list->setViewMode(style == ArchiveViewStyle::Icons ? QListView::IconMode : QListView::ListMode);
    m_list->setFlow(style == ArchiveViewStyle::Icons ? QListView::LeftToRight : QListView::TopToBottom);
    m_list->setWrapping(true);
    m_list->setResizeMode(QListView::Adjust);
    m_views->setCurrentWidget(m_list);
}

QWidget* createArchivePanel() {
    ArchivePanelOptions options;
    auto* panel = new ArchivePanel({}, nullptr);
    QPointer<ArchivePanel> self(panel);
    auto mainWindow = [self]() -> MainWindow* { return self ? qobject_cast<MainWindow*>(self->window()) : nullptr; };
    options.openLog = [mainWindow](const QString& path) {
        if (auto* w = mainWindow()) w->openLog(path);
    };
    options.openSetpoints = [mainWindow](const QString& path) {
        if (auto* w = mainWindow()) w->openSetpointsFile(path);
    };
    options.archiveRoot = [mainWindow]() -> std::filesystem::path {
        if (auto* w = mainWindow()) return w->settings().archiveRoot;
        return std::filesystem::current_path();
    };
    panel->setOptions(std::move(options));
    return panel;
}

}  // namespace lumo::gui
