// The setpoints file (.ust) loader and what the setpoints window builds from a file. A file
// is 2 476 800 bytes of 800-byte records or is refused at once, so the input is a list of
// edits to a whole, valid file of one family:
//   [version selector] then edits [record hi][record lo][offset hi][offset lo][length][bytes].
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "core/model/family_map.h"
#include "core/model/param_table.h"
#include "core/model/setpoints_file.h"
#include "core/setpoints/table_model.h"

using namespace lumo;

namespace {

constexpr std::uint16_t kVersions[] = {1421, 1405, 1409, 1410, 1412, 1413, 1415, 1417, 1419, 1422, 1423,
                                       1424, 1433, 1403, 1301, 1302, 1303, 1304, 1308, 1201, 1202};
constexpr std::size_t kRecord = 800;
constexpr std::size_t kRecords = 3096;

// The file a family's table saves as, made once per version.
const std::string& baseFile(std::uint16_t version)
{
    static std::map<std::uint16_t, std::string> files;
    auto it = files.find(version);
    if (it != files.end())
        return it->second;
    const auto family = model::familyMap().familyOf(version);
    auto table = family ? model::CopyFamilyTable(*family) : std::nullopt;
    if (!table)
        std::abort();
    table->at(3, 0).value = version;
    return files.emplace(version, model::SetpointsFileBytes(*table, *family)).first->second;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::string file = baseFile(kVersions[data[0] % std::size(kVersions)]);
    for (std::size_t pos = 1; pos + 5 <= size;) {
        const std::size_t record = (data[pos] << 8 | data[pos + 1]) % kRecords;
        const std::size_t offset = (data[pos + 2] << 8 | data[pos + 3]) % kRecord;
        std::size_t length = data[pos + 4];
        pos += 5;
        length = std::min(length, size - pos);
        const std::size_t at = record * kRecord + offset;
        for (std::size_t i = 0; i < length && at + i < file.size(); ++i)
            file[at + i] = static_cast<char>(data[pos + i]);
        pos += length;
    }

    const model::SetpointsLoadResult loaded = model::ParseSetpointsFile(file, "fuzz.ust", model::familyMap());
    if (!loaded.file) {
        if (loaded.error.empty())
            std::abort();  // a refusal without its text
        return 0;
    }
    (void)model::ProposedSetpointsFileName(loaded.file->table, loaded.file->family);
    setpoints::TableModel table = setpoints::TableModel::ForFile(*loaded.file, "fuzz.ust");
    for (std::size_t tab = 0; tab < table.tabs().size(); ++tab) {
        table.setCurrentTab(tab);
        for (int row = 0; row <= table.gridRowCount(); ++row) {
            for (int column = 0; column < 9; ++column)
                (void)table.cellText(row, column);
            (void)table.rowState(row);
        }
    }
    return 0;
}
