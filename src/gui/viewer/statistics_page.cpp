#include "gui/viewer/statistics_page.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "core/analysis/stats_page.h"
#include "core/eventlog/list_document.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/teardown.h"
#include "gui/viewer/date_time_pickers.h"
#include "gui/viewer/statistics_chart.h"

namespace lumo::gui {
namespace {

QColor colourOf(const analysis::Rgb& c) { return QColor(c.red, c.green, c.blue); }

// The stop chart keeps this height however small the window gets.
constexpr int kStopChartMinimumHeight = 280;

QTableWidgetItem* readOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

class StatisticsPageWidget::Impl {
public:
    Impl(const eventlog::ListDocument& d) : document(d), page(d.log(), d.list().hiddenBlock().size, d.locale()) {}

    const eventlog::ListDocument& document;
    analysis::StatisticsPage page;

    QTableWidget* grid = nullptr;
    QLabel* fill = nullptr;
    DateTimePickers* start = nullptr;
    DateTimePickers* end = nullptr;
    QPushButton* refresh = nullptr;
    QPushButton* full = nullptr;
    QRadioButton* workRadio = nullptr;
    QRadioButton* stopsRadio = nullptr;
    QStackedWidget* charts = nullptr;
    StatisticsChart* workChart = nullptr;
    StatisticsChart* stopChart = nullptr;
    QTableWidget* stopTable = nullptr;
    QLabel* stopTotal = nullptr;
    QMenu* menu = nullptr;

    void showPickers() {
        start->setSeconds(page.pickerStart());
        end->setSeconds(page.pickerEnd());
    }
    void takePickers() { page.setPickers(start->seconds(), end->seconds()); }
    void drawWorkDiagram();
    void drawStopStatistics();
    void addCounts(QWidget* owner, QVBoxLayout* left);
    void addInterval(QWidget* owner, QVBoxLayout* left);
    void addChartChoice(QWidget* owner, QVBoxLayout* left);
    void makeCharts(QWidget* owner);
    void makeMenu(StatisticsPageWidget* owner);
    StatisticsChart* shownChart() const {
        return page.shownChart() == analysis::StatsChart::WorkDiagram ? workChart : stopChart;
    }
};

void StatisticsPageWidget::Impl::drawWorkDiagram() {
    const analysis::WorkDiagram& d = page.workDiagram();
    if (!d.drawn) {
        workChart->clear();
        return;
    }
    std::vector<StatisticsChart::Slice> slices;
    for (int i = 0; i < analysis::kWorkStateCount; ++i) {
        const analysis::PieSlice& s = d.slices[static_cast<std::size_t>(i)];
        slices.push_back({q(s.label), s.value, colourOf(s.colour),
                          q(analysis::percentText(d.totals.seconds[static_cast<std::size_t>(i)], d.totals.total(),
                                                  document.locale()))});
    }
    workChart->setPie(q(d.title), slices, q(d.foot));
}

void StatisticsPageWidget::Impl::drawStopStatistics() {
    const analysis::StopStatistics& st = page.stopStatistics();
    std::vector<StatisticsChart::Slice> slices;
    stopTable->setRowCount(0);
    stopTable->setRowCount(static_cast<int>(st.rows.size()));
    int row = 0;
    for (const analysis::StopRow& r : st.rows) {
        slices.push_back({q(r.name), static_cast<double>(r.count), colourOf(r.colour), q(r.percentText)});
        stopTable->setItem(row, 0, readOnlyItem(q(r.name)));
        stopTable->setItem(row, 1, readOnlyItem(q(r.countText)));
        stopTable->setItem(row, 2, readOnlyItem(q(r.percentText)));
        ++row;
    }
    // The counts' columns are 40 pixels wide, or as wide as their texts need in a font
    // larger than the 8-point one those 40 pixels were meant for.
    for (int column = 1; column <= 2; ++column) {
        stopTable->resizeColumnToContents(column);
        stopTable->setColumnWidth(column,
                                  std::max(stopTable->columnWidth(column), analysis::kStopTableNumberColumnWidth));
    }
    stopChart->setPie(q(st.title), slices, q(st.foot));
    stopTotal->setText(q(st.totalText));
}

// The counts grid and the fill label.
void StatisticsPageWidget::Impl::addCounts(QWidget* owner, QVBoxLayout* left) {
    grid = new QTableWidget(static_cast<int>(analysis::kCountRows), 2, owner);
    grid->setObjectName(QStringLiteral("statisticsGrid"));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setColumnWidth(0, 100);
    grid->horizontalHeader()->setStretchLastSection(true);
    for (std::size_t r = 0; r < analysis::kCountRows; ++r) {
        const analysis::CountRow& row = page.grid()[r];
        grid->setItem(static_cast<int>(r), 0, readOnlyItem(q(row.label)));
        grid->setItem(static_cast<int>(r), 1, readOnlyItem(q(row.text)));
    }
    grid->setFixedHeight(grid->verticalHeader()->length() + 2 * grid->frameWidth());
    grid->setFixedWidth(190);
    left->addWidget(grid);

    const analysis::FillLabel& fillText = page.fill();
    fill = new QLabel(q(fillText.label) + QStringLiteral("<b>") + q(fillText.value).toHtmlEscaped() + q(fillText.unit) +
                          QStringLiteral("</b>"),
                      owner);
    fill->setObjectName(QStringLiteral("fillLabel"));
    fill->setTextFormat(Qt::RichText);
    left->addWidget(fill);
    left->addSpacing(8);
}

// The interval's pickers and its two buttons.
void StatisticsPageWidget::Impl::addInterval(QWidget* owner, QVBoxLayout* left) {
    auto* pickers = new QGridLayout;
    start = new DateTimePickers(owner);
    start->setObjectName(QStringLiteral("chartStartPickers"));
    start->dateEdit()->setObjectName(QStringLiteral("chartStartDate"));
    start->timeEdit()->setObjectName(QStringLiteral("chartStartTime"));
    end = new DateTimePickers(owner);
    end->setObjectName(QStringLiteral("chartEndPickers"));
    end->dateEdit()->setObjectName(QStringLiteral("chartEndDate"));
    end->timeEdit()->setObjectName(QStringLiteral("chartEndTime"));
    pickers->addWidget(new QLabel(QStringLiteral("с"), owner), 0, 0);
    pickers->addWidget(start, 0, 1);
    pickers->addWidget(new QLabel(QStringLiteral("по"), owner), 1, 0);
    pickers->addWidget(end, 1, 1);
    left->addLayout(pickers);
    refresh = new QPushButton(q(analysis::page_text::kRefresh), owner);
    refresh->setObjectName(QStringLiteral("chartIntervalButton"));
    refresh->setToolTip(q(analysis::page_text::kRefreshHint));
    full = new QPushButton(q(analysis::page_text::kFull), owner);
    full->setObjectName(QStringLiteral("chartFullLogButton"));
    full->setToolTip(q(analysis::page_text::kFullHint));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(refresh);
    buttons->addWidget(full);
    left->addLayout(buttons);
    left->addSpacing(8);
}

// The choice between the two charts.
void StatisticsPageWidget::Impl::addChartChoice(QWidget* owner, QVBoxLayout* left) {
    workRadio = new QRadioButton(q(analysis::page_text::kWorkRadio), owner);
    workRadio->setObjectName(QStringLiteral("workChartMode"));
    workRadio->setChecked(true);
    stopsRadio = new QRadioButton(q(analysis::page_text::kStopsRadio), owner);
    stopsRadio->setObjectName(QStringLiteral("stopChartMode"));
    auto* choice = new QButtonGroup(owner);
    choice->addButton(workRadio);
    choice->addButton(stopsRadio);
    left->addWidget(workRadio);
    left->addWidget(stopsRadio);
    left->addStretch(1);
}

// The right side: one of the two charts; the stop chart with its table beside it.
void StatisticsPageWidget::Impl::makeCharts(QWidget* owner) {
    charts = new QStackedWidget(owner);
    workChart = new StatisticsChart(charts);
    workChart->setObjectName(QStringLiteral("workChart"));
    charts->addWidget(workChart);
    auto* stopSide = new QWidget(charts);
    auto* stopRow = new QHBoxLayout(stopSide);
    stopRow->setContentsMargins(0, 0, 0, 0);
    stopChart = new StatisticsChart(stopSide);
    stopChart->setObjectName(QStringLiteral("stopChart"));
    stopChart->setMinimumHeight(kStopChartMinimumHeight);
    stopRow->addWidget(stopChart, 1);
    auto* panel = new QWidget(stopSide);
    panel->setObjectName(QStringLiteral("stopPanel"));
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    stopTable = new QTableWidget(0, 3, panel);
    stopTable->setObjectName(QStringLiteral("stopTable"));
    QStringList headings;
    for (const char* h : analysis::kStopTableHeadings) headings << q(h);
    stopTable->setHorizontalHeaderLabels(headings);
    stopTable->verticalHeader()->hide();
    stopTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stopTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    stopTable->verticalHeader()->setDefaultSectionSize(stopTable->fontMetrics().height() + 6);
    stopTable->setFixedWidth(250);
    panelColumn->addWidget(stopTable, 1);
    stopTotal = new QLabel(panel);
    stopTotal->setObjectName(QStringLiteral("stopTotalLabel"));
    panelColumn->addWidget(stopTotal);
    stopRow->addWidget(panel);
    charts->addWidget(stopSide);
}

// The charts' context menu: print and copy the chart shown.
void StatisticsPageWidget::Impl::makeMenu(StatisticsPageWidget* owner) {
    menu = new QMenu(owner);
    menu->setObjectName(QStringLiteral("chartMenu"));
    QAction* print = menu->addAction(q(analysis::page_text::kPrintChart));
    print->setObjectName(QStringLiteral("chartPrintAction"));
    QAction* copy = menu->addAction(q(analysis::page_text::kCopyChart));
    copy->setObjectName(QStringLiteral("chartCopyAction"));
    QObject::connect(print, &QAction::triggered, owner, [owner] { owner->printChart(); });
    QObject::connect(copy, &QAction::triggered, owner, [owner] { owner->copyChartToClipboard(); });
}

StatisticsPageWidget::StatisticsPageWidget(const eventlog::ListDocument& document, QWidget* parent)
    : QWidget(parent), m_impl(std::make_unique<Impl>(document)) {
    Impl& d = *m_impl;
    setObjectName(QStringLiteral("StatisticsPage"));

    // The left column: counts, fill, interval and the chart choice.
    auto* left = new QVBoxLayout;
    d.addCounts(this, left);
    d.addInterval(this, left);
    d.addChartChoice(this, left);
    d.makeCharts(this);

    auto* row = new QHBoxLayout(this);
    row->addLayout(left);
    row->addWidget(d.charts, 1);

    d.makeMenu(this);
    for (StatisticsChart* chart : {d.workChart, d.stopChart})
        connect(chart, &StatisticsChart::menuRequested, this, [this](const QPoint& at) { m_impl->menu->popup(at); });

    connect(d.start, &DateTimePickers::edited, this, [this] { m_impl->takePickers(); });
    connect(d.end, &DateTimePickers::edited, this, [this] { m_impl->takePickers(); });
    connect(d.refresh, &QPushButton::clicked, this, [this] { refreshDiagram(); });
    connect(d.full, &QPushButton::clicked, this, [this] { showFullLog(); });
    connect(d.workRadio, &QRadioButton::toggled, this, [this](bool on) {
        showChart(on ? analysis::StatsChart::WorkDiagram : analysis::StatsChart::StopStatistics);
    });

    d.showPickers();
    d.drawWorkDiagram();
    d.drawStopStatistics();
}

StatisticsPageWidget::~StatisticsPageWidget() {
    // The pickers' and the chart's connections reach m_impl: they go while it is there.
    deleteChildWidgets(this);
}

const analysis::StatisticsPage& StatisticsPageWidget::page() const { return m_impl->page; }

void StatisticsPageWidget::setStartPicker(std::int64_t s) {
    m_impl->start->setSeconds(s);
    m_impl->takePickers();
}

void StatisticsPageWidget::setEndPicker(std::int64_t s) {
    m_impl->end->setSeconds(s);
    m_impl->takePickers();
}

void StatisticsPageWidget::refreshDiagram() {
    Impl& d = *m_impl;
    d.takePickers();
    if (!d.page.refresh()) return;
    d.showPickers();
    d.drawWorkDiagram();
    d.drawStopStatistics();
}

void StatisticsPageWidget::showFullLog() {
    Impl& d = *m_impl;
    if (!d.page.showFullLog()) return;
    d.showPickers();
    d.drawWorkDiagram();
    d.drawStopStatistics();
}

void StatisticsPageWidget::showChart(analysis::StatsChart chart) {
    Impl& d = *m_impl;
    d.page.showChart(chart);
    const bool work = chart == analysis::StatsChart::WorkDiagram;
    // The radio buttons follow when a caller other than them chose.
    if (d.workRadio->isChecked() != work) (work ? d.workRadio : d.stopsRadio)->setChecked(true);
    d.charts->setCurrentIndex(work ? 0 : 1);
}

bool StatisticsPageWidget::printChart() { return printStatisticsChart(this, *m_impl->shownChart()); }

void StatisticsPageWidget::copyChartToClipboard() {
    QApplication::clipboard()->setImage(m_impl->shownChart()->picture());
}

StatisticsChart* StatisticsPageWidget::workChart() const { return m_impl->workChart; }
StatisticsChart* StatisticsPageWidget::stopChart() const { return m_impl->stopChart; }

}  // namespace lumo::gui
