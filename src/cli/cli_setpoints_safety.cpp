// lumo-cli setpoints set | diff | restore, and the guarded write "setpoints write" shares.
//
//   setpoints set FILE.ust G,P=VALUE [G,P=VALUE…] -o OUT.ust
//       sets targets as the window's editor would (list labels or numbers, the number rules,
//       min and max) and marks the cells whose target differs from the value; writes OUT.ust
//       and never changes FILE.ust. Any refused edit writes nothing.
//   setpoints diff A.ust B.ust [--tsv]
//       the cells whose values differ, tab by tab: address, name, unit, value in A, value in
//       B, as the grid shows them. Files of different families are refused.
//   setpoints restore BACKUP.ust --port P [--speed S] [--address A] [--archive DIR] [--no-backup]
//       reads the controller, marks exactly the writable cells whose value differs from the
//       backup's and writes them, each checked by reading back, after a new backup.

#include <filesystem>
#include <iostream>

#include "cli/setpoints_safety.h"
#include "cli/table_output.h"
#include "core/app/path_text.h"
#include "core/model/family_map.h"
#include "core/model/setpoints_file.h"
#include "core/model/values.h"
#include "core/platform/user.h"
#include "core/setpoints/compare.h"
#include "core/setpoints/edit.h"
#include "core/setpoints/number_editor.h"
#include "core/setpoints/safety.h"
#include "core/setpoints/write.h"

namespace lumo::cli {

void readSafetyOptions(Args& args, SafetyOptions& s) {
    if (const auto dir = args.option("archive")) s.archive = *dir;
    s.backup = !args.flag("no-backup");
}

int guardedWrite(link::Link& l, setpoints::TableModel& m, const setpoints::WriteStart& start,
                 const SafetyOptions& safety, bool quiet) {
    catchInterrupt();
    setpoints::WriteSafety ws;
    ws.backup = safety.backup;
    ws.archiveRoot = app::pathFromUtf8(safety.archive);
    ws.user = platform::userName();
    const auto result =
        setpoints::runGuardedWrite(l, m, start, ws, interruptFlag(), [quiet](std::size_t done, std::size_t total) {
            if (!quiet) std::cerr << done << "/" << total << "\n";
        });
    if (!result->started) {
        std::cout << m.statusText() << "\n";
        return kFailed;
    }
    if (!result->backupPath.empty()) std::cout << setpoints::backupNote(*result) << "\n";
    std::cout << m.statusText() << "\n";
    if (const auto h = m.highlight()) {
        const auto& row = m.rows()[*h];
        const auto& r = m.table().cell(row.cell);
        std::cout << row.addressText.substr(0, 5) << "\t" << r.name << "\t" << model::valueText(r, r.target, m.locale())
                  << "\n";
    }
    if (!result->journal) {
        std::cout << result->journal.text() << "\n";
        return kFailed;
    }
    if (!quiet) std::cerr << "lumo-cli: журнал: " << result->journalPath << "\n";
    return result ? kOk : kFailed;
}

namespace {

using setpoints::TableModel;

std::optional<TableModel> loadModel(const std::string& path) {
    auto loaded = model::loadSetpointsFile(app::pathFromUtf8(path), model::familyMap());
    if (!loaded) {
        std::cout << loaded.text() << "\n";
        return std::nullopt;
    }
    return TableModel::ForFile(loaded.value(), path);
}

constexpr const char* kSetUsage =
    "setpoints set FILE.ust G,P=VALUE [G,P=VALUE...] -o OUT.ust\n"
    "  sets targets as the window's editor would (a list takes a label or its number; a number\n"
    "  takes ',' or '.', no more decimals than its divisor, min..max) and marks the cells whose\n"
    "  target differs from the value; writes OUT.ust, never FILE.ust. A refused edit writes nothing.\n";
constexpr const char* kDiffUsage =
    "setpoints diff A.ust B.ust [--tsv]\n"
    "  the cells whose values differ, tab by tab; files of different families are refused.\n";
constexpr const char* kRestoreUsage =
    "setpoints restore BACKUP.ust --port P [--speed S] [--address A] [--archive DIR] [--no-backup]\n"
    "  reads the controller, marks the writable cells whose value differs from the backup's and\n"
    "  writes them, each checked by reading back, after a new backup in DIR/Archivs/Ust/Резерв;\n"
    "  the write is journalled in DIR/Archivs/Ust. Exit code: 0 done, 1 failed, 2 bad usage.\n";

int runSet(Args& args) {
    if (args.flag("help")) {
        std::cout << kSetUsage;
        return kOk;
    }
    // "-o OUT" as the usage gives it, or "--output OUT".
    std::vector<std::string> words = args.rest();
    std::optional<std::string> out = args.option("output");
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "-o" && i + 1 < words.size()) out = words[++i];
        else kept.push_back(words[i]);
    }
    Args rest(kept);
    if (auto bad = rest.unknownOption()) return usageError("setpoints set: unknown option " + *bad);
    if (!out) return usageError("setpoints set: give the new file with -o OUT.ust");
    if (rest.rest().size() < 2) return usageError("setpoints set: give FILE.ust and at least one G,P=VALUE");
    const std::string input = rest.rest().front();
    std::error_code ec;
    if (std::filesystem::equivalent(app::pathFromUtf8(input), app::pathFromUtf8(*out), ec))
        return usageError("setpoints set: -o must name a new file; the input file is never changed");
    std::vector<setpoints::CellEdit> edits;
    for (std::size_t i = 1; i < rest.rest().size(); ++i) {
        const auto e = setpoints::parseCellEdit(rest.rest()[i]);
        if (!e)
            return usageError("setpoints set: '" + rest.rest()[i] +
                              "' is not G,P=VALUE (group 0..71, parameter 0..42)");
        edits.push_back(*e);
    }
    auto m = loadModel(input);
    if (!m) return kFailed;
    for (const auto& e : edits) {
        const auto applied = setpoints::applyCellEdit(*m, e);
        if (!applied) {
            std::cout << applied.text() << "\n";
            return kFailed;
        }
        const auto& r = m->table().at(e.group, e.param);
        std::cout << (e.group < 10 ? "0" : "") << e.group << "," << (e.param < 10 ? "0" : "") << e.param << "\t"
                  << r.name << "\t" << model::valueText(r, r.target, m->locale()) << "\t"
                  << (r.write == 1 ? "Записывать: Да" : "Записывать: Нет (равно текущему значению)") << "\n";
    }
    const Outcome saved = model::saveSetpointsFile(m->table(), m->family(), app::pathFromUtf8(*out));
    if (!saved) {
        std::cout << saved.text() << "\n";
        return kFailed;
    }
    return kOk;
}

int runDiff(Args& args) {
    if (args.flag("help")) {
        std::cout << kDiffUsage;
        return kOk;
    }
    const bool tsv = args.flag("tsv");
    if (auto bad = args.unknownOption()) return usageError("setpoints diff: unknown option " + *bad);
    if (args.rest().size() != 2) return usageError("setpoints diff: give two setpoints files, A.ust B.ust");
    const auto a = loadModel(args.rest()[0]);
    if (!a) return kFailed;
    const auto b = loadModel(args.rest()[1]);
    if (!b) return kFailed;
    if (const auto comparable = setpoints::checkComparable(*a, *b); !comparable) {
        std::cout << comparable.text() << "\n";
        return kFailed;
    }
    const auto rows = setpoints::compareTables(*a, *b);
    if (rows.empty()) {
        std::cout << setpoints::kNoDifferencesText << "\n";
        return kOk;
    }
    const std::string nameA = app::pathToUtf8(app::pathFromUtf8(args.rest()[0]).filename());
    const std::string nameB = app::pathToUtf8(app::pathFromUtf8(args.rest()[1]).filename());
    std::vector<std::vector<std::string>> lines;
    std::string tab;
    auto flush = [&]() {
        if (lines.empty()) return;
        std::vector<std::size_t> widths(5, 0);
        for (const auto& l : lines)
            for (std::size_t c = 0; c < l.size(); ++c) widths[c] = std::max(widths[c], setpoints::charCount(l[c]));
        for (const auto& l : lines) {
            std::string line;
            for (std::size_t c = 0; c < l.size(); ++c) {
                const std::string cell = cellText(l[c]);
                if (tsv) line += (c ? "\t" : "") + cell;
                else {
                    line += (c ? "  " : "") + cell;
                    if (c + 1 < l.size()) line += std::string(widths[c] - setpoints::charCount(cell), ' ');
                }
            }
            if (!tsv) line.erase(line.find_last_not_of(' ') + 1);
            std::cout << line << "\n";
        }
        lines.clear();
    };
    bool first = true;
    for (const auto& r : rows) {
        if (first || r.tab != tab) {
            flush();
            if (!first) std::cout << "\n";
            first = false;
            tab = r.tab;
            std::cout << "[" << tab << "]\n";
            lines.push_back({"Адрес", "Наименование", "Един. измер.", nameA, nameB});
        }
        lines.push_back({r.address, r.name, r.unit, r.a, r.b});
    }
    flush();
    return kOk;
}

int runRestore(Args& args) {
    if (args.flag("help")) {
        std::cout << kRestoreUsage;
        return kOk;
    }
    PortOptions o;
    if (auto rc = readPortOptions(args, o, "setpoints restore")) return *rc;
    SafetyOptions safety;
    readSafetyOptions(args, safety);
    if (auto bad = args.unknownOption()) return usageError("setpoints restore: unknown option " + *bad);
    if (args.rest().size() != 1) return usageError("setpoints restore: give one backup file (.ust)");
    const auto backup = loadModel(args.rest().front());
    if (!backup) return kFailed;

    link::Link l;
    if (!connectDevice(l, o, link::LinkStatus::Controller)) return kFailed;
    auto opened = setpoints::openModelFromController(l);
    // Refused or read part-way: either way the controller's values are not all known.
    if (!opened) {
        std::cout << opened.text() << "\n";
        return kFailed;
    }
    auto& m = *opened.value();
    if (!setpoints::checkComparable(m, *backup)) {
        std::cout << setpoints::kIncompatibleText << "\n";
        return kFailed;
    }
    const auto marked = setpoints::markRestore(m, *backup);
    if (marked.empty()) {
        std::cout << setpoints::kNoDifferencesText << "\n";
        return kOk;
    }
    for (std::size_t i : marked) {
        const auto& row = m.rows()[i];
        const auto& r = m.table().cell(row.cell);
        std::cout << row.addressText.substr(0, 5) << "\t" << r.name << "\t" << model::valueText(r, r.value, m.locale())
                  << " -> " << model::valueText(r, r.target, m.locale()) << "\n";
    }
    const auto start = setpoints::startWrite(l, m, setpoints::WriteScope::AllTabs);
    if (!start) {
        std::cout << start.text() << "\n";
        return kFailed;
    }
    if (start->state != setpoints::WriteStart::State::Ready) {
        std::cout << setpoints::kNoDifferencesText << "\n";
        return kOk;
    }
    return guardedWrite(l, m, *start, safety, o.quiet);
}

const SubRegistration kSet{"setpoints", {"set", "edit targets of a file as the window does", runSet, kSetUsage}};
const SubRegistration kDiff{"setpoints",
                            {"diff", "the cells whose values differ between two files", runDiff, kDiffUsage}};
const SubRegistration kRestore{"setpoints",
                               {"restore", "write back what differs from a backup", runRestore, kRestoreUsage}};

}  // namespace
}  // namespace lumo::cli
