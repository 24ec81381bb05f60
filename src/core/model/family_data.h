#pragma once
// The family data files (data/families/*.txt, format in data/families/README.md): a
// strict parser and the builder that turns a family's statements into table cells and a
// version's patch into edits of a copy.
//
// Errors never throw out of this interface: every problem is a text "file:line: message"
// (English: the texts are for whoever maintains the data, the program never shows them),
// and a failed build or patch is Fault::BadFormat with the first such text.
// A broken section (family or patch) only breaks itself and the sections built on it, so
// one bad family never takes the other seventeen down with it.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/param_table.h"
#include "core/text/outcome.h"

namespace lumo::model {

struct DataSource {
    std::string name;       // shown in error messages, e.g. "1421.txt"
    std::string_view text;  // UTF-8; FamilyData::parse keeps a copy
};

struct DataStatement;  // one parsed line, defined in family_data.cpp

class FamilyData {
public:
    FamilyData();
    ~FamilyData();
    FamilyData(FamilyData&&) noexcept;
    FamilyData& operator=(FamilyData&&) noexcept;

    // Parses every source. Problems outside any section (a record before the first
    // `family`, a duplicate section) are listed by globalErrors(); problems inside a
    // section are kept with that section. The statements of a section are parsed when the
    // section is first built or applied, from the data's own copy of the texts.
    static FamilyData parse(const std::vector<DataSource>& sources);

    const std::vector<std::string>& globalErrors() const { return m_globalErrors; }

    bool hasFamily(std::uint16_t family) const { return m_families.count(family) != 0; }
    // Steps 1 and 2 of the construction: the default record everywhere, then the family's
    // records (base first). On failure `out` is left in an unspecified but valid state.
    Outcome buildFamily(std::uint16_t family, ParamTable& out) const;

    bool hasPatch(std::uint16_t version) const { return m_patches.count(version) != 0; }
    std::vector<std::uint16_t> patchVersions() const;
    // Applies the version's edits in order (success, unchanged, when the version has no
    // patch); a failure keeps the edits made before the failing one.
    Outcome applyPatch(std::uint16_t version, ParamTable& copy) const;
    // The same for the table of an event log: a patch marked `windows` (rows that only the
    // setpoints and current-state windows hide) is left out, also where another includes it.
    bool hasLogPatch(std::uint16_t version) const;
    Outcome applyLogPatch(std::uint16_t version, ParamTable& copy) const;

    // The statements (and the error) are filled in when the section is first used, on
    // const data: hence mutable, under the once flag.
    struct Section {
        std::string where;          // "file:line" of the `family`/`patch` line
        mutable std::string error;  // first syntax error inside the section, "" if none
        mutable std::vector<std::shared_ptr<const DataStatement>> statements;
        // Until the section is first used: its lines, unparsed (line number, text).
        std::string source;
        bool isPatch = false;
        bool windowsOnly = false;  // a patch marked `windows`: not for a log's table
        mutable std::vector<std::pair<int, std::string_view>> lines;
        std::unique_ptr<std::once_flag> parsed = std::make_unique<std::once_flag>();
    };

private:
    static void parseStatement(std::string_view line, const std::string& where, bool isPatch, const Section* current);
    // Parses the section's statements on its first use (thread-safe).
    static void parseSection(const Section& section);
    std::string buildFamilyDepth(std::uint16_t family, ParamTable& out, int depth) const;
    std::string applyPatchDepth(std::uint16_t version, ParamTable& copy, int depth, bool forLog) const;

    std::vector<std::string> m_texts;  // the sources' texts, which the unparsed lines point into
    std::map<std::uint16_t, Section> m_families;
    std::map<std::uint16_t, Section> m_patches;
    std::vector<std::string> m_globalErrors;
};

// The data files compiled into the program, parsed once (thread-safe).
const FamilyData& embeddedFamilyData();
// The compiled-in files themselves (name, UTF-8 text), e.g. for tests and the CLI.
std::vector<DataSource> embeddedFamilySources();

// Cuts a UTF-8 text to at most `chars` code points (one code point is one Windows-1251
// byte for every text these tables hold).
std::string cutToChars(std::string_view utf8, std::size_t chars);
// Number of code points of a UTF-8 text.
std::size_t charCount(std::string_view utf8);

}  // namespace lumo::model

namespace lumo::model {

// Steps 1 to 3 of the construction of a shared table from parsed data (step 3, the reset
// of `write`/`target` and of the 14xx links, is skipped for 1403). On failure (buildFamily's)
// `out` is the all-default table.
Outcome buildFamilyTable(const FamilyData& data, std::uint16_t family, ParamTable& out);
// "" when the shared table of the family was built from its data, else the reason.
const std::string& familyTableError(std::uint16_t family);
// The size figures of a table: cells holding a non-default record, groups with at least
// one, rows (`access` 2 or 3 with `menu` and `item` above 0) and writable rows (`access` 3).
struct TableStats {
    int cells = 0, groups = 0, rows = 0, writable = 0;
    bool operator==(const TableStats&) const = default;
};
TableStats computeTableStats(const ParamTable& table);
// Sets every linked record's `link` to parameter 3 of its own group (step 4, done on copies).
void relinkTable(ParamTable& table);

}  // namespace lumo::model
