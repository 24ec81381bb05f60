// lumo-sim: serves a simulated controller, registrator or electronic key on a pseudo-terminal
// until SIGINT or SIGTERM, for programs that expect a serial device path.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "sim/event_memory.h"
#include "sim/log_generator.h"
#include "sim/pty_server.h"
#include "sim/sim.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) { g_stop = 1; }

const char* kHelp =
    "Usage: lumo-sim --device controller|registrator|key --link PATH [options]\n"
    "       lumo-sim gen-log --version V [--records N] [--seed S] [--no-header] -o FILE.fls\n"
    "\n"
    "Creates a pseudo-terminal, points the symbolic link PATH at it and answers Modbus RTU\n"
    "requests there as the chosen device until interrupted (SIGINT/SIGTERM), then removes PATH.\n"
    "\n"
    "Device:\n"
    "  --device KIND        controller, registrator or key (required)\n"
    "  --version N          controller firmware version, e.g. 1421 or 1304 (default: the log\n"
    "                       file's header, else 1421)\n"
    "  --link PATH          the symbolic link to create (required)\n"
    "  --address N          slave address 1..247 (default 1)\n"
    "  --baud N             speed used for pacing (a pseudo-terminal has no speed; default 115200)\n"
    "  --pacing             answers take their wire time, 11 bits a byte at --baud\n"
    "  --log FILE.fls       controller: its event memory and header registers; registrator: the\n"
    "                       next log slot (repeatable: slots 1, 2, ...)\n"
    "  --logs N             registrator: N generated logs after the --log files (default 3:\n"
    "                       a 1421 log, a 1304 log without header, a 1412 log; 0: none)\n"
    "  --clear-delay MS     registrator: clear command until the memory reads empty (default 15000)\n"
    "  --local-control      controller: under local control, setpoint and clock writes and\n"
    "                       start/stop are refused with exception 4\n"
    "  --gap MS             silence that ends a partial request (default 3.5 characters, at\n"
    "                       least 5 ms)\n"
    "  --verbose            print every request and answer in hex on stderr\n"
    "\n"
    "Faults:\n"
    "  --silent N           no answer to the first N requests\n"
    "  --short              answers cut to half their length\n"
    "  --short-length N     answers cut to N bytes\n"
    "  --wrong-crc          the last CRC byte of every answer inverted\n"
    "  --exception CODE     every request answered by this exception code\n"
    "  --late MS            every answer written MS milliseconds late\n"
    "  --silence-after N    window block reads unanswered after the first N\n"
    "  --mute-after N       after N answers to requests the faults hit, nothing is answered\n"
    "  --noise N            N bytes of line noise before every answer\n"
    "  --vanish             the pseudo-terminal closes instead of answering (a pulled adapter)\n"
    "                       and comes back at the same link 200 ms later\n"
    "  --only-register R    faults hit only requests whose first register is R (0x.. or decimal)\n"
    "  --pass-first N       the first N requests the faults would hit pass unharmed\n"
    "  --times N            after those, the faults hit only N requests (default: all)\n"
    "\n"
    "  --help               this text\n"
    "  --version            (alone) the program's own version\n"
    "\n"
    "Prints one line \"lumo-sim: ready ...\" on stdout once PATH exists.\n";

int usage(const std::string& message) {
    std::cerr << "lumo-sim: " << message << "\nTry 'lumo-sim --help'.\n";
    return 2;
}

bool toLong(const std::string& text, long min, long max, long& out) {
    try {
        // Decimal, or hexadecimal with 0x; a leading zero does not mean octal.
        const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
        std::size_t used = 0;
        const long v = std::stol(hex ? text.substr(2) : text, &used, hex ? 16 : 10);
        if (used != text.size() - (hex ? 2 : 0) || v < min || v > max) return false;
        out = v;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace lumo::sim;
    std::vector<std::string> args(argv + 1, argv + argc);
    // "--version N" chooses the simulated firmware; alone it asks for the program's own.
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "lumo-sim " << LUMO_VERSION << "\n";
        return 0;
    }
    if (!args.empty() && args[0] == "gen-log")
        return genLogCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
    std::string kind, link;
    long version = 0, address = 1, baud = 0, generated = -1, clearDelay = 15000, gap = 0;
    bool pacing = false, verbose = false, localControl = false;
    std::vector<std::string> logs;
    Faults faults;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        auto numeric = [&](long min, long max, long& out) {
            std::string text;
            return value(text) && toLong(text, min, max, out);
        };
        long n = 0;
        if (a == "--help" || a == "-h") {
            std::cout << kHelp;
            return 0;
        } else if (a == "--device") {
            if (!value(kind)) return usage("--device needs a value");
        } else if (a == "--link") {
            if (!value(link)) return usage("--link needs a path");
        } else if (a == "--version") {
            if (!numeric(1, 9999, version)) return usage("--version needs a version 1..9999");
        } else if (a == "--address") {
            if (!numeric(1, 247, address)) return usage("--address needs 1..247");
        } else if (a == "--baud") {
            if (!numeric(50, 4000000, baud)) return usage("--baud needs a speed");
        } else if (a == "--pacing") {
            pacing = true;
        } else if (a == "--log") {
            std::string path;
            if (!value(path)) return usage("--log needs a file");
            logs.push_back(path);
        } else if (a == "--logs") {
            if (!numeric(0, 16, generated)) return usage("--logs needs 0..16");
        } else if (a == "--clear-delay") {
            if (!numeric(0, 3600000, clearDelay)) return usage("--clear-delay needs milliseconds");
        } else if (a == "--local-control") {
            localControl = true;
        } else if (a == "--gap") {
            if (!numeric(1, 10000, gap)) return usage("--gap needs milliseconds");
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "--silent") {
            if (!numeric(0, 1000000, n)) return usage("--silent needs a count");
            faults.silentAttempts = static_cast<int>(n);
        } else if (a == "--short") {
            faults.shortAnswer = true;
        } else if (a == "--short-length") {
            if (!numeric(1, 1000, n)) return usage("--short-length needs a byte count");
            faults.shortAnswer = true;
            faults.shortLength = static_cast<std::size_t>(n);
        } else if (a == "--wrong-crc") {
            faults.wrongCrc = true;
        } else if (a == "--exception") {
            if (!numeric(0, 255, n)) return usage("--exception needs a code 0..255");
            faults.exception = static_cast<std::uint8_t>(n);
        } else if (a == "--late") {
            if (!numeric(0, 60000, n)) return usage("--late needs milliseconds");
            faults.late = true;
            faults.lateDelayMs = static_cast<int>(n);
        } else if (a == "--silence-after") {
            if (!numeric(0, 1000000, n)) return usage("--silence-after needs a count");
            faults.silenceAfterBlocks = static_cast<int>(n);
        } else if (a == "--mute-after") {
            if (!numeric(0, 1000000, n)) return usage("--mute-after needs a count");
            faults.muteAfter = static_cast<int>(n);
        } else if (a == "--noise") {
            if (!numeric(1, 1000, n)) return usage("--noise needs a byte count 1..1000");
            faults.noiseBytes = static_cast<int>(n);
        } else if (a == "--vanish") {
            faults.vanish = true;
        } else if (a == "--pass-first") {
            if (!numeric(0, 1000000, n)) return usage("--pass-first needs a count");
            faults.passFirst = static_cast<int>(n);
        } else if (a == "--times") {
            if (!numeric(0, 1000000, n)) return usage("--times needs a count");
            faults.times = static_cast<int>(n);
        } else if (a == "--only-register") {
            if (!numeric(0, 0xFFFF, n)) return usage("--only-register needs a register 0..0xFFFF");
            faults.onlyRegister = static_cast<std::uint16_t>(n);
        } else {
            return usage("unknown option '" + a + "'");
        }
    }

    DeviceKind deviceKind;
    if (kind == "controller") deviceKind = DeviceKind::Controller;
    else if (kind == "registrator") deviceKind = DeviceKind::Registrator;
    else if (kind == "key") deviceKind = DeviceKind::Key;
    else return usage(kind.empty() ? "--device is required" : "unknown device '" + kind + "'");
    if (link.empty()) return usage("--link is required");
    if (deviceKind == DeviceKind::Controller && logs.size() > 1) return usage("a controller takes one --log file");
    if (deviceKind == DeviceKind::Registrator && logs.size() + static_cast<std::size_t>(std::max(generated, 0L)) > 16)
        return usage("a registrator holds 16 logs at most");
    // Without --logs: the default logs, in the slots the --log files leave.
    if (generated < 0) generated = std::min<long>(kDefaultRegistratorLogs, 16 - static_cast<long>(logs.size()));

    DeviceOptions options = defaultOptions(deviceKind);
    options.address = static_cast<std::uint8_t>(address);
    options.listenBaud = static_cast<int>(baud);
    options.pacing = pacing;
    options.clearDelayMs = static_cast<int>(clearDelay);
    options.faults = faults;
    options.localControl = localControl;
    options.generatedLogs = 0;  // placed below, after the --log files
    if (deviceKind == DeviceKind::Controller && !logs.empty()) options.logFile = logs.front();

    std::shared_ptr<Device> device;
    try {
        device = std::make_shared<Device>(deviceKind, static_cast<std::uint16_t>(version), options);
        if (deviceKind == DeviceKind::Registrator) {
            int slot = 1;
            for (const auto& path : logs) device->setSlotImage(slot++, readFlsFile(path).image);
            for (int i = 1; i <= generated; ++i) device->setSlotImage(slot++, generatedLogImage(i));
        }
        // Generating a log takes longer than a block read may: never on the first request.
        device->prepareMemory();
    } catch (const std::exception& e) {
        std::cerr << "lumo-sim: " << e.what() << "\n";
        return 1;
    }

    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    PtyServer server(device);
    std::string error;
    if (!server.open(link, error)) {
        std::cerr << "lumo-sim: " << error << "\n";
        return 1;
    }
    if (gap == 0) {
        const long paceBaud = baud > 0 ? baud : 115200;
        gap = std::max(5L, (35L * 11L * 1000L / paceBaud + 9) / 10);
    }
    std::cout << "lumo-sim: ready: " << kind;
    if (deviceKind == DeviceKind::Controller) std::cout << " " << device->firmwareVersion();
    std::cout << " at address " << address << " on " << server.terminalName() << " (" << link << ")" << std::endl;

    server.serve([] { return g_stop != 0; }, static_cast<int>(gap), verbose ? &std::cerr : nullptr);
    return 0;
}
