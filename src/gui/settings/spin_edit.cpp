#include "gui/settings/spin_edit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lumo::gui {

SpinEdit::SpinEdit(int minimum, int maximum, KeyFilter filter, QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_min(minimum), m_max(maximum), m_filter(std::move(filter)) {
    auto* up = new QToolButton(this);
    auto* down = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up, down}) {
        b->setFixedSize(18, 12);
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    up->setObjectName(QStringLiteral("up"));
    down->setObjectName(QStringLiteral("down"));
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->addWidget(up);
    arrows->addWidget(down);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_edit, 1);
    layout->addLayout(arrows);
    // Pasted text is held to digits too.
    m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edit));
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textEdited, this, &SpinEdit::textEdited);
    connect(m_edit, &QLineEdit::editingFinished, this, &SpinEdit::left);
    connect(up, &QToolButton::clicked, this, [this] { step(1); });
    connect(down, &QToolButton::clicked, this, [this] { step(-1); });
}

QString SpinEdit::text() const { return m_edit->text(); }

void SpinEdit::setText(const QString& text) { m_edit->setText(text); }

void SpinEdit::step(int delta) {
    bool ok = false;
    int v = m_edit->text().toInt(&ok);
    if (!ok) v = m_min - delta;
    v = std::clamp(v + delta, m_min, m_max);
    m_edit->setText(QString::number(v));
    emit textEdited();
    emit stepped();
}

bool SpinEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && event->type() == QEvent::KeyPress && m_filter) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Editing and moving keys pass; typed characters go through the box's rule.
        const QString typed = key->text();
        QChar ch;
        if (key->key() == Qt::Key_Backspace) ch = QChar(0x08);
        else if (typed.size() == 1 && typed.at(0).isPrint()) ch = typed.at(0);
        else return QWidget::eventFilter(watched, event);
        if (!m_filter(m_edit->text(), ch)) return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace lumo::gui
