// lumo-sim: serves a simulated controller, registrator or electronic key on a pseudo-terminal
// until SIGINT or SIGTERM, for programs that expect a serial device path.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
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

void tellUsage(const std::string& message) { std::cerr << "lumo-sim: " << message << "\nTry 'lumo-sim --help'.\n"; }

int usage(const std::string& message) {
    tellUsage(message);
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

using namespace lumo::sim;

// What the command line asks for.
struct SimOptions {
    std::string kind, link;
    long version = 0, address = 1, baud = 0, generated = -1, clearDelay = 15000, gap = 0;
    bool pacing = false, verbose = false, localControl = false;
    std::vector<std::string> logs;
    Faults faults;
    DeviceKind deviceKind = DeviceKind::Controller;  // from `kind`, once the options are checked
};

// The words of the command line, an option and the values after it.
class ArgReader {
public:
    explicit ArgReader(const std::vector<std::string>& args) : m_args(args) {}
    bool done() const { return m_next >= m_args.size(); }
    const std::string& next() { return m_args[m_next++]; }
    bool value(std::string& out) {
        if (done()) return false;
        out = next();
        return true;
    }
    bool numeric(long min, long max, long& out) {
        std::string text;
        return value(text) && toLong(text, min, max, out);
    }

private:
    const std::vector<std::string>& m_args;
    std::size_t m_next = 0;
};

// What reading one option came to; a refused one has had its usage error printed.
enum class OptionRead { Taken, NotThisGroup, Refused };

OptionRead refuse(const std::string& message) {
    tellUsage(message);
    return OptionRead::Refused;
}

OptionRead readDeviceOption(const std::string& a, ArgReader& in, SimOptions& o) {
    if (a == "--device") {
        if (!in.value(o.kind)) return refuse("--device needs a value");
    } else if (a == "--link") {
        if (!in.value(o.link)) return refuse("--link needs a path");
    } else if (a == "--version") {
        if (!in.numeric(1, 9999, o.version)) return refuse("--version needs a version 1..9999");
    } else if (a == "--address") {
        if (!in.numeric(1, 247, o.address)) return refuse("--address needs 1..247");
    } else if (a == "--baud") {
        if (!in.numeric(50, 4000000, o.baud)) return refuse("--baud needs a speed");
    } else if (a == "--pacing") {
        o.pacing = true;
    } else if (a == "--log") {
        std::string path;
        if (!in.value(path)) return refuse("--log needs a file");
        o.logs.push_back(path);
    } else if (a == "--logs") {
        if (!in.numeric(0, 16, o.generated)) return refuse("--logs needs 0..16");
    } else if (a == "--clear-delay") {
        if (!in.numeric(0, 3600000, o.clearDelay)) return refuse("--clear-delay needs milliseconds");
    } else if (a == "--local-control") {
        o.localControl = true;
    } else if (a == "--gap") {
        if (!in.numeric(1, 10000, o.gap)) return refuse("--gap needs milliseconds");
    } else if (a == "--verbose") {
        o.verbose = true;
    } else {
        return OptionRead::NotThisGroup;
    }
    return OptionRead::Taken;
}

OptionRead readFaultOption(const std::string& a, ArgReader& in, Faults& faults) {
    long n = 0;
    if (a == "--silent") {
        if (!in.numeric(0, 1000000, n)) return refuse("--silent needs a count");
        faults.silentAttempts = static_cast<int>(n);
    } else if (a == "--short") {
        faults.shortAnswer = true;
    } else if (a == "--short-length") {
        if (!in.numeric(1, 1000, n)) return refuse("--short-length needs a byte count");
        faults.shortAnswer = true;
        faults.shortLength = static_cast<std::size_t>(n);
    } else if (a == "--wrong-crc") {
        faults.wrongCrc = true;
    } else if (a == "--exception") {
        if (!in.numeric(0, 255, n)) return refuse("--exception needs a code 0..255");
        faults.exception = static_cast<std::uint8_t>(n);
    } else if (a == "--late") {
        if (!in.numeric(0, 60000, n)) return refuse("--late needs milliseconds");
        faults.late = true;
        faults.lateDelayMs = static_cast<int>(n);
    } else if (a == "--silence-after") {
        if (!in.numeric(0, 1000000, n)) return refuse("--silence-after needs a count");
        faults.silenceAfterBlocks = static_cast<int>(n);
    } else if (a == "--mute-after") {
        if (!in.numeric(0, 1000000, n)) return refuse("--mute-after needs a count");
        faults.muteAfter = static_cast<int>(n);
    } else if (a == "--noise") {
        if (!in.numeric(1, 1000, n)) return refuse("--noise needs a byte count 1..1000");
        faults.noiseBytes = static_cast<int>(n);
    } else if (a == "--vanish") {
        faults.vanish = true;
    } else if (a == "--pass-first") {
        if (!in.numeric(0, 1000000, n)) return refuse("--pass-first needs a count");
        faults.passFirst = static_cast<int>(n);
    } else if (a == "--times") {
        if (!in.numeric(0, 1000000, n)) return refuse("--times needs a count");
        faults.times = static_cast<int>(n);
    } else if (a == "--only-register") {
        if (!in.numeric(0, 0xFFFF, n)) return refuse("--only-register needs a register 0..0xFFFF");
        faults.onlyRegister = static_cast<std::uint16_t>(n);
    } else {
        return OptionRead::NotThisGroup;
    }
    return OptionRead::Taken;
}

// The exit status when the words already decide it: the help text, or a usage error.
std::optional<int> readOptions(const std::vector<std::string>& args, SimOptions& o) {
    for (ArgReader in(args); !in.done();) {
        const std::string& a = in.next();
        if (a == "--help" || a == "-h") {
            std::cout << kHelp;
            return 0;
        }
        OptionRead read = readDeviceOption(a, in, o);
        if (read == OptionRead::NotThisGroup) read = readFaultOption(a, in, o.faults);
        if (read == OptionRead::Refused) return 2;
        if (read == OptionRead::NotThisGroup) return usage("unknown option '" + a + "'");
    }
    return std::nullopt;
}

// The options taken together: the device kind, what it may hold, and the default number of
// generated logs. The exit status of a usage error.
std::optional<int> checkOptions(SimOptions& o) {
    if (o.kind == "controller") o.deviceKind = DeviceKind::Controller;
    else if (o.kind == "registrator") o.deviceKind = DeviceKind::Registrator;
    else if (o.kind == "key") o.deviceKind = DeviceKind::Key;
    else return usage(o.kind.empty() ? "--device is required" : "unknown device '" + o.kind + "'");
    if (o.link.empty()) return usage("--link is required");
    if (o.deviceKind == DeviceKind::Controller && o.logs.size() > 1) return usage("a controller takes one --log file");
    if (o.deviceKind == DeviceKind::Registrator &&
        o.logs.size() + static_cast<std::size_t>(std::max(o.generated, 0L)) > 16)
        return usage("a registrator holds 16 logs at most");
    // Without --logs: the default logs, in the slots the --log files leave.
    if (o.generated < 0) o.generated = std::min<long>(kDefaultRegistratorLogs, 16 - static_cast<long>(o.logs.size()));
    return std::nullopt;
}

DeviceOptions deviceOptions(const SimOptions& o) {
    DeviceOptions options = defaultOptions(o.deviceKind);
    options.address = static_cast<std::uint8_t>(o.address);
    options.listenBaud = static_cast<int>(o.baud);
    options.pacing = o.pacing;
    options.clearDelayMs = static_cast<int>(o.clearDelay);
    options.faults = o.faults;
    options.localControl = o.localControl;
    options.generatedLogs = 0;  // placed below, after the --log files
    if (o.deviceKind == DeviceKind::Controller && !o.logs.empty()) options.logFile = o.logs.front();
    return options;
}

// The device with its memory ready to serve; null when a log file cannot be read (said on stderr).
std::shared_ptr<Device> makeDevice(const SimOptions& o) {
    try {
        auto device = std::make_shared<Device>(o.deviceKind, static_cast<std::uint16_t>(o.version), deviceOptions(o));
        if (o.deviceKind == DeviceKind::Registrator) {
            int slot = 1;
            for (const auto& path : o.logs) device->setSlotImage(slot++, readFlsFile(path).image);
            for (int i = 1; i <= o.generated; ++i) device->setSlotImage(slot++, generatedLogImage(i));
        }
        // Generating a log takes longer than a block read may: never on the first request.
        device->prepareMemory();
        return device;
    } catch (const std::exception& e) {
        std::cerr << "lumo-sim: " << e.what() << "\n";
        return nullptr;
    }
}

void stopOnSignals() {
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

// The silence that ends a partial request: as asked, else 3.5 characters at the pacing speed.
long requestGapMs(const SimOptions& o) {
    if (o.gap != 0) return o.gap;
    const long paceBaud = o.baud > 0 ? o.baud : 115200;
    return std::max(5L, (35L * 11L * 1000L / paceBaud + 9) / 10);
}

void printReady(const SimOptions& o, const Device& device, const PtyServer& server) {
    std::cout << "lumo-sim: ready: " << o.kind;
    if (o.deviceKind == DeviceKind::Controller) std::cout << " " << device.firmwareVersion();
    std::cout << " at address " << o.address << " on " << server.terminalName() << " (" << o.link << ")" << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // "--version N" chooses the simulated firmware; alone it asks for the program's own.
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "lumo-sim " << LUMO_VERSION << "\n";
        return 0;
    }
    if (!args.empty() && args[0] == "gen-log")
        return genLogCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);

    SimOptions o;
    if (const auto status = readOptions(args, o)) return *status;
    if (const auto status = checkOptions(o)) return *status;
    const std::shared_ptr<Device> device = makeDevice(o);
    if (!device) return 1;

    stopOnSignals();
    PtyServer server(device);
    std::string error;
    if (!server.open(o.link, error)) {
        std::cerr << "lumo-sim: " << error << "\n";
        return 1;
    }
    const long gap = requestGapMs(o);
    printReady(o, *device, server);
    server.serve([] { return g_stop != 0; }, static_cast<int>(gap), o.verbose ? &std::cerr : nullptr);
    return 0;
}
