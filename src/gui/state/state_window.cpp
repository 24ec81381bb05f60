#include "gui/state/state_window.h"

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/app/settings_dialog.h"
#include "core/reports/state_export.h"
#include "core/reports/table_export.h"
#include "core/state/start_stop.h"
#include "gui/shell/column_fit.h"
#include "gui/shell/display_locale.h"
#include "gui/shell/export_output.h"
#include "gui/shell/teardown.h"
#include "gui/shell/worker_task.h"
#include "gui/state/selected_rows.h"
#include "gui/state/status_panel_view.h"

namespace lumo::gui {
namespace {

constexpr int kFixedWidths[5] = {50, 300, 80, 100, 100};
constexpr int kRowHeight = 18;

}  // namespace

StateWindow::StateWindow(state::CurrentState opened, int periodSeconds, link::Link& link, QWidget* parent)
    : ChildWindow(ChildKind::CurrentState, parent),
      m_link(link),
      m_live(std::move(opened)),
      m_opened(std::make_shared<const state::CurrentState>(m_live)),
      m_panel(state::StatusPanel::forFamily(m_live.family())) {
    setObjectName(QStringLiteral("stateWindow"));

    m_model = new StateTableModel(displayLocale(), this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("stateTable"));
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_table->setWordWrap(false);
    for (int c = 0; c < 5; ++c) setColumnWidthKeepingCaption(m_table, c, kFixedWidths[c]);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("stateMenu"));
    QAction* all = m_menu->addAction(QStringLiteral("Выделить все"), this, &StateWindow::selectAll);
    all->setObjectName(QStringLiteral("selectAllAction"));
    QAction* copy = m_menu->addAction(QStringLiteral("Копировать в буфер"), this, &StateWindow::copyToClipboard);
    copy->setObjectName(QStringLiteral("copyAction"));
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_table, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(m_table->viewport()->mapToGlobal(at)); });

    m_panelView = new StatusPanelView(this);
    m_panelView->display(m_panel);

    auto* start = new QPushButton(QStringLiteral("Пуск"), this);
    start->setObjectName(QStringLiteral("startButton"));
    auto* stop = new QPushButton(QStringLiteral("Стоп"), this);
    stop->setObjectName(QStringLiteral("stopButton"));
    connect(start, &QPushButton::clicked, this, [this] { sendStartStop(true); });
    connect(stop, &QPushButton::clicked, this, [this] { sendStartStop(false); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(start);
    buttons->addWidget(stop);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_panelView, 1);
    bottom->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table, 1);
    layout->addLayout(bottom);
    resize(760, 520);

    connect(&m_timer, &QTimer::timeout, this, &StateWindow::pollNow);
    applyPeriod(periodSeconds);
    setWindowTitle(QString::fromStdString(state::windowCaption(m_period)));
    pollNow();
}

StateWindow::~StateWindow() {
    m_timer.stop();
    // The task polls into m_live and the link: it ends before either goes.
    m_task.reset();
    deleteChildWidgets(this);
}

void StateWindow::applyPeriod(int seconds) {
    m_timer.stop();
    m_period = seconds < 1 ? 0 : seconds;
    if (m_period > 0) {
        m_timer.setInterval(m_period * 1000);
        m_timer.start();
    }
}

// A period changed in the settings gets the caption the settings window has always given
// (its wording differs from the opening caption by one transposed letter).
void StateWindow::setPollingPeriod(int seconds) {
    applyPeriod(seconds);
    setWindowTitle(QString::fromStdString(app::currentStateCaption(m_period)));
}

void StateWindow::pollNow() {
    if (m_polling) return;  // the running poll's result comes first; ticks never pile up
    m_polling = true;
    m_pollWaiting = true;
    runNext();
}

void StateWindow::sendStartStop(bool start) {
    m_commands.push_back(start);
    runNext();
}

void StateWindow::runNext() {
    if (m_task) return;
    link::Link& link = m_link;
    if (!m_commands.empty()) {
        const bool start = m_commands.front();
        m_commands.pop_front();
        m_task = startTask(
            this,
            [&link, start](const std::atomic<bool>&, const acquire::ProgressCallback&) {
                state::sendStartStop(link, start);
            },
            [this] {
                m_task.reset();
                runNext();
            });
        return;
    }
    if (!m_pollWaiting) return;
    m_pollWaiting = false;
    state::CurrentState* live = &m_live;
    m_task = startTask(
        this,
        [&link, live](const std::atomic<bool>& stop, const acquire::ProgressCallback&) {
            // Closing the window stops the poll at its next attempt. The snapshot's link
            // flag carries the poll's outcome to the table and the status panel.
            live->poll(link, &stop).ignore();
            return std::make_shared<const state::CurrentState>(*live);
        },
        [this](StateSnapshot snapshot) {
            m_task.reset();
            showPoll(std::move(snapshot));
            runNext();
        });
}

void StateWindow::showPoll(StateSnapshot snapshot) {
    m_polling = false;
    state::updateStatusPanel(m_panel, snapshot->table(), snapshot->linkFlag());
    m_model->setSnapshot(std::move(snapshot));
    m_panelView->display(m_panel);
    ++m_pollsShown;
}

void StateWindow::selectAll() {
    const int rows = m_model->rowCount();
    const int columns = m_model->columnCount();
    if (rows == 0) return;
    const QItemSelection selection(m_model->index(0, 1), m_model->index(rows - 1, columns - 1));
    m_table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

StateSnapshot StateWindow::shownState() const { return m_model->snapshot() ? m_model->snapshot() : m_opened; }

reports::TextTable StateWindow::exportTable() const {
    // Before the first poll is shown the table has no rows: the export has its headings only.
    const StateSnapshot s = shownState();
    std::vector<std::size_t> rows;
    if (m_model->snapshot()) rows = selectedGridRows(m_table);
    return reports::buildStateExport(*s, rows, m_model->locale());
}

QString StateWindow::exportBaseName() const {
    const QDateTime now = QDateTime::currentDateTime();
    const reports::ExportClock clock{now.date().year(), now.date().month(),  now.date().day(),
                                     now.time().hour(), now.time().minute(), now.time().second()};
    return QString::fromStdString(reports::stateExportBaseName(*shownState(), clock));
}

void StateWindow::exportCsv() { gui::exportTable(this, ExportFormat::Csv, exportBaseName(), exportTable()); }

void StateWindow::exportXls() { gui::exportTable(this, ExportFormat::Xls, exportBaseName(), exportTable()); }

QString StateWindow::tableText() const { return QString::fromStdString(reports::clipboardText(exportTable())); }

void StateWindow::copyToClipboard() { copyExportText(this, reports::clipboardText(exportTable())); }

void StateWindow::fitLastColumn() {
    int used = 0;
    for (int c = 0; c < 5; ++c) used += m_table->columnWidth(c);
    m_table->setColumnWidth(5, std::max(40, m_table->width() - used - 26));
}

void StateWindow::resizeEvent(QResizeEvent* event) {
    ChildWindow::resizeEvent(event);
    fitLastColumn();
}

ChildWindow* createStateWindow(int periodSeconds, link::Link& link) {
    auto opened = state::CurrentState::open(link);
    if (!opened) {
        QMessageBox::information(QApplication::activeWindow(), QStringLiteral("Информация"),
                                 QString::fromStdString(opened.text()));
        return nullptr;
    }
    return createOpenedStateWindow(std::move(*opened), periodSeconds, link);
}

ChildWindow* createOpenedStateWindow(state::CurrentState opened, int periodSeconds, link::Link& link) {
    return new StateWindow(std::move(opened), periodSeconds, link);
}

}  // namespace lumo::gui
