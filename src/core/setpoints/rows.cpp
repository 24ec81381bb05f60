#include "core/setpoints/rows.h"

#include <algorithm>
#include <cstdio>

#include "core/model/register_maps.h"

namespace lumo::setpoints {
namespace {

bool isRowAccess(const model::ParamRecord& r) { return r.access == 2 || r.access == 3; }

std::string listText(std::string address, int cell) {
    return address + ";" + std::to_string(cell / model::kParamsPerGroup) + ";" +
           std::to_string(cell % model::kParamsPerGroup);
}

}  // namespace

std::string registerAddressText(std::uint16_t reg) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "$%04X", static_cast<unsigned>(reg));
    return buf;
}

std::string groupAddressText(int group, int param) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d,%02d", group % 100, param % 100);
    return buf;
}

std::optional<model::ParamTable> windowTableCopy(std::uint16_t family, std::uint16_t version) {
    auto copy = model::copyFamilyTable(family);
    // A version without a patch of its own keeps its family's table as it is.
    if (copy) model::applyVersionPatch(version, *copy);
    return copy;
}

std::vector<SetpointRow> buildRows(const model::ParamTable& table, std::uint16_t family, std::uint16_t version) {
    std::vector<SetpointRow> rows;
    if (model::is13xx(family) || model::is12xx(family)) {
        for (int cell = 0; cell < model::kCells; ++cell) {
            const auto& r = table.cell(cell);
            if (!isRowAccess(r) || r.menu <= 0 || r.item <= 0) continue;
            const int g = cell / model::kParamsPerGroup, p = cell % model::kParamsPerGroup;
            rows.push_back({cell, listText(groupAddressText(g, p), cell)});
        }
        return rows;
    }
    for (const auto& block : model::setpointRowBlocks(family, version)) {
        const std::size_t n = std::min(block.map.size(), static_cast<std::size_t>(std::max(block.count, 0)));
        for (std::size_t k = 0; k < n; ++k) {
            const auto& c = block.map[k];
            if (c.group < 0 || c.group >= model::kGroups || c.param < 0 || c.param >= model::kParamsPerGroup) continue;
            const int cell = model::cellIndex(c.group, c.param);
            if (!isRowAccess(table.cell(cell))) continue;
            if (family != 1405) {
                auto it =
                    std::find_if(rows.begin(), rows.end(), [cell](const SetpointRow& r) { return r.cell == cell; });
                if (it != rows.end()) {
                    if (version == 1422 && block.first == 0x1E00) continue;
                    rows.erase(it);
                }
            }
            rows.push_back({cell, listText(registerAddressText(static_cast<std::uint16_t>(block.first + k)), cell)});
        }
    }
    return rows;
}

}  // namespace lumo::setpoints
