// lumo-cli state: the current-state table and status panel of a controller, polled like the
// current-state window does, and the "Пуск"/"Стоп" commands.

#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "cli/command.h"
#include "cli/device_connection.h"
#include "core/link/link.h"
#include "core/link/link_test.h"
#include "core/state/polling.h"
#include "core/state/start_stop.h"
#include "core/state/status.h"
#include "core/text/locale.h"

namespace lumo::cli {
namespace {

struct StateOptions : PortOptions {
    std::optional<text::Locale> locale;
};

std::optional<int> readStateOptions(Args& args, StateOptions& o, const std::string& what) {
    if (auto rc = readPortOptions(args, o, what)) return rc;
    if (auto l = args.option("locale")) {
        o.locale = text::Locale::byName(*l);
        if (!o.locale) return usageError(what + ": unknown --locale " + *l);
    }
    return std::nullopt;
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

int runPoll(Args& args) {
    StateOptions o;
    if (auto rc = readStateOptions(args, o, "state poll")) return *rc;
    int count = 1, period = 1000;
    if (auto n = args.option("count"); n && positiveNumber(*n, 1, count))
        return usageError("state poll: --count takes a number of polls, at least 1");
    if (auto p = args.option("period"); p && positiveNumber(*p, 0, period))
        return usageError("state poll: --period takes milliseconds");
    if (auto bad = args.unknownOption()) return usageError("state poll: unknown option " + *bad);
    if (!args.rest().empty()) return usageError("state poll: unexpected '" + args.rest().front() + "'");
    const text::Locale locale = o.locale.value_or(text::Locale::fromEnvironment());

    link::Link l;
    if (!connectDevice(l, o, link::LinkStatus::Controller)) return kFailed;
    std::string error;
    auto s = state::CurrentState::open(l, &error);
    if (!s) {
        std::cout << error << "\n";
        return kFailed;
    }
    auto panel = state::StatusPanel::forFamily(s->family());
    for (int i = 0; i < count; ++i) {
        if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(period));
        s->poll(l);
        state::updateStatusPanel(panel, s->table(), s->linkFlag());
        if (i > 0) std::cout << "\n";
        printTable(*s, locale);
        printPanel(panel);
    }
    return s->linkFlag() ? kOk : kFailed;
}

int runStartStop(Args& args, bool start) {
    const std::string what = start ? "state start" : "state stop";
    StateOptions o;
    if (auto rc = readStateOptions(args, o, what)) return *rc;
    if (auto bad = args.unknownOption()) return usageError(what + ": unknown option " + *bad);
    if (!args.rest().empty()) return usageError(what + ": unexpected '" + args.rest().front() + "'");
    link::Link l;
    if (!connectDevice(l, o, link::LinkStatus::Controller)) return kFailed;
    // The controller's answer is not looked at: the next poll shows the effect.
    state::sendStartStop(l, start);
    return kOk;
}

int runState(Args& args) {
    if (args.rest().empty()) return usageError("state: expected 'poll', 'start' or 'stop'");
    const std::string sub = args.rest().front();
    Args subArgs(std::vector<std::string>(args.rest().begin() + 1, args.rest().end()));
    if (sub == "poll") return runPoll(subArgs);
    if (sub == "start") return runStartStop(subArgs, true);
    if (sub == "stop") return runStartStop(subArgs, false);
    return usageError("state: unknown subcommand '" + sub + "'");
}

Registration stateCommand{
    {"state",
     "state poll --port P [--count N] [--period MS] [--speed S] [--address A] [--locale L] | "
     "state start|stop --port P [--speed S] [--address A]",
     runState}};

}  // namespace
}  // namespace lumo::cli
