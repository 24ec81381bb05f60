#include "gui/shell/build_info.h"

namespace lumo::gui {

BuildVersion buildVersion() { return {LUMO_VERSION_MAJOR, LUMO_VERSION_MINOR, LUMO_VERSION_PATCH, LUMO_VERSION_TWEAK}; }

QString versionLabelText(const BuildVersion& v) {
    return QString::asprintf("Версия %d.%.2d  ( Сборка %d.%.3d)", v.major, v.minor, v.release, v.build);
}

QString feedbackSubject(const QString& programFileName, const BuildVersion& v) {
    if (programFileName.isEmpty()) return QStringLiteral("Замечания к СПО ЛУМО03");
    return QStringLiteral("Замечания к СПО ЛУМО ") + programFileName +
           QString::asprintf(" версия %d.%.2d  ( сборка %d.%.3d)", v.major, v.minor, v.release, v.build);
}

}  // namespace lumo::gui
