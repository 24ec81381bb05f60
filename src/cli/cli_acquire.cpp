// lumo-cli log read and registrator list|read|clear: reading event logs from the controller
// and the registrator into the archive, and clearing the registrator, without a window.
//
// Every command first runs a single link test on --port/--speed/--address, as the program's
// device commands need a link test that found the device. Progress goes to stderr (the status
// texts and a progress bar); stdout carries the results for scripts: the created files
// ("Создан файл: " + path) or the list of logs, then the operation's final status text.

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
#include "core/app/path_text.h"
#include "core/link/link.h"
#include "core/link/link_test.h"

namespace lumo::cli {
namespace {

// The archive root: --archive, else the current folder (the program's own default root).
std::filesystem::path archiveRoot(const std::optional<std::string>& archive) {
    if (archive && !archive->empty()) return app::pathFromUtf8(*archive);
    std::error_code ec;
    const auto here = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path(".") : here;
}

// Status texts on their own lines, the bar redrawn below them; each file written is
// announced on stdout at once, so that a later failure leaves the list of what was kept.
acquire::ProgressCallback barProgress(ProgressBar& bar, bool quiet, int speed, int logsTicked) {
    auto lastText = std::make_shared<std::string>();
    auto filesDone = std::make_shared<int>(0);
    return [=, &bar](const acquire::Progress& p) {
        // Only a report that names its file is one; a read that gets no data never says so.
        if (p.value == 0 && !p.filePath.empty()) {
            // The file is whole: the bar is shown full before it ends.
            ++*filesDone;
            bar.update(acquire::kProgressMaximum, acquire::kProgressMaximum,
                       "Осталось, мин: " + std::to_string(std::max(0, logsTicked - *filesDone)));
            bar.finish();
            std::cout << acquire::texts::kFileCreated << p.filePath << std::endl;
            return;
        }
        // A log's opening report still carries the previous file's path as its status.
        const bool opening = p.waited && p.kind == acquire::ProgressKind::Registrator;
        if (!opening && p.statusText != *lastText) {
            *lastText = p.statusText;
            bar.finish();
            if (!quiet && !p.statusText.empty()) std::cerr << p.statusText << "\n";
        }
        std::string suffix;
        if (p.kind == acquire::ProgressKind::Controller)
            suffix = "Осталось, мин: " + std::to_string(acquire::remainingMinutes(p.value, speed));
        else suffix = "Осталось, мин: " + std::to_string(std::max(0, logsTicked - *filesDone));
        bar.update(p.value, acquire::kProgressMaximum, suffix);
    };
}

int runLogRead(Args& args) {
    PortOptions o;
    if (auto rc = readPortOptions(args, o, "log read")) return *rc;
    auto archive = args.option("archive");
    if (auto bad = args.unknownOption()) return usageError("log read: unknown option " + *bad);
    if (!args.rest().empty()) return usageError("log read: unexpected '" + args.rest().front() + "'");
    catchInterrupt();
    link::Link l;
    if (!connectDevice(l, o, link::LinkStatus::Controller)) return kFailed;
    acquire::ControllerReadOptions options;
    options.archiveRoot = archiveRoot(archive);
    ProgressBar bar(o.quiet);
    const auto r = acquire::readControllerLog(l, options, barProgress(bar, o.quiet, l.speed(), 1), interruptFlag());
    bar.finish();
    std::cout << (r ? acquire::texts::kControllerDone : r.text()) << "\n";
    explainLockWait(l);
    return r ? kOk : kFailed;
}

// The state read; prints the lines. nullopt on success.
std::optional<int> readState(link::Link& l, acquire::RegistratorState& state, bool print) {
    auto read = acquire::howFullRegistrator(l, text::Locale::fromEnvironment());
    state = std::move(read.value());
    if (print)
        for (const auto& line : state.lines) std::cout << line.text << "\n";
    if (!read) {
        std::cout << read.text() << "\n";
        explainLockWait(l);
        return kFailed;
    }
    return std::nullopt;
}

// "1 3", "1,3" or both mixed: log numbers 1 to 16, each once, in the order given.
std::optional<std::vector<int>> parseLogNumbers(const std::vector<std::string>& words) {
    std::vector<int> numbers;
    for (const auto& word : words) {
        std::stringstream in(word);
        std::string item;
        while (std::getline(in, item, ',')) {
            if (item.empty()) continue;
            try {
                std::size_t used = 0;
                const int n = std::stoi(item, &used);
                if (used != item.size() || n < 1 || n > acquire::kRegistratorSlots) return std::nullopt;
                if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) numbers.push_back(n);
            } catch (...) {
                return std::nullopt;
            }
        }
    }
    if (numbers.empty()) return std::nullopt;
    return numbers;
}

int runRegistratorList(Args& args) {
    PortOptions o;
    if (auto rc = readPortOptions(args, o, "registrator list")) return *rc;
    if (auto bad = args.unknownOption()) return usageError("registrator list: unknown option " + *bad);
    if (!args.rest().empty()) return usageError("registrator list: unexpected '" + args.rest().front() + "'");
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
    if (auto bad = args.unknownOption()) return usageError("registrator read: unknown option " + *bad);
    if (args.rest().empty()) return usageError("registrator read: give the log numbers to read (1 to 16), e.g. 1 3");
    auto numbers = parseLogNumbers(args.rest());
    if (!numbers) return usageError("registrator read: log numbers are 1 to 16, e.g. 1 3");
    catchInterrupt();
    link::Link l;
    if (!connectDevice(l, o, link::LinkStatus::Registrator)) return kFailed;
    acquire::RegistratorState state;
    if (auto rc = readState(l, state, false)) return *rc;
    if (const Outcome may = acquire::checkReadStart(state); !may) {
        std::cout << may.text() << "\n";
        return kFailed;
    }
    for (int n : *numbers) {
        if (std::none_of(state.lines.begin(), state.lines.end(), [n](const auto& line) { return line.number == n; })) {
            std::cout << "registrator read: log " << n << " is empty\n";
            return kFailed;
        }
    }
    // Tick the lines of the logs asked for; they are read in the list's order.
    std::vector<std::string> ticked;
    for (const auto& line : state.lines)
        if (std::find(numbers->begin(), numbers->end(), line.number) != numbers->end()) ticked.push_back(line.text);
    auto selection = acquire::selectionFromLines(ticked, state);
    acquire::RegistratorReadOptions options;
    options.archiveRoot = archiveRoot(archive);
    acquire::StatusText status;
    status.set(acquire::texts::kRegistratorReading +
               std::to_string(acquire::registratorLogNumber(selection.front().address)));
    options.status = &status;
    ProgressBar bar(o.quiet);
    const auto r = acquire::readRegistratorLogs(
        l, selection, options, barProgress(bar, o.quiet, l.speed(), static_cast<int>(selection.size())),
        interruptFlag());
    bar.finish();
    std::cout << (r ? acquire::texts::kRegistratorDone : r.text()) << "\n";
    explainLockWait(l);
    return r ? kOk : kFailed;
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
    const bool confirmed = args.flag("yes");
    if (auto bad = args.unknownOption()) return usageError("registrator clear: unknown option " + *bad);
    if (!args.rest().empty()) return usageError("registrator clear: unexpected '" + args.rest().front() + "'");
    // The window asks before erasing all 16 logs; a script answers with --yes.
    if (!confirmed) {
        std::cerr << acquire::texts::kClearQuestion << "\n";
        return usageError("registrator clear: confirm with --yes");
    }
    catchInterrupt();
    link::Link l;
    if (!connectDevice(l, o, link::LinkStatus::Registrator)) return kFailed;
    if (const Outcome c = acquire::clearRegistrator(l); !c) {
        std::cout << c.text() << "\n";
        return kFailed;
    }
    if (!o.quiet) std::cerr << acquire::texts::kClearing << "\n";
    // The seconds left until the memory reads empty, counted down in place.
    int shown = -1;
    const auto countdown = [&](std::chrono::milliseconds elapsed) {
        if (o.quiet) return;
        const auto left =
            std::chrono::ceil<std::chrono::seconds>(std::max(wait - elapsed, std::chrono::milliseconds(0)));
        if (static_cast<int>(left.count()) == shown) return;
        shown = static_cast<int>(left.count());
        std::cerr << "\rОсталось, с: " << shown << "  " << std::flush;
    };
    countdown(std::chrono::milliseconds(0));
    const bool waited = acquire::waitAfterClear(interruptFlag(), wait, countdown);
    if (!o.quiet) std::cerr << "\n";
    if (!waited) return kFailed;
    // As after the wait in the window: the state is read again and listed.
    acquire::RegistratorState state;
    if (auto rc = readState(l, state, true)) return *rc;
    if (state.lines.empty() && !o.quiet) std::cerr << acquire::texts::kRegistratorEmpty << "\n";
    return kOk;
}

constexpr const char* kLogReadUsage =
    "log read --port P [--speed S] [--address A] [--archive DIR] [--quiet]\n"
    "  reads the controller's event log into DIR/Archivs/Fls (DIR: the current folder) and prints the\n"
    "  created file and the final status text. Exit code: 0 read, 1 failed, 2 bad usage.\n";
constexpr const char* kRegistratorListUsage =
    "registrator list --port P [--speed S] [--address A] [--quiet]\n"
    "  the registrator's logs, one line each.\n";
constexpr const char* kRegistratorReadUsage =
    "registrator read N... --port P [--speed S] [--address A] [--archive DIR] [--quiet]\n"
    "  reads the registrator's logs N (1 to 16, e.g. 1 3 or 1,3) into DIR/Archivs/Fls (DIR: the current\n"
    "  folder) and prints the created files and the final status text.\n";
constexpr const char* kRegistratorClearUsage =
    "registrator clear --yes --port P [--speed S] [--address A] [--wait-ms MS] [--quiet]\n"
    "  erases all 16 logs of the registrator, waits until its memory reads empty and lists it again.\n";

int runRegistrator(Args& args) {
    static const VerbGroup kGroup{"registrator",
                                  {{"list", kRegistratorListUsage, runRegistratorList},
                                   {"read", kRegistratorReadUsage, runRegistratorRead},
                                   {"clear", kRegistratorClearUsage, runRegistratorClear}},
                                  "registrator: expected 'list', 'read' or 'clear'",
                                  "registrator: unknown subcommand '"};
    return runVerbs(args, kGroup);
}

SubRegistration logReadCommand{
    "log",
    {"read",
     "log read --port P [--speed S] [--address A] [--archive DIR] [--quiet]: the controller's event log into "
     "DIR/Archivs/Fls (DIR: the current folder)",
     runLogRead, kLogReadUsage}};
Registration registratorCommand{
    {"registrator",
     "registrator list | read N... [--archive DIR] | clear --yes [--wait-ms MS], each with --port P [--speed S] "
     "[--address A]",
     runRegistrator,
     {},
     true}};

}  // namespace
}  // namespace lumo::cli
