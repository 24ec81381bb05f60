#include "core/setpoints/compare.h"

#include <set>

#include "core/model/family_map.h"
#include "core/model/setpoints_file.h"
#include "core/model/values.h"
#include "core/setpoints/read.h"

namespace lumo::setpoints {
namespace {

std::string unitOf(const TableModel& m, int cell) {
    const auto& r = m.table().cell(cell);
    return r.isNumber() ? model::unitText(m.table(), r) : std::string();
}

}  // namespace

Outcome checkComparable(const TableModel& a, const TableModel& b) {
    if (a.family() == b.family()) return Outcome::success();
    return Outcome::failure(Fault::Unsupported, std::string(kDifferentFamiliesText) + ": " +
                                                    model::versionLabel(a.version()) + " и " +
                                                    model::versionLabel(b.version()));
}

std::string valueColumnText(const TableModel& m, int cell) { return valueColumnText(m, cell, m.locale()); }

std::string valueColumnText(const TableModel& m, int cell, const text::Locale& locale) {
    if (!m.cellRead(cell)) return kNotReadText;
    const auto& r = m.table().cell(cell);
    if (cell == model::cellIndex(3, 0) && r.value >= 1424 && r.value <= 1426)
        return model::versionLabel(static_cast<std::uint16_t>(r.value));
    return model::valueText(r, r.value, locale);
}

std::vector<DiffRow> compareTables(const TableModel& a, const TableModel& b) {
    std::vector<DiffRow> out;
    std::set<int> seen;
    auto take = [&](const TableModel& side, const Tab& tab) {
        for (std::size_t pos : tab.rows) {
            const auto& row = side.rows()[pos];
            if (!seen.insert(row.cell).second) continue;
            // A value one side's read does not reach is no known difference.
            if (!a.cellRead(row.cell) || !b.cellRead(row.cell)) continue;
            const std::string va = valueColumnText(a, row.cell), vb = valueColumnText(b, row.cell, a.locale());
            if (va == vb) continue;
            out.push_back({tab.caption, row.addressText.substr(0, 5), side.table().cell(row.cell).name,
                           unitOf(side, row.cell), va, vb, row.cell});
        }
    };
    for (const auto& tab : a.tabs()) take(a, tab);
    for (const auto& tab : b.tabs()) take(b, tab);
    return out;
}

std::vector<std::size_t> markRestore(TableModel& controller, const TableModel& backup) {
    std::vector<std::size_t> marked;
    const auto backupRead = cellsReadByReadAll(backup.family(), backup.version());
    const auto password = model::masterPasswordCell(controller.family());
    const int passwordCell = password ? model::cellIndex(password->group, password->param) : -1;
    for (const auto& row : controller.rows()) controller.table().cell(row.cell).write = 0;
    // Only rows a tab shows are written.
    for (std::size_t i : controller.scopeRowPositions(WriteScope::AllTabs)) {
        const int cell = controller.rows()[i].cell;
        auto& r = controller.table().cell(cell);
        if (!controller.cellWritable(cell) || cell == passwordCell) continue;
        // The clock has run on since the backup: putting its time back would be wrong.
        if (cell >= model::cellIndex(11, 0) && cell <= model::cellIndex(11, 5)) continue;
        if (!backup.cellRead(cell) || !backupRead[static_cast<std::size_t>(cell)]) continue;
        const auto& saved = backup.table().cell(cell);
        if (saved.value == r.value) continue;
        r.target = saved.value;
        r.write = 1;
        marked.push_back(i);
    }
    return marked;
}

}  // namespace lumo::setpoints
