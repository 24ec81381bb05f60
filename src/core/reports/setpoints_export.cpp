#include "core/reports/setpoints_export.h"

#include "core/model/family_map.h"
#include "core/model/values.h"
#include "core/reports/export_names.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace lumo::reports {
namespace {

constexpr const char* kSingleLayoutGroup = "Перечень";

// The family of the version record (3, 0), or the window's own when it names none.
std::uint16_t versionFamily(const setpoints::TableModel& model) {
    const std::int32_t v = model.table().at(3, 0).value;
    if (v >= 0 && v <= 0xFFFF)
        if (auto f = model::familyOf(static_cast<std::uint16_t>(v))) return *f;
    return model.family();
}

std::string withoutExtension(std::string name) {
    if (!name.empty() && name.back() == '.') name.pop_back();
    return name;
}

// Cell 5: the current value as the export writes it.
std::string valueCell(const model::ParamRecord& r, int cell, std::uint16_t family, const text::Locale& locale) {
    if (r.isList()) return model::listText(r, r.value);
    if (!r.isNumber()) return {};
    const auto status = state::statusWordCell(family);
    if (status && cell == model::cellIndex(status->group, status->param))
        return "$" + text::formatHex(static_cast<std::uint32_t>(r.value) & 0xFFFFu, 4);
    if (cell == model::cellIndex(3, 0) && r.value >= 1424 && r.value <= 1426)
        return model::versionLabel(static_cast<std::uint16_t>(r.value));
    return model::numberText(r, r.value, locale);
}

}  // namespace

StationNumbers setpointsStationNumbers(const setpoints::TableModel& model) {
    const auto& t = model.table();
    const auto family = versionFamily(model);
    if (model::is13xx(family) || model::is12xx(family)) return {t.at(3, 6).value, t.at(3, 1).value};
    return {t.at(3, 1).value, t.at(3, 2).value};
}

ExportClock setpointsClock(const setpoints::TableModel& model) {
    const auto& t = model.table();
    ExportClock c;
    c.hour = t.at(11, 0).value;
    c.minute = t.at(11, 1).value;
    c.second = t.at(11, 2).value;
    c.day = t.at(11, 3).value;
    c.month = t.at(11, 4).value;
    // A file may hold any 32-bit number in the year cell; past the int range the year stays
    // at its limit (no such date is valid anyway).
    c.year =
        static_cast<int>(std::clamp<std::int64_t>(2000 + static_cast<std::int64_t>(t.at(11, 5).value),
                                                  std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return c;
}

std::string setpointsGroupText(const setpoints::TableModel& model) {
    if (model.family() == 1202 || model.version() == 1422) return groupText(kSingleLayoutGroup);
    const auto tab = model.currentTab();
    if (!tab) return {};
    return groupText(setpoints::menuName(model.family(), model.tabs()[*tab].menu));
}

TextTable buildSetpointsExport(const setpoints::TableModel& model, const std::vector<std::size_t>& tabRows) {
    TextTable out;
    out.addRow(setpointsExportHeadings());
    const auto rows = model.currentTabRows();
    const auto family = versionFamily(model);
    const auto& locale = model.locale();
    for (std::size_t position : tabRows) {
        if (position >= rows.size()) continue;
        const auto& row = rows[position];
        const auto& r = model.table().cell(row.cell);
        const bool number = r.isNumber();
        const bool writable = r.access == 3;
        out.addRow({
            shortAddressCell(row.addressText),
            r.name,
            number ? model::unitText(model.table(), r) : std::string(),
            number ? model::numberText(r, r.min, locale) : std::string(),
            number ? model::numberText(r, r.max, locale) : std::string(),
            valueCell(r, row.cell, family, locale),
            writable ? std::string(r.write == 1 ? "Да" : "Нет") : std::string(),
            writable ? model::valueText(r, r.target, locale) : std::string(),
        });
    }
    return out;
}

std::string setpointsExportBaseName(const setpoints::TableModel& model) {
    const auto ids = setpointsStationNumbers(model);
    const auto c = setpointsClock(model);
    return withoutExtension(setpointsExportFileName(setpointsGroupText(model), ids.pad, ids.well, c.year, c.month,
                                                    c.day, c.hour, c.minute, c.second, ""));
}

}  // namespace lumo::reports
