#include "core/reports/state_export.h"

#include "core/model/family_map.h"
#include "core/reports/export_names.h"

namespace lumo::reports {
namespace {

// The family the station numbers are taken by: that of the polled version, or the
// window's own when the polled value names none.
std::uint16_t polledFamily(const state::CurrentState& state) {
    const std::int32_t v = state.table().at(3, 0).value;
    if (v >= 0 && v <= 0xFFFF)
        if (auto f = model::familyOf(static_cast<std::uint16_t>(v))) return *f;
    return state.family();
}

std::string withoutExtension(std::string name) {
    if (!name.empty() && name.back() == '.') name.pop_back();
    return name;
}

}  // namespace

StationNumbers stateStationNumbers(const state::CurrentState& state) {
    const auto& t = state.table();
    if (state::isBlockPolled(polledFamily(state))) return {t.at(3, 1).value, t.at(3, 2).value};
    return {t.at(3, 6).value, t.at(3, 1).value};
}

TextTable buildStateExport(const state::CurrentState& state, const std::vector<std::size_t>& rows,
                           const text::Locale& locale) {
    TextTable out;
    out.addRow(stateExportHeadings());
    for (std::size_t position : rows) {
        if (position >= state.rows().size()) continue;
        std::vector<std::string> cells;
        cells.push_back(addressCell(state.rows()[position].address));
        for (int column = 1; column <= 4; ++column) cells.push_back(state.text(position, column, locale));
        // Without an answer the table blanks the value with spaces; the file gets an empty cell.
        cells.push_back(state.linkFlag() ? state.text(position, 5, locale) : std::string());
        out.addRow(cells);
    }
    return out;
}

std::string stateExportBaseName(const state::CurrentState& state, const ExportClock& now) {
    const auto ids = stateStationNumbers(state);
    return withoutExtension(
        stateExportFileName(ids.pad, ids.well, now.year, now.month, now.day, now.hour, now.minute, now.second, ""));
}

}  // namespace lumo::reports
