#include "gui/setpoints/setpoints_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "core/app/archive_tree.h"
#include "core/app/path_text.h"
#include "core/model/family_map.h"
#include "core/platform/user.h"
#include "core/reports/setpoints_export.h"
#include "core/reports/table_export.h"
#include "core/setpoints/read.h"
#include "core/setpoints/table_model_io.h"
#include "core/setpoints/write.h"
#include "gui/setpoints/setpoints_grid.h"
#include "gui/settings/settings_dialog.h"
#include "gui/shell/column_fit.h"
#include "gui/shell/display_locale.h"
#include "gui/shell/export_output.h"
#include "gui/shell/main_window.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/save_dialog.h"
#include "gui/shell/teardown.h"
#include "gui/shell/worker_task.h"
#include "gui/state/selected_rows.h"

namespace lumo::gui {

namespace {

constexpr const char* kUstFilter = "Файл уставок (*.ust)|*.ust";
constexpr const char* kUstSuffix = "ust";

QToolButton* makeButton(QWidget* parent, QHBoxLayout* bar, const char* text, QStyle::StandardPixmap icon) {
    auto* b = new QToolButton(parent);
    b->setText(QString::fromUtf8(text));
    b->setToolTip(QString::fromUtf8(text));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(20, 20));
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->addWidget(b);
    return b;
}

MainWindow* mainWindowOf(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (auto* m = qobject_cast<MainWindow*>(const_cast<QWidget*>(p))) return m;
    return nullptr;
}

UstFileChooser& ustChooser() {
    static UstFileChooser chooser;
    return chooser;
}

QString chooseUstFile(QWidget* parent, const QString& title, const QString& folder) {
    if (ustChooser()) return ustChooser()(parent, title, folder);
    return QFileDialog::getOpenFileName(parent, title, folder, QStringLiteral("Файл уставок (*.ust)"));
}

constexpr const char* kCompareTitle = "Сравнить с файлом...";
constexpr const char* kRestoreTitle = "Восстановить из резервной копии...";
constexpr const char* kExportComparisonTitle = "Экспортировать сравнение...";

// What the worker of a roll-back hands back: the controller as read, marked.
struct RestorePrepared {
    std::string error;
    std::optional<setpoints::TableModel> backup;
    std::size_t marked = 0;
};
}  // namespace

void setUstFileChooser(UstFileChooser chooser) { ustChooser() = std::move(chooser); }

SetpointsWindow::SetpointsWindow(setpoints::TableModel model, link::Link* link, QWidget* parent)
    : ChildWindow(ChildKind::Setpoints, parent), m_model(std::move(model)), m_link(link) {
    setObjectName(QStringLiteral("setpointsWindow"));
    // The parts in the order they stand in the window (and so in the focus chain).
    auto* layout = new QVBoxLayout(this);
    addToolbar(layout);
    addTitle(layout);
    addGrid(layout);
    addGridMenu();
    addStatusRow(layout);
    connectControls();
    resize(1000, 600);
    refresh();
}

void SetpointsWindow::addToolbar(QVBoxLayout* layout) {
    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);
    m_read = makeButton(this, bar, "Считать из контроллера", QStyle::SP_ArrowDown);
    m_write = makeButton(this, bar, "Записать в контроллер", QStyle::SP_ArrowUp);
    m_stop = makeButton(this, bar, "Остановить", QStyle::SP_BrowserStop);
    bar->addSpacing(12);
    m_markAll = makeButton(this, bar, "Записывать все", QStyle::SP_DialogApplyButton);
    m_markNone = makeButton(this, bar, "Не записывать ничего", QStyle::SP_DialogCancelButton);
    m_restore = makeButton(this, bar, "Восстановить заводские уставки", QStyle::SP_DialogResetButton);
    bar->addSpacing(12);
    m_selectAll = makeButton(this, bar, "Выделить все", QStyle::SP_FileDialogListView);
    m_copy = makeButton(this, bar, "Копировать в буфер", QStyle::SP_FileDialogDetailedView);
    bar->addSpacing(12);
    m_compare = makeButton(this, bar, kCompareTitle, QStyle::SP_FileDialogContentsView);
    m_rollback = makeButton(this, bar, kRestoreTitle, QStyle::SP_BrowserReload);
    m_onlyDiff = new QCheckBox(QString::fromUtf8(setpoints::kOnlyDifferencesText), this);
    m_onlyDiff->setObjectName(QStringLiteral("onlyDifferencesBox"));
    bar->addWidget(m_onlyDiff);
    m_exportDiff = makeButton(this, bar, kExportComparisonTitle, QStyle::SP_DialogSaveButton);
    bar->addStretch();
    layout->addLayout(bar);
}

void SetpointsWindow::addTitle(QVBoxLayout* layout) {
    auto* title = new QLabel(QString::fromUtf8(setpoints::kGridTitle), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_date = new QLabel(this);
    m_date->setObjectName(QStringLiteral("controllerDateTime"));
    layout->addWidget(title);
    layout->addWidget(m_date);
}

void SetpointsWindow::addGrid(QVBoxLayout* layout) {
    m_tabs = new QTabBar(this);
    m_tabs->setExpanding(false);
    layout->addWidget(m_tabs);

    m_grid = new SetpointsGrid(m_model, this);
    m_view = new QTableView(this);
    m_view->setModel(m_grid);
    m_view->setItemDelegate(new SetpointsDelegate(*m_grid, m_view));
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(20);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Selecting a cell of column 7 (by mouse or keyboard) or typing in it opens its editor.
    m_view->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                            QAbstractItemView::EditKeyPressed);
    // The grid selects a rectangle of cells, as the export takes rows from its top to its bottom.
    m_view->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_view->setWordWrap(false);
    m_view->installEventFilter(this);
    // The rest of the width is known only once the view has its size: a window opened from a
    // file is filled before it is shown.
    m_view->viewport()->installEventFilter(this);
    layout->addWidget(m_view, 1);
}

void SetpointsWindow::addGridMenu() {
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("setpointsMenu"));
    m_menu->addAction(QStringLiteral("Выделить все"), this, &SetpointsWindow::selectAll);
    m_menu->addAction(QStringLiteral("Копировать в буфер"), this, &SetpointsWindow::copyToClipboard);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (!busy()) m_menu->popup(m_view->viewport()->mapToGlobal(at));
    });
}

void SetpointsWindow::addStatusRow(QVBoxLayout* layout) {
    auto* statusRow = new QHBoxLayout;
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statusLine"));
    m_status->setFrameShape(QFrame::Panel);
    m_status->setFrameShadow(QFrame::Sunken);
    m_progress = new QProgressBar(this);
    m_progress->setVisible(false);
    m_compareLine = new QLabel(this);
    m_compareLine->setObjectName(QStringLiteral("compareLine"));
    statusRow->addWidget(m_compareLine);
    statusRow->addWidget(m_status, 1);
    // The backup's path follows the result of the write it was made for.
    m_backupLine = new QLabel(this);
    m_backupLine->setObjectName(QStringLiteral("backupLine"));
    m_backupLine->setFrameShape(QFrame::Panel);
    m_backupLine->setFrameShadow(QFrame::Sunken);
    m_backupLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusRow->addWidget(m_backupLine, 2);
    statusRow->addWidget(m_progress);
    layout->addLayout(statusRow);
}

void SetpointsWindow::connectControls() {
    for (const auto& tab : m_model.tabs()) m_tabs->addTab(q(tab.caption));
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index < 0) return;
        m_model.setCurrentTab(static_cast<std::size_t>(index));
        m_view->clearSelection();
        refresh();
    });
    connect(m_view, &QTableView::clicked, this, &SetpointsWindow::cellClicked);
    connect(m_read, &QToolButton::clicked, this, &SetpointsWindow::readFromController);
    connect(m_write, &QToolButton::clicked, this, &SetpointsWindow::writeToController);
    connect(m_stop, &QToolButton::clicked, this, &SetpointsWindow::stopWrite);
    connect(m_markAll, &QToolButton::clicked, this, [this] {
        closeEditor();
        m_model.markAll();
        refresh();
    });
    connect(m_markNone, &QToolButton::clicked, this, [this] {
        closeEditor();
        m_model.markNone();
        refresh();
    });
    connect(m_restore, &QToolButton::clicked, this, [this] {
        closeEditor();
        m_model.restoreFactory();
        refresh();
    });
    connect(m_compare, &QToolButton::clicked, this, &SetpointsWindow::compareWithFile);
    connect(m_rollback, &QToolButton::clicked, this, &SetpointsWindow::restoreFromBackup);
    connect(m_exportDiff, &QToolButton::clicked, this, &SetpointsWindow::exportComparison);
    connect(m_onlyDiff, &QCheckBox::toggled, this, [this] { refresh(); });
    connect(m_selectAll, &QToolButton::clicked, this, &SetpointsWindow::selectAll);
    connect(m_copy, &QToolButton::clicked, this, &SetpointsWindow::copyToClipboard);
}

SetpointsWindow::~SetpointsWindow() {
    // The task uses the link: it ends before the window lets go of anything.
    m_task.reset();
    // The filters would be asked about the view's own teardown, once it is no view any more.
    m_view->viewport()->removeEventFilter(this);
    m_view->removeEventFilter(this);
    // The view asks the grid (which reads m_model) while it is torn down; it must go while
    // the model is still there.
    deleteChildWidgets(this);
    m_view = nullptr;
}

QToolButton* SetpointsWindow::button(const QString& text) const {
    for (auto* b : findChildren<QToolButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

void SetpointsWindow::refresh() {
    updateComparison();
    m_grid->refresh();
    const int rows = m_grid->rowCount();
    for (int r = 0; r < rows; ++r) m_view->setRowHidden(r, m_onlyDiff->isChecked() && m_other && !rowDiffers(r + 1));
    m_date->setText(q(m_model.dateTimeText()));
    // The backup's path follows the result of the write it was made for.
    m_status->setText(q(m_model.statusText()));
    m_backupLine->setText(q(m_backupNote));
    m_backupLine->setVisible(!m_backupNote.empty());
    setWindowTitle(q(m_model.caption()));
    fitColumns();
    updateToolbar();
}

void SetpointsWindow::updateToolbar() {
    const bool answers = m_link && m_deviceButtons && m_link->status() == link::LinkStatus::Controller;
    auto t = setpoints::toolbarFor(answers, m_writing);
    if (m_reading) t = {};
    m_read->setEnabled(t.read);
    m_write->setEnabled(t.write);
    m_stop->setEnabled(t.stop);
    m_markAll->setEnabled(t.markAll);
    m_markNone->setEnabled(t.markNone);
    m_restore->setEnabled(t.restore);
    m_compare->setEnabled(!busy());
    m_rollback->setEnabled(t.write);
    m_onlyDiff->setEnabled(!busy() && m_other.has_value());
    m_exportDiff->setEnabled(!busy() && m_other.has_value());
    m_selectAll->setEnabled(!busy());
    m_copy->setEnabled(!busy());
    m_tabs->setEnabled(!busy());
    m_view->setEnabled(!busy());
}

void SetpointsWindow::fitColumns() {
    const bool scroll = m_view->verticalScrollBar()->isVisible();
    const int width = m_view->viewport()->width() + (scroll ? m_view->verticalScrollBar()->width() : 0);
    const int last = setpoints::kGridColumns - 1;
    // A caption wider than its designed column widens it; the target column takes what
    // is left of the designed rule after that.
    int widened = 0;
    for (int c = 0; c < last; ++c) {
        const int designed = setpoints::columnWidth(c, width, scroll);
        setColumnWidthKeepingCaption(m_view, c, designed);
        widened += m_view->columnWidth(c) - designed;
    }
    const int rest = setpoints::columnWidth(last, width, scroll) - widened;
    m_view->setColumnWidth(last, std::max({20, rest, captionWidth(m_view, last)}));
}

void SetpointsWindow::resizeEvent(QResizeEvent* event) {
    ChildWindow::resizeEvent(event);
    fitColumns();
}

void SetpointsWindow::setDeviceButtonsEnabled(bool enabled) {
    m_deviceButtons = enabled;
    updateToolbar();
}

void SetpointsWindow::cellClicked(const QModelIndex& index) {
    if (!index.isValid() || index.column() != 6) return;
    if (m_model.selectCell(index.row() + 1, 6) == setpoints::CellAction::WriteToggled)
        emit m_grid->dataChanged(m_grid->index(index.row(), 0),
                                 m_grid->index(index.row(), setpoints::kGridColumns - 1));
}

bool SetpointsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view->viewport() && event->type() == QEvent::Resize) {
        fitColumns();
        return false;
    }
    // Enter toggles the write mark in column 6 and opens the editor in column 7; the view
    // itself would only move on.
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex current = m_view->currentIndex();
        // An Enter that accepted an open editor reaches the view too: it is the editor's.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && current.isValid() && !m_model.editor()) {
            if (current.column() == 6) {
                if (m_model.keyInCell(current.row() + 1, 6, setpoints::EditorKey::Enter) ==
                    setpoints::CellAction::WriteToggled)
                    emit m_grid->dataChanged(m_grid->index(current.row(), 0),
                                             m_grid->index(current.row(), setpoints::kGridColumns - 1));
                return true;
            }
            if (current.column() == 7) {
                m_view->edit(current);
                return true;
            }
        }
    }
    return ChildWindow::eventFilter(watched, event);
}

void SetpointsWindow::closeEditor() {
    // A command while the editor is open takes what it holds, as leaving the editor does
    // (the tool buttons take no focus, so the editor would not notice); the model reset
    // then closes the editor widget.
    if (m_model.editor()) m_model.acceptEdit();
    m_grid->refresh();
}

void SetpointsWindow::workDone() { m_task.reset(); }

void SetpointsWindow::readFromController() {
    if (!m_link || busy()) return;
    closeEditor();
    m_reading = true;
    updateToolbar();
    auto copy = std::make_shared<setpoints::TableModel>(m_model);
    link::Link* l = m_link;
    m_task = startTask(
        this,
        [l, copy](const std::atomic<bool>& stop, const acquire::ProgressCallback&) {
            // Closing the window stops the read at its next attempt.
            return setpoints::readIntoModel(*l, *copy, true, &stop).outcome();
        },
        [this, copy](const Outcome& read) {
            // A read that failed half-way keeps what it read, as the controller has it.
            m_model = std::move(*copy);
            m_reading = false;
            refresh();
            workDone();
            if (!read) QMessageBox::warning(this, QString::fromUtf8(setpoints::kOpenRefusedCaption), q(read.text()));
        });
}

void SetpointsWindow::writeToController() {
    if (!m_link || busy()) return;
    closeEditor();
    if (!m_model.currentTab()) return;
    // The version check is an exchange too: the write shows busy (and offers its stop) from
    // the click on.
    m_writing = true;
    m_progress->setRange(0, 0);
    m_progress->setVisible(true);
    updateToolbar();
    auto copy = std::make_shared<setpoints::TableModel>(m_model);
    link::Link* l = m_link;
    m_task = startTask(
        this,
        [l, copy, scope = m_scope](const std::atomic<bool>&, const acquire::ProgressCallback&) {
            return setpoints::startWrite(*l, *copy, scope);
        },
        [this, copy](Result<setpoints::WriteStart> start) {
            // The check cleared the status line and the highlight of the copy.
            m_model = std::move(*copy);
            const bool stopped = m_task->stopRequested();
            m_task.reset();
            if (start && start->state == setpoints::WriteStart::State::Ready) {
                // A stop during the check reaches the writer, which then reports the
                // stopped write at its first row.
                writeChecked(std::move(start.value()));
                if (stopped) m_task->requestStop();
                return;
            }
            m_writing = false;
            m_progress->setVisible(false);
            refresh();
            if (!start) QMessageBox::information(this, QString::fromUtf8(setpoints::kRefusalCaption), q(start.text()));
        });
}

void SetpointsWindow::writeChecked(setpoints::WriteStart start) {
    refresh();
    m_progress->setRange(0, static_cast<int>(start.pending.size()));
    m_progress->setValue(0);
    auto copy = std::make_shared<setpoints::TableModel>(m_model);
    link::Link* l = m_link;
    setpoints::WriteSafety safety;
    safety.backup = backupBeforeWrite();
    safety.archiveRoot = archiveRoot();
    safety.user = platform::userName();
    m_backupNote.clear();
    // The writer and, after a checked write, the read-back both run on the task.
    m_task = startTask(
        this,
        [l, copy, start = std::move(start), safety](const std::atomic<bool>& stop,
                                                    const acquire::ProgressCallback& report) {
            auto progress = [&report](std::size_t written, std::size_t) {
                acquire::Progress p;
                p.value = static_cast<std::int64_t>(written);
                report(p);
            };
            // The backup, the write, the journal and the read-back, all on the worker.
            return setpoints::runGuardedWrite(*l, *copy, start, safety, stop, progress);
        },
        [this, copy](const Result<setpoints::GuardedWrite>& result) {
            m_model = std::move(*copy);
            m_backupNote = setpoints::backupNote(*result);
            if (!result->journal) m_backupNote += (m_backupNote.empty() ? "" : ". ") + result->journal.text();
            m_writing = false;
            m_progress->setVisible(false);
            showLiveAddress(result->report.liveAddress);
            if (result.is(Fault::LinkChanged)) linkLostBySpeedChange();
            refresh();
            workDone();
        });
    connect(
        m_task.get(), &WorkerTask::progress, m_progress,
        [bar = m_progress](qint64 written) { bar->setValue(static_cast<int>(written)); }, Qt::QueuedConnection);
    updateToolbar();
}

std::filesystem::path SetpointsWindow::archiveRoot() const {
    return m_archiveRoot ? *m_archiveRoot : archiveRootOf(this);
}

bool SetpointsWindow::backupBeforeWrite() const {
    const MainWindow* main = mainWindowOf(this);
    return main ? const_cast<MainWindow*>(main)->settings().backupBeforeWrite : true;
}

void SetpointsWindow::updateComparison() {
    m_diff.clear();
    m_differs.clear();
    if (!m_other) {
        m_grid->setComparison({}, {});
        m_compareLine->clear();
        return;
    }
    m_diff = setpoints::compareTables(m_model, *m_other);
    std::vector<bool> differs(static_cast<std::size_t>(model::kGroups * model::kParamsPerGroup), false);
    std::vector<std::string> texts(differs.size());
    for (const auto& d : m_diff) {
        differs[static_cast<std::size_t>(d.cell)] = true;
        texts[static_cast<std::size_t>(d.cell)] = d.b;
    }
    m_differs = differs;
    m_grid->setComparison(std::move(differs), std::move(texts));
    m_compareLine->setText(m_diff.empty()
                               ? QString::fromUtf8(setpoints::kNoDifferencesText) + QStringLiteral(": ") + m_otherName
                               : QStringLiteral("Отличий: %1 (%2)").arg(m_diff.size()).arg(m_otherName));
}

bool SetpointsWindow::rowDiffers(int gridRow) const {
    const auto tab = m_model.currentTab();
    if (!tab || gridRow < 1 || static_cast<std::size_t>(gridRow - 1) >= m_model.tabs()[*tab].rows.size()) return false;
    const auto cell =
        static_cast<std::size_t>(m_model.rows()[m_model.tabs()[*tab].rows[static_cast<std::size_t>(gridRow - 1)]].cell);
    return cell < m_differs.size() && m_differs[cell];
}

void SetpointsWindow::compareWithFile() {
    if (busy()) return;
    const QString folder = q(app::pathToUtf8(app::archiveFolder(archiveRoot(), app::ArchiveFolder::Ust)));
    const QString path = chooseUstFile(this, QString::fromUtf8(kCompareTitle), folder);
    if (!path.isEmpty()) compareWith(path);
}

void SetpointsWindow::compareWith(const QString& path) {
    if (busy()) return;
    closeEditor();
    m_reading = true;
    updateToolbar();
    const std::string pathText = path.toStdString();
    m_task = startTask(
        this,
        [pathText](const std::atomic<bool>&, const acquire::ProgressCallback&) {
            return model::loadSetpointsFile(app::pathFromUtf8(pathText), model::familyMap());
        },
        [this, path, pathText](Result<model::LoadedSetpoints> loaded) {
            m_reading = false;
            std::string refusal = loaded.text();
            if (loaded) {
                auto other = setpoints::TableModel::ForFile(loaded.value(), pathText);
                if (const auto comparable = setpoints::checkComparable(m_model, other); !comparable)
                    refusal = comparable.text();
                else {
                    m_other = std::move(other);
                    m_otherName = QFileInfo(path).fileName();
                }
            }
            refresh();
            workDone();
            if (!refusal.empty()) QMessageBox::warning(this, QString::fromUtf8(kCompareTitle), q(refusal));
        });
}

reports::TextTable SetpointsWindow::comparisonTable() const {
    reports::TextTable t;
    t.addRow({"Вкладка", "Адрес", "Наименование", "Един. измер.", "Текущее значение", m_otherName.toStdString()});
    for (const auto& d : m_diff) t.addRow({d.tab, d.address, d.name, d.unit, d.a, d.b});
    return t;
}

void SetpointsWindow::exportComparison() {
    if (busy() || !m_other) return;
    gui::exportTable(this, ExportFormat::Csv,
                     QStringLiteral("Сравнение_уставок_") + QFileInfo(m_otherName).completeBaseName(),
                     comparisonTable());
}

void SetpointsWindow::restoreFromBackup() {
    if (!m_link || busy()) return;
    const QString folder = q(app::pathToUtf8(setpoints::backupFolder(archiveRoot())));
    const QString path = chooseUstFile(this, QString::fromUtf8(kRestoreTitle), folder);
    if (!path.isEmpty()) restoreFrom(path);
}

void SetpointsWindow::restoreFrom(const QString& path) {
    if (!m_link || busy()) return;
    closeEditor();
    m_reading = true;
    updateToolbar();
    auto copy = std::make_shared<setpoints::TableModel>(m_model);
    link::Link* l = m_link;
    const std::string pathText = path.toStdString();
    m_task = startTask(
        this,
        [l, copy, pathText](const std::atomic<bool>& stop, const acquire::ProgressCallback&) {
            RestorePrepared out;
            auto loaded = model::loadSetpointsFile(app::pathFromUtf8(pathText), model::familyMap());
            if (!loaded) {
                out.error = loaded.text();
                return out;
            }
            auto backup = setpoints::TableModel::ForFile(loaded.value(), pathText);
            if (!setpoints::checkComparable(*copy, backup)) {
                out.error = setpoints::kIncompatibleText;
                return out;
            }
            // Compared with the controller as it is now, never with what the window showed.
            if (const auto read = setpoints::readIntoModel(*l, *copy, true, &stop); !read) {
                out.error = read.text();
                return out;
            }
            out.marked = setpoints::markRestore(*copy, backup).size();
            out.backup = std::move(backup);
            return out;
        },
        [this, copy, path](RestorePrepared prepared) {
            m_reading = false;
            if (prepared.backup) {
                m_model = std::move(*copy);
                m_other = std::move(prepared.backup);
                m_otherName = QFileInfo(path).fileName();
            }
            refresh();
            workDone();
            if (!prepared.error.empty()) {
                QMessageBox::information(this, QString::fromUtf8(kRestoreTitle), q(prepared.error));
                return;
            }
            if (prepared.marked == 0) {
                m_model.setStatusText(setpoints::kNoDifferencesText);
                m_backupNote.clear();
                refresh();
                return;
            }
            // The marks are in every tab: the write takes them all.
            m_scope = setpoints::WriteScope::AllTabs;
            writeToController();
            m_scope = setpoints::WriteScope::CurrentTab;
        });
}

SettingsDialog* SetpointsWindow::openSettings() {
    MainWindow* main = mainWindowOf(this);
    return main ? main->settingsDialog() : nullptr;
}

void SetpointsWindow::showLiveAddress(std::uint8_t address) {
    // The address in use after the write (a write of the network address changes it), where
    // the link test shows the address it tries.
    if (SettingsDialog* settings = openSettings())
        settings->setLinkPanel(2, QStringLiteral("Адрес: ") + QString::number(address));
}

void SetpointsWindow::linkLostBySpeedChange() {
    // The port is closed (the link's status is 0): the program has no device until the
    // next link test.
    MainWindow* main = mainWindowOf(this);
    if (!main) return;
    main->disableDeviceCommands();
    main->setStatusPanel(0, QStringLiteral("Порт:"));
    main->setStatusPanel(1, QStringLiteral("Скорость:"));
    if (SettingsDialog* settings = openSettings()) settings->clearLinkPanels();
}

void SetpointsWindow::stopWrite() {
    if (m_task && m_writing) m_task->requestStop();
}

void SetpointsWindow::selectAll() {
    const int rows = m_grid->rowCount();
    if (rows == 0) return;
    m_view->selectionModel()->select(
        QItemSelection(m_grid->index(0, 1), m_grid->index(rows - 1, setpoints::kGridColumns - 1)),
        QItemSelectionModel::ClearAndSelect);
}

reports::TextTable SetpointsWindow::exportTable() const {
    return reports::buildSetpointsExport(m_model, selectedGridRows(m_view));
}

QString SetpointsWindow::exportBaseName() const { return q(reports::setpointsExportBaseName(m_model)); }

void SetpointsWindow::exportCsv() {
    if (!busy()) gui::exportTable(this, ExportFormat::Csv, exportBaseName(), exportTable());
}

void SetpointsWindow::exportXls() {
    if (!busy()) gui::exportTable(this, ExportFormat::Xls, exportBaseName(), exportTable());
}

void SetpointsWindow::copyToClipboard() {
    if (!busy()) copyExportText(this, reports::clipboardText(exportTable()));
}

QString SetpointsWindow::saveTo(const QString& path) {
    return q(model::saveSetpointsFile(m_model.table(), m_model.family(), app::pathFromUtf8(path.toStdString())).text());
}

void SetpointsWindow::saveDocument() {
    SaveRequest r;
    r.folder = archiveFolder(this, QStringLiteral("Ust"));
    r.proposedName = q(model::proposedSetpointsFileName(m_model.table(), m_model.family()));
    r.filter = QString::fromUtf8(kUstFilter);
    r.defaultSuffix = QString::fromUtf8(kUstSuffix);
    const QString path = chooseSavePath(this, r);
    if (path.isEmpty()) return;
    const QString error = saveTo(path);
    if (!error.isEmpty()) QMessageBox::warning(this, windowTitle(), error);
}

void SetpointsWindow::closeEvent(QCloseEvent* event) {
    // A write stops at its next row; the task is waited for when the window goes.
    if (m_task) m_task->requestStop();
    ChildWindow::closeEvent(event);
}

ChildWindow* createSetpointsFromFile(const QString& path, const model::LoadedSetpoints& file) {
    return new SetpointsWindow(setpoints::TableModel::ForFile(file, path.toStdString(), displayLocale()), nullptr);
}

ChildWindow* createSetpointsFromController(std::uint16_t version, link::Link& link) {
    auto model = setpoints::TableModel::ForVersion(version, lumo::model::familyMap(), displayLocale());
    if (!model || model->family() == 1403) {
        QMessageBox::information(QApplication::activeWindow(), QString::fromUtf8(setpoints::kOpenRefusedCaption),
                                 QString::fromUtf8(setpoints::kOpenRefusedText));
        return nullptr;
    }
    auto* window = new SetpointsWindow(std::move(*model), &link);
    window->readFromController();
    return window;
}

}  // namespace lumo::gui
