#include "cli/report_output.h"

#include <ctime>
#include <iostream>

#ifdef LUMO_HAVE_PRINT
#include <QGuiApplication>

#include "core/app/path_text.h"
#include "print/report_painter.h"
#endif

namespace lumo::cli {

bool pdfAvailable() {
#ifdef LUMO_HAVE_PRINT
    return true;
#else
    return false;
#endif
}

std::optional<int> readReportOutput(Args& args, ReportOutput& out, const std::string& what) {
    out.pdf = args.option("pdf");
    out.tsv = args.flag("tsv");
    if (out.pdf && out.tsv) return usageError(what + ": give either --pdf or --tsv");
    if (out.pdf && out.pdf->empty()) return usageError(what + ": --pdf needs a file name");
    if (out.pdf && !pdfAvailable())
        return usageError(what + ": this lumo-cli was built without Qt and cannot write PDF (use --tsv)");
    return std::nullopt;
}

std::string reportPrintTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char buf[32];
    std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M:%S", &local);
    return buf;
}

int emitReports(const std::vector<reports::PrintedReport>& reports, const ReportOutput& out) {
    if (out.tsv || !out.pdf) {
        for (std::size_t i = 0; i < reports.size(); ++i) {
            if (i) std::cout << "\n";
            std::cout << reports::reportTsv(reports[i]);
        }
        std::cout << std::flush;
        return kOk;
    }
#ifdef LUMO_HAVE_PRINT
    // Qt's notes about the environment of a program without a screen are not ours to show.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtWarningMsg && message.startsWith(QStringLiteral("QStandardPaths:"))) return;
        std::cerr << message.toLocal8Bit().constData() << "\n";
    });
    static int argc = 1;
    static char name[] = "lumo-cli";
    static char* argv[] = {name, nullptr};
    const auto app = print::makeOffscreenApplication(argc, argv);
    std::string error;
    int pages = 0;
    const std::filesystem::path file = app::pathFromUtf8(*out.pdf);
    if (!print::writeReportsPdf(file, reports, QString::fromStdString(reportPrintTime()), &error, &pages)) {
        std::cerr << error << "\n";
        return kFailed;
    }
    std::cout << *out.pdf << ": " << pages << (pages == 1 ? " page" : " pages") << "\n";
    return kOk;
#else
    return kUsage;
#endif
}

}  // namespace lumo::cli
