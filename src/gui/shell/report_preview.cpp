#include "gui/shell/report_preview.h"

#include <QAction>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>

#include "gui/shell/main_window.h"
#include "gui/shell/save_dialog.h"
#include "print/report_painter.h"

namespace lumo::gui {

namespace {

PreviewRunner& runner() {
    static PreviewRunner r;
    return r;
}

std::function<bool()>& printerCheck() {
    static std::function<bool()> c;
    return c;
}

bool printerInstalled() {
    if (printerCheck()) return printerCheck()();
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void savePdf(QWidget* parent, const reports::PrintedReport& report, const QString& printTime) {
    SaveRequest request;
    request.title = QString::fromUtf8(kSavePdfText);
    request.proposedName =
        QString::fromStdString(report.jobTitle).simplified().replace(QLatin1Char(' '), QLatin1Char('_'));
    request.proposedName.remove(QLatin1Char(':'));
    request.proposedName += QStringLiteral(".pdf");
    request.filter = QStringLiteral("Файл PDF (*.pdf)|*.pdf");
    request.defaultSuffix = QStringLiteral("pdf");
    const QString path = chooseSavePath(parent, request);
    if (path.isEmpty()) return;
    std::string error;
    if (!print::writeReportsPdf(std::filesystem::path(path.toStdString()), {report}, printTime, &error))
        QMessageBox::critical(parent, MainWindow::caption(), QString::fromStdString(error));
}

}  // namespace

void setPreviewRunner(PreviewRunner r) { runner() = std::move(r); }
void setPrinterCheck(std::function<bool()> check) { printerCheck() = std::move(check); }

void previewReports(QWidget* parent, const std::vector<reports::PrintedReport>& reports) {
    const QString printTime = print::printTimeNow();
    const bool printer = printerInstalled();
    for (const reports::PrintedReport& report : reports) {
        if (!printer && reports::warnsWithoutPrinter(report.kind))
            QMessageBox::critical(parent, MainWindow::caption(), QString::fromUtf8(reports::kNoPrinterMessage));
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(QString::fromStdString(report.jobTitle));
        printer.setPageLayout(print::pageLayoutFor(report));
        QPrintPreviewDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("Окно для работы с отчетами"));
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&report, printTime](QPrinter* p) { print::paintReports(*p, {report}, printTime); });
        if (auto* bar = dialog.findChild<QToolBar*>()) {
            bar->addSeparator();
            QAction* save = bar->addAction(QString::fromUtf8(kSavePdfText));
            save->setObjectName(QStringLiteral("savePdf"));
            QObject::connect(save, &QAction::triggered, &dialog,
                             [&dialog, &report, printTime] { savePdf(&dialog, report, printTime); });
        }
        if (runner()) runner()(dialog, report);
        else dialog.exec();
    }
}

}  // namespace lumo::gui
