#include "core/model/setpoints_file.h"

#include <span>

#include "core/text/atomic_file.h"

namespace lumo::model {
namespace {

std::string pathText(const std::filesystem::path& path) {
    const std::u8string s = path.u8string();
    return std::string(s.begin(), s.end());
}

std::string unknownFormat(const std::string& path) { return "Файл:" + path + " неизвестного формата"; }

std::string twoDigits(std::int32_t v) { return (v >= 0 && v < 10 ? "0" : "") + std::to_string(v); }

// Wide enough for 2000 + any stored year cell: a file may hold any 32-bit number there.
std::string fourDigits(std::int64_t v) {
    std::string s = std::to_string(v);
    if (v >= 0 && s.size() < 4) s.insert(0, 4 - s.size(), '0');
    return s;
}

}  // namespace

std::optional<CellAddress> masterPasswordCell(std::uint16_t family) {
    switch (family) {
    case 1415:
    case 1417:
    case 1419:
    case 1421:
    case 1424: return CellAddress{21, 2};
    case 1423: return CellAddress{21, 7};
    case 1202:
    case 1308: return CellAddress{24, 2};
    default: return std::nullopt;
    }
}

std::string setpointsFileBytes(ParamTable table, std::uint16_t family) {
    if (auto cell = masterPasswordCell(family)) {
        ParamRecord& r = table.at(cell->group, cell->param);
        r.value = 0;
        r.target = 0;
        r.write = 0;
    }
    std::string bytes(kSetpointsFileBytes, '\0');
    auto* base = reinterpret_cast<std::uint8_t*>(bytes.data());
    for (int n = 0; n < kCells; ++n)
        toBytes(table.cell(n),
                std::span<std::uint8_t, kRecordBytes>(base + kRecordBytes * static_cast<std::size_t>(n), kRecordBytes));
    return bytes;
}

Outcome saveSetpointsFile(const ParamTable& table, std::uint16_t family, const std::filesystem::path& path) {
    return text::writeFileAtomically(path, setpointsFileBytes(table, family));
}

Result<LoadedSetpoints> parseSetpointsFile(std::string_view bytes, const std::string& path, const FamilyMap& map) {
    if (bytes.size() != kSetpointsFileBytes) return Outcome::failure(Fault::BadFormat, unknownFormat(path));
    const auto* base = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(base[kSetpointsVersionOffset + static_cast<std::size_t>(i)]) << (8 * i);
    const auto stored = static_cast<std::int32_t>(u);
    // Only a number that is itself a listed version counts; its low 16 bits would
    // otherwise let a damaged value pass as a real version.
    const auto family =
        stored >= 0 && stored <= 0xFFFF ? map.familyOf(static_cast<std::uint16_t>(stored)) : std::nullopt;
    if (!family) return Outcome::failure(Fault::BadFormat, unknownFormat(path));
    LoadedSetpoints loaded;
    loaded.version = static_cast<std::uint16_t>(stored);
    loaded.family = *family;
    for (int n = 0; n < kCells; ++n) {
        ParamRecord r = fromBytes(std::span<const std::uint8_t, kRecordBytes>(
            base + kRecordBytes * static_cast<std::size_t>(n), kRecordBytes));
        // The stored link number means nothing outside the writer's memory: a linked
        // record always refers to parameter 3 of its own group.
        if (r.link != 0) r.link = 1 + cellIndex(n / kParamsPerGroup, 3);
        loaded.table.cell(n) = std::move(r);
    }
    return loaded;
}

Result<LoadedSetpoints> loadSetpointsFile(const std::filesystem::path& path, const FamilyMap& map) {
    const std::string text = pathText(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return Outcome::failure(Fault::NotFound, "Файл:" + text + " не найден");
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size != kSetpointsFileBytes) return Outcome::failure(Fault::BadFormat, unknownFormat(text));
    std::string bytes;
    if (!text::readFile(path, bytes)) return Outcome::failure(Fault::CannotRead, "Не удалось прочитать файл:" + text);
    return parseSetpointsFile(bytes, text, map);
}

void stampClockCells(ParamTable& t, int year, int month, int day, int hour, int minute, int second) {
    t.at(11, 0).value = hour;
    t.at(11, 1).value = minute;
    t.at(11, 2).value = second;
    t.at(11, 3).value = day;
    t.at(11, 4).value = month;
    t.at(11, 5).value = year < 2005 ? 5 : year - 2000;
}

std::string proposedSetpointsFileName(const ParamTable& t, std::uint16_t family) {
    const bool older = is13xx(family) || is12xx(family);
    const std::int32_t pad = older ? t.at(3, 6).value : t.at(3, 1).value;
    const std::int32_t well = older ? t.at(3, 1).value : t.at(3, 2).value;
    return "куст_" + std::to_string(pad) + "_скважина_" + std::to_string(well) + "_" + twoDigits(t.at(11, 3).value) +
           "-" + twoDigits(t.at(11, 4).value) + "-" + fourDigits(2000 + static_cast<std::int64_t>(t.at(11, 5).value)) +
           "_" + twoDigits(t.at(11, 0).value) + "-" + twoDigits(t.at(11, 1).value) + "-" +
           twoDigits(t.at(11, 2).value) + ".ust";
}

}  // namespace lumo::model
