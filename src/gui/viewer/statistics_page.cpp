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
#include "gui/shell/teardown.h"
#include "gui/viewer/date_time_pickers.h"
#include "gui/viewer/statistics_chart.h"

namespace lumo::gui {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
QString q(const char* s) { return QString::fromUtf8(s); }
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
    Impl(const eventlog::ListDocument& d)
        : document(d), page(d.log(), d.list().hiddenBlock().size, d.locale()) {}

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

StatisticsPageWidget::StatisticsPageWidget(const eventlog::ListDocument& document, QWidget* parent)
    : QWidget(parent), m_impl(std::make_unique<Impl>(document)) {
    Impl& d = *m_impl;
    setObjectName(QStringLiteral("StatisticsPage"));

    // The left column: counts, fill, interval and the chart choice.
    auto* left = new QVBoxLayout;
    d.grid = new QTableWidget(static_cast<int>(analysis::kCountRows), 2, this);
    d.grid->setObjectName(QStringLiteral("sgStat"));
    d.grid->horizontalHeader()->hide();
    d.grid->verticalHeader()->hide();
    d.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d.grid->setSelectionMode(QAbstractItemView::NoSelection);
    d.grid->setFocusPolicy(Qt::NoFocus);
    d.grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d.grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d.grid->verticalHeader()->setDefaultSectionSize(d.grid->fontMetrics().height() + 6);
    d.grid->setColumnWidth(0, 100);
    d.grid->horizontalHeader()->setStretchLastSection(true);
    for (std::size_t r = 0; r < analysis::kCountRows; ++r) {
        const analysis::CountRow& row = d.page.grid()[r];
        d.grid->setItem(static_cast<int>(r), 0, readOnlyItem(q(row.label)));
        d.grid->setItem(static_cast<int>(r), 1, readOnlyItem(q(row.text)));
    }
    d.grid->setFixedHeight(d.grid->verticalHeader()->length() + 2 * d.grid->frameWidth());
    d.grid->setFixedWidth(190);
    left->addWidget(d.grid);

    const analysis::FillLabel& fill = d.page.fill();
    d.fill = new QLabel(q(fill.label) + QStringLiteral("<b>") + q(fill.value).toHtmlEscaped() + q(fill.unit) +
                            QStringLiteral("</b>"),
                        this);
    d.fill->setObjectName(QStringLiteral("lbFill"));
    d.fill->setTextFormat(Qt::RichText);
    left->addWidget(d.fill);
    left->addSpacing(8);

    auto* pickers = new QGridLayout;
    d.start = new DateTimePickers(this);
    d.start->setObjectName(QStringLiteral("DiagHome"));
    d.start->dateEdit()->setObjectName(QStringLiteral("DiagDTPDateHome"));
    d.start->timeEdit()->setObjectName(QStringLiteral("DiagDTPTimeHome"));
    d.end = new DateTimePickers(this);
    d.end->setObjectName(QStringLiteral("DiagEnd"));
    d.end->dateEdit()->setObjectName(QStringLiteral("DiagDTPDateEnd"));
    d.end->timeEdit()->setObjectName(QStringLiteral("DiagDTPTimeEnd"));
    pickers->addWidget(new QLabel(QStringLiteral("с"), this), 0, 0);
    pickers->addWidget(d.start, 0, 1);
    pickers->addWidget(new QLabel(QStringLiteral("по"), this), 1, 0);
    pickers->addWidget(d.end, 1, 1);
    left->addLayout(pickers);
    d.refresh = new QPushButton(q(analysis::page_text::kRefresh), this);
    d.refresh->setObjectName(QStringLiteral("sbDiagInter"));
    d.refresh->setToolTip(q(analysis::page_text::kRefreshHint));
    d.full = new QPushButton(q(analysis::page_text::kFull), this);
    d.full->setObjectName(QStringLiteral("sbDiagFull"));
    d.full->setToolTip(q(analysis::page_text::kFullHint));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(d.refresh);
    buttons->addWidget(d.full);
    left->addLayout(buttons);
    left->addSpacing(8);

    d.workRadio = new QRadioButton(q(analysis::page_text::kWorkRadio), this);
    d.workRadio->setObjectName(QStringLiteral("RadioButton1"));
    d.workRadio->setChecked(true);
    d.stopsRadio = new QRadioButton(q(analysis::page_text::kStopsRadio), this);
    d.stopsRadio->setObjectName(QStringLiteral("RadioButton2"));
    auto* choice = new QButtonGroup(this);
    choice->addButton(d.workRadio);
    choice->addButton(d.stopsRadio);
    left->addWidget(d.workRadio);
    left->addWidget(d.stopsRadio);
    left->addStretch(1);

    // The right side: one of the two charts; the stop chart with its table beside it.
    d.charts = new QStackedWidget(this);
    d.workChart = new StatisticsChart(d.charts);
    d.workChart->setObjectName(QStringLiteral("Diagramma"));
    d.charts->addWidget(d.workChart);
    auto* stopSide = new QWidget(d.charts);
    auto* stopRow = new QHBoxLayout(stopSide);
    stopRow->setContentsMargins(0, 0, 0, 0);
    d.stopChart = new StatisticsChart(stopSide);
    d.stopChart->setObjectName(QStringLiteral("StatAvar"));
    d.stopChart->setMinimumHeight(kStopChartMinimumHeight);
    stopRow->addWidget(d.stopChart, 1);
    auto* panel = new QWidget(stopSide);
    panel->setObjectName(QStringLiteral("Panel4"));
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    d.stopTable = new QTableWidget(0, 3, panel);
    d.stopTable->setObjectName(QStringLiteral("StringGrid1"));
    QStringList headings;
    for (const char* h : analysis::kStopTableHeadings) headings << q(h);
    d.stopTable->setHorizontalHeaderLabels(headings);
    d.stopTable->verticalHeader()->hide();
    d.stopTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d.stopTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    d.stopTable->verticalHeader()->setDefaultSectionSize(d.stopTable->fontMetrics().height() + 6);
    d.stopTable->setFixedWidth(250);
    panelColumn->addWidget(d.stopTable, 1);
    d.stopTotal = new QLabel(panel);
    d.stopTotal->setObjectName(QStringLiteral("lbStopTotal"));
    panelColumn->addWidget(d.stopTotal);
    stopRow->addWidget(panel);
    d.charts->addWidget(stopSide);

    auto* row = new QHBoxLayout(this);
    row->addLayout(left);
    row->addWidget(d.charts, 1);

    d.menu = new QMenu(this);
    d.menu->setObjectName(QStringLiteral("pmDiag"));
    QAction* print = d.menu->addAction(q(analysis::page_text::kPrintChart));
    print->setObjectName(QStringLiteral("miDiagPrint"));
    QAction* copy = d.menu->addAction(q(analysis::page_text::kCopyChart));
    copy->setObjectName(QStringLiteral("miDiagCopy"));
    connect(print, &QAction::triggered, this, [this] { printChart(); });
    connect(copy, &QAction::triggered, this, [this] { copyChartToClipboard(); });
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
