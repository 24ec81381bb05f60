#include "gui/viewer/viewer_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>
#include <new>

#include "core/analysis/log_setpoints.h"
#include "core/analysis/setpoint_tree.h"
#include "core/app/path_text.h"
#include "core/eventlog/list_document.h"
#include "core/reports/event_list_export.h"
#include "core/reports/export_names.h"
#include "core/reports/log_setpoints_export.h"
#include "core/text/atomic_file.h"
#include "gui/shell/display_locale.h"
#include "gui/shell/export_output.h"
#include "gui/shell/main_window.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/save_dialog.h"
#include "gui/shell/teardown.h"
#include "gui/shell/worker_task.h"
#include "gui/viewer/event_list_page.h"
#include "gui/viewer/graphs_page.h"
#include "gui/viewer/log_setpoints_page.h"
#include "gui/viewer/statistics_page.h"

namespace lumo::gui {

ViewerWindow::ViewerWindow(const QString& path, QWidget* parent)
    : ChildWindow(ChildKind::Viewer, parent), m_path(path) {
    setWindowTitle(path);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // A full log decodes tens of thousands of rows: the window shows that it waits.
    m_wait = new QWidget(this);
    m_wait->setObjectName(QStringLiteral("waitIndicator"));
    auto* waitText = new QLabel(QStringLiteral("Подождите, идет загрузка журнала событий..."), m_wait);
    waitText->setAlignment(Qt::AlignCenter);
    auto* waitBar = new QProgressBar(m_wait);
    waitBar->setRange(0, 0);
    waitBar->setTextVisible(false);
    auto* waitLayout = new QVBoxLayout(m_wait);
    waitLayout->addStretch(1);
    waitLayout->addWidget(waitText);
    waitLayout->addWidget(waitBar);
    waitLayout->addStretch(1);
    layout->addWidget(m_wait, 1);

    eventlog::OpenOptions options;
    options.locale = displayLocale();
    m_load = startTask(
        this,
        [file = app::pathFromUtf8(path.toStdString()), options](const std::atomic<bool>&,
                                                                const acquire::ProgressCallback&) {
            Outcome result;
            std::unique_ptr<eventlog::ListDocument> document;
            try {
                auto opened = eventlog::ListDocument::open(file, options);
                result = opened.outcome();
                document = std::move(opened).value();
            } catch (const std::bad_alloc&) {
                // The opening turns its own allocation failures into a result; what is left
                // (handing the document over) must not end the program either.
                document.reset();
                result = Outcome::failure(Fault::CannotRead,
                                          eventlog::loadErrorMessage(Fault::CannotRead, app::pathToUtf8(file)));
            }
            return std::make_pair(std::move(document), result);
        },
        [this](std::pair<std::unique_ptr<eventlog::ListDocument>, Outcome> r) {
            m_load.reset();
            if (!r.first) {
                // The window goes before the message, so that no empty viewer stays behind it.
                QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
                QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
                // The name as the user chose it, as the message has always shown it.
                const QString message = q(eventlog::loadErrorMessage(r.second.fault(), m_path.toStdString()));
                emit loadEnded();
                frame->close();
                QMessageBox::critical(owner, MainWindow::caption(), message);
                return;
            }
            m_document = std::move(r.first);
            buildPages();
            buildStatusBar();
            emit loaded();
            emit loadEnded();
        });
}

ViewerWindow::~ViewerWindow() {
    // A load still running ends first, and an export write, which reads the document's
    // rows; the pages refer to the document: they go next.
    m_load.reset();
    endExportWrite(this);
    deleteChildWidgets(this);
    m_tabs = nullptr;
}

void ViewerWindow::closeEvent(QCloseEvent* event) {
    ChildWindow::closeEvent(event);
    if (event->isAccepted() && m_load) {
        // Given up: a file waiting to open behind this one need not wait for it.
        m_load.reset();
        emit loadEnded();
    }
}

void ViewerWindow::buildPages() {
    delete m_wait;
    m_wait = nullptr;
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("viewerPages"));
    m_list = new EventListPage(*m_document);
    m_graphs = new GraphsPage(*m_document);
    m_stats = new StatisticsPageWidget(*m_document);
    m_setpoints = new LogSetpointsPage(*m_document);
    m_assignment = new IoAssignmentPage(*m_document);
    m_tabs->addTab(m_list, QStringLiteral("Журнал событий"));
    m_tabs->addTab(m_graphs, QStringLiteral("Графики"));
    m_tabs->addTab(m_stats, QStringLiteral("Статистика и диаграмма"));
    m_tabs->addTab(m_setpoints, QStringLiteral("Уставки"));
    m_tabs->addTab(m_assignment, QStringLiteral("Назначение вх/вых"));
    layout->addWidget(m_tabs, 1);

    // What one page does that another shows.
    connect(m_list, &EventListPage::lineClicked, this, [this](std::size_t line) { m_setpoints->pickLine(line); });
    connect(m_list, &EventListPage::intervalStartPicked, this, [this](std::int64_t s) {
        m_stats->setStartPicker(s);
        m_graphs->setStartPicker(s);
    });
    connect(m_list, &EventListPage::intervalEndPicked, this, [this](std::int64_t s) {
        m_stats->setEndPicker(s);
        m_graphs->setEndPicker(s);
        m_setpoints->setPickerTime(s);
    });
    connect(m_list, &EventListPage::rowsRedecoded, this, [this] { m_graphs->rowsRedecoded(); });
    connect(m_setpoints, &LogSetpointsPage::listSelectionChanged, this, [this] { m_list->reload(); });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == GraphPage) m_graphs->pageShown();
        else if (index == SetpointsPage) m_setpoints->pageShown();
    });
    // The list opens on its last line, which the setpoints page takes as a click.
    if (auto current = m_document->list().currentLine()) m_setpoints->pickLine(*current);
}

void ViewerWindow::buildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("viewerStatusBar"));
    bar->setSizeGripEnabled(false);
    static constexpr int kWidths[5] = {100, 121, 63, 90, 200};
    for (int i = 0; i < 5; ++i) {
        m_status[i] = new QLabel(q(m_document->statusBar()[static_cast<std::size_t>(i)]), bar);
        m_status[i]->setMinimumWidth(kWidths[i]);
        m_status[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addWidget(m_status[i], i == 4 ? 1 : 0);
    }
    layout()->addWidget(bar);
}

QString ViewerWindow::statusText(int panel) const {
    return panel >= 0 && panel < 5 && m_status[panel] ? m_status[panel]->text() : QString();
}

ViewerWindow::Page ViewerWindow::shownPage() const {
    return m_tabs ? static_cast<Page>(m_tabs->currentIndex()) : ListPage;
}

void ViewerWindow::showPage(Page page) {
    if (m_tabs) m_tabs->setCurrentIndex(page);
}

QString ViewerWindow::proposedSavePath() const {
    const QString folder = archiveFolder(this, QStringLiteral("Fls"));
    const QString base = folder + QLatin1Char('/') + statusText(2) + QLatin1Char('_') + statusText(3);
    QString candidate = base + QStringLiteral(".fls");
    // The first free name among "<base>.fls", "<base>_1.fls" … "<base>_99.fls"; the last
    // one tried stands when every one is taken (the dialog then asks before overwriting).
    for (int n = 1; n <= 99 && QFileInfo::exists(candidate); ++n)
        candidate = base + QLatin1Char('_') + QString::number(n) + QStringLiteral(".fls");
    return candidate;
}

void ViewerWindow::saveDocument() {
    if (!m_document || m_document->log().empty()) return;
    const QString proposed = proposedSavePath();
    SaveRequest r;
    r.folder = archiveFolder(this, QStringLiteral("Fls"));
    r.proposedName = QFileInfo(proposed).fileName();
    r.filter = QStringLiteral("Журнал событий (*.fls)|*.fls");
    r.defaultSuffix = QStringLiteral("fls");
    const QString path = chooseSavePath(this, r);
    if (path.isEmpty()) return;
    const auto& image = m_document->log().image();
    const Outcome written =
        text::writeFileAtomically(app::pathFromUtf8(path.toStdString()),
                                  std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
    if (!written) QMessageBox::warning(this, MainWindow::caption(), q(written.text()));
}

void ViewerWindow::exportCsv() { exportShown(false); }
void ViewerWindow::exportXls() { exportShown(true); }

void ViewerWindow::exportShown(bool spreadsheet) {
    if (!m_document) return;
    const std::string ext = spreadsheet ? reports::kXlsExtension : reports::kCsvExtension;
    const std::string logPath = m_path.toStdString();
    // The core names carry the extension; the dialog adds the one of the chosen format.
    auto baseOf = [&ext](const std::string& name) { return q(name.substr(0, name.size() - ext.size() - 1)); };
    QString base;
    ExportWriter write;
    if (shownPage() == SetpointsPage) {
        auto e = std::make_shared<reports::LogSetpointsExport>(reports::buildLogSetpointsExport(
            m_setpoints->tree(), m_setpoints->setpoints().table(), m_document->locale()));
        base = baseOf(reports::logSetpointsExportFileName(logPath, ext));
        write = [e, spreadsheet](const std::filesystem::path& p) {
            return spreadsheet ? reports::writeLogSetpointsSpreadsheet(p, *e) : reports::writeLogSetpointsCsv(p, *e);
        };
    } else {
        auto e = reports::buildEventListExport(*m_document);
        if (!e) {
            QMessageBox::information(this, MainWindow::caption(), QString::fromUtf8(reports::kNothingSelected));
            return;
        }
        base = baseOf(reports::logExportFileName(logPath, ext));
        write = [e = std::make_shared<reports::EventListExport>(std::move(*e)), spreadsheet,
                 locale = m_document->locale()](const std::filesystem::path& p) {
            return spreadsheet ? reports::writeEventListSpreadsheet(p, *e, locale) : reports::writeEventListCsv(p, *e);
        };
    }
    const QString path = askExportPath(this, spreadsheet ? ExportFormat::Xls : ExportFormat::Csv, base);
    if (!path.isEmpty()) writeExportFile(this, path, write);
}

ChildWindow* createViewer(const QString& path) {
    if (!QFileInfo(path).isFile()) return nullptr;
    return new ViewerWindow(path);
}

}  // namespace lumo::gui
