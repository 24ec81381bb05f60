#include "gui/settings/key_filters.h"

namespace lumo::gui {

namespace {
constexpr QChar kBackspace(0x08);

// The appended text as a number; -1 when it does not read as one (too long, say).
long long appendedValue(const QString& boxText, QChar digit) {
    bool ok = false;
    const long long v = (boxText + digit).toLongLong(&ok);
    return ok ? v : -1;
}
}  // namespace

bool acceptAddressKey(const QString& boxText, QChar key) {
    if (key == kBackspace) return true;
    if (!key.isDigit() || key.unicode() > '9') return false;
    const long long v = appendedValue(boxText, key);
    return v >= 1 && v <= kMaxAddress;
}

bool acceptPeriodKey(const QString& boxText, QChar key) {
    if (key == kBackspace) return true;
    if (!key.isDigit() || key.unicode() > '9') return false;
    const long long v = appendedValue(boxText, key);
    return v >= 0 && v <= kMaxPeriod;
}

int periodFromBox(const QString& boxText) {
    bool ok = false;
    const int v = boxText.trimmed().toInt(&ok);
    return ok && v >= 0 ? v : kDefaultPeriod;
}

}  // namespace lumo::gui
