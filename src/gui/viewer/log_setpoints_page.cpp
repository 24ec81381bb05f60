#include "gui/viewer/log_setpoints_page.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/analysis/log_setpoints.h"
#include "core/analysis/log_setpoints_panel.h"
#include "core/analysis/log_setpoints_save.h"
#include "core/analysis/setpoint_tree.h"
#include "core/app/path_text.h"
#include "core/eventlog/list_document.h"
#include "gui/shell/child_window.h"
#include "gui/shell/main_window.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/save_dialog.h"
#include "gui/shell/teardown.h"
#include "gui/viewer/date_time_pickers.h"
#include "gui/viewer/log_setpoints_panel_view.h"
#include "gui/viewer/log_setpoints_tree_view.h"

namespace lumo::gui {
namespace {

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

}  // namespace

class LogSetpointsPage::Impl {
public:
    explicit Impl(eventlog::ListDocument& d)
        : setpoints(d.list(), analysis::LogSetpointsOptions{d.locale(), nullptr, nullptr}),
          tree(analysis::shownTree(d.log().version(), setpoints.table())) {}

    analysis::LogSetpoints setpoints;
    std::optional<analysis::SetpointTree> tree;
    QString logPath;

    QLabel* label = nullptr;  // setpointsMomentLabel
    QRadioButton* lineMode = nullptr;
    QRadioButton* dateMode = nullptr;
    DateTimePickers* pickers = nullptr;
    QPushButton* refresh = nullptr;
    QPushButton* fullLog = nullptr;
    QToolButton* save = nullptr;
    SetpointTreeView* treeView = nullptr;
    SetpointPanelView* panel = nullptr;
};

LogSetpointsPage::LogSetpointsPage(eventlog::ListDocument& document, QWidget* parent)
    : QWidget(parent), m_impl(std::make_unique<Impl>(document)) {
    Impl& m = *m_impl;
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->setSpacing(2);
    root->addWidget(makeMomentBar());

    auto* body = new QHBoxLayout;
    body->setSpacing(2);
    root->addLayout(body, 1);
    body->addWidget(makeEvaluationColumn());
    // In the middle the tree, on the right the parameter panel.
    m.treeView = new SetpointTreeView(m.tree ? &*m.tree : nullptr, this);
    body->addWidget(m.treeView, 1);
    m.panel = new SetpointPanelView(this);
    body->addWidget(m.panel);

    connectControls();
    syncControls();
}

// The tool bar: what the tree shows and at which moment.
QWidget* LogSetpointsPage::makeMomentBar() {
    Impl& m = *m_impl;
    auto* bar = new QFrame(this);
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(4, 2, 4, 2);
    barRow->setSpacing(0);
    barRow->addWidget(caption(QStringLiteral("    Группы уставок,"), bar));
    barRow->addSpacing(40);
    barRow->addWidget(caption(QStringLiteral("значения уставок на "), bar));
    m.label = new QLabel(bar);
    m.label->setObjectName(QStringLiteral("setpointsMomentLabel"));
    // Room for a whole date and time before the first evaluation sets one.
    m.label->setMinimumWidth(m.label->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000 00:00:00")) + 8);
    barRow->addWidget(m.label);
    barRow->addStretch(1);
    return bar;
}

// On the left: the evaluation point and the save.
QWidget* LogSetpointsPage::makeEvaluationColumn() {
    Impl& m = *m_impl;
    auto* left = new QFrame(this);
    left->setFrameStyle(QFrame::Panel | QFrame::Raised);
    left->setMinimumWidth(220);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->addWidget(caption(QStringLiteral("Показать"), left));
    leftColumn->addWidget(caption(QStringLiteral("уставки на: "), left));
    m.lineMode = new QRadioButton(QStringLiteral("Строку журнала"), left);
    m.lineMode->setObjectName(QStringLiteral("byLineMode"));
    m.lineMode->setChecked(true);
    m.dateMode = new QRadioButton(QStringLiteral("Заданную дату"), left);
    m.dateMode->setObjectName(QStringLiteral("byDateMode"));
    leftColumn->addWidget(m.lineMode);
    leftColumn->addWidget(m.dateMode);
    m.pickers = new DateTimePickers(left);
    m.pickers->dateEdit()->setObjectName(QStringLiteral("setpointsDate"));
    m.pickers->timeEdit()->setObjectName(QStringLiteral("setpointsTime"));
    leftColumn->addWidget(m.pickers);
    m.refresh = new QPushButton(QStringLiteral("Обновить данные"), left);
    m.refresh->setObjectName(QStringLiteral("refreshSetpointsButton"));
    m.refresh->setToolTip(QStringLiteral("Обновить информацию согласно заданной дате"));
    leftColumn->addWidget(m.refresh);
    leftColumn->addSpacing(12);
    m.fullLog = new QPushButton(QStringLiteral("Полный журнал"), left);
    m.fullLog->setObjectName(QStringLiteral("fullLogSetpointsButton"));
    m.fullLog->setToolTip(QStringLiteral("Показать уставки полного журнала"));
    leftColumn->addWidget(m.fullLog);
    leftColumn->addSpacing(12);
    auto* saveRow = new QHBoxLayout;
    saveRow->addWidget(caption(QStringLiteral("Сохранить уставки"), left));
    m.save = new QToolButton(left);
    m.save->setObjectName(QStringLiteral("saveSetpointsButton"));
    m.save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m.save->setToolTip(QStringLiteral("Сохранить текущие уставки в файл"));
    saveRow->addWidget(m.save);
    saveRow->addStretch(1);
    leftColumn->addLayout(saveRow);
    leftColumn->addStretch(1);
    return left;
}

void LogSetpointsPage::connectControls() {
    Impl& m = *m_impl;
    connect(m.lineMode, &QRadioButton::clicked, this, [this] {
        m_impl->setpoints.setMode(analysis::EvaluationMode::Line);
        evaluated();
    });
    connect(m.dateMode, &QRadioButton::clicked, this, [this] {
        m_impl->setpoints.setMode(analysis::EvaluationMode::Date);
        evaluated();
    });
    connect(m.pickers, &DateTimePickers::edited, this,
            [this] { m_impl->setpoints.setPickerTime(m_impl->pickers->seconds()); });
    connect(m.refresh, &QPushButton::clicked, this, [this] {
        m_impl->setpoints.setPickerTime(m_impl->pickers->seconds());
        m_impl->setpoints.refresh();
        evaluated();
    });
    connect(m.fullLog, &QPushButton::clicked, this, [this] {
        if (m_impl->setpoints.log().empty()) return;
        m_impl->setpoints.showFullLog();
        emit listSelectionChanged();
        evaluated();
    });
    connect(m.save, &QToolButton::clicked, this, &LogSetpointsPage::saveSetpoints);
    connect(m.treeView, &SetpointTreeView::nodeRequested, this, [this](QTreeWidgetItem* item) { showNode(item); });
}

LogSetpointsPage::~LogSetpointsPage() {
    // The pickers' and the tree's connections reach m_impl: they go while it is there.
    deleteChildWidgets(this);
}

const analysis::LogSetpoints& LogSetpointsPage::setpoints() const { return m_impl->setpoints; }
const std::optional<analysis::SetpointTree>& LogSetpointsPage::tree() const { return m_impl->tree; }

void LogSetpointsPage::pageShown() {
    m_impl->setpoints.evaluate();
    evaluated();
}

void LogSetpointsPage::pickLine(std::size_t line) {
    if (m_impl->setpoints.pickLine(line)) m_impl->pickers->setSeconds(m_impl->setpoints.pickerTime());
}

void LogSetpointsPage::setPickerTime(std::int64_t seconds) {
    m_impl->setpoints.setPickerTime(seconds);
    m_impl->pickers->setSeconds(seconds);
}

void LogSetpointsPage::setLogPath(const QString& path) { m_impl->logPath = path; }

QString LogSetpointsPage::logPath() const {
    if (!m_impl->logPath.isEmpty()) return m_impl->logPath;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* child = qobject_cast<ChildWindow*>(w); child && !child->documentPath().isEmpty())
            return child->documentPath();
    return {};
}

void LogSetpointsPage::saveSetpoints() {
    analysis::LogSetpoints& sp = m_impl->setpoints;
    // The clock stamp and the cleared password go into the page's table before the
    // dialog, as the table the page evaluated is the one written.
    if (const auto ready = analysis::prepareLogSetpointsSave(sp.table(), sp.label(), sp.locale(), sp.families());
        !ready) {
        QMessageBox::warning(this, MainWindow::caption(), q(ready.text()));
        return;
    }
    const std::filesystem::path proposed =
        analysis::proposedLogSetpointsPath(archiveRootOf(this), logPath().toStdString());
    SaveRequest request;
    request.folder = q(app::pathToUtf8(proposed.parent_path()));
    request.proposedName = q(app::pathToUtf8(proposed.filename()));
    request.filter = QString::fromUtf8(analysis::kUstDialogFilter);
    request.defaultSuffix = QString::fromUtf8(analysis::kUstExtension);
    const QString path = chooseSavePath(this, request);
    if (path.isEmpty()) return;
    const Outcome saved = analysis::saveLogSetpoints(sp, app::pathFromUtf8(path.toStdString()));
    if (!saved) QMessageBox::warning(this, MainWindow::caption(), q(saved.text()));
}

void LogSetpointsPage::evaluated() {
    syncControls();
    // EvaluateLogSetpoints ends by showing the selected node again with the new values.
    if (QTreeWidgetItem* item = m_impl->treeView->currentItem()) showNode(item);
}

void LogSetpointsPage::syncControls() {
    Impl& m = *m_impl;
    const bool dateMode = m.setpoints.mode() == analysis::EvaluationMode::Date;
    m.lineMode->setChecked(!dateMode);
    m.dateMode->setChecked(dateMode);
    m.pickers->setEnabled(m.setpoints.pickersEnabled());
    m.refresh->setEnabled(m.setpoints.pickersEnabled());
    m.pickers->setSeconds(m.setpoints.pickerTime());
    m.label->setText(q(m.setpoints.label()));
}

void LogSetpointsPage::showNode(QTreeWidgetItem* item) {
    const Impl& m = *m_impl;
    const auto style = analysis::treeStyle(m.treeView->treeNumber());
    m_impl->panel->showPanel(analysis::showSetpointNode(SetpointTreeView::nodeOf(item), style, m.setpoints));
}

}  // namespace lumo::gui
