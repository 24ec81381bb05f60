#include "gui/shell/display_locale.h"

#include <QDateEdit>
#include <QLocale>
#include <QTimeEdit>

namespace lumo::gui {
namespace {

text::Locale& current() {
    static text::Locale locale = text::Locale::ruRU();
    return locale;
}

QLocale russian() { return QLocale(QLocale::Russian, QLocale::Russia); }

}  // namespace

const text::Locale& displayLocale() { return current(); }

void setDisplayLocale(const text::Locale& locale) {
    current() = locale;
    QLocale::setDefault(russian());
}

QString qtPattern(std::string_view pattern, bool dateOnly) {
    QString out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            // Literal text: Qt quotes with single quotes only.
            const auto end = pattern.find(c, i + 1);
            const auto stop = end == std::string_view::npos ? pattern.size() : end;
            const QString literal =
                QString::fromUtf8(pattern.substr(i + 1, stop - i - 1).data(), static_cast<qsizetype>(stop - i - 1));
            out += QLatin1Char('\'') + QString(literal).replace(QLatin1String("'"), QLatin1String("''")) +
                   QLatin1Char('\'');
            i = stop;
            continue;
        }
        switch (c) {
        case 'h': out += QLatin1Char('H'); break;  // the hour is always the 24-hour one
        case 'n': out += QLatin1Char('m'); break;
        case 'm': out += QLatin1Char(dateOnly ? 'M' : 'm'); break;
        default:
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
                if (c == 'd' || c == 'M' || c == 'y' || c == 'H' || c == 's') out += QLatin1Char(c);
                else out += QStringLiteral("'") + QLatin1Char(c) + QLatin1Char('\'');
            } else {
                out += QLatin1Char(c);
            }
        }
    }
    return out;
}

void followDisplayLocale(QDateEdit* date) {
    date->setLocale(russian());
    date->setDisplayFormat(qtPattern(displayLocale().shortDate, true));
}

void followDisplayLocale(QTimeEdit* time) {
    time->setLocale(russian());
    time->setDisplayFormat(qtPattern(displayLocale().longTime, false));
}

}  // namespace lumo::gui
