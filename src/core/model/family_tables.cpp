// The 18 shared family tables: each built from the compiled-in data on the first use of
// that family, once (std::call_once makes concurrent first calls safe), and never changed
// afterwards. A program that works on one family builds one table. Windows take copies.
#include <array>
#include <mutex>
#include <optional>

#include "core/model/family_data.h"
#include "core/model/family_embedded.h"
#include "core/model/param_table.h"

namespace lumo::model {
namespace {

int familySlot(std::uint16_t family) {
    for (int i = 0; i < 18; ++i)
        if (kFamilies[i] == family) return i;
    return -1;
}

struct SharedTable {
    std::once_flag built;
    std::optional<ParamTable> table;  // empty until the family's first use
    std::string error;
};

const SharedTable& shared(int slot) {
    static std::array<SharedTable, 18> tables;
    SharedTable& t = tables[static_cast<std::size_t>(slot)];
    std::call_once(t.built, [&t, slot] {
        ParamTable table;
        t.error = buildFamilyTable(embeddedFamilyData(), kFamilies[slot], table).text();
        t.table.emplace(std::move(table));
    });
    return t;
}

}  // namespace

Outcome buildFamilyTable(const FamilyData& data, std::uint16_t family, ParamTable& out) {
    if (Outcome built = data.buildFamily(family, out); !built) {
        out = ParamTable();
        return built;
    }
    if (family == 1403) return Outcome::success();  // its table is used as stored
    const bool keepLinks = is13xx(family) || is12xx(family);
    for (ParamRecord& r : out.cells()) {
        r.write = 0;
        r.target = r.value;
        if (!keepLinks) r.link = 0;
    }
    return Outcome::success();
}

const std::string& familyTableError(std::uint16_t family) {
    static const std::string unknown = "unknown family";
    const int slot = familySlot(family);
    if (slot < 0) return unknown;
    return shared(slot).error;
}

const ParamTable* familyTable(std::uint16_t family) {
    const int slot = familySlot(family);
    if (slot < 0) return nullptr;
    return &*shared(slot).table;
}

TableStats computeTableStats(const ParamTable& table) {
    TableStats s;
    for (int g = 0; g < kGroups; ++g) {
        bool used = false;
        for (int p = 0; p < kParamsPerGroup; ++p) {
            const ParamRecord& r = table.at(g, p);
            if (r == defaultRecord()) continue;
            used = true;
            ++s.cells;
            if ((r.access == 2 || r.access == 3) && r.menu > 0 && r.item > 0) {
                ++s.rows;
                if (r.access == 3) ++s.writable;
            }
        }
        if (used) ++s.groups;
    }
    return s;
}

void relinkTable(ParamTable& table) {
    for (int g = 0; g < kGroups; ++g)
        for (int p = 0; p < kParamsPerGroup; ++p) {
            ParamRecord& r = table.at(g, p);
            if (r.link != 0) r.link = 1 + cellIndex(g, 3);
        }
}

std::optional<ParamTable> copyFamilyTable(std::uint16_t family) {
    const ParamTable* t = familyTable(family);
    if (t == nullptr) return std::nullopt;
    std::optional<ParamTable> copy(*t);
    relinkTable(*copy);
    return copy;
}

// ---- compiled-in data ------------------------------------------------------------------

std::vector<DataSource> embeddedFamilySources() {
    std::vector<DataSource> v;
    for (std::size_t i = 0; i < embedded::kFileCount; ++i) {
        const embedded::File& f = embedded::kFiles[i];
        v.push_back({f.name, std::string_view(reinterpret_cast<const char*>(f.data), f.size)});
    }
    return v;
}

const FamilyData& embeddedFamilyData() {
    static const FamilyData data = FamilyData::parse(embeddedFamilySources());
    return data;
}

}  // namespace lumo::model
