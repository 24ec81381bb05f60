#include "core/reports/log_setpoints_export.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "core/model/family_map.h"
#include "core/model/register_maps.h"
#include "core/model/values.h"
#include "core/reports/export_names.h"
#include "core/setpoints/table_model.h"

namespace lumo::reports {
namespace {

constexpr int kLastLabel = model::kMaxLabels - 1;  // 33

bool validCell(int group, int parameter) {
    return group >= 0 && group < model::kGroups && parameter >= 0 && parameter < model::kParamsPerGroup;
}

// A list value the labels cannot hold reads as label 0.
std::string listLabel(const model::ParamRecord& r, std::int32_t v) { return r.label(v < 0 || v > kLastLabel ? 0 : v); }

std::string listRange(const model::ParamRecord& r) {
    int last = r.max;
    if (r.max < 30 && r.label(r.max + 1) == "RS-232") last = r.max + 1;
    last = std::min(last, kLastLabel);
    std::string out = "[";
    for (int i = std::max(r.min, 0); i <= last; ++i) {
        if (i > std::max(r.min, 0)) out += ", ";
        out += r.label(i);
    }
    return out + "]";
}

std::string versionAwareNumber(const model::ParamRecord& r, int group, int parameter, const text::Locale& locale) {
    if (group == 3 && parameter == 0) {
        if (r.value == 1424) return "14.21";
        if (r.value == 1425) return "1421.";
        if (r.value == 1426) return "14,21";
    }
    return model::numberText(r, r.value, locale);
}

void buildTree(const std::optional<analysis::SetpointTree>& tree, const model::ParamTable& table,
               const text::Locale& locale, LogSetpointsExport& e) {
    const int deepest = tree ? std::max(analysis::deepestLevel(*tree), 0) : 0;
    const std::size_t columns = static_cast<std::size_t>(deepest) + 4;
    std::vector<std::string> heading(columns);
    heading[0] = "Группы и их параметры";
    heading[columns - 3] = "Значение";
    heading[columns - 2] = "Заводская уставка";
    heading[columns - 1] = "Диапазон";
    e.table.addRow(heading);
    if (tree) {
        analysis::forEachNode(*tree, [&](const analysis::TreeNode& n, int level) {
            std::vector<std::string> row(columns);
            row[static_cast<std::size_t>(level)] = n.text;
            if (analysis::isParameterNode(n) && validCell(n.group, n.parameter)) {
                const model::ParamRecord& r = table.at(n.group, n.parameter);
                if (r.isList()) {
                    row[columns - 3] = listLabel(r, r.value);
                    row[columns - 2] = listLabel(r, r.factory);
                    row[columns - 1] = listRange(r);
                } else {
                    row[columns - 3] = versionAwareNumber(r, n.group, n.parameter, locale);
                    row[columns - 2] = model::numberText(r, r.factory, locale);
                    row[columns - 1] =
                        model::numberText(r, r.min, locale) + ".-." + model::numberText(r, r.max, locale);
                }
            }
            e.table.addRow(row);
        });
    }
    e.text.trailingSeparator = true;
    e.text.columns = columns;
    e.sheet.firstRow = 1;
    e.sheet.columns = columns;
}

struct Entry {
    int group;
    int parameter;
    std::string address;
};

std::string hex4(unsigned value) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X", value & 0xFFFFu);
    return buf;
}

std::string twoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

bool isSetting(const model::ParamRecord& r) { return r.access == 2 || r.access == 3; }

// The 1422 settings in the order of the register maps of its family; a cell met again
// moves to the end with its new address.
std::vector<Entry> collect1422(const model::ParamTable& table) {
    std::vector<Entry> out;
    for (const model::RegisterBlock& block : model::setpointRowBlocks(1421, 1421)) {
        for (std::size_t i = 0; i < block.map.size() && static_cast<int>(i) < block.count; ++i) {
            const auto [g, p] = block.map[i];
            if (!validCell(g, p) || !isSetting(table.at(g, p))) continue;
            // Captured by value: clang before 16 cannot capture a structured binding.
            std::erase_if(out, [g = g, p = p](const Entry& x) { return x.group == g && x.parameter == p; });
            const std::string address =
                "$" + hex4(block.first + static_cast<unsigned>(i)) + ";" + std::to_string(g) + ";" + std::to_string(p);
            out.push_back({g, p, address});
        }
    }
    return out;
}

std::vector<Entry> collect1202(const model::ParamTable& table) {
    std::vector<Entry> out;
    for (int g = 0; g < model::kGroups; ++g) {
        for (int p = 0; p < model::kParamsPerGroup; ++p) {
            if (g == 12 && p == 21) continue;
            const model::ParamRecord& r = table.at(g, p);
            if (!isSetting(r) || r.menu <= 0 || r.item <= 0) continue;
            out.push_back(
                {g, p, twoDigits(g) + "_" + twoDigits(p) + ";" + std::to_string(g) + ";" + std::to_string(p)});
        }
    }
    return out;
}

// The three-digit number a name begins with, or -1.
int nameNumber(const std::string& name) {
    if (name.size() < 3) return -1;
    for (int i = 0; i < 3; ++i)
        if (name[static_cast<std::size_t>(i)] < '0' || name[static_cast<std::size_t>(i)] > '9') return -1;
    return (name[0] - '0') * 100 + (name[1] - '0') * 10 + (name[2] - '0');
}

std::vector<Entry> ordered(const std::vector<Entry>& collected, const model::ParamTable& table, std::uint16_t family,
                           bool onePerNumber) {
    std::vector<Entry> out;
    std::vector<bool> taken(collected.size(), false);
    std::map<int, std::vector<std::size_t>> byNumber;
    for (std::size_t i = 0; i < collected.size(); ++i) {
        const int n = nameNumber(table.at(collected[i].group, collected[i].parameter).name);
        if (n >= 0) byNumber[n].push_back(i);
    }
    for (const auto& [n, indices] : byNumber) {
        for (std::size_t i : indices) {
            out.push_back(collected[i]);
            taken[i] = true;
            if (onePerNumber) break;
        }
    }
    // Then by menu and item, among the menus that have a name.
    std::vector<std::size_t> rest;
    for (std::size_t i = 0; i < collected.size(); ++i) {
        const model::ParamRecord& r = table.at(collected[i].group, collected[i].parameter);
        if (taken[i] || r.menu < 1 || r.menu > 15 || r.item < 1 || r.item > model::kCells) continue;
        if (setpoints::menuName(family, r.menu).empty()) continue;
        rest.push_back(i);
    }
    std::stable_sort(rest.begin(), rest.end(), [&](std::size_t a, std::size_t b) {
        const model::ParamRecord& ra = table.at(collected[a].group, collected[a].parameter);
        const model::ParamRecord& rb = table.at(collected[b].group, collected[b].parameter);
        return std::pair(ra.menu, ra.item) < std::pair(rb.menu, rb.item);
    });
    for (std::size_t i : rest) out.push_back(collected[i]);
    return out;
}

std::string firstCharacters(const std::string& s, std::size_t n) { return s.substr(0, std::min(n, s.size())); }

void buildFlat(const model::ParamTable& table, bool is1422, const text::Locale& locale, LogSetpointsExport& e) {
    const std::uint16_t family = is1422 ? 1421 : 1202;
    const std::vector<Entry> entries = ordered(is1422 ? collect1422(table) : collect1202(table), table, family, is1422);
    e.table.addRow(stateExportHeadings());
    for (const Entry& x : entries) {
        const model::ParamRecord& r = table.at(x.group, x.parameter);
        std::vector<std::string> row(6);
        row[0] = firstCharacters(x.address, 5);  // addresses are ASCII
        row[1] = r.name;
        if (r.isNumber()) {
            row[2] = model::unitText(table, r);
            row[3] = model::numberText(r, r.min, locale);
            row[4] = model::numberText(r, r.max, locale);
        }
        const bool hidden =
            (is1422 && x.group == 21 && x.parameter == 2) || (!is1422 && x.group == 24 && x.parameter == 2);
        if (hidden) row[5] = "*****";
        else if (r.isList()) row[5] = model::listText(r, r.value);
        else row[5] = model::numberText(r, r.value, locale);
        e.table.addRow(row);
    }
    e.text.trailingSeparator = true;
    e.text.columns = 6;
    e.sheet.firstRow = 0;
    e.sheet.columns = 6;
}

}  // namespace

LogSetpointsExport buildLogSetpointsExport(const std::optional<analysis::SetpointTree>& shownTree,
                                           const model::ParamTable& table, const text::Locale& locale) {
    LogSetpointsExport e;
    e.sheet.order = SheetOrder::ColumnByColumn;
    e.sheet.locale = locale;
    const std::int32_t version = table.at(3, 0).value;
    const bool inRange = version >= 0 && version <= 0xFFFF;
    const auto family = inRange ? model::familyOf(static_cast<std::uint16_t>(version)) : std::nullopt;
    if (version == 1422 || family == std::optional<std::uint16_t>(1202)) {
        e.layout = LogSetpointsLayout::Flat;
        buildFlat(table, version == 1422, locale, e);
    } else {
        e.layout = LogSetpointsLayout::Tree;
        buildTree(shownTree, table, locale, e);
    }
    return e;
}

Outcome writeLogSetpointsCsv(const std::filesystem::path& path, const LogSetpointsExport& e) {
    return writeCsvFile(path, e.table, e.text);
}

Outcome writeLogSetpointsSpreadsheet(const std::filesystem::path& path, const LogSetpointsExport& e) {
    return writeSpreadsheetFile(path, e.table, e.sheet);
}

std::string logSetpointsClipboardText(const LogSetpointsExport& e) { return clipboardText(e.table, e.text); }

}  // namespace lumo::reports
