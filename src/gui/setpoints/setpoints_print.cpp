// The print command of the controller-setpoints window: the selected rows of the tab.
#include "core/reports/window_reports.h"
#include "gui/setpoints/setpoints_window.h"
#include "gui/shell/report_preview.h"
#include "gui/state/selected_rows.h"

namespace lumo::gui {

reports::PrintedReport SetpointsWindow::printedReport() const {
    return reports::buildControllerSetpointsReport(m_model, selectedGridRows(m_view));
}

void SetpointsWindow::printDocument() {
    if (!busy()) previewReports(this, {printedReport()});
}

}  // namespace lumo::gui
