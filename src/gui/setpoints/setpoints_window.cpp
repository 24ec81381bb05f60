#include "gui/setpoints/setpoints_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

#include "core/setpoints/read.h"
#include "core/setpoints/table_model_io.h"
#include "core/setpoints/write.h"
#include "gui/setpoints/setpoints_grid.h"

namespace lumo::gui {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

QToolButton* makeButton(QWidget* parent, QHBoxLayout* bar, const char* text) {
    auto* b = new QToolButton(parent);
    b->setText(QString::fromUtf8(text));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(b);
    return b;
}
}  // namespace

SetpointsWindow::SetpointsWindow(setpoints::TableModel model, link::Link* link, QWidget* parent)
    : ChildWindow(ChildKind::Setpoints, parent), m_model(std::move(model)), m_link(link) {
    setObjectName(QStringLiteral("FormRealUst"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_read = makeButton(this, bar, "Считать из контроллера");
    m_write = makeButton(this, bar, "Записать в контроллер");
    m_stop = makeButton(this, bar, "Остановить");
    m_markAll = makeButton(this, bar, "Записывать все");
    m_markNone = makeButton(this, bar, "Не записывать ничего");
    m_restore = makeButton(this, bar, "Восстановить заводские уставки");
    m_selectAll = makeButton(this, bar, "Выделить все");
    m_copy = makeButton(this, bar, "Копировать в буфер");
    bar->addStretch();
    layout->addLayout(bar);

    auto* title = new QLabel(QString::fromUtf8(setpoints::kGridTitle), this);
    m_date = new QLabel(this);
    m_date->setObjectName(QStringLiteral("DateTime"));
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(title);
    titleRow->addStretch();
    titleRow->addWidget(m_date);
    layout->addLayout(titleRow);

    m_tabs = new QTabBar(this);
    m_tabs->setExpanding(false);
    layout->addWidget(m_tabs);

    m_grid = new SetpointsGrid(m_model, this);
    m_view = new QTableView(this);
    m_view->setModel(m_grid);
    m_view->setItemDelegate(new SetpointsDelegate(*m_grid, m_view));
    m_view->verticalHeader()->hide();
    m_view->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(m_view, 1);

    auto* statusRow = new QHBoxLayout;
    m_status = new QLabel(this);
    m_progress = new QProgressBar(this);
    m_progress->setVisible(false);
    statusRow->addWidget(m_status, 1);
    statusRow->addWidget(m_progress);
    layout->addLayout(statusRow);

    for (const auto& tab : m_model.tabs()) m_tabs->addTab(q(tab.caption));
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index < 0) return;
        m_model.setCurrentTab(static_cast<std::size_t>(index));
        refresh();
    });
    connect(m_view, &QTableView::clicked, this, &SetpointsWindow::cellClicked);
    connect(m_read, &QToolButton::clicked, this, &SetpointsWindow::readFromController);
    connect(m_write, &QToolButton::clicked, this, &SetpointsWindow::writeToController);
    connect(m_stop, &QToolButton::clicked, this, &SetpointsWindow::stopWrite);
    connect(m_markAll, &QToolButton::clicked, this, [this] { m_model.markAll(); refresh(); });
    connect(m_markNone, &QToolButton::clicked, this, [this] { m_model.markNone(); refresh(); });
    connect(m_restore, &QToolButton::clicked, this, [this] { m_model.restoreFactory(); refresh(); });
    connect(m_selectAll, &QToolButton::clicked, m_view, &QTableView::selectAll);
    connect(m_copy, &QToolButton::clicked, this, &SetpointsWindow::copyToClipboard);

    setWindowTitle(q(m_model.caption()));
    resize(1000, 600);
    refresh();
}

SetpointsWindow::~SetpointsWindow() {
    // The writer uses the link and this window's stop flag: it must end first.
    m_stopFlag = true;
    if (m_worker) {
        m_worker->wait();
        delete m_worker.data();
    }
}

QToolButton* SetpointsWindow::button(const QString& text) const {
    for (auto* b : findChildren<QToolButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

void SetpointsWindow::refresh() {
    m_grid->refresh();
    m_date->setText(q(m_model.dateTimeText()));
    m_status->setText(q(m_model.statusText()));
    setWindowTitle(q(m_model.caption()));
    fitColumns();
    updateToolbar();
}

void SetpointsWindow::updateToolbar() {
    const bool answers = m_link && m_deviceButtons && m_link->status() == link::LinkStatus::Controller;
    const auto t = setpoints::ToolbarFor(answers, m_writing);
    m_read->setEnabled(t.read);
    m_write->setEnabled(t.write);
    m_stop->setEnabled(t.stop);
    m_markAll->setEnabled(t.markAll);
    m_markNone->setEnabled(t.markNone);
    m_restore->setEnabled(t.restore);
    m_selectAll->setEnabled(!m_writing);
    m_copy->setEnabled(!m_writing);
    m_tabs->setEnabled(!m_writing);
    m_view->setEnabled(!m_writing);
}

void SetpointsWindow::fitColumns() {
    const bool scroll = m_view->verticalScrollBar()->isVisible();
    const int width = m_view->width();
    for (int c = 0; c < setpoints::kGridColumns; ++c)
        m_view->setColumnWidth(c, std::max(20, setpoints::ColumnWidth(c, width, scroll)));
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
        emit m_grid->dataChanged(m_grid->index(index.row(), 0), m_grid->index(index.row(), setpoints::kGridColumns - 1));
}

void SetpointsWindow::readFromController() {
    if (!m_link || m_writing) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto result = setpoints::ReadIntoModel(*m_link, m_model, true);
    QApplication::restoreOverrideCursor();
    refresh();
    if (!result.ok) QMessageBox::warning(this, windowTitle(), QString::fromUtf8(setpoints::kOpenRefusedText));
}

void SetpointsWindow::writeToController() {
    if (!m_link || m_writing) return;
    m_view->closePersistentEditor(m_view->currentIndex());
    auto start = setpoints::StartWrite(*m_link, m_model, m_scope);
    refresh();
    switch (start.outcome) {
    case setpoints::WriteStart::Outcome::NoTab:
    case setpoints::WriteStart::Outcome::NothingMarked:
        return;
    case setpoints::WriteStart::Outcome::Refused:
        QMessageBox::information(this, QString::fromUtf8(setpoints::kRefusalCaption), q(start.refusal));
        return;
    case setpoints::WriteStart::Outcome::Ready:
        break;
    }
    m_writing = true;
    m_stopFlag = false;
    m_progress->setRange(0, static_cast<int>(start.pending.size()));
    m_progress->setValue(0);
    m_progress->setVisible(true);
    updateToolbar();
    auto report = std::make_shared<setpoints::WriteReport>();
    link::Link* l = m_link;
    QPointer<QProgressBar> bar = m_progress;
    QThread* worker = QThread::create([l, report, start, this, bar] {
        *report = setpoints::RunWrite(*l, start.pending, start.options, start.version, m_stopFlag,
                                      [bar](std::size_t written, std::size_t) {
                                          QMetaObject::invokeMethod(
                                              bar, [bar, written] { if (bar) bar->setValue(static_cast<int>(written)); },
                                              Qt::QueuedConnection);
                                      });
    });
    m_worker = worker;
    connect(worker, &QThread::finished, this, [this, report, worker] {
        worker->deleteLater();
        writeEnded(*report);
    });
    worker->start();
}

void SetpointsWindow::writeEnded(setpoints::WriteReport report) {
    setpoints::FinishModelWrite(*m_link, m_model, report, m_scope);
    m_writing = false;
    m_progress->setVisible(false);
    refresh();
}

void SetpointsWindow::stopWrite() { m_stopFlag = true; }

void SetpointsWindow::copyToClipboard() {
    // The selected cells as tab-separated lines, in grid order.
    std::map<int, std::map<int, QString>> cells;
    for (const auto& index : m_view->selectionModel()->selectedIndexes())
        cells[index.row()][index.column()] = index.data().toString();
    QString text;
    for (const auto& [row, columns] : cells) {
        QStringList line;
        for (const auto& [column, value] : columns) line << value;
        text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    QApplication::clipboard()->setText(text);
}

QString SetpointsWindow::saveTo(const QString& path) {
    return q(model::SaveSetpointsFile(m_model.table(), m_model.family(), path.toStdString()));
}

void SetpointsWindow::saveDocument() {
    const QString path = QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("*.ust"));
    if (path.isEmpty()) return;
    const QString error = saveTo(path);
    if (!error.isEmpty()) QMessageBox::warning(this, windowTitle(), error);
}

void SetpointsWindow::closeEvent(QCloseEvent* event) {
    if (m_writing) {
        m_stopFlag = true;
        if (m_worker) m_worker->wait();
    }
    ChildWindow::closeEvent(event);
}

ChildWindow* createSetpointsFromFile(const QString& path, const model::LoadedSetpoints& file) {
    return new SetpointsWindow(setpoints::TableModel::ForFile(file, path.toStdString()), nullptr);
}

ChildWindow* createSetpointsFromController(std::uint16_t, link::Link& link) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto opened = setpoints::OpenModelFromController(link);
    QApplication::restoreOverrideCursor();
    if (!opened.model) {
        QMessageBox::warning(nullptr, QString::fromUtf8(setpoints::kRefusalCaption), q(opened.error));
        return nullptr;
    }
    return new SetpointsWindow(std::move(*opened.model), &link);
}

}  // namespace lumo::gui
