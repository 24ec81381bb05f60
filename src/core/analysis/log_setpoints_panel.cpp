#include "core/analysis/log_setpoints_panel.h"

#include "core/model/values.h"

namespace lumo::analysis {

namespace {

constexpr const char* kSerialLink = "RS-232";

// The version record's special values and how the 14xx trees show them.
const char* versionMarker(std::int32_t value) {
    switch (value) {
    case 1424: return "14.21";
    case 1425: return "1421.";
    case 1426: return "14,21";
    default: return nullptr;
    }
}

}  // namespace

TreeStyle treeStyle(int number) {
    if ((number >= 1405 && number <= 1424) || number == 1427 || number == 1428) return TreeStyle::Block14xx;
    switch (number) {
    case 1301:
    case 1302:
    case 1303:
    case 1304:
    case 1308:
    case 1201:
    case 1202: return TreeStyle::Older;
    default: return TreeStyle::Plain;
    }
}

int treeNumber(std::string_view name) {
    std::size_t start = name.size();
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
    if (start == name.size() || name.size() - start > 6) return 0;
    int n = 0;
    for (std::size_t k = start; k < name.size(); ++k) n = n * 10 + (name[k] - '0');
    return n;
}

std::string listValueText(const model::ParamRecord& r, std::int32_t v) {
    if (v < 0 || v >= model::kMaxLabels) return std::to_string(v);
    return r.label(v);
}

SetpointPanel showSetpointNode(const SetpointNodeRef& node, TreeStyle style, const model::ParamTable& table,
                               const ValueKnown& known, const text::Locale& locale) {
    SetpointPanel panel;
    const bool heading = node.group < 0 || (style == TreeStyle::Block14xx && node.parameter < 0);
    // A node outside the table has no record to show: it is treated as a heading.
    if (heading || node.group >= model::kGroups || node.parameter < 0 || node.parameter >= model::kParamsPerGroup)
        return panel;

    const model::ParamRecord& r = table.at(node.group, node.parameter);
    const auto cell = static_cast<std::size_t>(model::cellIndex(node.group, node.parameter));
    const bool isKnown = cell < known.size() && known[cell] != 0;
    panel.visible = true;
    panel.name = node.text;

    if (r.isList()) {
        panel.isList = true;
        panel.current = isKnown ? listValueText(r, r.value) : kNoData;
        panel.factory = listValueText(r, r.factory);
        int last = r.max;
        if (style == TreeStyle::Block14xx && r.max < 30 && r.label(r.max + 1) == kSerialLink) last = r.max + 1;
        // Only the 34 labels exist; a range past them lists what there is.
        const int first = r.min < 0 ? 0 : r.min;
        if (last >= model::kMaxLabels) last = model::kMaxLabels - 1;
        for (int v = first; v <= last; ++v) panel.range.push_back(r.label(v));
        return panel;
    }

    if (!isKnown) {
        panel.current = kNoData;
    } else if (const char* marker = versionMarker(r.value);
               marker && style == TreeStyle::Block14xx && node.group == 3 && node.parameter == 0) {
        panel.current = marker;
    } else {
        panel.current = model::numberText(r, r.value, locale);
    }
    panel.factory = model::numberText(r, r.factory, locale);
    panel.min = model::numberText(r, r.min, locale);
    panel.max = model::numberText(r, r.max, locale);
    if (style == TreeStyle::Older)
        if (const model::ParamRecord* unit = model::linkedRecord(table, r)) {
            const std::string suffix = " " + listValueText(*unit, unit->value);
            panel.factory += suffix;
            panel.min += suffix;
            panel.max += suffix;
        }
    return panel;
}

SetpointPanel showSetpointNode(const SetpointNodeRef& node, TreeStyle style, const LogSetpoints& page) {
    return showSetpointNode(node, style, page.table(), page.valueKnown(), page.locale());
}

}  // namespace lumo::analysis
