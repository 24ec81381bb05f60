#include "core/model/family_map.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "core/app/ini.h"
#include "core/model/param_table.h"
#include "core/text/number_text.h"

namespace lumo::model {
namespace {

int familySlot(std::uint16_t family) {
    for (int i = 0; i < 18; ++i)
        if (kFamilies[i] == family) return i;
    return -1;
}

int keySlot(std::uint16_t key) {
    for (int i = 0; i < 18; ++i)
        if (kSnapshotKeys[i] == key) return i;
    return -1;
}

// A whole decimal integer, as the SizeInitBlock numbers are written; nothing else counts.
std::optional<int> toInt(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    return text::wholeNumber<int>(s);
}

const std::vector<std::string>& emptyList() {
    static const std::vector<std::string> empty;
    return empty;
}

}  // namespace

std::vector<std::string> builtInVersions(std::uint16_t family) {
    switch (family) {
    case 1403: return {"1403"};
    case 1405: return {"1405", "1407"};
    case 1409: return {"1408", "1409"};
    case 1410: return {"1410"};
    case 1412: return {"1412", "1413", "1414"};
    case 1415: return {"1415"};
    case 1417: return {"1417"};
    case 1419: return {"1419", "1420"};
    case 1421: return {"1421", "1422"};
    case 1423: return {"1423"};
    case 1424: return {"1424", "1425", "1426", "1427", "1428", "1429", "1430", "1431", "1432", "1433"};
    case 1301: return {"1301"};
    case 1302: return {"1302"};
    case 1303: return {"1303"};
    case 1304: return {"1304", "1305", "1306", "1307"};
    case 1308: return {"1308", "1309", "1310", "1311"};
    case 1201: return {"1201"};
    case 1202: return {"1202"};
    default: return {};
    }
}

FamilyMap::FamilyMap() : m_lists(18), m_settings(18) {
    for (int i = 0; i < 18; ++i) m_lists[static_cast<std::size_t>(i)] = builtInVersions(kFamilies[i]);
}

FamilyMap FamilyMap::fromIni(const app::IniFile& spo) {
    FamilyMap map;
    for (int i = 0; i < 18; ++i) {
        std::vector<std::string> list;
        for (const std::string& line : spo.sectionLines("Ver" + std::to_string(kFamilies[i]))) {
            // Everything after the first '=' is the entry, exactly as written.
            const auto eq = line.find('=');
            list.push_back(eq == std::string::npos ? line : line.substr(eq + 1));
        }
        if (!list.empty()) map.m_lists[static_cast<std::size_t>(i)] = std::move(list);
    }
    for (int i = 0; i < 18; ++i) {
        SnapshotSetting s;
        const auto lines = spo.sectionLines("SizeInitBlock" + std::to_string(kSnapshotKeys[i]));
        // Each line is a one-character key and '='; only what follows is the number.
        for (std::size_t k = 0; k < lines.size() && k < 2; ++k) {
            const std::string_view rest = lines[k].size() > 2 ? std::string_view(lines[k]).substr(2) : "";
            if (auto v = toInt(rest)) (k == 0 ? s.n : s.m) = *v;
        }
        if (s.n < 0 || s.m < 0 || s.n < s.m) s = {};
        map.m_settings[static_cast<std::size_t>(i)] = s;
    }
    return map;
}

FamilyMap FamilyMap::fromFile(const std::filesystem::path& spoIni) {
    auto ini = app::IniFile::load(spoIni);
    return ini ? fromIni(*ini) : FamilyMap();
}

std::optional<std::uint16_t> FamilyMap::familyOf(std::uint16_t version) const {
    const std::string text = std::to_string(version);
    for (int i = 0; i < 18; ++i) {
        const auto& list = m_lists[static_cast<std::size_t>(i)];
        if (std::find(list.begin(), list.end(), text) != list.end()) return kFamilies[i];
    }
    return std::nullopt;
}

bool FamilyMap::isInFamily(std::uint16_t version, std::uint16_t family) const {
    const auto& list = versions(family);
    return std::find(list.begin(), list.end(), std::to_string(version)) != list.end();
}

bool FamilyMap::sameFamily(std::uint16_t a, std::uint16_t b) const {
    for (std::uint16_t f : kFamilies)
        if (isInFamily(a, f) && isInFamily(b, f)) return true;
    return false;
}

SnapshotSetting FamilyMap::snapshotBlockSetting(std::uint16_t key) const {
    const int i = keySlot(key);
    return i < 0 ? SnapshotSetting{} : m_settings[static_cast<std::size_t>(i)];
}

SnapshotSetting FamilyMap::snapshotBlockForVersion(std::uint16_t version) const {
    const auto key = snapshotKeyFor(*this, version);
    if (!key) return {};
    SnapshotSetting s = snapshotBlockSetting(*key);
    // A family configured without a block keeps none: the additions only lengthen a
    // block that exists, otherwise the viewer would hide records that are no block.
    if (s.n == 0) return {};
    // SPO.ini may give any length: one near the top of the int range stays at the top.
    const int addition = snapshotLengthAddition(version);
    s.n = s.n > std::numeric_limits<int>::max() - addition ? std::numeric_limits<int>::max() : s.n + addition;
    return s;
}

const std::vector<std::string>& FamilyMap::versions(std::uint16_t family) const {
    const int i = familySlot(family);
    return i < 0 ? emptyList() : m_lists[static_cast<std::size_t>(i)];
}

std::optional<std::uint16_t> snapshotKeyFor(const FamilyMap& map, std::uint16_t version) {
    const auto family = map.familyOf(version);
    if (!family || *family == 1403) return std::nullopt;
    if (*family == 1412 && (version == 1413 || version == 1414)) return std::uint16_t{1413};
    return family;
}

int snapshotLengthAddition(std::uint16_t version) {
    switch (version) {
    case 1305: return 1;
    case 1306:
    case 1307: return 3;
    case 1420: return 1;
    case 1422: return 6;
    case 1426:
    case 1427:
    case 1428: return 5;
    case 1429: return 4;
    case 1430: return 5;
    case 1431: return 7;
    case 1432:
    case 1433: return 8;
    default: return 0;
    }
}

namespace {
FamilyMap& processMap() {
    static FamilyMap map;
    return map;
}
}  // namespace

void loadFamilyMap(const std::filesystem::path& spoIni) { processMap() = FamilyMap::fromFile(spoIni); }

const FamilyMap& familyMap() { return processMap(); }

std::optional<std::uint16_t> familyOf(std::uint16_t version) { return familyMap().familyOf(version); }
bool isInFamily(std::uint16_t version, std::uint16_t family) { return familyMap().isInFamily(version, family); }
bool sameFamily(std::uint16_t a, std::uint16_t b) { return familyMap().sameFamily(a, b); }
SnapshotSetting snapshotBlockSetting(std::uint16_t key) { return familyMap().snapshotBlockSetting(key); }
SnapshotSetting snapshotBlockForVersion(std::uint16_t version) { return familyMap().snapshotBlockForVersion(version); }

std::string versionLabel(std::uint16_t version) {
    switch (version) {
    case 9999: return "XXXX";
    case 1424: return "14.21";
    case 1425: return "1421.";
    case 1426: return "14,21";
    default: return std::to_string(version);
    }
}

}  // namespace lumo::model
