// The print command of the current-state window: the selected rows of the poll on screen.
#include "core/reports/window_reports.h"
#include "gui/shell/report_preview.h"
#include "gui/state/selected_rows.h"
#include "gui/state/state_table_model.h"
#include "gui/state/state_window.h"
#include "print/report_painter.h"

namespace lumo::gui {

reports::PrintedReport StateWindow::printedReport() const {
    const StateSnapshot s = shownState();
    std::vector<std::size_t> rows;
    if (m_model->snapshot()) rows = selectedGridRows(m_table);
    return reports::buildCurrentStateReport(*s, rows, print::printTimeNow().toStdString(), m_model->locale());
}

void StateWindow::printDocument() { previewReports(this, {printedReport()}); }

}  // namespace lumo::gui
