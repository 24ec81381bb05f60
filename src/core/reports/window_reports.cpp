#include "core/reports/window_reports.h"

#include "core/model/values.h"
#include "core/reports/setpoints_export.h"
#include "core/reports/state_export.h"

namespace lumo::reports {

namespace {

constexpr const char* kValueIndent = "    ";

std::vector<ReportColumn> tableColumns(bool setpoints) {
    std::vector<ReportColumn> c = {{"Адрес", 7},         {"Наименование", 30}, {"Един. измер.", 11},
                                   {"Min значение", 10}, {"Max значение", 10}, {"Текущее значение", 12}};
    for (std::size_t i = 3; i < c.size(); ++i) c[i].numeric = true;
    if (setpoints) {
        c.push_back({"Записать?", 8});
        c.push_back({"Заданное значение", 12, true, true});
    }
    return c;
}

std::string indented(const std::string& text) { return text.empty() ? text : kValueIndent + text; }

bool validDate(int y, int m, int d, int h, int mi, int s) {
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= (m == 2 && !leap ? 28 : kDays[m - 1]);
}

// The menu name of the current tab with its blanks and commas (the export's file name
// takes them out).
std::string tabMenuName(const setpoints::TableModel& model) {
    if (model.family() == 1202 || model.version() == 1422) return "Перечень";
    const auto tab = model.currentTab();
    if (!tab) return {};
    return setpoints::menuName(model.family(), model.tabs()[*tab].menu);
}

}  // namespace

PrintedReport buildCurrentStateReport(const state::CurrentState& state, const std::vector<std::size_t>& rows,
                                      const std::string& printTime, const text::Locale& locale) {
    const StationNumbers ids = stateStationNumbers(state);
    PrintedReport r;
    r.kind = ReportKind::CurrentState;
    r.page = pageSetupFor(r.kind);
    r.title = {{"Текущее состяние станции управления.   Куст: " + std::to_string(ids.pad) +
                    "   Скважина: " + std::to_string(ids.well),
                true, true},
               {printTime, false, true}};
    r.jobTitle = r.title.front().text;
    r.columns = tableColumns(false);
    for (std::size_t position : rows) {
        if (position >= state.rows().size()) continue;
        const model::ParamRecord& rec = state.record(position);
        const bool number = rec.isNumber();
        ReportRow row;
        row.cells.push_back(state.text(position, 0, locale));
        row.cells.push_back("  " + firstChars(state.text(position, 1, locale), 37));
        row.cells.push_back(number ? kValueIndent + firstChars(state.text(position, 2, locale), 24) : std::string());
        row.cells.push_back(number ? kValueIndent + state.text(position, 3, locale) : std::string());
        row.cells.push_back(number ? kValueIndent + state.text(position, 4, locale) : std::string());
        std::string value;
        if (state.linkFlag()) {
            if (rec.isList()) value = kValueIndent + firstChars(state.text(position, 5, locale), 24);
            else if (number) value = kValueIndent + state.text(position, 5, locale);
        }
        row.cells.push_back(std::move(value));
        r.rows.push_back(std::move(row));
    }
    return r;
}

PrintedReport buildControllerSetpointsReport(const setpoints::TableModel& model,
                                             const std::vector<std::size_t>& tabRows) {
    const StationNumbers ids = setpointsStationNumbers(model);
    PrintedReport r;
    r.kind = ReportKind::ControllerSetpoints;
    r.page = pageSetupFor(r.kind);
    r.title.push_back({"Текущее значение уставок станции управления.   Куст: " + std::to_string(ids.pad) +
                           "   Скважина: " + std::to_string(ids.well),
                       true});
    r.title.push_back({tabMenuName(model), true});
    const ExportClock c = setpointsClock(model);
    r.title.push_back({validDate(c.year, c.month, c.day, c.hour, c.minute, c.second)
                           ? text::formatDate(c.year, c.month, c.day, model.locale().shortDate) + " " +
                                 text::formatTime(c.hour, c.minute, c.second, model.locale().longTime)
                           : std::string()});
    r.jobTitle = r.title.front().text;
    r.columns = tableColumns(true);

    // The export's cells are those of the report but for the address, the cut name and the
    // blanks in front.
    const TextTable cells = buildSetpointsExport(model, tabRows);
    const auto tab = model.currentTabRows();
    std::size_t exported = 1;
    for (std::size_t position : tabRows) {
        if (position >= tab.size() || exported >= cells.rowCount()) continue;
        const auto& e = cells.row(exported++);
        const auto text = [&](std::size_t k) { return k < e.size() ? e[k].text : std::string(); };
        ReportRow row;
        row.cells.push_back(" " + firstChars(tab[position].addressText, 5));
        row.cells.push_back("  " + firstChars(text(1), 37));
        row.cells.push_back(indented(firstChars(text(2), 24)));
        for (std::size_t k = 3; k < 8; ++k) row.cells.push_back(indented(text(k)));
        r.rows.push_back(std::move(row));
    }
    return r;
}

}  // namespace lumo::reports
