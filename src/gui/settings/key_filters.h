#pragma once
// The keystroke rules of the settings dialog's number boxes: only digits and backspace
// are typed; a digit is refused when the box text with that digit appended, read as a
// number, leaves the box's range.

#include <QString>

namespace lumo::gui {

// Address box: the appended text must read 1..127.
bool acceptAddressKey(const QString& boxText, QChar key);
// Period box: the appended text must not read above 600.
bool acceptPeriodKey(const QString& boxText, QChar key);

// The period as the box is left: the number, or 5 when it is not a number or negative.
int periodFromBox(const QString& boxText);

inline constexpr int kMaxAddress = 127;
inline constexpr int kMaxPeriod = 600;
inline constexpr int kDefaultPeriod = 5;

}  // namespace lumo::gui
