// lumo-cli model: the built-in parameter tables of the firmware families.
//   model stats                         one line per family: family, cells, groups, rows, writable
//   model show FAMILY|VERSION [--group G]   the non-default records (a version gets its patch)
//   model dump FAMILY|VERSION [--group G]   the same records as data-file record lines
//   model check                         parses the compiled-in data and builds every table and patch
//   model factory VERSION --station KEY the factory values a description file changes

#include <cstdio>
#include <iostream>
#include <set>
#include <sstream>

#include "cli/command.h"
#include "core/app/path_text.h"
#include "core/model/description_files.h"
#include "core/model/family_data.h"
#include "core/model/family_map.h"
#include "core/model/param_table.h"
#include "core/text/number_text.h"

namespace lumo::cli {
namespace {

bool isFamilyCode(int v) {
    for (auto f : model::kFamilies)
        if (f == v) return true;
    return false;
}

// A family code gives its shared table; any other version the patched copy of its family.
std::optional<model::ParamTable> tableFor(int number, std::string& title) {
    if (number < 0 || number > 65535) return std::nullopt;
    const auto v = static_cast<std::uint16_t>(number);
    if (isFamilyCode(v)) {
        title = "family " + std::to_string(v);
        return model::copyFamilyTable(v);
    }
    const auto family = model::FamilyMap().familyOf(v);
    if (!family) return std::nullopt;
    auto copy = model::copyFamilyTable(*family);
    if (copy) model::applyVersionPatch(v, *copy);
    title = "version " + std::to_string(v) + " (family " + std::to_string(*family) + ")";
    return copy;
}

std::string quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string recordLine(int g, int p, const model::ParamRecord& r) {
    std::ostringstream o;
    o << "(" << g << "," << p << ") " << r.kind << " " << r.access << " " << r.menu << "/" << r.item << " | "
      << quote(r.name) << " |";
    if (r.max != 0) o << " max " << r.max;
    if (r.min != 0) o << " min " << r.min;
    if (r.factory != 0) o << " fac " << r.factory;
    if (r.value != r.factory) o << " val " << r.value;
    if (r.divisor != 1) o << " div " << r.divisor;
    if (r.link != 0) o << " link";
    if (!r.labels.empty()) {
        o << " |";
        for (const auto& l : r.labels) o << " " << quote(l);
    }
    return o.str();
}

int stats() {
    std::cout << "family\tcells\tgroups\trows\twritable\n";
    int rc = kOk;
    for (auto f : model::kFamilies) {
        const model::ParamTable* t = model::familyTable(f);
        const auto s = model::computeTableStats(*t);
        std::cout << f << "\t" << s.cells << "\t" << s.groups << "\t" << s.rows << "\t" << s.writable << "\n";
        if (!model::familyTableError(f).empty()) {
            std::cerr << "lumo-cli: family " << f << ": " << model::familyTableError(f) << "\n";
            rc = kFailed;
        }
    }
    return rc;
}

int show(Args& args, bool asData) {
    const auto groupText = args.option("group");
    if (auto u = args.unknownOption()) return usageError("unknown option " + *u);
    if (args.rest().size() != 1) return usageError("model show FAMILY|VERSION [--group G]");
    const auto number = text::wholeNumber<int>(args.rest()[0]);
    if (!number) return usageError("not a version: " + args.rest()[0]);
    std::optional<int> group;
    if (groupText) {
        group = text::wholeNumber<int>(*groupText);
        if (!group || *group < 0 || *group >= model::kGroups) return usageError("--group takes 0..71");
    }
    std::string title;
    const auto table = tableFor(*number, title);
    if (!table) {
        std::cerr << "lumo-cli: " << *number << " belongs to no family\n";
        return kFailed;
    }
    if (asData) std::cout << "# " << title << "\n";
    else std::cout << "group\tparam\tname\tkind\taccess\tmenu/item\tmin\tmax\tfactory\tdivisor\tlabels\n";
    for (int g = 0; g < model::kGroups; ++g) {
        if (group && g != *group) continue;
        for (int p = 0; p < model::kParamsPerGroup; ++p) {
            const model::ParamRecord& r = table->at(g, p);
            if (r == model::defaultRecord()) continue;
            if (asData) {
                std::cout << recordLine(g, p, r) << "\n";
                continue;
            }
            std::cout << g << "\t" << p << "\t" << r.name << "\t" << r.kind << "\t" << r.access << "\t" << r.menu << "/"
                      << r.item << "\t" << r.min << "\t" << r.max << "\t" << r.factory << "\t" << r.divisor << "\t";
            for (std::size_t i = 0; i < r.labels.size(); ++i) std::cout << (i ? "; " : "") << r.labels[i];
            std::cout << "\n";
        }
    }
    return kOk;
}

int check() {
    const model::FamilyData& data = model::embeddedFamilyData();
    int problems = 0;
    for (const auto& e : data.globalErrors()) {
        std::cerr << e << "\n";
        ++problems;
    }
    for (auto f : model::kFamilies) {
        model::ParamTable t;
        const Outcome built = model::buildFamilyTable(data, f, t);
        if (!built) {
            std::cerr << "family " << f << ": " << built.text() << "\n";
            ++problems;
        }
    }
    for (auto v : data.patchVersions()) {
        const auto family = model::FamilyMap().familyOf(v);
        model::ParamTable t;
        // A family that does not build is reported above; its patch is checked all the same.
        if (family) model::buildFamilyTable(data, *family, t).ignore();
        const Outcome patched = data.applyPatch(v, t);
        if (!family || !patched) {
            std::cerr << "patch " << v << ": " << (family ? patched.text() : "version of no family") << "\n";
            ++problems;
        }
    }
    std::cout << (problems == 0 ? "family data: no problem\n" : "family data: problems found\n");
    return problems == 0 ? kOk : kFailed;
}

// Sets the rated currents of a copy so that its station key is `key`: "ЗЕ06 - 630-1" sets
// (11, 12) to 630 and (50, 0) to 8; "ЗЕ02 - 1К0" sets (50, 0) of a 13xx table to 1000.
bool applyStationKey(const std::string& key, std::uint16_t family, model::ParamTable& t) {
    const auto dash = key.find(" - ");
    if (dash == std::string::npos) return false;
    std::string rest = key.substr(dash + 3);
    int variant = 0;
    if (rest.size() > 2 && (rest.ends_with("-1") || rest.ends_with("-2"))) {
        variant = rest.back() == '1' ? 8 : 10;
        rest.resize(rest.size() - 2);
    }
    static const std::pair<const char*, int> big[] = {{"1К0", 1000}, {"1К4", 1400}, {"1К6", 1600}, {"2К0", 2000}};
    std::optional<int> amps = text::wholeNumber<int>(rest);
    for (auto& [text, value] : big)
        if (rest == text) amps = value;
    if (!amps) return false;
    if (model::is14xx(family)) {
        t.at(11, 12).value = *amps;
        // Switch ratings 8 and 10 add "-1"/"-2" to the key: without a suffix take the next one.
        std::int32_t& sw = t.at(50, 0).value;
        if (variant != 0) sw = variant;
        else if (sw == 8 || sw == 10) sw += 1;
    } else if (model::is13xx(family)) {
        t.at(50, 0).value = *amps;
    }
    return true;
}

int runFactory(Args& args) {
    const auto station = args.option("station");
    const auto folder = args.option("folder");
    if (auto u = args.unknownOption()) return usageError("unknown option " + *u);
    if (args.rest().size() != 1 || !station) return usageError("model factory VERSION --station KEY [--folder DIR]");
    const auto number = text::wholeNumber<int>(args.rest()[0]);
    if (!number || *number < 0 || *number > 65535) return usageError("not a version: " + args.rest()[0]);
    const auto version = static_cast<std::uint16_t>(*number);
    const auto family = model::FamilyMap().familyOf(version);
    if (!family) {
        std::cerr << "lumo-cli: " << version << " belongs to no family\n";
        return kFailed;
    }
    auto copy = model::copyFamilyTable(*family);
    model::applyVersionPatch(version, *copy);
    copy->at(3, 0).value = version;
    if (!applyStationKey(*station, *family, *copy)) return usageError("not a station key: " + *station);
    const model::ParamTable before = *copy;
    // The description files beside the program were loaded at start-up; --folder reads others.
    if (folder) model::loadDescriptionFiles(app::pathFromUtf8(*folder));
    model::applyFactoryValues(*copy);
    std::cout << "group\tparam\tname\tbefore\tafter\n";
    for (int g = 0; g < model::kGroups; ++g)
        for (int p = 0; p < model::kParamsPerGroup; ++p) {
            const auto& a = before.at(g, p);
            const auto& b = copy->at(g, p);
            if (a.factory != b.factory)
                std::cout << g << "\t" << p << "\t" << b.name << "\t" << a.factory << "\t" << b.factory << "\n";
        }
    return kOk;
}

constexpr const char* kStatsUsage =
    "model stats\n"
    "  one line per family: family, cells, groups, rows, writable.\n";
constexpr const char* kShowUsage =
    "model show FAMILY|VERSION [--group G]\n"
    "  the records that differ from the default record (a version gets its family's table with its patch).\n";
constexpr const char* kDumpUsage =
    "model dump FAMILY|VERSION [--group G]\n"
    "  the same records as data-file record lines.\n";
constexpr const char* kCheckUsage =
    "model check\n"
    "  parses the compiled-in family data and builds every table and patch.\n";
constexpr const char* kFactoryUsage =
    "model factory VERSION --station KEY [--folder DIR]\n"
    "  the factory values the description files (of DIR, or beside the program) change for the station KEY.\n";

int run(Args& args) {
    static const VerbGroup kGroup{
        "model",
        {{"stats", kStatsUsage,
          [](Args& sub) { return sub.rest().empty() ? stats() : usageError("model stats takes no argument"); }},
         {"show", kShowUsage, [](Args& sub) { return show(sub, false); }},
         {"dump", kDumpUsage, [](Args& sub) { return show(sub, true); }},
         {"check", kCheckUsage, [](Args&) { return check(); }},
         {"factory", kFactoryUsage, runFactory}},
        "model stats|show|dump|check|factory ...",
        "unknown model command '"};
    return runVerbs(args, kGroup);
}

}  // namespace

static Registration reg{{"model", "parameter tables: stats, show, dump, check, factory", run, {}, true}};

}  // namespace lumo::cli
