#pragma once
// A date picker and a time picker side by side (intervalStartDate + intervalStartTime and their
// kin on every page of the viewer): the moment they show is the date of the one plus the
// time of day of the other. The viewer's pages keep times as seconds since 2000-01-01,
// the unit of the core's event times.

#include <QDateEdit>
#include <QTimeEdit>
#include <QWidget>

#include <cstdint>

namespace lumo::gui {

class DateTimePickers : public QWidget {
    Q_OBJECT
public:
    explicit DateTimePickers(QWidget* parent = nullptr);

    std::int64_t seconds() const;
    // Shows the moment without emitting `edited`.
    void setSeconds(std::int64_t seconds);

    QDateEdit* dateEdit() const { return m_date; }
    QTimeEdit* timeEdit() const { return m_time; }

signals:
    // The user changed the date or the time.
    void edited();

private:
    QDateEdit* m_date;
    QTimeEdit* m_time;
    bool m_setting = false;
};

}  // namespace lumo::gui
