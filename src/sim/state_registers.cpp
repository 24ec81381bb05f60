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

void defineStateRegisters(DeviceState& state) {
    if (state.kind != DeviceKind::Controller) return;
    static const model::FamilyMap builtIn;
    const auto family = builtIn.familyOf(state.version);
    if (!family) return;
    auto table = model::CopyFamilyTable(*family);
    if (!table) return;
    model::ApplyVersionPatch(state.version, *table);
    auto st = std::make_shared<Station>();
    st->family = *family;
    st->table = std::move(*table);
    st->table.at(3, 0).value = state.version;
    RegisterBank& bank = state.bank;

    auto define = [&](std::uint16_t reg, model::MapCell cell) {
        const bool status = cell == statusCell(st->family);
        if (bank.contains(reg) && !status) return;
        bank.defineHandled(reg, [st, cell] { return cellValue(*st, cell); });
    };
    for (const auto& block : model::StateBlocks(*family, state.version))
        for (std::size_t i = 0; i < block.map.size(); ++i)
            define(static_cast<std::uint16_t>(block.first + i), block.map[i]);
    for (const auto& read : model::StateGroupPlan(*family))
        for (int p = 0; p <= read.last; ++p)
            define(static_cast<std::uint16_t>(read.group << 8 | p), {read.group, p});

    state.coilWrite = [st](std::uint16_t coil, bool on) -> std::optional<std::uint8_t> {
        if (coil != kStartStopCoil) return kIllegalAddress;
        st->running = on;
        return std::nullopt;
    };
}

}  // namespace lumo::sim
