#include "core/setpoints/read.h"

#include <algorithm>
#include <set>
#include <span>

#include "core/link/frames.h"
#include "core/model/family_map.h"

namespace lumo::setpoints {
namespace {

// One function-3 request; the answer's registers, or nullopt when it was not exactly the
// expected length with a matching CRC.
std::optional<std::vector<std::uint16_t>> readRegisters(link::Link& link, std::uint16_t first, int count,
                                                        const std::atomic<bool>* stop) {
    if (count <= 0 || count > 125) return std::nullopt;
    const auto request = link::readHoldingRequest(link.address(), first, static_cast<std::uint16_t>(count));
    const std::size_t expected = link::readHoldingAnswerLength(static_cast<std::uint16_t>(count));
    std::vector<std::uint8_t> answer(expected);
    const std::size_t n = link.exchange(request, answer, expected, link::kDefaultAttempts, stop);
    const std::span<const std::uint8_t> read(answer.data(), n);
    if (!link::hasLength(read, expected) || !link::crcOfRead(read)) return std::nullopt;
    std::vector<std::uint16_t> values;
    for (int j = 0; j < count; ++j) values.push_back(*link::answerRegister(read, static_cast<std::size_t>(j)));
    return values;
}

bool validCell(const model::MapCell& c) {
    return c.group >= 0 && c.group < model::kGroups && c.param >= 0 && c.param < model::kParamsPerGroup;
}

}  // namespace

std::int32_t DecodeRegister(const model::ParamRecord& record, std::uint16_t word) {
    std::int32_t v = model::rawFromWord(record, word);
    if (record.isList() && v > 33) v = 0;
    return v;
}

bool ReadGroup(link::Link& link, model::ParamTable& table, int group, int last, const std::atomic<bool>* stop) {
    if (group < 0 || group >= model::kGroups || last < 0 || last >= model::kParamsPerGroup) return false;
    const auto values = readRegisters(link, static_cast<std::uint16_t>(group * 256), last + 1, stop);
    if (!values) return false;
    for (int j = 0; j <= last; ++j) {
        auto& r = table.at(group, j);
        r.value = DecodeRegister(r, (*values)[static_cast<std::size_t>(j)]);
    }
    return true;
}

bool ReadBlock(link::Link& link, model::ParamTable& table, std::uint16_t first, int count,
               const model::RegisterMap& map, const std::atomic<bool>* stop) {
    const auto values = readRegisters(link, first, count, stop);
    if (!values) return false;
    for (std::size_t j = 0; j < values->size() && j < map.size(); ++j) {
        if (!validCell(map[j])) continue;
        auto& r = table.at(map[j].group, map[j].param);
        r.value = DecodeRegister(r, (*values)[j]);
    }
    return true;
}

ReadAllResult ReadAll(link::Link& link, model::ParamTable& table, std::uint16_t family, std::uint16_t version,
                      const std::vector<SetpointRow>& rows, bool reset, const std::atomic<bool>* stop) {
    ReadAllResult result;
    if (model::is14xx(family)) {
        for (const auto& block : model::SetpointReadBlocks(family, version)) {
            if (!ReadBlock(link, table, block.first, block.count, block.map, stop)) return result;
            ++result.requests;
        }
    } else {
        std::set<int> rowGroups;
        for (const auto& row : rows) rowGroups.insert(row.cell / model::kParamsPerGroup);
        for (const auto& g : model::SetpointGroupPlan(family)) {
            if (!rowGroups.count(g.group)) continue;
            if (!ReadGroup(link, table, g.group, g.last, stop)) return result;
            ++result.requests;
        }
    }
    result.ok = true;
    if (reset) {
        for (const auto& row : rows) {
            auto& r = table.cell(row.cell);
            r.write = 0;
            r.target = r.value;
        }
    }
    return result;
}

std::vector<bool> CellsReadByReadAll(std::uint16_t family, std::uint16_t version) {
    std::vector<bool> read(static_cast<std::size_t>(model::kGroups * model::kParamsPerGroup), false);
    if (model::is14xx(family)) {
        for (const auto& block : model::SetpointReadBlocks(family, version))
            for (std::size_t j = 0; j < block.map.size() && j < static_cast<std::size_t>(std::max(block.count, 0)); ++j)
                if (validCell(block.map[j]))
                    read[static_cast<std::size_t>(model::cellIndex(block.map[j].group, block.map[j].param))] = true;
    } else {
        for (const auto& g : model::SetpointGroupPlan(family))
            for (int p = 0; p <= g.last && p < model::kParamsPerGroup; ++p)
                if (g.group >= 0 && g.group < model::kGroups)
                    read[static_cast<std::size_t>(model::cellIndex(g.group, p))] = true;
    }
    return read;
}

OpenResult OpenFromController(link::Link& link) {
    OpenResult out;
    const auto version = link::ReadFirmwareVersion(link);
    const auto family = version ? model::FamilyOf(*version) : std::nullopt;
    if (!family || *family == 1403) {
        out.error = kOpenRefusedText;
        return out;
    }
    auto table = WindowTableCopy(*family, *version);
    if (!table) {
        out.error = kOpenRefusedText;
        return out;
    }
    ControllerSetpoints s;
    s.version = *version;
    s.family = *family;
    s.table = std::move(*table);
    s.rows = BuildRows(s.table, s.family, s.version);
    s.read = ReadAll(link, s.table, s.family, s.version, s.rows, true);
    out.setpoints = std::move(s);
    return out;
}

}  // namespace lumo::setpoints
