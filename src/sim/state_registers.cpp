#include "sim/state_registers.h"

#include <algorithm>
#include <memory>

#include "core/model/family_map.h"
#include "core/model/param_table.h"
#include "core/model/register_maps.h"
#include "sim/device_state.h"

namespace lumo::sim {
namespace {

constexpr std::uint16_t kStartStopCoil = 0x1900;

struct Station {
    std::uint16_t family = 0;
    model::ParamTable table;
    bool running = false;
    std::uint8_t stopCode = 0;
    unsigned reads = 0;
};

std::optional<model::MapCell> statusCell(std::uint16_t family) {
    if (family == 1301) return std::nullopt;
    if (family == 1302 || family == 1303 || family == 1304 || family == 1308 || family == 1201 || family == 1202)
        return model::MapCell{15, 0};
    return model::MapCell{3, 3};
}

std::uint16_t cellValue(Station& st, model::MapCell cell) {
    if (cell == statusCell(st.family)) return simulatedStatusWord(st.family, st.running, st.stopCode);
    const auto& r = st.table.at(cell.group, cell.param);
    std::int32_t v = r.value;
    const bool measured = r.access == 1 && r.kind == 3;
    // Most measured records carry no limits and no value in the table: give each its own
    // steady reading so that a poll shows distinct numbers.
    if (measured && v == 0 && r.min == r.max) v = 10 + (cell.group * 43 + cell.param) * 7 % 400;
    if (measured && st.running) v += static_cast<std::int32_t>(st.reads++ % 3) - 1;
    if (r.min < r.max) v = std::clamp(v, r.min, r.max);
    return static_cast<std::uint16_t>(v);
}

}  // namespace

std::uint16_t simulatedStatusWord(std::uint16_t family, bool running, std::uint8_t stopCode) {
    const bool reduced = family == 1202 || family == 1304 || family == 1308;
    const unsigned s = running ? 0x60u : (reduced ? 0x40u : 0xC0u);
    return static_cast<std::uint16_t>(s << 8 | (running ? 0u : stopCode));
}

namespace {

std::shared_ptr<Station> makeStation(std::uint16_t version) {
    static const model::FamilyMap builtIn;
    const auto family = builtIn.familyOf(version);
    if (!family) return nullptr;
    auto table = model::copyFamilyTable(*family);
    if (!table) return nullptr;
    model::applyVersionPatch(version, *table);
    auto st = std::make_shared<Station>();
    st->family = *family;
    st->table = std::move(*table);
    st->table.at(3, 0).value = version;
    return st;
}

// Calls f(register, cell) for every register the current-state window polls.
template <typename F>
void forEachPolledRegister(const Station& st, std::uint16_t version, F f) {
    for (const auto& block : model::stateBlocks(st.family, version))
        for (std::size_t i = 0; i < block.map.size(); ++i) f(static_cast<std::uint16_t>(block.first + i), block.map[i]);
    for (const auto& read : model::stateGroupPlan(st.family))
        for (int p = 0; p <= read.last; ++p)
            f(static_cast<std::uint16_t>(read.group << 8 | p), model::MapCell{read.group, p});
}

}  // namespace

void defineStateRegisters(DeviceState& state) {
    if (state.kind != DeviceKind::Controller) return;
    auto st = makeStation(state.version);
    if (!st) return;
    RegisterBank& bank = state.bank;
    forEachPolledRegister(*st, state.version, [&](std::uint16_t reg, model::MapCell cell) {
        const bool status = cell == statusCell(st->family);
        const bool measured = st->table.at(cell.group, cell.param).access == 1;
        if (status || (measured && !bank.contains(reg)))
            bank.defineHandled(reg, [st, cell] { return cellValue(*st, cell); });
    });
    state.coilWrite = [st](std::uint16_t coil, bool on) -> std::optional<std::uint8_t> {
        if (coil != kStartStopCoil) return kIllegalAddress;
        st->running = on;
        return std::nullopt;
    };
}

void defineRemainingStateRegisters(DeviceState& state) {
    if (state.kind != DeviceKind::Controller) return;
    auto st = makeStation(state.version);
    if (!st) return;
    RegisterBank& bank = state.bank;
    forEachPolledRegister(*st, state.version, [&](std::uint16_t reg, model::MapCell cell) {
        if (!bank.contains(reg)) bank.define(reg, cellValue(*st, cell));
    });
}

}  // namespace lumo::sim
