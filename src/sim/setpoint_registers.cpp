#include "sim/setpoint_registers.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "core/model/family_map.h"
#include "core/model/param_table.h"
#include "core/model/register_maps.h"

namespace lumo::sim {
namespace {

// The parameter values of one simulated controller, shared by the handlers of all the
// addresses of a cell. Handlers run under the device's lock, so no lock of its own.
struct SetpointStore {
    model::ParamTable table;
    std::vector<std::uint16_t> values;                  // per cell, when not delegated
    std::vector<std::optional<std::uint16_t>> through;  // per cell: a device register holding it
    SetpointWritten onWritten;
};

bool isWindowRegister(std::uint16_t reg) { return reg >= 0x1901 && reg <= 0x1903; }

void defineCellRegister(RegisterBank& bank, const std::shared_ptr<SetpointStore>& store, std::uint16_t reg, int cell) {
    const model::ParamRecord& record = store->table.cell(cell);
    auto read = [store, &bank, cell]() -> std::uint16_t {
        const auto& via = store->through[static_cast<std::size_t>(cell)];
        if (via) return bank.value(*via).value_or(0);
        return store->values[static_cast<std::size_t>(cell)];
    };
    RegisterBank::WriteHandler write;
    if (record.access == 3) {
        write = [store, &bank, cell](std::uint16_t word) -> std::optional<std::uint8_t> {
            const model::ParamRecord& r = store->table.cell(cell);
            const std::int32_t v = model::rawFromWord(r, word);
            if (v < r.min || v > r.max) return kIllegalValue;
            const auto& via = store->through[static_cast<std::size_t>(cell)];
            if (via) {
                if (auto refused = bank.write(*via, std::span(&word, 1))) return refused;
            } else {
                store->values[static_cast<std::size_t>(cell)] = word;
            }
            if (store->onWritten)
                store->onWritten(cell / model::kParamsPerGroup, cell % model::kParamsPerGroup, r, word);
            return std::nullopt;
        };
    }
    bank.defineHandled(reg, std::move(read), std::move(write));
}

int rawOf(const model::ParamRecord& r, double shown) {
    return std::clamp(static_cast<int>(shown * r.divisor + 0.5), r.min, std::max(r.min, r.max));
}

}  // namespace

std::vector<RatedCell> SimulatedDriveRating(const model::ParamTable& table) {
    std::vector<RatedCell> out;
    const model::ParamRecord& tap = table.at(50, 10);
    if (tap.kind != 1 || tap.label(0) != "В" || tap.divisor < 1) return out;
    const int voltage = rawOf(tap, kSimTapVoltage);
    out.push_back({50, 10, static_cast<std::uint16_t>(voltage)});
    const model::ParamRecord& current = table.at(59, 0);
    if (current.kind == 1 && current.label(0) == "А" && current.divisor >= 1 && voltage > 0)
        out.push_back({59, 0, static_cast<std::uint16_t>(rawOf(current, kSimFullLoadCurrent * 380.0 / voltage))});
    const model::ParamRecord& cosPhi = table.at(50, 12);
    if (cosPhi.kind == 1 && cosPhi.divisor == 100 && cosPhi.max <= 100)
        out.push_back({50, 12, static_cast<std::uint16_t>(rawOf(cosPhi, kSimRatedCosPhi))});
    return out;
}

void DefineSetpointRegisters(RegisterBank& bank, std::uint16_t version, SetpointWritten onWritten) {
    // The firmware's register map is fixed by the version itself, whatever a PC's SPO.ini says.
    static const model::FamilyMap builtIn;
    const auto family = builtIn.familyOf(version);
    if (!family) return;
    auto copy = model::copyFamilyTable(*family);
    if (!copy) return;
    model::applyVersionPatch(version, *copy);  // a no-op for a version without a patch

    auto store = std::make_shared<SetpointStore>();
    store->table = std::move(*copy);
    store->values.resize(model::kCells);
    store->through.resize(model::kCells);
    store->onWritten = std::move(onWritten);
    for (int cell = 0; cell < model::kCells; ++cell) {
        store->values[static_cast<std::size_t>(cell)] =
            static_cast<std::uint16_t>(store->table.cell(cell).factory & 0xFFFF);
        const auto groupAddress =
            static_cast<std::uint16_t>((cell / model::kParamsPerGroup) * 256 + cell % model::kParamsPerGroup);
        if (bank.contains(groupAddress) && !isWindowRegister(groupAddress))
            store->through[static_cast<std::size_t>(cell)] = groupAddress;
    }
    for (const RatedCell& r : SimulatedDriveRating(store->table))
        store->values[static_cast<std::size_t>(model::cellIndex(r.group, r.parameter))] = r.raw;
    for (int cell = 0; cell < model::kCells; ++cell) {
        const auto groupAddress =
            static_cast<std::uint16_t>((cell / model::kParamsPerGroup) * 256 + cell % model::kParamsPerGroup);
        if (bank.contains(groupAddress) || isWindowRegister(groupAddress)) continue;
        defineCellRegister(bank, store, groupAddress, cell);
    }
    if (!model::is14xx(*family)) return;

    if (*family == 1405) defineCellRegister(bank, store, 0x510F, model::cellIndex(3, 2));
    auto addBlocks = [&](const std::vector<model::RegisterBlock>& blocks) {
        for (const auto& block : blocks) {
            for (std::size_t i = 0; i < block.map.size(); ++i) {
                const std::uint32_t reg = block.first + i;
                if (reg > 0xFFFF || bank.contains(static_cast<std::uint16_t>(reg))) continue;
                const auto& c = block.map[i];
                if (c.group < 0 || c.group >= model::kGroups || c.param < 0 || c.param >= model::kParamsPerGroup)
                    continue;
                defineCellRegister(bank, store, static_cast<std::uint16_t>(reg), model::cellIndex(c.group, c.param));
            }
        }
    };
    addBlocks(model::setpointReadBlocks(*family, version));
    addBlocks(model::setpointRowBlocks(*family, version));
}

}  // namespace lumo::sim
