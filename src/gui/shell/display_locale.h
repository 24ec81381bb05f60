#pragma once
// The one number and date format of the window program. It is chosen when the main window
// starts (the setting "Формат чисел и дат": the system's regional settings, or Russian)
// and again on "Применить"; every window, export and date editor made after that takes it
// from here. Windows already open keep the format they were made with.
//
// Qt's default locale is Russian whatever the format: month and day names in calendars,
// and the texts of Qt's own controls, are Russian like every other text of the program,
// while the digits follow the chosen format (each date editor is given its pattern).

#include <QString>

#include <string_view>

#include "core/text/locale.h"

class QDateEdit;
class QTimeEdit;

namespace lumo::gui {

// Before the first setDisplayLocale: Russian.
const text::Locale& displayLocale();
void setDisplayLocale(const text::Locale& locale);

// A pattern of text::Locale's letters in Qt's date-time letters ("dd.MM.yyyy" stays,
// "hh:nn:ss" becomes "HH:mm:ss"). `dateOnly`: 'm' is the month, as in formatDate.
QString qtPattern(std::string_view pattern, bool dateOnly);

// The display locale's short date and long time on a date and a time editor, with the
// Russian calendar.
void followDisplayLocale(QDateEdit* date);
void followDisplayLocale(QTimeEdit* time);

}  // namespace lumo::gui
