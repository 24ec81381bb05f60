#include "core/setpoints/read.h"

#include <algorithm>
#include <set>
#include <span>

#include "core/link/frames.h"
#include "core/model/family_map.h"

namespace lumo::setpoints {
namespace {

Outcome readFailed(Fault fault) { return Outcome::failure(fault, kOpenRefusedText); }

// One function-3 request; the answer's registers, or a failure when it was not exactly the
// expected length with a matching CRC.
Result<std::vector<std::uint16_t>> readRegisters(link::Link& link, std::uint16_t first, int count,
                                                 const std::atomic<bool>* stop) {
    if (count <= 0 || count > 125) return readFailed(Fault::BadValue);
    const auto request = link::readHoldingRequest(link.address(), first, static_cast<std::uint16_t>(count));
    const std::size_t expected = link::readHoldingAnswerLength(static_cast<std::uint16_t>(count));
    std::vector<std::uint8_t> answer(expected);
    const std::size_t n = link.exchange(request, answer, expected, link::kDefaultAttempts, stop);
    const std::span<const std::uint8_t> read(answer.data(), n);
    if (!link::hasLength(read, expected) || !link::crcOfRead(read)) {
        if (stop && stop->load()) return readFailed(Fault::Stopped);
        return readFailed(n == 0 ? Fault::NoAnswer : Fault::WrongAnswer);
    }
    std::vector<std::uint16_t> values;
    for (int j = 0; j < count; ++j) values.push_back(*link::answerRegister(read, static_cast<std::size_t>(j)));
    return values;
}

bool validCell(const model::MapCell& c) {
    return c.group >= 0 && c.group < model::kGroups && c.param >= 0 && c.param < model::kParamsPerGroup;
}

}  // namespace

std::int32_t decodeRegister(const model::ParamRecord& record, std::uint16_t word) {
    std::int32_t v = model::rawFromWord(record, word);
    if (record.isList() && v > 33) v = 0;
    return v;
}

Outcome readGroup(link::Link& link, model::ParamTable& table, int group, int last, const std::atomic<bool>* stop) {
    if (group < 0 || group >= model::kGroups || last < 0 || last >= model::kParamsPerGroup)
        return readFailed(Fault::BadValue);
    const auto values = readRegisters(link, static_cast<std::uint16_t>(group * 256), last + 1, stop);
    if (!values) return values.outcome();
    for (int j = 0; j <= last; ++j) {
        auto& r = table.at(group, j);
        r.value = decodeRegister(r, (*values)[static_cast<std::size_t>(j)]);
    }
    return Outcome::success();
}

Outcome readBlock(link::Link& link, model::ParamTable& table, std::uint16_t first, int count,
                  const model::RegisterMap& map, const std::atomic<bool>* stop) {
    const auto values = readRegisters(link, first, count, stop);
    if (!values) return values.outcome();
    for (std::size_t j = 0; j < values->size() && j < map.size(); ++j) {
        if (!validCell(map[j])) continue;
        auto& r = table.at(map[j].group, map[j].param);
        r.value = decodeRegister(r, (*values)[j]);
    }
    return Outcome::success();
}

Result<ReadCount> readAll(link::Link& link, model::ParamTable& table, std::uint16_t family, std::uint16_t version,
                          const std::vector<SetpointRow>& rows, bool reset, const std::atomic<bool>* stop) {
    ReadCount count;
    if (model::is14xx(family)) {
        for (const auto& block : model::setpointReadBlocks(family, version)) {
            if (auto read = readBlock(link, table, block.first, block.count, block.map, stop); !read)
                return {std::move(read), count};
            ++count.requests;
        }
    } else {
        std::set<int> rowGroups;
        for (const auto& row : rows) rowGroups.insert(row.cell / model::kParamsPerGroup);
        for (const auto& g : model::setpointGroupPlan(family)) {
            if (!rowGroups.count(g.group)) continue;
            if (auto read = readGroup(link, table, g.group, g.last, stop); !read) return {std::move(read), count};
            ++count.requests;
        }
    }
    if (reset) {
        for (const auto& row : rows) {
            auto& r = table.cell(row.cell);
            r.write = 0;
            r.target = r.value;
        }
    }
    return count;
}

std::vector<bool> cellsReadByReadAll(std::uint16_t family, std::uint16_t version) {
    std::vector<bool> read(static_cast<std::size_t>(model::kGroups * model::kParamsPerGroup), false);
    if (model::is14xx(family)) {
        for (const auto& block : model::setpointReadBlocks(family, version))
            for (std::size_t j = 0; j < block.map.size() && j < static_cast<std::size_t>(std::max(block.count, 0)); ++j)
                if (validCell(block.map[j]))
                    read[static_cast<std::size_t>(model::cellIndex(block.map[j].group, block.map[j].param))] = true;
    } else {
        for (const auto& g : model::setpointGroupPlan(family))
            for (int p = 0; p <= g.last && p < model::kParamsPerGroup; ++p)
                if (g.group >= 0 && g.group < model::kGroups)
                    read[static_cast<std::size_t>(model::cellIndex(g.group, p))] = true;
    }
    return read;
}

Result<std::optional<ControllerSetpoints>> openFromController(link::Link& link) {
    const auto version = link::readFirmwareVersion(link);
    if (!version) return readFailed(Fault::NoAnswer);
    const auto family = model::familyOf(*version);
    if (!family || *family == 1403) return readFailed(Fault::Unsupported);
    auto table = windowTableCopy(*family, *version);
    if (!table) return readFailed(Fault::Unsupported);
    ControllerSetpoints s;
    s.version = *version;
    s.family = *family;
    s.table = std::move(*table);
    s.rows = buildRows(s.table, s.family, s.version);
    auto read = readAll(link, s.table, s.family, s.version, s.rows, true);
    s.read = read.value();
    return {read.outcome(), std::optional(std::move(s))};
}

}  // namespace lumo::setpoints
