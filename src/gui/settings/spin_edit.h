#pragma once
// A text box with a spinner beside it: the box keeps whatever text it was given (the
// settings may hold a value the spinner would never produce) and its keystrokes pass a
// filter; the arrows step the number within [minimum, maximum].

#include <QWidget>

#include <functional>

class QLineEdit;

namespace lumo::gui {

class SpinEdit : public QWidget {
    Q_OBJECT
public:
    using KeyFilter = std::function<bool(const QString& text, QChar key)>;

    SpinEdit(int minimum, int maximum, KeyFilter filter, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QLineEdit* lineEdit() const { return m_edit; }

signals:
    void textEdited();  // by a keystroke or an arrow
    void stepped();     // an arrow was clicked
    void left();        // the box lost the focus

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int delta);

    QLineEdit* m_edit;
    int m_min;
    int m_max;
    KeyFilter m_filter;
};

}  // namespace lumo::gui
