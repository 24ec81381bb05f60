// The print command of the viewer: the page on screen decides the reports (graphs, the
// setpoints carried in the log, or the event-log report and its supplement).
#include "core/analysis/chart_page.h"
#include "core/analysis/log_setpoints.h"
#include "core/reports/event_log_report.h"
#include "core/reports/viewer_reports.h"
#include "gui/shell/report_preview.h"
#include "gui/viewer/graphs_page.h"
#include "gui/viewer/log_setpoints_page.h"
#include "gui/viewer/viewer_window.h"

namespace lumo::gui {

std::vector<reports::PrintedReport> ViewerWindow::printedReports() const {
    const reports::LogReportContext context{windowTitle().toStdString()};
    switch (shownPage()) {
    case GraphPage: return {reports::buildGraphsReport(*m_document, m_graphs->page(), context)};
    case SetpointsPage: {
        const analysis::LogSetpoints& page = m_setpoints->setpoints();
        return {
            reports::buildLogSetpointsReport(*m_document, m_setpoints->tree(), page.table(), page.label(), context)};
    }
    default: return reports::buildEventLogReports(*m_document, context);
    }
}

void ViewerWindow::printDocument() {
    // Nothing to print while the file is still being loaded.
    if (m_document) previewReports(this, printedReports());
}

}  // namespace lumo::gui
