#include "core/reports/address_space_export.h"

#include <cstdio>

#include "core/model/register_maps.h"
#include "core/reports/export_names.h"
#include "core/text/locale.h"

namespace lumo::reports {

namespace {

struct BlockRow {
    std::uint16_t first;
    int entries;
    const char* read;
    const char* write;
    std::size_t firstRow;
};

// The blocks in the order of the sheet; three rows stay empty after the measured values.
constexpr BlockRow kBlocks[] = {
    {0x5000, 70, "3", "-", 1},       {0x5100, 64, "3", "6,16", 74},  {0x5140, 35, "3", "6,16", 138},
    {0x5200, 64, "3", "6,16", 173},  {0x5240, 48, "3", "6,16", 237}, {0x5300, 105, "3", "6,16", 285},
    {0x5369, 104, "3", "6,16", 390},
};

std::string twoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

bool addressSpaceSupported(std::uint16_t version) { return version == 1429 || version == 1431; }

std::string addressSpaceDescription(const model::ParamRecord& r, int group) {
    std::string text = r.name;
    if (!r.isList() || group == 32 || r.max < r.min) return text;
    text += "(";
    for (int v = r.min; v <= r.max; ++v) {
        if (v > r.min) text += "; ";
        text += std::to_string(v) + " - " + r.label(v);
    }
    return text + ")";
}

std::optional<TextTable> buildAddressSpaceTable(std::uint16_t version, const model::ParamTable& table) {
    if (!addressSpaceSupported(version)) return std::nullopt;
    TextTable t;
    t.addRow({"Адрес, hex", "Группа, параметр dec", "Чтение", "Запись", "Описание", "Единицы изм.", "Примечание"});
    // The blocks' register maps are those of the family 1424 for these versions.
    const std::vector<model::RegisterBlock> blocks = model::setpointRowBlocks(1424, version);
    for (const BlockRow& b : kBlocks) {
        const model::RegisterMap* map = nullptr;
        for (const model::RegisterBlock& rb : blocks)
            if (rb.first == b.first) map = &rb.map;
        for (int i = 0; i < b.entries; ++i) {
            const std::size_t row = b.firstRow + static_cast<std::size_t>(i);
            t.setCell(row, 0, text::formatHex(static_cast<std::uint32_t>(b.first + i), 4));
            t.setCell(row, 2, b.read);
            t.setCell(row, 3, b.write);
            if (!map || static_cast<std::size_t>(i) >= map->size()) continue;
            const model::MapCell cell = (*map)[static_cast<std::size_t>(i)];
            if (cell.group < 0 || cell.group >= model::kGroups || cell.param < 0 ||
                cell.param >= model::kParamsPerGroup)
                continue;
            const model::ParamRecord& r = table.at(cell.group, cell.param);
            t.setCell(row, 1, twoDigits(cell.group) + "," + twoDigits(cell.param));
            t.setCell(row, 4, addressSpaceDescription(r, cell.group));
            if (r.isNumber()) t.setCell(row, 5, r.label(0));
            if (r.divisor >= 2) t.setCell(row, 6, "/" + std::to_string(r.divisor));
        }
    }
    // The sheet always spans all 501 rows and 7 columns.
    t.setCell(kAddressSpaceRows - 1, kAddressSpaceColumns - 1, "");
    return t;
}

std::string addressSpaceFileName(std::string_view logPath) {
    return "Адресное_пространство_" + logExportFileName(logPath, kXlsExtension);
}

SheetOptions addressSpaceSheetOptions() {
    SheetOptions options;
    options.order = SheetOrder::ColumnByColumn;
    options.columns = kAddressSpaceColumns;
    return options;
}

Outcome writeAddressSpace(const std::filesystem::path& path, std::uint16_t version, const model::ParamTable& table) {
    const std::optional<TextTable> t = buildAddressSpaceTable(version, table);
    if (!t) return Outcome::failure(Fault::Unsupported, {});
    return writeSpreadsheetFile(path, *t, addressSpaceSheetOptions());
}

}  // namespace lumo::reports
