#pragma once
// A family's parameter table: 72 groups x 43 parameters, cell = group * 43 + parameter.
// The shared tables are built once and only read; every window works on its own copy.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/model/param_record.h"

namespace lumo::model {

class ParamTable {
public:
    ParamTable();  // every cell the default record

    ParamRecord& at(int group, int param) { return m_cells[static_cast<std::size_t>(cellIndex(group, param))]; }
    const ParamRecord& at(int group, int param) const {
        return m_cells[static_cast<std::size_t>(cellIndex(group, param))];
    }
    ParamRecord& cell(int index) { return m_cells[static_cast<std::size_t>(index)]; }
    const ParamRecord& cell(int index) const { return m_cells[static_cast<std::size_t>(index)]; }
    std::vector<ParamRecord>& cells() { return m_cells; }
    const std::vector<ParamRecord>& cells() const { return m_cells; }

    // The record a linked record points at (parameter 3 of its group), or null.
    const ParamRecord* linked(const ParamRecord& r) const;

    bool operator==(const ParamTable&) const = default;

private:
    std::vector<ParamRecord> m_cells;
};

// The 18 family codes, in the fixed order used wherever families are walked.
inline constexpr std::uint16_t kFamilies[18] = {1403, 1405, 1409, 1410, 1412, 1415, 1417, 1419, 1421,
                                                1423, 1424, 1301, 1302, 1303, 1304, 1308, 1201, 1202};

inline bool is14xx(std::uint16_t family) { return family >= 1400 && family < 1500; }
inline bool is13xx(std::uint16_t family) { return family >= 1300 && family < 1400; }
inline bool is12xx(std::uint16_t family) { return family >= 1200 && family < 1300; }

// The shared, read-only table of a family (built on first use, thread-safe); null for a
// code that is not one of the 18 families.
const ParamTable* familyTable(std::uint16_t family);
// A fresh copy of a family's table with its links re-established; nullopt for an unknown family.
std::optional<ParamTable> copyFamilyTable(std::uint16_t family);
// Applies the edits of that exact version; a version without a patch changes nothing.
void applyVersionPatch(std::uint16_t version, ParamTable& copy);
// The patch of an event log's table: the version's edits without those of the patches
// marked `windows` (the rows only the windows hide). The one list of which versions a log
// patches is the data file's.
void applyLogPatch(std::uint16_t version, ParamTable& copy);
bool hasLogPatch(std::uint16_t version);

}  // namespace lumo::model
