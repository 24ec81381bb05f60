// The setpoints file (.ust) loader and what the setpoints window builds from a file: every
// tab and cell, the export of every tab and its file name. A file is 2 476 800 bytes of
// 800-byte records or is refused at once, so the input is a list of edits to a whole, valid
// file of one family:
//   [version selector] then edits of 7 bytes [record hi][record lo][field][4 bytes]
// to one record, or to every record of group (record lo % 72) when record hi has bit 6 set,
// or to every record but the version's when it has bit 7 set; field 0..7 puts a little-endian number into max, min,
// factory, value, divisor, write, target or link, 8..11 into kind, access, menu or item, and 12..255 puts the 4 bytes
// at byte (field - 12) * 3 of the record (name and labels).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/description_files.h"
#include "core/model/family_map.h"
#include "core/model/param_table.h"
#include "core/model/setpoints_file.h"
#include "core/reports/setpoints_export.h"
#include "core/reports/table_export.h"
#include "core/setpoints/table_model.h"

using namespace lumo;

namespace {

constexpr std::uint16_t kVersions[] = {1421, 1405, 1409, 1410, 1412, 1413, 1415, 1417, 1419, 1422, 1423,
                                       1424, 1433, 1403, 1301, 1302, 1303, 1304, 1308, 1201, 1202};
constexpr std::size_t kRecord = 800;
constexpr std::size_t kRecords = 3096;
// Where a record keeps its numbers: kind, access, menu, item; and max ... link.
constexpr std::size_t kKindOffset = 36;
constexpr std::size_t kTailOffset = 768;
constexpr std::size_t kVersionRecord = 3 * 43;

// The file a family's table saves as, made once per version.
const std::string& baseFile(std::uint16_t version) {
    static std::map<std::uint16_t, std::string> files;
    auto it = files.find(version);
    if (it != files.end()) return it->second;
    const auto family = model::familyMap().familyOf(version);
    auto table = family ? model::copyFamilyTable(*family) : std::nullopt;
    if (!table) std::abort();
    table->at(3, 0).value = version;
    return files.emplace(version, model::setpointsFileBytes(*table, *family)).first->second;
}

// The description files shipped with the program, for "Восстановить заводские уставки".
const model::DescriptionFiles& descriptionFiles() {
    static const model::DescriptionFiles files = [] {
        model::DescriptionFiles f;
        f.loadFolder(std::filesystem::path(LUMO_SOURCE_DIR) / "data" / "descriptions");
        return f;
    }();
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string file = baseFile(kVersions[data[0] % std::size(kVersions)]);
    for (std::size_t pos = 1; pos + 7 <= size; pos += 7) {
        const std::uint8_t field = data[pos + 2];
        std::size_t offset = 0;
        if (field < 8) offset = kTailOffset + 4u * field;
        else if (field < 12) offset = kKindOffset + 4u * (field - 8u);
        else offset = (field - 12u) * 3u;
        std::size_t first = (data[pos] << 8 | data[pos + 1]) % kRecords;
        std::size_t last = first;
        if (data[pos] & 0x80) {
            first = 0;
            last = kRecords - 1;
        } else if (data[pos] & 0x40) {
            first = (data[pos + 1] % 72u) * 43u;
            last = first + 42;
        }
        for (std::size_t record = first; record <= last; ++record) {
            if (record == kVersionRecord && first != last) continue;
            for (std::size_t i = 0; i < 4; ++i)
                file[record * kRecord + offset + i] = static_cast<char>(data[pos + 3 + i]);
        }
    }

    const Result<model::LoadedSetpoints> loaded = model::parseSetpointsFile(file, "fuzz.ust", model::familyMap());
    if (!loaded.ok()) {
        if (loaded.text().empty()) std::abort();  // a refusal without its text
        return 0;
    }
    (void)model::proposedSetpointsFileName(loaded->table, loaded->family);
    setpoints::TableModel table = setpoints::TableModel::ForFile(loaded.value(), "fuzz.ust");
    for (std::size_t tab = 0; tab < table.tabs().size(); ++tab) {
        table.setCurrentTab(tab);
        for (int row = 0; row <= table.gridRowCount(); ++row) {
            for (int column = 0; column < 9; ++column) (void)table.cellText(row, column);
            (void)table.rowState(row);
        }
        // Every writable row edited as the operator would: typed digits and the separator,
        // a pasted text, a list moved past its ends.
        for (int row = 1; row <= table.gridRowCount(); ++row) {
            if (table.selectCell(row, 7) != setpoints::CellAction::EditorOpened) continue;
            for (const char* ch : {"9", "9", ",", "5", "0"}) table.editorKey(setpoints::EditorKey::Character, ch);
            table.editorKey(setpoints::EditorKey::Up);
            table.editorKey(setpoints::EditorKey::Down);
            table.editorKey(setpoints::EditorKey::Down);
            table.acceptEdit();
            if (table.selectCell(row, 7) == setpoints::CellAction::EditorOpened) {
                table.setEditorText("99999999");
                table.acceptEdit();
            }
            (void)table.selectCell(row, 6);
        }
        table.restoreFactory(descriptionFiles(), model::familyMap());
        table.markAll();
        std::vector<std::size_t> all(table.currentTabRows().size());
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
        (void)reports::csvBytes(reports::buildSetpointsExport(table, all));
        (void)reports::setpointsExportBaseName(table);
    }
    return 0;
}
