#pragma once
// Firmware versions and the 18 firmware families they belong to.
//
// A version is a four-digit decimal number (1421 is "14.21"); 9999 means "not known".
// A family is named by its first version. Membership is decided by the decimal text of a
// version against the family's list of version texts, which comes from the `Ver<family>`
// sections of SPO.ini or, for a family whose list stays empty, from the built-in lists.
// The lists are disjoint by configuration; should a version be listed twice, the family
// that comes first in kFamilies wins.
//
// Each family but 1403 also has a snapshot-block setting (N records long, the version
// record at 1-based position M), read from `SizeInitBlock<key>`; the key 1413 serves the
// versions 1413 and 1414 of family 1412. Malformed SPO.ini content never fails: numbers
// that do not convert keep 0, and a pair with N < 0, M < 0 or N < M becomes 0/0.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumo::app {
class IniFile;
}

namespace lumo::model {

struct SnapshotSetting {
    int n = 0;  // block length in setpoint-write records; 0 = no block
    int m = 0;  // 1-based position of the record of cell (3, 0) inside the block

    bool operator==(const SnapshotSetting&) const = default;
};

// The 18 snapshot-block keys, in the order SPO.ini is read.
inline constexpr std::uint16_t kSnapshotKeys[18] = {1405, 1409, 1410, 1412, 1413, 1415, 1417, 1419, 1421,
                                                    1423, 1424, 1301, 1302, 1303, 1304, 1308, 1201, 1202};

class FamilyMap {
public:
    // The built-in lists, all snapshot settings 0/0 (as when SPO.ini is absent).
    FamilyMap();
    // Lists and settings from an already loaded SPO.ini; empty lists get the built-in ones.
    static FamilyMap fromIni(const app::IniFile& spo);
    // Reads SPO.ini (Windows-1251); a missing or unreadable file gives FamilyMap().
    static FamilyMap fromFile(const std::filesystem::path& spoIni);

    // The family whose list holds the version's decimal text; nullopt for none.
    std::optional<std::uint16_t> familyOf(std::uint16_t version) const;
    bool isInFamily(std::uint16_t version, std::uint16_t family) const;
    // True when one family's list holds both versions.
    bool sameFamily(std::uint16_t a, std::uint16_t b) const;
    // The setting of one of kSnapshotKeys; 0/0 for any other number.
    SnapshotSetting snapshotBlockSetting(std::uint16_t key) const;
    // The setting of the version's block with the per-version additions to the length;
    // 0/0 for family 1403, for a version of no family and when the family has no block.
    SnapshotSetting snapshotBlockForVersion(std::uint16_t version) const;
    // The version texts of a family, in order; an empty list for a code that is no family.
    const std::vector<std::string>& versions(std::uint16_t family) const;

private:
    std::vector<std::vector<std::string>> m_lists;  // parallel to kFamilies
    std::vector<SnapshotSetting> m_settings;        // parallel to kSnapshotKeys
};

// The built-in version list of a family (empty for a code that is no family).
std::vector<std::string> builtInVersions(std::uint16_t family);

// The snapshot-block key a version uses: 1413 for the versions 1413 and 1414, else its
// family; nullopt for family 1403 and for a version of no family.
std::optional<std::uint16_t> snapshotKeyFor(const FamilyMap& map, std::uint16_t version);
// Records a version adds to its family's block length (1422 -> 6, 1433 -> 8, most -> 0).
int snapshotLengthAddition(std::uint16_t version);

// The process-wide map, fixed at start-up: loadFamilyMap is called once, before any
// other thread looks at the map. Until then familyMap() is the built-in map.
void loadFamilyMap(const std::filesystem::path& spoIni);
const FamilyMap& familyMap();

std::optional<std::uint16_t> familyOf(std::uint16_t version);
bool isInFamily(std::uint16_t version, std::uint16_t family);
bool sameFamily(std::uint16_t a, std::uint16_t b);
SnapshotSetting snapshotBlockSetting(std::uint16_t key);
// Length and version position of the snapshot block of a log of that version.
SnapshotSetting snapshotBlockForVersion(std::uint16_t version);

// The text a version is shown as: 9999 "XXXX", 1424 "14.21", 1425 "1421.", 1426 "14,21",
// any other its decimal number.
std::string versionLabel(std::uint16_t version);

}  // namespace lumo::model
