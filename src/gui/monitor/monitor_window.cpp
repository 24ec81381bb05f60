#include "gui/monitor/monitor_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "core/app/path_text.h"
#include "core/text/atomic_file.h"
#include "core/text/codepage.h"
#include "gui/shell/save_dialog.h"
#include "gui/shell/teardown.h"

namespace lumo::gui {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

QString timeText(const link::MonitorRecord& r) {
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(r.time.time_since_epoch()).count());
    return t.toString(QStringLiteral("HH:mm:ss.zzz"));
}

// Keeps the rows of the chosen kind; the filter is the proxy's only state.
class KindFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setFilter(MonitorWindow::Filter f) {
        m_filter = f;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const QModelIndex i = sourceModel()->index(row, 0, parent);
        const auto kind = static_cast<link::LinkEvent::Kind>(i.data(MonitorModel::KindRole).toInt());
        switch (m_filter) {
        case MonitorWindow::Filter::All: return true;
        case MonitorWindow::Filter::Errors: return i.data(MonitorModel::ErrorRole).toBool();
        case MonitorWindow::Filter::Requests: return kind == link::LinkEvent::Kind::Request;
        case MonitorWindow::Filter::Answers: return kind != link::LinkEvent::Kind::Request;
        }
        return true;
    }

private:
    MonitorWindow::Filter m_filter = MonitorWindow::Filter::All;
};

}  // namespace

MonitorModel::MonitorModel(std::size_t capacity, QObject* parent)
    : QAbstractTableModel(parent), m_capacity(std::max<std::size_t>(capacity, 1)) {}

int MonitorModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int MonitorModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant MonitorModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const link::MonitorRecord& r = record(index.row());
    if (role == ErrorRole) return r.error;
    if (role == KindRole) return static_cast<int>(r.kind);
    if (role == Qt::ForegroundRole && r.error && index.column() == Decoding) return QColor(Qt::darkRed);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
    case Time: return timeText(r);
    case Direction:
        return r.kind == link::LinkEvent::Kind::Request ? QStringLiteral("Запрос") : QStringLiteral("Ответ");
    case Port: return qs(r.port);
    case Bytes: return r.bytes.empty() ? QStringLiteral("(нет байт)") : qs(link::hexBytes(r.bytes));
    case Decoding: return qs(r.decoded);
    default: return {};
    }
}

QVariant MonitorModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case Time: return QStringLiteral("Время");
    case Direction: return QStringLiteral("Направление");
    case Port: return QStringLiteral("Порт");
    case Bytes: return QStringLiteral("Байты");
    case Decoding: return QStringLiteral("Расшифровка");
    default: return {};
    }
}

void MonitorModel::append(std::vector<link::MonitorRecord> records) {
    if (records.empty()) return;
    if (records.size() > m_capacity)
        records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(m_capacity));
    const std::size_t overflow =
        m_rows.size() + records.size() > m_capacity ? m_rows.size() + records.size() - m_capacity : 0;
    if (overflow > 0) {
        beginRemoveRows({}, 0, static_cast<int>(overflow) - 1);
        m_rows.erase(m_rows.begin(), m_rows.begin() + static_cast<std::ptrdiff_t>(overflow));
        endRemoveRows();
    }
    const int first = static_cast<int>(m_rows.size());
    beginInsertRows({}, first, first + static_cast<int>(records.size()) - 1);
    for (auto& r : records) m_rows.push_back(std::move(r));
    endInsertRows();
}

void MonitorModel::clear() {
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

MonitorWindow::MonitorWindow(link::LinkMonitor& monitor, QWidget* parent)
    : ChildWindow(ChildKind::LinkMonitor, parent), m_monitor(monitor) {
    setWindowTitle(QStringLiteral("Монитор обмена"));
    m_model = new MonitorModel(monitor.capacity(), this);
    auto* filter = new KindFilter(this);
    filter->setSourceModel(m_model);
    m_filter = filter;

    m_pause = new QPushButton(QStringLiteral("Пауза"), this);
    m_pause->setObjectName(QStringLiteral("monitorPause"));
    m_pause->setCheckable(true);
    auto* clear = new QPushButton(QStringLiteral("Очистить"), this);
    clear->setObjectName(QStringLiteral("monitorClear"));
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("monitorFilter"));
    m_kind->addItems({QStringLiteral("Все кадры"), QStringLiteral("Только ошибки"), QStringLiteral("Только запросы"),
                      QStringLiteral("Только ответы")});
    auto* copy = new QPushButton(QStringLiteral("Копировать"), this);
    copy->setObjectName(QStringLiteral("monitorCopy"));
    auto* save = new QPushButton(QStringLiteral("Сохранить..."), this);
    save->setObjectName(QStringLiteral("monitorSave"));

    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("monitorFrames"));
    m_view->setModel(m_filter);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setWordWrap(false);
    m_view->verticalHeader()->hide();
    // Fixed row height: thousands of frames must scroll without measuring each one.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    QHeaderView* h = m_view->horizontalHeader();
    const QFontMetrics fm = m_view->fontMetrics();
    h->resizeSection(MonitorModel::Time, fm.horizontalAdvance(QStringLiteral("00:00:00.000")) + 24);
    h->resizeSection(MonitorModel::Direction, fm.horizontalAdvance(QStringLiteral("Направление")) + 24);
    h->resizeSection(MonitorModel::Port, fm.horizontalAdvance(QStringLiteral("/dev/ttyUSB0")) + 24);
    h->resizeSection(MonitorModel::Bytes, fm.horizontalAdvance(QStringLiteral("00 ")) * 24);
    h->setStretchLastSection(true);

    m_counters = new QLabel(this);
    m_counters->setObjectName(QStringLiteral("monitorCounters"));
    m_counters->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pause);
    buttons->addWidget(clear);
    buttons->addWidget(m_kind);
    buttons->addStretch(1);
    buttons->addWidget(copy);
    buttons->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_counters);

    connect(m_pause, &QPushButton::toggled, this, [this](bool on) { m_monitor.setRecording(!on); });
    connect(clear, &QPushButton::clicked, this, &MonitorWindow::clearFrames);
    connect(m_kind, &QComboBox::currentIndexChanged, this,
            [filter](int i) { filter->setFilter(static_cast<Filter>(i)); });
    connect(copy, &QPushButton::clicked, this, &MonitorWindow::copySelection);
    connect(save, &QPushButton::clicked, this, &MonitorWindow::saveDocument);

    m_timer = new QTimer(this);
    m_timer->setInterval(kRefreshMs);
    connect(m_timer, &QTimer::timeout, this, &MonitorWindow::refresh);
    m_monitor.clear();
    m_monitor.setRecording(true);
    m_timer->start();
    refresh();
    resize(1000, 500);
}

MonitorWindow::~MonitorWindow() {
    // Nothing is gathered for a window nobody looks at.
    m_monitor.setRecording(false);
    m_timer->stop();
    deleteChildWidgets(this);
}

void MonitorWindow::refresh() {
    auto records = m_monitor.recordsAfter(m_lastSequence);
    if (!records.empty()) {
        m_lastSequence = records.back().sequence;
        QScrollBar* bar = m_view->verticalScrollBar();
        const bool atEnd = bar->value() == bar->maximum();
        m_model->append(std::move(records));
        if (atEnd) m_view->scrollToBottom();
    }
    m_counters->setText(qs(link::countersText(m_monitor.counters())));
}

void MonitorWindow::clearFrames() {
    m_monitor.clear();
    m_model->clear();
    refresh();
}

int MonitorWindow::shownRows() const { return m_filter->rowCount(); }

QString MonitorWindow::shownLine(int row) const {
    return qs(link::monitorLine(m_model->record(m_filter->mapToSource(m_filter->index(row, 0)).row())));
}

QString MonitorWindow::countersLine() const { return m_counters->text(); }

void MonitorWindow::setFilter(Filter filter) { m_kind->setCurrentIndex(static_cast<int>(filter)); }

void MonitorWindow::setPaused(bool paused) { m_pause->setChecked(paused); }

bool MonitorWindow::paused() const { return m_pause->isChecked(); }

QStringList MonitorWindow::shownLines(bool selectedOnly) const {
    QStringList lines;
    const QItemSelectionModel* selection = m_view->selectionModel();
    const bool any = selectedOnly && selection && selection->hasSelection();
    for (int row = 0; row < shownRows(); ++row)
        if (!any || selection->isRowSelected(row, {})) lines << shownLine(row);
    return lines;
}

void MonitorWindow::copySelection() {
    QApplication::clipboard()->setText(shownLines(true).join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void MonitorWindow::saveDocument() {
    SaveRequest request;
    request.title = QStringLiteral("Сохранить монитор обмена");
    request.folder = archiveFolder(this, QString());
    request.proposedName = QStringLiteral("Монитор обмена %1.txt")
                               .arg(QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy_HH-mm-ss")));
    request.filter = QStringLiteral("Текстовый файл (*.txt)|*.txt");
    request.defaultSuffix = QStringLiteral("txt");
    const QString path = chooseSavePath(this, request);
    if (path.isEmpty()) return;
    QStringList lines = shownLines(false);
    lines << QString() << countersLine();
    // Windows-1251 with CR LF, as the program's other text files for the field PCs.
    const std::string bytes = text::utf8ToCp1251(lines.join(QStringLiteral("\r\n")).toStdString() + "\r\n");
    const Outcome written = text::writeFileAtomically(app::pathFromUtf8(path.toStdString()), bytes);
    if (!written) QMessageBox::warning(this, windowTitle(), qs(written.text()));
}

}  // namespace lumo::gui
