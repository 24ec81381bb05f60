#include "gui/viewer/log_setpoints_panel_view.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/analysis/log_setpoints_panel.h"
#include "gui/shell/qt_text.h"

namespace lumo::gui {
namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    if (name) label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

SetpointPanelView::SetpointPanelView(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("setpointPanel"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setMinimumWidth(230);

    m_name = makeLabel(this, "setpointNameLabel");
    QFont bold = m_name->font();
    bold.setBold(true);
    bold.setUnderline(true);
    m_name->setFont(bold);
    m_name->setWordWrap(true);
    m_current = makeLabel(this, "currentValueLabel");
    m_factory = makeLabel(this, "factoryValueLabel");
    m_minCaption = makeLabel(this, nullptr, QStringLiteral("min:"));
    m_min = makeLabel(this, "minValueLabel");
    m_maxCaption = makeLabel(this, nullptr, QStringLiteral("max:"));
    m_max = makeLabel(this, "maxValueLabel");

    // Editable only so that it can show any text of `currentValueLabel` (also "Нет данных", which is no
    // entry of the list); the line is read-only and every key is dropped.
    m_range = new QComboBox(this);
    m_range->setObjectName(QStringLiteral("rangeBox"));
    m_range->setEditable(true);
    m_range->lineEdit()->setReadOnly(true);
    m_range->setInsertPolicy(QComboBox::NoInsert);
    m_range->installEventFilter(this);
    m_range->lineEdit()->installEventFilter(this);

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_name);
    column->addSpacing(8);
    column->addWidget(new QLabel(QStringLiteral("Текущее значение:"), this));
    column->addWidget(m_current);
    column->addSpacing(6);
    column->addWidget(new QLabel(QStringLiteral("Заводская уставка:"), this));
    column->addWidget(m_factory);
    column->addSpacing(6);
    column->addWidget(new QLabel(QStringLiteral("Диапазон изменения параметра:"), this));
    auto* range = new QGridLayout;
    range->addWidget(m_minCaption, 0, 0);
    range->addWidget(m_min, 0, 1);
    range->addWidget(m_maxCaption, 1, 0);
    range->addWidget(m_max, 1, 1);
    range->setColumnStretch(1, 1);
    column->addLayout(range);
    column->addWidget(m_range);
    column->addStretch(1);

    hide();
}

void SetpointPanelView::showPanel(const analysis::SetpointPanel& panel) {
    m_range->clear();
    if (!panel.visible) {
        hide();
        return;
    }
    m_name->setText(q(panel.name));
    m_current->setText(q(panel.current));
    m_factory->setText(q(panel.factory));
    m_min->setText(q(panel.min));
    m_max->setText(q(panel.max));
    for (const auto& label : panel.range) m_range->addItem(q(label));
    m_range->setEditText(q(panel.current));

    for (QWidget* w : {static_cast<QWidget*>(m_minCaption), static_cast<QWidget*>(m_min),
                       static_cast<QWidget*>(m_maxCaption), static_cast<QWidget*>(m_max)})
        w->setVisible(!panel.isList);
    m_range->setVisible(panel.isList);
    show();
}

bool SetpointPanelView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // Tab still moves the focus on.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab) return true;
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace lumo::gui
