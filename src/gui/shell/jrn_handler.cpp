#include "gui/shell/jrn_handler.h"

#include <QProcess>
#include <QSettings>

#include "core/app/ini.h"

namespace lumo::gui {

QString jrnSttCommandLine(const QString& registeredCommand, const QString& path) {
    const int at = registeredCommand.indexOf(QStringLiteral("%1"));
    if (at < 0) return {};
    QString line = registeredCommand;
    line.replace(at, 2, path);
    return line;
}

static QString registeredCommand(const std::filesystem::path& optSpo) {
#ifdef _WIN32
    (void)optSpo;
    QSettings reg(QStringLiteral("HKEY_CLASSES_ROOT\\lumo.jrnstt\\shell\\open\\command"), QSettings::NativeFormat);
    return reg.value(QStringLiteral("Default")).toString();
#else
    const auto ini = app::IniFile::load(optSpo);
    return ini ? QString::fromStdString(ini->value("Programs", "JrnStt", "")) : QString();
#endif
}

bool startJrnSttHandler(const QString& path, const std::filesystem::path& optSpo) {
    const QString line = jrnSttCommandLine(registeredCommand(optSpo), path);
    if (line.isEmpty()) return false;
    QStringList words = QProcess::splitCommand(line);
    if (words.isEmpty()) return false;
    const QString program = words.takeFirst();
    return QProcess::startDetached(program, words);
}

}  // namespace lumo::gui
