// The setpoint description files (the station-type CSV grids beside the program): any file
// read into a slot, and its factory values applied to a copy of that family's table.
//
// Input: [slot selector] then the file.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/model/description_files.h"
#include "core/model/family_map.h"
#include "core/model/param_table.h"
#include "scratch.h"

using namespace lumo;

namespace {

const std::filesystem::path& csvPath() {
    static const std::filesystem::path path = fuzz::scratchFolder() / "description.csv";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto& table = model::descriptionFileTable();
    const model::DescriptionFileInfo& info = table[data[0] % table.size()];
    {
        std::FILE* f = std::fopen(csvPath().c_str(), "wb");
        if (!f) std::abort();
        if (size > 1 && std::fwrite(data + 1, 1, size - 1, f) != size - 1) std::abort();
        std::fclose(f);
    }
    model::DescriptionFiles files;
    if (!files.load(csvPath(), info.slot, info.rowLimit)) return 0;
    const model::DescriptionSlot* slot = files.slot(info.slot);
    if (!slot) std::abort();
    (void)slot->cell(1, 1);
    (void)slot->cell(slot->rowCount, slot->columnCount);
    (void)slot->cell(slot->rowCount + 1, 0);

    // A table of a version that takes its station columns from this slot.
    const model::FamilyMap& map = model::familyMap();
    for (std::uint16_t version : {1421, 1405, 1409, 1410, 1412, 1413, 1415, 1417, 1419, 1422, 1423, 1424, 1301, 1302,
                                  1303, 1304, 1308, 1201, 1202}) {
        if (model::descriptionSlotFor(version, map) != info.slot) continue;
        const auto family = map.familyOf(version);
        auto copy = family ? model::copyFamilyTable(*family) : std::nullopt;
        if (!copy) continue;
        copy->at(3, 0).value = version;
        files.applyFactoryValues(*copy, map);
    }
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    (void)model::splitDescriptionLine(text);
    (void)model::parseFactoryNumber(text, data[0] % 2 ? 10 : 1000);
    return 0;
}
