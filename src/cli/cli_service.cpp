// lumo-cli clock read/write and key read/write: the controller's clock and the electronic key
// without a window. As in the program, a single link test opens the port first and decides
// which device is on the line; the operation then talks over the port it left open.

#include <algorithm>
#include <atomic>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/device_connection.h"
#include "core/link/link.h"
#include "core/link/link_test.h"
#include "core/service/clock.h"
#include "core/service/key.h"

namespace lumo::cli {
namespace {

int runClockRead(Args& args) {
    PortOptions o;
    if (auto rc = readPortOptions(args, o, "clock read")) return *rc;
    if (auto bad = args.unknownOption()) return usageError("clock read: unknown option " + *bad);
    if (!args.rest().empty()) return usageError("clock read: unexpected '" + args.rest().front() + "'");
    link::Link l;
    if (!connectDevice(l, o, link::LinkStatus::Controller)) return kFailed;
    const auto r = service::readClock(l);
    if (r) std::cout << service::formatClock(r->value, text::Locale::ruRU()) << "\n";
    std::cout << (r ? service::kTextClockRead : r.text()) << "\n";
    return r.ok() ? kOk : kFailed;
}

// clock write: exactly one of --pc (the PC's clock at the moment of writing, as with
// "Синхронизация с ПЭВМ") and --at "dd.MM.yyyy HH:mm:ss" (the pickers' date and time).
int runClockWrite(Args& args) {
    PortOptions o;
    if (auto rc = readPortOptions(args, o, "clock write")) return *rc;
    const auto at = args.option("at");
    const bool pc = args.flag("pc");
    if (auto bad = args.unknownOption()) return usageError("clock write: unknown option " + *bad);
    if (!args.rest().empty()) return usageError("clock write: unexpected '" + args.rest().front() + "'");
    if (pc == at.has_value()) return usageError("clock write: give either --pc or --at \"dd.MM.yyyy HH:mm:ss\"");
    std::optional<service::ClockValue> value;
    if (at) {
        const auto entry = service::parseControllerClock(*at);
        if (!entry) return usageError("clock write: --at: " + entry.text());
        value = *entry;
    }
    link::Link l;
    if (!connectDevice(l, o, link::LinkStatus::Controller)) return kFailed;
    // The PC's clock is taken at the moment of writing, after the link test.
    const service::ClockValue written = value ? *value : service::pcClock();
    if (written.year < service::kFirstControllerYear || written.year > service::kLastControllerYear) {
        std::cout << "Часы ПЭВМ показывают год " << written.year << ": контроллер хранит годы от 2000 до 2099\n";
        return kFailed;
    }
    const auto r = service::writeClock(l, written);
    if (r.ok()) std::cout << service::formatClock(written, text::Locale::ruRU()) << "\n";
    std::cout << (r ? service::kTextClockWritten : r.text()) << "\n";
    return r.ok() ? kOk : kFailed;
}

int runKeyRead(Args& args) {
    PortOptions o;
    if (auto rc = readPortOptions(args, o, "key read")) return *rc;
    if (auto bad = args.unknownOption()) return usageError("key read: unknown option " + *bad);
    if (!args.rest().empty()) return usageError("key read: unexpected '" + args.rest().front() + "'");
    link::Link l;
    if (!connectDevice(l, o, link::LinkStatus::Key)) return kFailed;
    const auto r = service::readKey(l);
    if (r.ok()) {
        std::cout << "Доступ: " << (r->levelText.empty() ? std::to_string(r->level) : r->levelText) << "\n"
                  << "Индетефикатор: " << r->identifier << "\n";
    }
    std::cout << (r ? service::kTextKeyRead : r.text()) << "\n";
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

    const auto level = service::keyLevelFromText(*levelText);
    const auto offered = service::keyLevelsOffered(service::KeyMode::Write, fullAccess);
    if (!level || std::find(offered.begin(), offered.end(), *level) == offered.end()) {
        std::string names;
        for (auto l : offered)
            names += (names.empty() ? "" : ", ") + std::to_string(static_cast<int>(l)) + " " +
                     service::kKeyLevelNames[static_cast<int>(l)];
        std::string hint = fullAccess ? "" : " (\"Полный\" only with --full-access)";
        return usageError("key write: --level is one of " + names + hint + ", not '" + *levelText + "'");
    }
    if (!service::keyIdentifierFits(*id))
        return usageError("key write: --id takes at most 20 characters of the OEM code page (866), not '" + *id + "'");

    link::Link l;
    if (!connectDevice(l, o, link::LinkStatus::Key)) return kFailed;
    const auto r = service::writeKey(l, *level, *id);
    std::cout << (r ? service::kTextKeyWritten : r.text()) << "\n";
    return r.ok() ? kOk : kFailed;
}

constexpr const char* kClockReadUsage =
    "clock read --port P [--speed S] [--address A]\n"
    "  the controller's date and time and the status text.\n";
constexpr const char* kClockWriteUsage =
    "clock write --port P [--speed S] [--address A] (--pc | --at \"dd.MM.yyyy HH:mm:ss\")\n"
    "  sets the controller's clock to the PC's clock at the moment of writing (--pc) or to the time given.\n";
constexpr const char* kKeyReadUsage =
    "key read --port P [--speed S] [--address A]\n"
    "  the electronic key's access level and identifier.\n";
constexpr const char* kKeyWriteUsage =
    "key write --port P [--speed S] [--address A] --level N --id TEXT [--full-access]\n"
    "  writes the access level and the identifier (at most 20 characters) to the electronic key;\n"
    "  the level \"Полный\" only with --full-access.\n";

int runClock(Args& args) {
    static const VerbGroup kGroup{"clock",
                                  {{"read", kClockReadUsage, runClockRead}, {"write", kClockWriteUsage, runClockWrite}},
                                  "clock: expected 'read' or 'write'",
                                  "clock: unknown subcommand '"};
    return runVerbs(args, kGroup);
}

int runKey(Args& args) {
    static const VerbGroup kGroup{"key",
                                  {{"read", kKeyReadUsage, runKeyRead}, {"write", kKeyWriteUsage, runKeyWrite}},
                                  "key: expected 'read' or 'write'",
                                  "key: unknown subcommand '"};
    return runVerbs(args, kGroup);
}

Registration clockCommand{{"clock",
                           "clock read --port P [--speed S] [--address A] | clock write --port P [...] "
                           "(--pc | --at \"dd.MM.yyyy HH:mm:ss\")",
                           runClock,
                           {},
                           true}};
Registration keyCommand{{"key",
                         "key read --port P [--speed S] [--address A] | key write --port P [...] --level N "
                         "--id TEXT [--full-access]",
                         runKey,
                         {},
                         true}};

}  // namespace
}  // namespace lumo::cli
