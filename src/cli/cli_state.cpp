// lumo-cli state, start and stop: the current-state table and status panel of a controller,
// polled as the current-state window does, and the "Пуск"/"Стоп" commands.

#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "cli/command.h"
#include "cli/device_connection.h"
#include "cli/report_output.h"
#include "core/link/link.h"
#include "core/link/link_test.h"
#include "core/reports/window_reports.h"
#include "core/state/polling.h"
#include "core/state/start_stop.h"
#include "core/state/status.h"
#include "core/text/locale.h"

namespace lumo::cli {
namespace {

struct StateOptions : PortOptions {
    text::Locale locale = text::Locale::fromEnvironment();
};

std::optional<int> readStateOptions(Args& args, StateOptions& o, const std::string& what) {
    if (auto rc = readPortOptions(args, o, what)) return rc;
    return readLocaleOption(args, o.locale, what);
}

std::optional<int> positiveNumber(const std::string& text, int min, int& out) {
    try {
        std::size_t used = 0;
        out = std::stoi(text, &used);
        if (used == text.size() && out >= min) return std::nullopt;
    } catch (...) {
    }
    return kUsage;
}

void printTable(const state::CurrentState& s, const text::Locale& locale) {
    std::string header;
    for (std::size_t c = 0; c < state::kColumnHeaders.size(); ++c)
        header += (c ? "\t" : "") + std::string(state::kColumnHeaders[c]);
    std::cout << header << "\n";
    for (std::size_t r = 0; r < s.rows().size(); ++r) {
        std::string line;
        for (int c = 0; c < 6; ++c) line += (c ? "\t" : "") + s.text(r, c, locale);
        std::cout << line << "\n";
    }
}

void printPanel(const state::StatusPanel& p) {
    if (p.noLinkVisible) std::cout << state::kNoLinkText << "\n";
    if (!p.panelVisible || p.noLinkVisible) return;
    for (const auto& c : p.columns)
        if (c.visible && !c.caption.empty()) std::cout << c.caption << ": " << c.digits << " " << c.text << "\n";
    std::cout << p.codeLabel << "\n";
    if (!p.nameLabel.empty()) std::cout << p.nameLabel << "\n";
}

// Sleeps up to `seconds`, waking early on Ctrl+C; false when interrupted.
bool pause(int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (interruptFlag().load()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return !interruptFlag().load();
}

constexpr const char* kStateUsage =
    "state --port P [--speed S] [--address A] [--once | --period S] [--locale L] [--once (--pdf OUT | --tsv)]: the "
    "current-state table and status panel, polled every S seconds (default 1) until Ctrl+C; with --once and --pdf "
    "or --tsv the current-state report of every row instead (PDF, or its rows as tab-separated text)";

// state: as the current-state window, one poll at once and then one every period until
// Ctrl+C; with --once (or a period below 1 s, as the window does) a single poll.
int runStateCommand(Args& args) {
    StateOptions o;
    if (auto rc = readStateOptions(args, o, "state")) return *rc;
    const bool once = args.flag("once");
    ReportOutput report;
    if (auto rc = readReportOutput(args, report, "state")) return *rc;
    if (report.wanted() && !once) return usageError("state: --pdf and --tsv print one poll: give --once");
    int period = 1;
    const auto periodText = args.option("period");
    if (periodText && positiveNumber(*periodText, 0, period))
        return usageError("state: --period takes whole seconds, 0 or more");
    if (once && periodText) return usageError("state: give either --once or --period");
    if (auto bad = args.unknownOption()) return usageError("state: unknown option " + *bad);
    if (!args.rest().empty()) return usageError("state: unexpected '" + args.rest().front() + "'");
    const text::Locale& locale = o.locale;
    if (once) period = 0;

    catchInterrupt();
    link::Link l;
    if (!connectDevice(l, o, link::LinkStatus::Controller)) return kFailed;
    auto s = state::CurrentState::open(l);
    if (!s) {
        std::cout << s.text() << "\n";
        return kFailed;
    }
    if (!o.quiet) std::cerr << state::windowCaption(period) << "\n";
    auto panel = state::StatusPanel::forFamily(s->family());
    for (bool first = true;; first = false) {
        // The table and the panel show a poll without answer, as the window does; the
        // exit code tells it after the last poll.
        s->poll(l).ignore();
        state::updateStatusPanel(panel, s->table(), s->linkFlag());
        if (report.wanted()) break;
        if (!first) std::cout << "\n";
        printTable(*s, locale);
        printPanel(panel);
        std::cout << std::flush;
        if (period < 1 || !pause(period)) break;
    }
    if (report.wanted()) {
        // Every row of the table, as "Выделить все" before printing.
        std::vector<std::size_t> rows(s->rows().size());
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = i;
        const int rc = emitReports({reports::buildCurrentStateReport(*s, rows, reportPrintTime(), locale)}, report);
        if (rc != kOk) return rc;
    }
    return s->linkFlag() ? kOk : kFailed;
}

// start / stop: coil 0x1900 on or off. The window leaves the effect to its next poll; a
// script has none, so the answer is checked: a refusal or silence is printed with the
// texts of a setpoint write and fails; a success polls once and prints the status word.
int runStartStop(Args& args, bool start) {
    const std::string what = start ? "start" : "stop";
    StateOptions o;
    if (auto rc = readStateOptions(args, o, what)) return *rc;
    if (auto bad = args.unknownOption()) return usageError(what + ": unknown option " + *bad);
    if (!args.rest().empty()) return usageError(what + ": unexpected '" + args.rest().front() + "'");
    link::Link l;
    if (!connectDevice(l, o, link::LinkStatus::Controller)) return kFailed;
    if (const Outcome answer = state::startStop(l, start); !answer) {
        std::cout << answer.text() << "\n";
        return kFailed;
    }
    // The command was accepted: a status that cannot be read after it is told on stderr
    // and does not make the command fail.
    auto s = state::CurrentState::open(l);
    if (!s) {
        std::cerr << s.text() << "\n";
        return kOk;
    }
    if (const Outcome polled = s->poll(l); !polled) {
        std::cerr << polled.text() << "\n";
        return kOk;
    }
    const auto cell = state::statusWordCell(s->family());
    if (cell) {
        const auto& r = s->table().at(cell->group, cell->param);
        std::cout << "$" << text::formatHex(static_cast<std::uint16_t>(r.value), 4) << "\n";
    }
    auto panel = state::StatusPanel::forFamily(s->family());
    state::updateStatusPanel(panel, s->table(), s->linkFlag());
    printPanel(panel);
    return kOk;
}

int runStart(Args& args) { return runStartStop(args, true); }
int runStop(Args& args) { return runStartStop(args, false); }

Registration stateCommand{{"state", kStateUsage, runStateCommand}};
Registration startCommand{{"start",
                           "start --port P [--speed S] [--address A]: \"Пуск\" of the station, then the status word "
                           "polled once",
                           runStart}};
Registration stopCommand{{"stop",
                          "stop --port P [--speed S] [--address A]: \"Стоп\" of the station, then the status word "
                          "polled once",
                          runStop}};

}  // namespace
}  // namespace lumo::cli
