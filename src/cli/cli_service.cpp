// lumo-cli clock read/set and key read/write: the controller's clock and the electronic key
// without a window. As in the program, a single link test opens the port first and decides
// which device is on the line; the operation then talks over the port it left open.

#include <algorithm>
#include <atomic>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"
#include "core/link/link.h"
#include "core/link/link_test.h"
#include "core/service/clock.h"
#include "core/service/key.h"

namespace lumo::cli {
namespace {

struct PortOptions {
    std::string port;
    std::string speed = "115200";
    std::string address = "1";
    int probePauseMs = 100;
};

// Reads --port (exactly one), --speed, --address and --probe-pause; a usage error ends the
// command with its exit code.
std::optional<int> readPortOptions(Args& args, PortOptions& o, const std::string& what) {
    const auto ports = args.options("port");
    if (ports.size() != 1) return usageError(what + ": give exactly one --port");
    o.port = ports.front();
    if (auto s = args.option("speed")) o.speed = *s;
    if (auto a = args.option("address")) o.address = *a;
    if (auto p = args.option("probe-pause")) {
        try {
            o.probePauseMs = std::stoi(*p);
        } catch (...) {
            return usageError(what + ": --probe-pause takes milliseconds");
        }
    }
    return std::nullopt;
}

const char* deviceName(link::LinkStatus s) {
    switch (s) {
    case link::LinkStatus::Controller: return "controller";
    case link::LinkStatus::Registrator: return "registrator";
    case link::LinkStatus::Key: return "key";
    default: return "none";
    }
}

// The single link test; prints why the wanted device is not usable and returns false then.
// A controller on a line without modem lines (a pseudo-terminal, some adapters) passes the
// probes as a registrator does, so the clock accepts either and lets the version decide.
bool connect(link::Link& l, const PortOptions& o, bool wantKey) {
    static std::atomic<bool> stop{false};
    std::string address = o.address;
    const auto input = link::makeLinkTestInput(false, false, false, true, {}, o.port, o.speed, address);
    const auto r = link::runLinkTest(l, input, {}, stop, o.probePauseMs);
    const bool usable = wantKey ? r.status == link::LinkStatus::Key
                                : r.status == link::LinkStatus::Controller || r.status == link::LinkStatus::Registrator;
    if (usable) return true;
    if (r.status == link::LinkStatus::None || r.status == link::LinkStatus::Unknown)
        std::cout << r.statusText << "\n";
    else
        std::cout << (wantKey ? "no key on the line: " : "no controller on the line: ") << deviceName(r.status) << "\n";
    return false;
}

int runClockRead(Args& args) {
    PortOptions o;
    if (auto rc = readPortOptions(args, o, "clock read")) return *rc;
    if (auto bad = args.unknownOption()) return usageError("clock read: unknown option " + *bad);
    if (!args.rest().empty()) return usageError("clock read: unexpected '" + args.rest().front() + "'");
    link::Link l;
    if (!connect(l, o, false)) return kFailed;
    const auto r = service::ReadClock(l);
    if (r.value) std::cout << service::FormatClock(*r.value, text::Locale::ruRU()) << "\n";
    std::cout << r.statusText << "\n";
    return r.ok() ? kOk : kFailed;
}

int runClockSet(Args& args) {
    PortOptions o;
    if (auto rc = readPortOptions(args, o, "clock set")) return *rc;
    const auto timeText = args.option("time");
    if (auto bad = args.unknownOption()) return usageError("clock set: unknown option " + *bad);
    if (!args.rest().empty()) return usageError("clock set: unexpected '" + args.rest().front() + "'");
    std::optional<service::ClockValue> value;
    if (timeText) {
        value = service::ParseClockText(*timeText);
        if (!value || value->year < 2000)
            return usageError("clock set: --time takes a date and time from 2000 on as \"dd.MM.yyyy HH:mm:ss\", not '" +
                              *timeText + "'");
    }
    link::Link l;
    if (!connect(l, o, false)) return kFailed;
    // Without --time the PC's clock is taken at the moment of writing, after the link test.
    const service::ClockValue written = value ? *value : service::PcClock();
    const auto r = service::WriteClock(l, written);
    if (r.ok()) std::cout << service::FormatClock(written, text::Locale::ruRU()) << "\n";
    std::cout << r.statusText << "\n";
    return r.ok() ? kOk : kFailed;
}

int runKeyRead(Args& args) {
    PortOptions o;
    if (auto rc = readPortOptions(args, o, "key read")) return *rc;
    if (auto bad = args.unknownOption()) return usageError("key read: unknown option " + *bad);
    if (!args.rest().empty()) return usageError("key read: unexpected '" + args.rest().front() + "'");
    link::Link l;
    if (!connect(l, o, true)) return kFailed;
    const auto r = service::ReadKey(l);
    if (r.ok()) {
        std::cout << "Доступ: " << (r.levelText.empty() ? std::to_string(r.level) : r.levelText) << "\n"
                  << "Индетефикатор: " << r.identifier << "\n";
    }
    std::cout << r.statusText << "\n";
    return r.ok() ? kOk : kFailed;
}

int runKeyWrite(Args& args) {
    PortOptions o;
    if (auto rc = readPortOptions(args, o, "key write")) return *rc;
    const auto levelText = args.option("level");
    const auto id = args.option("id");
    const bool fullAccess = args.flag("full-access");
    if (auto bad = args.unknownOption()) return usageError("key write: unknown option " + *bad);
    if (!args.rest().empty()) return usageError("key write: unexpected '" + args.rest().front() + "'");
    if (!levelText || !id) return usageError("key write: give --level and --id");

    const auto level = service::KeyLevelFromText(*levelText);
    const auto offered = service::KeyLevelsOffered(service::KeyMode::Write, fullAccess);
    if (!level || std::find(offered.begin(), offered.end(), *level) == offered.end()) {
        std::string names;
        for (auto l : offered)
            names += (names.empty() ? "" : ", ") + std::to_string(static_cast<int>(l)) + " " +
                     service::kKeyLevelNames[static_cast<int>(l)];
        std::string hint = fullAccess ? "" : " (\"Полный\" only with --full-access)";
        return usageError("key write: --level is one of " + names + hint + ", not '" + *levelText + "'");
    }
    if (!service::KeyIdentifierFits(*id))
        return usageError("key write: --id takes at most 20 characters of the OEM code page (866), not '" + *id + "'");

    link::Link l;
    if (!connect(l, o, true)) return kFailed;
    const auto r = service::WriteKey(l, *level, *id);
    std::cout << r.statusText << "\n";
    return r.ok() ? kOk : kFailed;
}

// "clock read ..." / "key write ...": the first word picks the operation.
int dispatch(Args& args, const std::string& group, int (*first)(Args&), const char* firstName, int (*second)(Args&),
             const char* secondName) {
    if (args.rest().empty())
        return usageError(group + ": expected '" + firstName + "' or '" + secondName + "'");
    const std::string sub = args.rest().front();
    Args subArgs(std::vector<std::string>(args.rest().begin() + 1, args.rest().end()));
    if (sub == firstName) return first(subArgs);
    if (sub == secondName) return second(subArgs);
    return usageError(group + ": unknown subcommand '" + sub + "'");
}

int runClock(Args& args) { return dispatch(args, "clock", runClockRead, "read", runClockSet, "set"); }
int runKey(Args& args) { return dispatch(args, "key", runKeyRead, "read", runKeyWrite, "write"); }

Registration clockCommand{{"clock",
                           "clock read --port P [--speed S] [--address A] | clock set --port P [...] "
                           "[--time \"dd.MM.yyyy HH:mm:ss\"] (default: the PC's time)",
                           runClock}};
Registration keyCommand{{"key",
                         "key read --port P [--speed S] [--address A] | key write --port P [...] --level L "
                         "--id TEXT [--full-access]",
                         runKey}};

}  // namespace
}  // namespace lumo::cli
