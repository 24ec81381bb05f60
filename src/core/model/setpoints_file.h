#pragma once
// Setpoints files (.ust): a whole parameter-table copy, 3096 records of 800 bytes in cell
// order (record n is cell (n / 43, n % 43) at byte 800 * n), 2 476 800 bytes, nothing
// else. The file describes itself: a reader uses the stored records, not the built-in
// table. The firmware version is the value of record (3, 0): a signed 32-bit
// little-endian number at byte 103 980.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/family_map.h"
#include "core/model/param_table.h"
#include "core/text/outcome.h"

namespace lumo::model {

inline constexpr std::size_t kSetpointsFileBytes = kRecordBytes * kCells;         // 2 476 800
inline constexpr std::size_t kSetpointsVersionOffset = kRecordBytes * 129 + 780;  // 103 980

// The master-password cell of a family: (21, 2) in 1415, 1417, 1419, 1421, 1424; (21, 7)
// in 1423; (24, 2) in 1202 and 1308; nullopt in the others.
struct CellAddress {
    int group = 0;
    int param = 0;
};
std::optional<CellAddress> masterPasswordCell(std::uint16_t family);

// The file image of a table after clearing the family's master password (value, target
// and write mark 0) so that it never leaves the controller in a file.
std::string setpointsFileBytes(ParamTable table, std::uint16_t family);

// Writes the image atomically (temporary file, then rename), replacing an existing file.
// On failure: the atomic writer's Fault::CannotWrite and text (the file and the reason).
Outcome saveSetpointsFile(const ParamTable& table, std::uint16_t family, const std::filesystem::path& path);

struct LoadedSetpoints {
    ParamTable table;           // links re-established inside this table
    std::uint16_t version = 0;  // low 16 bits of the stored version
    std::uint16_t family = 0;
};

// Refusals: Fault::NotFound, "Файл:" + path + " не найден" when the file does not exist;
// Fault::BadFormat, "Файл:" + path + " неизвестного формата" for a size other than
// 2 476 800 bytes or a version of no family; Fault::CannotRead, "Не удалось прочитать
// файл:" + path when it cannot be read. `path` in the texts is the UTF-8 form of the path
// as given.
Result<LoadedSetpoints> loadSetpointsFile(const std::filesystem::path& path, const FamilyMap& map);
// The same decision on bytes already read (for the file size check: bytes.size()).
Result<LoadedSetpoints> parseSetpointsFile(std::string_view bytes, const std::string& pathText, const FamilyMap& map);

// Puts a date and time into the clock cells (11, 0) … (11, 5) (hours, minutes, seconds,
// day, month, year - 2000), as a log's setpoints are stamped before they are saved; a
// year before 2005 is stored as 5 (year 2005).
void stampClockCells(ParamTable& table, int year, int month, int day, int hour, int minute, int second);

// The proposed name, without folder: "куст_" + pad + "_скважина_" + well + "_" +
// dd-MM-yyyy + "_" + hh-mm-ss + ".ust". Pad and well are (3, 1) and (3, 2) in the 14xx
// families, (3, 6) and (3, 1) in the 13xx and 12xx families; the date and time come from
// the clock cells (11, 0) … (11, 5), year = 2000 + (11, 5).
std::string proposedSetpointsFileName(const ParamTable& table, std::uint16_t family);

}  // namespace lumo::model
