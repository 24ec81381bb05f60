// The viewer's reports other than the event list: the setpoints carried in a log (the
// page "Уставки": its tree walked in display order, one row per node) and the graphs
// (the page "Графики": the checked series and the chart as the page shows it).
#pragma once

#include <optional>
#include <string>

#include "core/analysis/chart_page.h"
#include "core/analysis/setpoint_tree.h"
#include "core/eventlog/list_document.h"
#include "core/model/param_table.h"
#include "core/reports/event_log_report.h"
#include "core/reports/printed_report.h"

namespace lumo::reports {

// `shownTree`: the tree the page shows; `table`: the page's evaluated parameter table;
// `dateLabel`: the page's date label (the time of the evaluation).
PrintedReport buildLogSetpointsReport(const eventlog::ListDocument& doc,
                                      const std::optional<analysis::SetpointTree>& shownTree,
                                      const model::ParamTable& table, const std::string& dateLabel,
                                      const LogReportContext& context);

PrintedReport buildGraphsReport(const eventlog::ListDocument& doc, const analysis::ChartPage& page,
                                const LogReportContext& context);

// The selected-series line: the captions of the checked boxes
// each followed by ";   ", the last separator cut off.
std::string checkedSeriesText(const analysis::ChartPage& page);

}  // namespace lumo::reports
