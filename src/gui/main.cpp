// lumo: the window program. One copy runs per user: a copy started later hands its
// command-line file to the first copy and ends.
//
// Options besides the file: the full-access switch (a sole argument equal to the configured
// switch, "/Pfx=7" by default) and --demo, which opens the settings dialog preset to the
// simulated controller.

#include <QApplication>
#include <QIcon>

#include <string>
#include <vector>

#include "core/app/settings_location.h"
#include "core/app/startup.h"
#include "core/platform/program_dir.h"
#include "gui/settings/settings_dialog.h"
#include "gui/shell/main_window.h"
#include "gui/shell/single_instance.h"
#include "sim/sim.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumo"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("utilities-system-monitor")));

    QStringList arguments = QApplication::arguments().mid(1);
    const bool demo = arguments.removeAll(QStringLiteral("--demo")) > 0;

    lumo::gui::SingleInstance instance(lumo::gui::instanceServerPath());
    switch (instance.claim()) {
    case lumo::gui::SingleInstance::Role::Failed: return 0;
    case lumo::gui::SingleInstance::Role::Second: {
        std::vector<std::string> words;
        for (const QString& a : arguments) words.push_back(a.toStdString());
        const std::string message = lumo::app::encodeHandOver(lumo::app::messageForArguments(words));
        instance.send(QByteArray::fromStdString(message));
        return 0;
    }
    case lumo::gui::SingleInstance::Role::First: break;
    }

    lumo::sim::registerSimPorts();
    lumo::gui::StartOptions options;
    options.location = lumo::app::defaultSettingsLocation();
    options.dataFolder = lumo::platform::programFolder();
    options.arguments = arguments;

    lumo::gui::MainWindow window(std::move(options));
    window.attachSingleInstance(&instance);
    window.show();
    if (demo) {
        window.settingsClick();
        if (auto* dialog = window.settingsDialog()) {
            dialog->showLinkPage();
            dialog->presetLink(QStringLiteral("sim:controller:1421"), QStringLiteral("115200"), QStringLiteral("1"));
        }
    }
    return QApplication::exec();
}
