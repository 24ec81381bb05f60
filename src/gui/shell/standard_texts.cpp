#include "gui/shell/standard_texts.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace lumo::gui {

bool installStandardTexts() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // Lives as long as the application: the translator must outlast every window.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral(":/i18n/qt_standard_ru.qm"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace lumo::gui
