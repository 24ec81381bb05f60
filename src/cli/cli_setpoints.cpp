// lumo-cli setpoints read/write: the controller's setpoints without a window. As in the
// program, a single link test opens the port first; the operation then talks over the port
// it left open.
//
//   setpoints read --port P [-o FILE.ust]   one line per row: group, parameter, name, value
//   setpoints write --port P FILE.ust       writes the file's marked rows, checked by reading
//                                           back, and prints the result text
// A script has no tabs: write takes every marked row of the file, in row order. The file
// itself is never changed.

#include <atomic>
#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/device_connection.h"
#include "core/link/link.h"
#include "core/link/link_test.h"
#include "core/model/setpoints_file.h"
#include "core/model/values.h"
#include "core/setpoints/read.h"
#include "core/setpoints/write.h"
#include "core/text/locale.h"

namespace lumo::cli {
namespace {


// "-o FILE" is taken as "--output FILE".
Args withLongOutput(const Args& args) {
    std::vector<std::string> words = args.rest();
    for (auto& w : words)
        if (w == "-o") w = "--output";
    return Args(std::move(words));
}

int runRead(Args& given) {
    Args args = withLongOutput(given);
    PortOptions o;
    if (auto rc = readPortOptions(args, o, "setpoints read")) return *rc;
    const auto output = args.option("output");
    if (auto bad = args.unknownOption()) return usageError("setpoints read: unknown option " + *bad);
    if (!args.rest().empty()) return usageError("setpoints read: unexpected '" + args.rest().front() + "'");
    link::Link l;
    if (!connectDevice(l, o, link::LinkStatus::Controller)) return kFailed;
    const auto opened = setpoints::OpenFromController(l);
    if (!opened.setpoints) {
        std::cout << opened.error << "\n";
        return kFailed;
    }
    const auto& s = *opened.setpoints;
    const auto locale = text::Locale::ruRU();
    for (const auto& row : s.rows) {
        const auto& r = s.table.cell(row.cell);
        std::cout << row.cell / model::kParamsPerGroup << "\t" << row.cell % model::kParamsPerGroup << "\t" << r.name
                  << "\t" << model::shownValue(r, locale) << "\n";
    }
    if (!s.read.ok) {
        std::cerr << "lumo-cli: setpoints read: the controller stopped answering; values not read keep the table's\n";
        return kFailed;
    }
    if (output) {
        const std::string error = model::SaveSetpointsFile(s.table, s.family, *output);
        if (!error.empty()) {
            std::cout << error << "\n";
            return kFailed;
        }
    }
    return kOk;
}

int runWrite(Args& args) {
    PortOptions o;
    if (auto rc = readPortOptions(args, o, "setpoints write")) return *rc;
    if (auto bad = args.unknownOption()) return usageError("setpoints write: unknown option " + *bad);
    if (args.rest().size() != 1) return usageError("setpoints write: give one setpoints file (.ust)");
    const auto loaded = model::LoadSetpointsFile(args.rest().front(), model::familyMap());
    if (!loaded.file) {
        std::cout << loaded.error << "\n";
        return kFailed;
    }
    auto file = *loaded.file;
    link::Link l;
    if (!connectDevice(l, o, link::LinkStatus::Controller)) return kFailed;
    if (auto refused = setpoints::CheckBeforeWrite(l, file.version)) {
        std::cout << *refused << "\n";
        return kFailed;
    }
    const auto rows = setpoints::BuildRows(file.table, file.family, file.version);
    const auto pending = setpoints::PendingList(file.table, rows);
    if (pending.empty()) {
        std::cerr << "lumo-cli: setpoints write: no row of the file is marked for writing\n";
        return kOk;
    }
    catchInterrupt();
    const setpoints::WriteOptions options;
    const auto report = setpoints::RunWrite(l, pending, options, file.version, interruptFlag(),
                                            [](std::size_t done, std::size_t total) {
                                                std::cerr << done << "/" << total << "\n";
                                            });
    const auto finish =
        setpoints::FinishWrite(l, file.table, file.family, file.version, rows, rows, options, report);
    std::cout << report.text << "\n";
    if (finish.highlight) {
        const int cell = rows[*finish.highlight].cell;
        std::cout << cell / model::kParamsPerGroup << "\t" << cell % model::kParamsPerGroup << "\t"
                  << file.table.cell(cell).name << "\n";
    }
    return report.text == setpoints::kWriteDoneText ? kOk : kFailed;
}

int runSetpoints(Args& args) {
    if (args.rest().empty()) return usageError("setpoints: expected read or write");
    const std::string verb = args.rest().front();
    std::vector<std::string> words(args.rest().begin() + 1, args.rest().end());
    Args sub(std::move(words));
    if (verb == "read") return runRead(sub);
    if (verb == "write") return runWrite(sub);
    return usageError("setpoints: expected read or write, not '" + verb + "'");
}

const Registration kSetpoints{{"setpoints", "setpoints read|write: the controller's setpoints (.ust files)", runSetpoints}};

}  // namespace
}  // namespace lumo::cli
