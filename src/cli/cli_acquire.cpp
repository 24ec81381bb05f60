// lumo-cli log-read and registrator: reading event logs from the controller and the
// registrator into an archive folder, and clearing the registrator, without a window.
//
// Every command first runs a single link test on --port/--speed/--address, as the program's
// device commands need a link test that found the device. Progress goes to stderr; stdout
// carries the results (the files written, the list of logs) for scripts.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <sstream>

#include "cli/command.h"
#include "cli/device_connection.h"
#include "core/acquire/controller_read.h"
#include "core/acquire/registrator_clear.h"
#include "core/acquire/registrator_read.h"
#include "core/acquire/registrator_state.h"
#include "core/acquire/texts.h"
#include "core/link/link.h"
#include "core/link/link_test.h"

namespace lumo::cli {
namespace {

// One stderr line per status change and per tenth of the image.
acquire::ProgressCallback stderrProgress(bool quiet, int speed) {
    auto lastText = std::make_shared<std::string>();
    auto lastTenth = std::make_shared<std::int64_t>(-1);
    return [=](const acquire::Progress& p) {
        if (quiet) return;
        if (p.value == 0) {
            std::cerr << acquire::texts::kFileCreated << p.filePath << "\n";
            *lastTenth = -1;
            return;
        }
        // A log's opening report still carries the previous file's path as its status.
        const bool opening = p.waited && p.kind == acquire::ProgressKind::Registrator;
        if (!opening && p.statusText != *lastText) {
            *lastText = p.statusText;
            if (!p.statusText.empty()) std::cerr << p.statusText << "\n";
        }
        const std::int64_t tenth = p.value * 10 / acquire::kProgressMaximum;
        if (tenth != *lastTenth) {
            *lastTenth = tenth;
            std::cerr << "  " << tenth * 10 << "%";
            if (p.kind == acquire::ProgressKind::Controller)
                std::cerr << ", Осталось, мин: " << acquire::remainingMinutes(p.value, speed);
            std::cerr << "\n";
        }
    };
}

int runLogRead(Args& args) {
    PortOptions o;
    if (auto rc = readPortOptions(args, o, "log-read")) return *rc;
    auto archive = args.option("archive");
    if (auto bad = args.unknownOption()) return usageError("log-read: unknown option " + *bad);
    if (!archive || archive->empty()) return usageError("log-read: give --archive DIR (the archive root)");
    if (!args.rest().empty()) return usageError("log-read: unexpected '" + args.rest().front() + "'");
    catchInterrupt();
    link::Link l;
    if (!connectDevice(l, o, link::LinkStatus::Controller)) return kFailed;
    acquire::ControllerReadOptions options;
    options.archiveRoot = acquire::utf8Path(*archive);
    if (!o.quiet) std::cerr << acquire::texts::kControllerReading << "\n";
    const auto r = acquire::ReadControllerLog(l, options, stderrProgress(o.quiet, l.speed()), interruptFlag());
    if (r.outcome != acquire::ReadOutcome::Done) {
        std::cout << r.statusText << "\n";
        return kFailed;
    }
    if (!o.quiet) std::cerr << r.statusText << "\n";
    std::cout << acquire::pathText(r.file) << "\n";
    return kOk;
}

// The state read; prints the lines. nullopt on success.
std::optional<int> readState(link::Link& l, acquire::RegistratorState& state, bool print) {
    state = acquire::HowFullRegistrator(l, text::Locale::fromEnvironment());
    if (print)
        for (const auto& line : state.lines) std::cout << line.text << "\n";
    if (!state.complete) {
        std::cout << state.statusText << "\n";
        return kFailed;
    }
    return std::nullopt;
}

std::optional<std::vector<int>> parseLogNumbers(const std::string& text) {
    std::vector<int> numbers;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        try {
            std::size_t used = 0;
            const int n = std::stoi(item, &used);
            if (used != item.size() || n < 1 || n > acquire::kRegistratorSlots) return std::nullopt;
            if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) numbers.push_back(n);
        } catch (...) {
            return std::nullopt;
        }
    }
    if (numbers.empty()) return std::nullopt;
    return numbers;
}

int runRegistratorState(Args& args) {
    PortOptions o;
    if (auto rc = readPortOptions(args, o, "registrator state")) return *rc;
    if (auto bad = args.unknownOption()) return usageError("registrator state: unknown option " + *bad);
    link::Link l;
    if (!connectDevice(l, o, link::LinkStatus::Registrator)) return kFailed;
    acquire::RegistratorState state;
    if (auto rc = readState(l, state, true)) return *rc;
    if (state.lines.empty() && !o.quiet) std::cerr << acquire::texts::kRegistratorEmpty << "\n";
    return kOk;
}

int runRegistratorRead(Args& args) {
    PortOptions o;
    if (auto rc = readPortOptions(args, o, "registrator read")) return *rc;
    auto archive = args.option("archive");
    auto logs = args.option("logs");
    if (auto bad = args.unknownOption()) return usageError("registrator read: unknown option " + *bad);
    if (!archive || archive->empty()) return usageError("registrator read: give --archive DIR (the archive root)");
    if (!logs) return usageError("registrator read: give --logs N[,N...] (log numbers 1 to 16)");
    auto numbers = parseLogNumbers(*logs);
    if (!numbers) return usageError("registrator read: --logs takes log numbers 1 to 16, e.g. 1,3,5");
    catchInterrupt();
    link::Link l;
    if (!connectDevice(l, o, link::LinkStatus::Registrator)) return kFailed;
    acquire::RegistratorState state;
    if (auto rc = readState(l, state, false)) return *rc;
    if (auto refusal = acquire::readStartRefusal(state)) {
        std::cout << *refusal << "\n";
        return kFailed;
    }
    // Tick the lines of the logs asked for, in the list's order.
    std::vector<std::string> ticked;
    for (int n : *numbers) {
        auto it = std::find_if(state.lines.begin(), state.lines.end(), [n](const auto& line) { return line.number == n; });
        if (it == state.lines.end()) {
            std::cout << "registrator read: log " << n << " is empty\n";
            return kFailed;
        }
    }
    for (const auto& line : state.lines)
        if (std::find(numbers->begin(), numbers->end(), line.number) != numbers->end()) ticked.push_back(line.text);
    auto selection = acquire::selectionFromLines(ticked, state);
    acquire::RegistratorReadOptions options;
    options.archiveRoot = acquire::utf8Path(*archive);
    acquire::StatusText status;
    status.set(acquire::texts::kRegistratorReading +
               std::to_string(acquire::registratorLogNumber(selection.front().address)));
    options.status = &status;
    auto progress = stderrProgress(o.quiet, l.speed());
    const auto r = acquire::ReadRegistratorLogs(
        l, selection, options,
        [&](const acquire::Progress& p) {
            progress(p);
            if (p.value == 0) std::cout << p.filePath << std::endl;
        },
        interruptFlag());
    if (r.outcome != acquire::ReadOutcome::Done) {
        std::cout << r.statusText << "\n";
        return kFailed;
    }
    if (!o.quiet) std::cerr << r.statusText << "\n";
    return kOk;
}

int runRegistratorClear(Args& args) {
    PortOptions o;
    if (auto rc = readPortOptions(args, o, "registrator clear")) return *rc;
    std::chrono::milliseconds wait = acquire::kClearWait;
    if (auto w = args.option("wait-ms")) {
        try {
            std::size_t used = 0;
            const long v = std::stol(*w, &used);
            if (used != w->size() || v < 0) throw std::invalid_argument("negative");
            wait = std::chrono::milliseconds(v);
        } catch (...) {
            return usageError("registrator clear: --wait-ms takes milliseconds");
        }
    }
    if (auto bad = args.unknownOption()) return usageError("registrator clear: unknown option " + *bad);
    catchInterrupt();
    link::Link l;
    if (!connectDevice(l, o, link::LinkStatus::Registrator)) return kFailed;
    const auto c = acquire::ClearRegistrator(l);
    if (c.outcome != acquire::ClearOutcome::Accepted) {
        std::cout << c.statusText << "\n";
        return kFailed;
    }
    if (!o.quiet) std::cerr << c.statusText << "\n";
    if (!acquire::WaitAfterClear(interruptFlag(), wait)) return kFailed;
    acquire::RegistratorState state;
    if (auto rc = readState(l, state, true)) return *rc;
    if (state.lines.empty() && !o.quiet) std::cerr << acquire::texts::kRegistratorEmpty << "\n";
    return kOk;
}

int runRegistrator(Args& args) {
    if (args.rest().empty()) return usageError("registrator: expected 'state', 'read' or 'clear'");
    const std::string sub = args.rest().front();
    Args subArgs(std::vector<std::string>(args.rest().begin() + 1, args.rest().end()));
    if (sub == "state") return runRegistratorState(subArgs);
    if (sub == "read") return runRegistratorRead(subArgs);
    if (sub == "clear") return runRegistratorClear(subArgs);
    return usageError("registrator: unknown subcommand '" + sub + "'");
}

Registration logReadCommand{
    {"log-read",
     "log-read --port P [--speed S] [--address A] --archive DIR [--quiet]: the controller's event log "
     "into DIR/Archivs/Fls; prints the file",
     runLogRead}};
Registration registratorCommand{
    {"registrator",
     "registrator state --port P | read --port P --logs 1,3,5 --archive DIR | clear --port P [--wait-ms N]",
     runRegistrator}};

}  // namespace
}  // namespace lumo::cli
