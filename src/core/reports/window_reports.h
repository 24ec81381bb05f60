// The reports of the current-state and controller-setpoints windows: the selected rows
// of the table (of the current tab), with the texts the table draws, names cut to 37
// characters and units and labels to 24, each text behind the blanks the layout gives.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/reports/printed_report.h"
#include "core/setpoints/table_model.h"
#include "core/state/polling.h"
#include "core/text/locale.h"

namespace lumo::reports {

// `rows`: positions in state.rows(), top to bottom (the selection's top row to its bottom
// row). `printTime`: the print date and time as the system shows it.
PrintedReport buildCurrentStateReport(const state::CurrentState& state, const std::vector<std::size_t>& rows,
                                      const std::string& printTime, const text::Locale& locale);

// `tabRows`: positions in the current tab, top to bottom.
PrintedReport buildControllerSetpointsReport(const setpoints::TableModel& model,
                                             const std::vector<std::size_t>& tabRows);

}  // namespace lumo::reports
