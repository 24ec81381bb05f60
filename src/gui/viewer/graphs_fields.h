#pragma once
// Small input pieces of the page "Графики": a key filter that lets through only the
// characters a field takes, and the up-down buttons beside "max" and "min" that step the
// field's whole number within 0..32767.

#include <QObject>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace lumo::gui {

// Swallows every typed character `accepts` refuses. Keys that type nothing (arrows, Home,
// Delete) and the focus keys Tab and Escape always pass.
class KeyCharFilter : public QObject {
public:
    KeyCharFilter(std::function<bool(char32_t)> accepts, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool(char32_t)> m_accepts;
};

// Two arrow buttons stepping the number of `edit` by one; `stepped` runs after each step
// with the new text already in the field.
class UpDownButtons : public QWidget {
public:
    UpDownButtons(QLineEdit* edit, int minimum, int maximum, std::function<double(const QString&)> valueOf,
                  std::function<QString(double)> textOf, std::function<void()> stepped, QWidget* parent = nullptr);
};

}  // namespace lumo::gui
