#include "gui/shell/export_output.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <QWidget>

#include "core/app/path_text.h"
#include "core/text/codepage.h"
#include "gui/shell/save_dialog.h"

namespace lumo::gui {

QString askExportPath(QWidget* parent, ExportFormat format, const QString& proposedBaseName) {
    SaveRequest r;
    const bool csv = format == ExportFormat::Csv;
    r.folder = archiveFolder(parent, QStringLiteral("Report"));
    // The spreadsheet dialog also offers the newer format, which holds a full log: the
    // chosen name's extension decides which one is written.
    r.filter = csv ? QString::fromUtf8(reports::kCsvDialogFilter)
                   : QString::fromUtf8(reports::kXlsDialogFilter) + QLatin1Char('|')
                         + QString::fromUtf8(reports::kXlsxDialogFilter);
    r.defaultSuffix = QString::fromUtf8(csv ? reports::kCsvExtension : reports::kXlsExtension);
    r.proposedName = proposedBaseName + QLatin1Char('.') + r.defaultSuffix;
    return chooseSavePath(parent, r);
}

bool writeExportFile(QWidget* window, const QString& path, const ExportWriter& write) {
    setMainStatusText(window, QString::fromUtf8(reports::kWritingFileStatus) + path);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    std::string error;
    const bool ok = write(app::pathFromUtf8(path.toStdString()), &error);
    setMainStatusText(window, QString());
    if (!ok) {
        QMessageBox::warning(window, window ? window->windowTitle() : QString(),
                             error.empty() ? QStringLiteral("Не удалось записать файл ") + path
                                           : QString::fromStdString(error));
    }
    return ok;
}

bool exportTable(QWidget* window, ExportFormat format, const QString& proposedBaseName,
                 const reports::TextTable& table, const reports::TextOptions& text,
                 const reports::SheetOptions& sheet) {
    const QString path = askExportPath(window, format, proposedBaseName);
    if (path.isEmpty()) return false;
    return writeExportFile(window, path, [&](const std::filesystem::path& p, std::string* error) {
        return format == ExportFormat::Csv ? reports::writeCsvFile(p, table, text, error)
                                           : reports::writeSpreadsheetFile(p, table, sheet, error);
    });
}

void copyExportText(QWidget* window, const std::string& utf8Text) {
    setMainStatusText(window, QString::fromUtf8(reports::kWritingClipboardStatus));
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(utf8Text));
    // Programs that take 8-bit text read it as Windows-1251 through this tag.
    const std::string bytes = text::utf8ToCp1251(utf8Text);
    data->setData(QStringLiteral("text/plain;charset=windows-1251"),
                  QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    QApplication::clipboard()->setMimeData(data);
    setMainStatusText(window, QString());
}

}  // namespace lumo::gui
