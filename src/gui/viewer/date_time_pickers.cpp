#include "gui/viewer/date_time_pickers.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QTimeEdit>

#include "core/eventlog/record.h"
#include "gui/shell/display_locale.h"

namespace lumo::gui {

DateTimePickers::DateTimePickers(QWidget* parent)
    : QWidget(parent), m_date(new QDateEdit(this)), m_time(new QTimeEdit(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    followDisplayLocale(m_date);
    m_date->setCalendarPopup(true);
    // The header of a log may carry years up to 9999; records stay within 2000..2015.
    m_date->setDateRange(QDate(2000, 1, 1), QDate(9999, 12, 31));
    followDisplayLocale(m_time);
    row->addWidget(m_date);
    row->addWidget(m_time);
    auto changed = [this] {
        if (!m_setting) emit edited();
    };
    connect(m_date, &QDateEdit::dateChanged, this, changed);
    connect(m_time, &QTimeEdit::timeChanged, this, changed);
}

std::int64_t DateTimePickers::seconds() const {
    const QDate d = m_date->date();
    const QTime t = m_time->time();
    eventlog::EventTime e{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
    return e.toSeconds();
}

void DateTimePickers::setSeconds(std::int64_t seconds) {
    const eventlog::EventTime e = eventlog::EventTime::fromSeconds(seconds);
    m_setting = true;
    m_date->setDate(QDate(e.year, e.month, e.day));
    m_time->setTime(QTime(e.hour, e.minute, e.second));
    m_setting = false;
}

}  // namespace lumo::gui
