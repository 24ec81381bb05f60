#include "gui/viewer/event_list_page.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "core/eventlog/list_document.h"
#include "core/reports/event_list_export.h"
#include "core/reports/export_names.h"
#include "gui/shell/column_fit.h"
#include "gui/shell/export_output.h"
#include "gui/shell/main_window.h"
#include "gui/shell/teardown.h"
#include "gui/viewer/date_time_pickers.h"
#include "gui/viewer/event_list_model.h"
#include "gui/viewer/event_list_view.h"

namespace lumo::gui {

namespace {
// The column whose texts are read whole.
constexpr const char* kEventCaption = "Событие";
}  // namespace

namespace {

using eventlog::EventKind;

// The kind check boxes in the order of the panel, with their jump buttons (jump code = kind for
// the previous, 100 + kind for the next line of the kind).
struct KindControls {
    EventKind kind;
    const char* box;
    const char* previous;
    const char* next;
};
constexpr std::array<KindControls, eventlog::kFilterKindCount> kKinds{{
    {EventKind::Start, "startFilterBox", "previousStartButton", "nextStartButton"},
    {EventKind::Stop, "stopFilterBox", "previousStopButton", "nextStopButton"},
    {EventKind::Write, "writeFilterBox", "previousWriteButton", "nextWriteButton"},
    {EventKind::ProtectiveStop, "protectiveStopFilterBox", "previousProtectiveStopButton", "nextProtectiveStopButton"},
    {EventKind::Currents, "currentsFilterBox", "previousCurrentsButton", "nextCurrentsButton"},
    {EventKind::Key, "keyFilterBox", "previousKeyButton", "nextKeyButton"},
    {EventKind::Voltage, "voltageFilterBox", "previousVoltageButton", "nextVoltageButton"},
    {EventKind::Telemetry, "telemetryFilterBox", "previousTelemetryButton", "nextTelemetryButton"},
    {EventKind::Message, "messageFilterBox", "previousMessageButton", "nextMessageButton"},
}};

}  // namespace

class EventListPage::Impl {
public:
    Impl(EventListPage* page, eventlog::ListDocument& d) : self(page), doc(d), list(d.list()) {}

    void build();
    QWidget* buildFilterPanel();
    QToolButton* jumpButton(const char* name, int tag, bool next);
    void buildMenus();

    // The view's selection and current line into the model, and back.
    void selectionFromView();
    void selectionToView(bool scroll, QAbstractItemView::ScrollHint hint);
    void reportViewport();
    void applyColumns();

    void runFilter(bool fullLog);
    void jump(int tag);
    void pickStart();
    void pickEnd();
    void switchSummary(bool on);
    void toggleColumn(int item);

    EventListPage* self;
    eventlog::ListDocument& doc;
    eventlog::EventListModel& list;
    EventListTableModel* model = nullptr;
    EventListView* view = nullptr;
    DateTimePickers* home = nullptr;
    DateTimePickers* end = nullptr;
    QCheckBox* summary = nullptr;
    QMenu* popup = nullptr;
    QMenu* columns = nullptr;
    // Set while the page itself moves the view's selection, so that the change is not
    // taken back into the model.
    bool syncing = false;
    bool shownOnce = false;
};

void EventListPage::Impl::build() {
    auto* layout = new QVBoxLayout(self);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(buildFilterPanel());

    view = new EventListView(self);
    model = new EventListTableModel(doc, self);
    view->setModel(model);
    layout->addWidget(view, 1);
    applyColumns();
    buildMenus();

    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, self,
                     [this] { selectionFromView(); });
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, self,
                     [this](const QModelIndex& current) {
                         if (syncing) return;
                         selectionFromView();
                         // A mouse press ends in `clicked`, which tells the line.
                         if (current.isValid() && !view->inMousePress())
                             emit self->lineClicked(static_cast<std::size_t>(current.row()));
                     });
    QObject::connect(view, &QAbstractItemView::clicked, self, [this](const QModelIndex& index) {
        if (index.isValid()) emit self->lineClicked(static_cast<std::size_t>(index.row()));
    });
    QObject::connect(view, &EventListView::altHomePressed, self, [this] { pickStart(); });
    QObject::connect(view, &EventListView::altEndPressed, self, [this] { pickEnd(); });
    QObject::connect(view, &EventListView::viewportMoved, self, [this] { reportViewport(); });

    // The list opens on its last line, current and selected.
    selectionToView(true, QAbstractItemView::EnsureVisible);
}

QToolButton* EventListPage::Impl::jumpButton(const char* name, int tag, bool next) {
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setProperty("jumpCode", tag);
    b->setArrowType(next ? Qt::RightArrow : Qt::LeftArrow);
    b->setAutoRaise(true);
    b->setIconSize(QSize(10, 10));
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(next ? QStringLiteral("Перейти к следующему") : QStringLiteral("Перейти к предыдущему"));
    QObject::connect(b, &QToolButton::clicked, self, [this, tag] { jump(tag); });
    return b;
}

QWidget* EventListPage::Impl::buildFilterPanel() {
    auto* panel = new QWidget;
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);

    // Three rows of three kinds: the previous button, the check box, the next button.
    auto* kinds = new QGridLayout;
    kinds->setHorizontalSpacing(2);
    kinds->setVerticalSpacing(0);
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        const KindControls& k = kKinds[i];
        const int tag = static_cast<int>(k.kind);
        auto* box = new QCheckBox(QString::fromUtf8(eventlog::kindCaption(k.kind)));
        box->setObjectName(QString::fromLatin1(k.box));
        box->setChecked(list.kindChecked(k.kind));
        QObject::connect(box, &QCheckBox::clicked, self, [this, kind = k.kind](bool checked) {
            list.setKindChecked(kind, checked);
            runFilter(false);
        });
        const int r = static_cast<int>(i / 3);
        const int c = static_cast<int>(i % 3) * 4;
        kinds->addWidget(jumpButton(k.previous, tag, false), r, c);
        kinds->addWidget(box, r, c + 1);
        kinds->addWidget(jumpButton(k.next, 100 + tag, true), r, c + 2);
        if (i % 3 != 2) kinds->setColumnMinimumWidth(c + 3, 12);
    }
    row->addLayout(kinds);
    row->addSpacing(16);

    auto* interval = new QGridLayout;
    interval->setVerticalSpacing(2);
    home = new DateTimePickers;
    home->setObjectName(QStringLiteral("intervalStartPickers"));
    home->dateEdit()->setObjectName(QStringLiteral("intervalStartDate"));
    home->timeEdit()->setObjectName(QStringLiteral("intervalStartTime"));
    end = new DateTimePickers;
    end->setObjectName(QStringLiteral("intervalEndPickers"));
    end->dateEdit()->setObjectName(QStringLiteral("intervalEndDate"));
    end->timeEdit()->setObjectName(QStringLiteral("intervalEndTime"));
    home->setSeconds(list.intervalStart());
    end->setSeconds(list.intervalEnd());
    interval->addWidget(new QLabel(QStringLiteral("с")), 0, 0);
    interval->addWidget(home, 0, 1);
    interval->addWidget(new QLabel(QStringLiteral("по")), 1, 0);
    interval->addWidget(end, 1, 1);

    auto* reInterval = new QPushButton(QStringLiteral("Обновить дату"));
    reInterval->setObjectName(QStringLiteral("applyIntervalButton"));
    reInterval->setToolTip(QStringLiteral("Обновить информацию после выбора интервала"));
    QObject::connect(reInterval, &QPushButton::clicked, self, [this] { runFilter(false); });
    auto* reView = new QPushButton(QStringLiteral("Полный журнал"));
    reView->setObjectName(QStringLiteral("fullLogButton"));
    reView->setToolTip(QStringLiteral("Просмотр журнала за весь интервал"));
    QObject::connect(reView, &QPushButton::clicked, self, [this] { runFilter(true); });
    interval->addWidget(reInterval, 0, 2);
    interval->addWidget(reView, 1, 2);

    summary = new QCheckBox(QStringLiteral("Обобщение"));
    summary->setObjectName(QStringLiteral("summaryBox"));
    summary->setChecked(doc.summary());
    QObject::connect(summary, &QCheckBox::clicked, self, [this](bool on) { switchSummary(on); });
    interval->addWidget(summary, 2, 1);
    row->addLayout(interval);
    row->addStretch(1);
    return panel;
}

void EventListPage::Impl::buildMenus() {
    popup = new QMenu(self);
    popup->setObjectName(QStringLiteral("eventListMenu"));
    popup->addAction(QStringLiteral("Выделить все"), self, [this] { self->selectAllLines(); });
    popup->addSeparator();
    popup->addAction(QStringLiteral("Копировать в буфер"), self, [this] { self->copySelection(); });
    QObject::connect(view, &QWidget::customContextMenuRequested, self,
                     [this](const QPoint& pos) { popup->popup(view->viewport()->mapToGlobal(pos)); });

    columns = new QMenu(self);
    const eventlog::ColumnSet& set = doc.columnSet();
    columns->setObjectName(QString::fromStdString(set.menuName()));
    for (std::size_t i = 0; i < set.menuItems().size(); ++i) {
        QAction* a = columns->addAction(QString::fromStdString(set.menuItems()[i].caption));
        a->setCheckable(true);
        a->setChecked(set.menuItems()[i].checked);
        QObject::connect(a, &QAction::triggered, self, [this, item = static_cast<int>(i)] { toggleColumn(item); });
    }
    QHeaderView* header = view->horizontalHeader();
    QObject::connect(header, &QWidget::customContextMenuRequested, self, [this, header](const QPoint& pos) {
        // Just below the header, where the click was.
        columns->popup(header->mapToGlobal(QPoint(pos.x(), header->height())));
    });
}

void EventListPage::Impl::applyColumns() {
    // The widths are pixels of a form drawn in an 8-point sans serif, where a date took
    // some 50 pixels; a wider font widens every column alike, so that a date still fits.
    const double scale = std::max(1.0, view->fontMetrics().horizontalAdvance(QStringLiteral("07.05.2008")) / 50.0);
    const auto& set = doc.columnSet().columns();
    for (std::size_t c = 0; c < set.size(); ++c) {
        const int column = static_cast<int>(c);
        const int width = set[c].width;
        if (width <= 0) {
            view->setColumnHidden(column, true);
        } else {
            view->setColumnHidden(column, false);
            const int designed = static_cast<int>(width * scale + 0.5);
            // The event's details ("Запись" names the setpoint and both values) are read
            // whole; every other column keeps its designed width unless its caption is wider.
            if (set[c].caption == kEventCaption) setColumnWidthToContents(view, column, designed);
            else setColumnWidthKeepingCaption(view, column, designed);
        }
    }
}

void EventListPage::Impl::toggleColumn(int item) {
    eventlog::ColumnSet& set = doc.columnSet();
    if (!set.toggle(item)) return;
    const QList<QAction*> actions = columns->actions();
    for (std::size_t i = 0; i < set.menuItems().size() && i < static_cast<std::size_t>(actions.size()); ++i)
        actions[static_cast<qsizetype>(i)]->setChecked(set.menuItems()[i].checked);
    applyColumns();
}

void EventListPage::Impl::selectionFromView() {
    if (syncing) return;
    const QModelIndex current = view->selectionModel()->currentIndex();
    if (current.isValid()) list.clickLine(static_cast<std::size_t>(current.row()));
    list.clearSelection();
    for (const QItemSelectionRange& r : view->selectionModel()->selection())
        list.selectRange(static_cast<std::size_t>(r.top()), static_cast<std::size_t>(r.bottom()));
}

void EventListPage::Impl::selectionToView(bool scroll, QAbstractItemView::ScrollHint hint) {
    syncing = true;
    QItemSelectionModel* sm = view->selectionModel();
    const int lastColumn = model->columnCount() - 1;
    QItemSelection selection;
    const auto& flags = list.lineSelected();
    for (std::size_t l = 0; l < flags.size();) {
        if (!flags[l]) {
            ++l;
            continue;
        }
        std::size_t e = l;
        while (e + 1 < flags.size() && flags[e + 1]) ++e;
        selection.select(model->index(static_cast<int>(l), 0), model->index(static_cast<int>(e), lastColumn));
        l = e + 1;
    }
    const auto current = list.currentLine();
    if (current && *current < list.lineCount()) {
        const QModelIndex index = model->index(static_cast<int>(*current), 0);
        sm->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        if (scroll) view->scrollTo(index, hint);
    } else {
        sm->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    sm->select(selection, QItemSelectionModel::ClearAndSelect);
    syncing = false;
    reportViewport();
}

void EventListPage::Impl::reportViewport() {
    if (!view) return;
    list.setPageLines(view->pageLines());
    list.setTopLine(view->topLine());
}

void EventListPage::Impl::runFilter(bool fullLog) {
    reportViewport();
    list.setInterval(home->seconds(), end->seconds());
    if (fullLog) list.showFullLog();
    else list.applyFilter();
    // The filter corrects an interval outside the log or turned round.
    home->setSeconds(list.intervalStart());
    end->setSeconds(list.intervalEnd());
    syncing = true;
    model->reset();
    syncing = false;
    if (list.currentLine()) {
        selectionToView(true, QAbstractItemView::PositionAtTop);
        view->setFocus();
    } else {
        selectionToView(false, QAbstractItemView::EnsureVisible);
        view->scrollToTop();
    }
}

void EventListPage::Impl::jump(int tag) {
    view->setFocus();
    const auto found = list.jumpByTag(tag);
    selectionToView(found.has_value(), QAbstractItemView::EnsureVisible);
}

void EventListPage::Impl::pickStart() {
    if (!list.setIntervalStartToCurrent()) return;
    home->setSeconds(list.intervalStart());
    emit self->intervalStartPicked(list.intervalStart());
}

void EventListPage::Impl::pickEnd() {
    if (!list.setIntervalEndToCurrent()) return;
    end->setSeconds(list.intervalEnd());
    emit self->intervalEndPicked(list.intervalEnd());
}

void EventListPage::Impl::switchSummary(bool on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    doc.setSummary(on);
    model->textsChanged();
    QApplication::restoreOverrideCursor();
    emit self->rowsRedecoded();
}

EventListPage::EventListPage(eventlog::ListDocument& document, QWidget* parent)
    : QWidget(parent), m_impl(new Impl(this, document)) {
    m_impl->build();
}

EventListPage::~EventListPage() {
    // The list and its model signal on their way out, and their connections reach the Impl.
    deleteChildWidgets(this);
    delete m_impl;
    m_impl = nullptr;
}

QTableView* EventListPage::listView() const { return m_impl->view; }
QMenu* EventListPage::popupMenu() const { return m_impl->popup; }
QMenu* EventListPage::columnMenu() const { return m_impl->columns; }

void EventListPage::selectAllLines() {
    m_impl->view->selectAll();
    m_impl->list.selectAll();
}

void EventListPage::copySelection() {
    const auto e = reports::buildEventListExport(m_impl->doc);
    if (!e) {
        QMessageBox::information(window(), MainWindow::caption(), QString::fromUtf8(reports::kNothingSelected));
        return;
    }
    copyExportText(this, reports::eventListClipboardText(*e));
}

void EventListPage::reload() {
    m_impl->syncing = true;
    m_impl->model->reset();
    m_impl->syncing = false;
    m_impl->selectionToView(true, QAbstractItemView::EnsureVisible);
}

void EventListPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_impl->shownOnce) return;
    m_impl->shownOnce = true;
    // Only now has the list its size: bring the current line into view once laid out.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (const auto current = m_impl->list.currentLine(); current && *current < m_impl->list.lineCount())
                m_impl->view->scrollTo(m_impl->model->index(static_cast<int>(*current), 0));
            m_impl->reportViewport();
        },
        Qt::QueuedConnection);
}

}  // namespace lumo::gui
