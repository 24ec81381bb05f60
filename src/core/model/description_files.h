#pragma once
// Setpoint description files: per firmware family, a semicolon-separated grid whose
// heading line names station types and whose further lines give, per station type, the
// factory value of one parameter (column 3 group, column 4 parameter). They are read
// once at start-up into slots and consulted when factory values are restored.
//
// Reading is deliberately literal: fields split at every ";" with no quoting, a line
// that ends with ";" gets no empty last cell, at most 150 cells a line and the slot's
// row limit of lines are kept. Files are Windows-1251; cells are kept as UTF-8.
// Nothing here ever fails loudly: a missing file leaves its slot empty, a malformed row
// or a value that fits no label or limit is skipped, and the built-in values stay.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/family_map.h"
#include "core/model/param_table.h"
#include "core/text/outcome.h"

namespace lumo::model {

inline constexpr int kDescriptionColumns = 150;
// Slots are named by family code; the general file "Уставки.csv" uses this one.
inline constexpr std::uint16_t kGeneralSlot = 0;

struct DescriptionFileInfo {
    std::uint16_t slot;
    const char* fileName;  // UTF-8
    int rowLimit;
};
// The files, in the order they are loaded: general, 1409 … 1202 (slot 1424 has none).
const std::vector<DescriptionFileInfo>& descriptionFileTable();

struct DescriptionSlot {
    std::vector<std::vector<std::string>> rows;  // rows[0] is line 1
    int rowCount = 0;                            // R: lines read, 0 when not loaded
    int columnCount = 0;                         // C: 150 once loaded, else 0

    // Cell (row, column), both from 1; empty when the line did not reach it.
    const std::string& cell(int row, int column) const;
};

// Splits one line into at most `maxCells` cells as the files are read.
std::vector<std::string> splitDescriptionLine(std::string_view line, int maxCells = kDescriptionColumns);

// The slot a version takes its station columns from; nullopt when nothing is taken from
// a file (family 1403, no family, family 1308 and the versions 1427..1433 of 1424).
std::optional<std::uint16_t> descriptionSlotFor(std::uint16_t version, const FamilyMap& map);

class DescriptionFiles {
public:
    DescriptionFiles();  // every slot empty

    // Reads one file into `slot` (any previous content is dropped). On failure the slot is
    // left empty: Fault::NotFound for a number that is no slot, Fault::Unsupported for the
    // slot that takes no file (1424) or a path not ending in ".csv", Fault::CannotRead for a
    // file that cannot be read; the text names the file.
    Outcome load(const std::filesystem::path& path, std::uint16_t slot, int rowLimit,
                 int columnLimit = kDescriptionColumns);
    // Every file of descriptionFileTable() from `folder`; a missing one leaves its slot empty.
    void loadFolder(const std::filesystem::path& folder);

    // Null for a number that is no slot.
    const DescriptionSlot* slot(std::uint16_t slot) const;

    // Sets the `factory` fields of a table copy for the station the copy describes.
    // Reads the version from (3, 0) and the rated currents; changes only `factory`.
    void applyFactoryValues(ParamTable& copy, const FamilyMap& map) const;

private:
    std::vector<std::uint16_t> m_keys;
    std::vector<DescriptionSlot> m_slots;

    DescriptionSlot* slotRef(std::uint16_t slot);
};

// A factory-value cell read for a numeric record: the leading run of digits and commas,
// "," as the decimal separator, times `divisor`, rounded half to even. nullopt when the
// cell does not start with a digit or comma or the number does not convert.
std::optional<std::int64_t> parseFactoryNumber(std::string_view text, std::int32_t divisor);

// The process-wide slots, loaded once at start-up from the program's folder.
void loadDescriptionFiles(const std::filesystem::path& folder);
const DescriptionFiles& descriptionFiles();
// applyFactoryValues with the process-wide slots and family map.
void applyFactoryValues(ParamTable& copy);

}  // namespace lumo::model
