#pragma once
// The proleptic Gregorian calendar every date of the program is checked against: the log's
// records, the controller's clock and the clock cells of a setpoints table.

namespace lumo::text {

constexpr bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The days of `month` (1 to 12) in `year`; 0 for a month outside 1 to 12.
constexpr int daysInMonth(int year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// A real date of the years 1 to 9999 and a time of day of whole seconds (no leap second).
constexpr bool isValidDateTime(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || day < 1 || day > daysInMonth(year, month)) return false;
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

}  // namespace lumo::text
