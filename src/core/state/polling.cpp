#include "core/state/polling.h"

#include <algorithm>
#include <cstdio>

#include "core/link/frames.h"
#include "core/link/link.h"
#include "core/model/family_map.h"
#include "core/model/values.h"
#include "core/state/status.h"

namespace lumo::state {
namespace {

using model::MapCell;
using model::ParamTable;

// Versions whose patch this window applies (the 1410 and 1304/1305 patches are not).
bool patchedHere(std::uint16_t v) {
    return v == 1305 || v == 1306 || v == 1307 || v == 1414 || v == 1419 || v == 1420 || v == 1422 ||
           (v >= 1425 && v <= 1433);
}

std::string twoDigits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// Rows whose names start with "000" ... "999" in that order, the rest after them.
void orderByLeadingNumber(const ParamTable& table, std::vector<StateRow>& rows) {
    std::vector<StateRow> ordered;
    std::vector<bool> taken(rows.size(), false);
    for (int n = 0; n <= 999; ++n) {
        char prefix[8];
        std::snprintf(prefix, sizeof prefix, "%03d", n);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (taken[i]) continue;
            const std::string& name = table.at(rows[i].cell.group, rows[i].cell.param).name;
            if (name.compare(0, 3, prefix) == 0) {
                ordered.push_back(rows[i]);
                taken[i] = true;
            }
        }
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!taken[i]) ordered.push_back(rows[i]);
    rows = std::move(ordered);
}

bool groupHasStateValue(const ParamTable& table, int group, int last) {
    for (int p = 0; p <= last && p < model::kParamsPerGroup; ++p)
        if (table.at(group, p).access == 1) return true;
    return false;
}

}  // namespace

std::string windowCaption(int periodSeconds) {
    std::string caption(kWindowCaption);
    if (periodSeconds >= 1) caption += " - " + std::to_string(periodSeconds) + " сек.";
    return caption;
}

bool isBlockPolled(std::uint16_t f) {
    return f == 1405 || f == 1409 || f == 1410 || f == 1412 || f == 1415 || f == 1417 || f == 1419 || f == 1421 ||
           f == 1423 || f == 1424;
}

bool isGroupPolled(std::uint16_t f) {
    return f == 1301 || f == 1302 || f == 1303 || f == 1304 || f == 1308 || f == 1201 || f == 1202;
}

std::optional<MapCell> statusWordCell(std::uint16_t f) {
    if (f == 1301) return std::nullopt;
    if (f == 1302 || f == 1303 || f == 1304 || f == 1308 || f == 1201 || f == 1202) return MapCell{15, 0};
    return MapCell{3, 3};
}

std::optional<ParamTable> stateTableCopy(std::uint16_t family, std::uint16_t version) {
    if (!isStateFamily(family)) return std::nullopt;
    auto copy = model::copyFamilyTable(family);
    if (!copy) return std::nullopt;
    if (patchedHere(version)) model::applyVersionPatch(version, *copy);
    if (isGroupPolled(family) && family != 1202) {
        // The unit selector of a group is always its parameter 3.
        for (int g = 0; g < model::kGroups; ++g)
            for (int p = 0; p < model::kParamsPerGroup; ++p) {
                auto& r = copy->at(g, p);
                if (r.link != 0) r.link = 1 + model::cellIndex(g, 3);
            }
    }
    return copy;
}

std::vector<StateRow> buildStateRows(const ParamTable& table, std::uint16_t family, std::uint16_t version) {
    std::vector<StateRow> rows;
    if (isBlockPolled(family)) {
        for (const auto& block : model::stateBlocks(family, version)) {
            // Only the 1422 block 0x1E00 names records that earlier blocks already show.
            const bool skipKnown = version == 1422 && block.first == 0x1E00;
            for (std::size_t i = 0; i < block.map.size(); ++i) {
                const MapCell cell = block.map[i];
                if (table.at(cell.group, cell.param).access != 1) continue;
                if (skipKnown &&
                    std::any_of(rows.begin(), rows.end(), [&](const StateRow& r) { return r.cell == cell; }))
                    continue;
                rows.push_back({cell, "$" + text::formatHex(static_cast<std::uint32_t>(block.first + i), 4)});
            }
        }
    } else if (isGroupPolled(family)) {
        for (int g = 0; g < model::kGroups; ++g)
            for (int p = 0; p < model::kParamsPerGroup; ++p)
                if (table.at(g, p).access == 1) rows.push_back({{g, p}, twoDigits(g) + "," + twoDigits(p)});
    }
    if (version == 1422 || family == 1202) orderByLeadingNumber(table, rows);
    return rows;
}

std::vector<PollRead> pollPlan(const ParamTable& table, std::uint16_t family, std::uint16_t version) {
    std::vector<PollRead> plan;
    if (isBlockPolled(family)) {
        for (auto& block : model::stateBlocks(family, version)) {
            model::RegisterMap map(block.map.begin(),
                                   block.map.begin() + std::min<std::ptrdiff_t>(block.count, std::ssize(block.map)));
            plan.push_back({block.first, static_cast<int>(map.size()), std::move(map)});
        }
    } else if (isGroupPolled(family)) {
        for (const auto& read : model::stateGroupPlan(family)) {
            if (!groupHasStateValue(table, read.group, read.last)) continue;
            PollRead r{static_cast<std::uint16_t>(read.group << 8), read.last + 1, {}};
            for (int p = 0; p <= read.last; ++p) r.map.push_back({read.group, p});
            plan.push_back(std::move(r));
        }
    }
    return plan;
}

Outcome readBlock(link::Link& link, ParamTable& table, const PollRead& read, const std::atomic<bool>* stop) {
    const auto count = static_cast<std::uint16_t>(read.map.size());
    if (count == 0) return Outcome::failure(Fault::WrongAnswer, std::string(kNoLinkText));
    const auto request = link::readHoldingRequest(link.address(), read.first, count);
    const std::size_t expected = link::readHoldingAnswerLength(count);
    std::vector<std::uint8_t> answer(expected);
    const std::size_t n = link.exchange(request, answer, expected, 3, stop);
    const std::span<const std::uint8_t> got(answer.data(), n);
    if (!link::hasLength(got, expected) || !link::crcOfRead(got))
        return Outcome::failure(link::answerFault(got, link::kReadHolding, stop), std::string(kNoLinkText));
    for (std::size_t j = 0; j < count; ++j) {
        auto& r = table.at(read.map[j].group, read.map[j].param);
        const auto word = static_cast<std::uint16_t>(got[3 + 2 * j] << 8 | got[4 + 2 * j]);
        r.value = model::rawFromWord(r, word);
    }
    return Outcome::success();
}

Outcome pollOnce(link::Link& link, ParamTable& table, const std::vector<PollRead>& plan,
                 const std::atomic<bool>* stop) {
    bool any = false;
    // A plan without reads (no family served) has no answer to wait for.
    Outcome last = Outcome::failure(Fault::NoAnswer, std::string(kNoLinkText));
    for (const auto& read : plan) {
        if (stop && stop->load()) {
            last = Outcome::failure(Fault::Stopped, std::string(kNoLinkText));
            break;
        }
        Outcome got = readBlock(link, table, read, stop);
        if (got) any = true;
        else last = std::move(got);
    }
    return any ? Outcome::success() : last;
}

std::string cellText(const ParamTable& table, const StateRow& row, int column, bool linkFlag, std::uint16_t family,
                     const text::Locale& locale) {
    const auto& r = table.at(row.cell.group, row.cell.param);
    switch (column) {
    case 0: return row.address;
    case 1: return r.name;
    case 2: return r.isNumber() ? model::unitText(table, r) : std::string();
    case 3: return r.isNumber() ? model::numberText(r, r.min, locale) : std::string();
    case 4: return r.isNumber() ? model::numberText(r, r.max, locale) : std::string();
    case 5: {
        if (!linkFlag) return std::string(10, ' ');
        if (r.isList()) return r.label(r.value >= 0 && r.value < model::kMaxLabels ? r.value : 0);
        if (!r.isNumber()) return {};
        const bool hex = row.cell == statusWordCell(family) ||
                         (family == 1202 && (row.cell == MapCell{22, 2} || row.cell == MapCell{22, 9}));
        if (hex) return "$" + text::formatHex(static_cast<std::uint32_t>(r.value) & 0xFFFFu, 4);
        return model::numberText(r, r.value, locale);
    }
    default: return {};
    }
}

std::optional<CurrentState> CurrentState::forVersion(std::uint16_t version) {
    const auto family = model::familyOf(version);
    if (!family || !isStateFamily(*family)) return std::nullopt;
    auto table = stateTableCopy(*family, version);
    if (!table) return std::nullopt;
    CurrentState s;
    s.m_version = version;
    s.m_family = *family;
    s.m_table = std::move(*table);
    s.m_rows = buildStateRows(s.m_table, s.m_family, version);
    s.m_plan = pollPlan(s.m_table, s.m_family, version);
    return s;
}

Result<CurrentState> CurrentState::open(link::Link& link) {
    const auto version = link::readFirmwareVersion(link);
    if (!version) return Outcome::failure(Fault::NoAnswer, std::string(kNoExchangeText));
    std::optional<CurrentState> s = forVersion(*version);
    if (!s) return Outcome::failure(Fault::Unsupported, std::string(kNoExchangeText));
    return std::move(*s);
}

Outcome CurrentState::poll(link::Link& link, const std::atomic<bool>* stop) {
    Outcome polled = pollOnce(link, m_table, m_plan, stop);
    m_link = polled.ok();
    return polled;
}

const model::ParamRecord& CurrentState::record(std::size_t row) const {
    return m_table.at(m_rows.at(row).cell.group, m_rows.at(row).cell.param);
}

std::string CurrentState::text(std::size_t row, int column, const text::Locale& locale) const {
    return cellText(m_table, m_rows.at(row), column, m_link, m_family, locale);
}

}  // namespace lumo::state
