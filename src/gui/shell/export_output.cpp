#include "gui/shell/export_output.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <utility>

#include "core/app/path_text.h"
#include "core/text/codepage.h"
#include "gui/shell/main_window.h"
#include "gui/shell/save_dialog.h"
#include "gui/shell/worker_task.h"

namespace lumo::gui {

namespace {

// The write of one export file, a child of its window. A full log takes seconds as a
// spreadsheet, so it is written on a task. The window's deletion deletes the job, which
// waits for the write (a file written atomically has no half-way stop) and drops its
// completion; the write reaches only what its writer holds, never the window.
class ExportJob : public QObject {
public:
    ExportJob(QWidget* window, const QString& status)
        : QObject(window), m_main(qobject_cast<MainWindow*>(window->window())), m_status(status) {
        if (m_main) m_main->setStatusPanel(2, m_status);
    }
    // A window closed during the write never sees its completion: the status it set goes here.
    ~ExportJob() override {
        task.reset();
        clearStatus();
    }
    void clearStatus() {
        if (m_main && m_main->statusPanel(2) == m_status) m_main->setStatusPanel(2, QString());
    }
    std::unique_ptr<WorkerTask> task;

private:
    QPointer<MainWindow> m_main;
    QString m_status;
};

// A job has no meta-object of its own, so findChild would take any child for one.
ExportJob* runningJob(const QWidget* window) {
    if (!window) return nullptr;
    for (QObject* child : window->children())
        if (auto* job = dynamic_cast<ExportJob*>(child)) return job;
    return nullptr;
}

}  // namespace

QString askExportPath(QWidget* parent, ExportFormat format, const QString& proposedBaseName) {
    SaveRequest r;
    const bool csv = format == ExportFormat::Csv;
    r.folder = archiveFolder(parent, QStringLiteral("Report"));
    // The spreadsheet dialog also offers the newer format, which holds a full log: the
    // chosen name's extension decides which one is written.
    r.filter = csv ? QString::fromUtf8(reports::kCsvDialogFilter)
                   : QString::fromUtf8(reports::kXlsDialogFilter) + QLatin1Char('|') +
                         QString::fromUtf8(reports::kXlsxDialogFilter);
    r.defaultSuffix = QString::fromUtf8(csv ? reports::kCsvExtension : reports::kXlsExtension);
    r.proposedName = proposedBaseName + QLatin1Char('.') + r.defaultSuffix;
    return chooseSavePath(parent, r);
}

bool exportWriting(const QWidget* window) { return runningJob(window) != nullptr; }

void endExportWrite(QWidget* window) {
    while (ExportJob* job = runningJob(window)) delete job;
}

bool writeExportFile(QWidget* window, const QString& path, const ExportWriter& write) {
    if (!window || runningJob(window)) return false;
    auto* job = new ExportJob(window, QString::fromUtf8(reports::kWritingFileStatus) + path);
    job->task = startTask(
        job,
        [write, target = app::pathFromUtf8(path.toStdString())](
            const std::atomic<bool>&, const acquire::ProgressCallback&) { return write(target); },
        [window, job, path](const Outcome& written) {
            job->task.reset();
            // Not deleted from inside its own completion; no longer the window's job.
            job->setParent(nullptr);
            job->deleteLater();
            job->clearStatus();
            if (!written) {
                QMessageBox::warning(window, window->windowTitle(),
                                     written.text().empty() ? QStringLiteral("Не удалось записать файл ") + path
                                                            : QString::fromStdString(written.text()));
            }
        });
    return true;
}

bool exportTable(QWidget* window, ExportFormat format, const QString& proposedBaseName, const reports::TextTable& table,
                 const reports::TextOptions& text, const reports::SheetOptions& sheet) {
    const QString path = askExportPath(window, format, proposedBaseName);
    if (path.isEmpty()) return false;
    // The write runs after this returns: it works on its own copy of the table.
    return writeExportFile(window, path, [format, table, text, sheet](const std::filesystem::path& p) {
        return format == ExportFormat::Csv ? reports::writeCsvFile(p, table, text)
                                           : reports::writeSpreadsheetFile(p, table, sheet);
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
