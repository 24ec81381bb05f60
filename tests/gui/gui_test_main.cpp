// One program for every window test class. Arguments: an optional class name to run alone,
// then the usual Qt Test options.
#include <QTest>

#include <clocale>
#include <cstdio>
#include <cstring>

#include "gui/shell/standard_texts.h"
#include "gui_test_support.h"
#include "sim/log_generator.h"
#include "sim/sim.h"

#include <QFile>

namespace lumo::gui::test {

std::vector<TestEntry>& testRegistry() {
    static std::vector<TestEntry> list;
    return list;
}

void touchFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    if (!path.toLower().endsWith(QLatin1String(".fls"))) {
        f.write("test");
        return;
    }
    // A log the viewer loads: a short generated one (the same bytes every time).
    sim::LogOptions logOptions;
    logOptions.version = 1421;
    logOptions.records = 400;
    const auto image = sim::generateLogCached(logOptions);
    f.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
}

}  // namespace lumo::gui::test

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program does: '.' for the core's own number reading, Russian standard texts.
    std::setlocale(LC_NUMERIC, "C");
    if (!lumo::gui::installStandardTexts()) {
        std::fprintf(stderr, "the Russian texts of the standard dialogs are missing\n");
        return 1;
    }
    lumo::sim::registerSimPorts();
    const char* only = nullptr;
    std::vector<char*> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (!only && argv[i][0] != '-' && i == 1) only = argv[i];
        else args.push_back(argv[i]);
    }
    int failures = 0;
    bool ran = false;
    for (const auto& entry : lumo::gui::test::testRegistry()) {
        if (only && std::strcmp(only, entry.name) != 0) continue;
        ran = true;
        auto object = entry.make();
        failures += QTest::qExec(object.get(), static_cast<int>(args.size()), args.data());
    }
    if (!ran) {
        std::fprintf(stderr, "no test class named %s\n", only ? only : "");
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
