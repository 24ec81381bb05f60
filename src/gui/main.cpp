// lumo: the window program. One copy runs per user: a copy started later hands its
// command-line file to the first copy and ends.
//
// Options besides the file: the full-access switch (a sole argument equal to the configured
// switch, "/Pfx=7" by default) and --demo, which opens a generated log of the simulated
// controller and the settings dialog preset to that controller.
// LUMO_FIRST_FRAME_EXIT=1 in the environment: print the time to the first frame and end
// (gui/shell/first_frame_probe.h).

#include <QApplication>
#include <QIcon>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app/path_text.h"
#include "core/app/settings_location.h"
#include "core/app/startup.h"
#include "core/platform/data_dir.h"
#include "core/text/atomic_file.h"
#include "gui/settings/settings_dialog.h"
#include "gui/shell/first_frame_probe.h"
#include "gui/shell/main_window.h"
#include "gui/shell/single_instance.h"
#include "gui/shell/standard_texts.h"
#include "sim/log_generator.h"
#include "sim/sim.h"

int main(int argc, char** argv) {
    const auto mainStart = std::chrono::steady_clock::now();
    // Answered before any window system is needed.
    if (argc == 2 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "--help") == 0)) {
        if (argv[1][2] == 'v') {
            std::printf("lumo %s\n", LUMO_VERSION);
        } else {
            std::printf(
                "Usage: lumo [FILE.fls | FILE.ust] [--demo]\n"
                "Сервисное ПО ЛУМО-2М: the window program. A file given while lumo is running\n"
                "opens in the running copy. --demo opens a log of the simulated controller.\n"
                "lumo-cli does every operation without a window.\n");
        }
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumo"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/lumo.svg")));
    // Qt set the C library's locale from the environment; the core reads and writes numbers
    // with '.' through it (strtod, printf), and shows them by its own text::Locale.
    std::setlocale(LC_NUMERIC, "C");
    if (!lumo::gui::installStandardTexts())
        std::fprintf(stderr, "lumo: the Russian texts of the standard dialogs are missing from this build\n");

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
    options.dataFolder = lumo::platform::dataFolder();
    options.arguments = arguments;

    bool opensLog = demo;
    for (const QString& a : arguments) opensLog |= a.endsWith(QStringLiteral(".fls"), Qt::CaseInsensitive);
    lumo::gui::FirstFrameProbe::installIfAsked(mainStart, opensLog);

    lumo::gui::MainWindow window(std::move(options));
    window.attachSingleInstance(&instance);
    window.show();
    if (demo) {
        // A log of the simulated controller to study at once, written once into the archive.
        const std::filesystem::path log = window.settings().archiveRoot / "Archivs" / "Fls" / "demo_1421.fls";
        std::error_code ec;
        if (!std::filesystem::exists(log, ec)) {
            std::filesystem::create_directories(log.parent_path(), ec);
            lumo::sim::LogOptions logOptions;
            logOptions.version = 1421;
            const auto image = lumo::sim::generateLog(logOptions);
            // A demo log that cannot be written shows as the viewer's own message on opening it.
            lumo::text::writeFileAtomically(log,
                                            std::string_view(reinterpret_cast<const char*>(image.data()), image.size()))
                .ignore();
        }
        window.openLog(QString::fromStdString(lumo::app::pathToUtf8(log)));
        window.openSettings();
        if (auto* dialog = window.settingsDialog()) {
            dialog->showLinkPage();
            dialog->presetLink(QStringLiteral("sim:controller:1421"), QStringLiteral("115200"), QStringLiteral("1"));
        }
    }
    return QApplication::exec();
}
