#include "gui/viewer/graphs_fields.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace lumo::gui {

KeyCharFilter::KeyCharFilter(std::function<bool(char32_t)> accepts, QObject* parent)
    : QObject(parent), m_accepts(std::move(accepts)) {}

bool KeyCharFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QList<uint> chars = key->text().toUcs4();
    if (chars.isEmpty()) return false;
    const char32_t c = chars.first();
    // Tab moves on, Escape closes, Delete (0x7F) edits without typing a character.
    if (c == U'\t' || c == 0x1B || c == 0x7F) return false;
    return !m_accepts(c);
}

UpDownButtons::UpDownButtons(QLineEdit* edit, int minimum, int maximum, std::function<double(const QString&)> valueOf,
                             std::function<QString(double)> textOf, std::function<void()> stepped, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto step = [=](int direction) {
        const double v = valueOf(edit->text());
        const double whole = direction > 0 ? std::floor(v) + 1 : std::ceil(v) - 1;
        const double next = std::clamp(whole, static_cast<double>(minimum), static_cast<double>(maximum));
        edit->setText(textOf(next));
        stepped();
    };
    for (const int direction : {1, -1}) {
        auto* b = new QToolButton(this);
        b->setArrowType(direction > 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedWidth(16);
        connect(b, &QToolButton::clicked, this, [step, direction] { step(direction); });
        row->addWidget(b);
    }
}

}  // namespace lumo::gui
