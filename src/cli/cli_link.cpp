// lumo-cli crc, version, link test, link search: the controller link without a window.

#include <atomic>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>

#include "cli/command.h"
#include "cli/device_connection.h"
#include "core/link/crc.h"
#include "core/link/link.h"
#include "core/link/link_test.h"
#include "core/link/serial_port.h"

namespace lumo::cli {
namespace {

// Accepts "01 03 00 00", "01,03", "0x01 0x03" and "010300000001"; a lone digit is one byte.
std::optional<std::vector<std::uint8_t>> parseHexBytes(const std::vector<std::string>& words) {
    std::vector<std::uint8_t> bytes;
    auto hexValue = [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                           : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    };
    for (const auto& word : words) {
        std::size_t i = 0;
        while (i < word.size()) {
            if (word[i] == ',' || word[i] == ' ' || word[i] == ':') {
                ++i;
                continue;
            }
            if (word.compare(i, 2, "0x") == 0 || word.compare(i, 2, "0X") == 0) i += 2;
            std::size_t end = i;
            while (end < word.size() && std::isxdigit(static_cast<unsigned char>(word[end]))) ++end;
            if (end == i) return std::nullopt;
            // An odd run reads with a leading zero: "1" is 01, "123" is 01 23.
            std::size_t pos = i;
            if ((end - i) % 2) bytes.push_back(static_cast<std::uint8_t>(hexValue(word[pos++])));
            for (; pos < end; pos += 2)
                bytes.push_back(static_cast<std::uint8_t>(hexValue(word[pos]) * 16 + hexValue(word[pos + 1])));
            i = end;
        }
    }
    return bytes;
}

int runCrc(Args& args) {
    if (auto bad = args.unknownOption()) return usageError("crc: unknown option " + *bad);
    auto bytes = parseHexBytes(args.rest());
    if (!bytes) return usageError("crc: expected hexadecimal bytes, e.g. lumo-cli crc 01 03 00 00 00 01");
    std::uint16_t crc = link::modbusCrc(*bytes);
    std::printf("%02X %02X\n", crc >> 8, crc & 0xFF);
    return kOk;
}

// Progress of the link test on stderr, one line per value tried, as the settings dialog's
// status bar shows them.
// Ports are reported by number only, in list order; the name is taken from the list.
link::LinkTestProgress stderrProgress(bool quiet, std::vector<std::string> ports) {
    auto next = std::make_shared<std::size_t>(0);
    return [quiet, ports = std::move(ports), next](link::LinkProgressKind kind, int value) {
        if (quiet) return;
        switch (kind) {
        case link::LinkProgressKind::Port:
            if (*next < ports.size()) std::cerr << ports[(*next)++] << "\n";
            else std::cerr << "COM" << value << "\n";
            break;
        case link::LinkProgressKind::Speed: std::cerr << "  " << value << "\n"; break;
        case link::LinkProgressKind::Address: std::cerr << "  Адрес: " << value << "\n"; break;
        case link::LinkProgressKind::Step: break;
        }
    };
}

// The link commands take the port list of a search as well: --port may repeat.
struct LinkOptions : PortOptions {
    std::vector<std::string> ports;
};

std::optional<int> readLinkOptions(Args& args, LinkOptions& o, const char* what) {
    o.ports = args.options("port");
    for (const auto& port : o.ports)
        if (port.empty())
            return usageError(std::string(what) + ": --port takes a port name, e.g. /dev/ttyUSB0 or COM1");
    return readLineOptions(args, o, what);
}

void printResult(const link::LinkTestResult& r) {
    if (r.ok()) {
        std::cout << "device: " << deviceName(r->status) << "\n"
                  << "port: " << r->portName << "\n"
                  << "speed: " << r->speedText << "\n"
                  << "address: " << int(r->address) << "\n";
    }
    std::cout << r->statusText << "\n";
}

bool found(const link::LinkTestResult& r) { return r.ok(); }

link::LinkTestResult singleTest(link::Link& l, const LinkOptions& o) {
    std::string address = o.address;
    auto input = link::makeLinkTestInput(false, false, false, true, {}, o.ports.front(), o.speed, address);
    return link::runLinkTest(l, input, stderrProgress(o.quiet, input.ports), interruptFlag(), o.probePauseMs);
}

int runLinkTestCommand(Args& args) {
    LinkOptions o;
    if (auto rc = readLinkOptions(args, o, "link test")) return *rc;
    if (auto bad = args.unknownOption()) return usageError("link test: unknown option " + *bad);
    if (o.ports.size() != 1) return usageError("link test: give exactly one --port");
    catchInterrupt();
    link::Link l;
    l.setInterruptFlag(&interruptFlag());
    traceLink(l, o);
    watchPortLoss(l);
    auto r = singleTest(l, o);
    printResult(r);
    return found(r) ? kOk : kFailed;
}

int runLinkSearch(Args& args) {
    LinkOptions o;
    if (auto rc = readLinkOptions(args, o, "link search")) return *rc;
    bool allPorts = args.flag("all-ports");
    bool allSpeeds = args.flag("all-speeds");
    bool allAddresses = args.flag("all-addresses");
    if (auto bad = args.unknownOption()) return usageError("link search: unknown option " + *bad);
    if (!allPorts && !allSpeeds && !allAddresses)
        return usageError("link search: tick at least one of --all-ports, --all-speeds, --all-addresses");
    if (o.ports.empty() && !allPorts) return usageError("link search: give --port or --all-ports");
    // --port names the port list of --all-ports; without it the list is every port the system
    // offers. Simulated ports are left out of a search over all ports either way.
    std::vector<std::string> portList = o.ports.empty() ? link::listPortNames() : o.ports;
    std::string portBox = o.ports.empty() ? std::string() : o.ports.front();
    std::string address = o.address;
    auto input = link::makeLinkTestInput(allPorts, allSpeeds, allAddresses, false, portList, portBox, o.speed, address);
    catchInterrupt();
    link::Link l;
    l.setInterruptFlag(&interruptFlag());
    traceLink(l, o);
    watchPortLoss(l);
    auto r = link::runLinkTest(l, input, stderrProgress(o.quiet, input.ports), interruptFlag(), o.probePauseMs);
    printResult(r);
    return found(r) ? kOk : kFailed;
}

constexpr const char* kLinkTestUsage =
    "link test --port P [--speed S] [--address A] [--probe-pause MS] [--quiet]\n"
    "  the single link test on one port: the device found, its port, speed and address, and the status text.\n";
constexpr const char* kLinkSearchUsage =
    "link search [--port P]... [--all-ports] [--all-speeds] [--all-addresses] [--speed S] [--address A]\n"
    "  [--probe-pause MS] [--quiet]\n"
    "  the link search over the ports given (or every port of the system with --all-ports), the speeds\n"
    "  and the addresses ticked.\n";

int runLink(Args& args) {
    static const VerbGroup kGroup{
        "link",
        {{"test", kLinkTestUsage, runLinkTestCommand}, {"search", kLinkSearchUsage, runLinkSearch}},
        "link: expected 'test' or 'search'",
        "link: unknown subcommand '"};
    return runVerbs(args, kGroup);
}

int runVersion(Args& args) {
    PortOptions o;
    if (auto rc = readPortOptions(args, o, "version")) return *rc;
    if (auto bad = args.unknownOption()) return usageError("version: unknown option " + *bad);
    catchInterrupt();
    link::Link l;
    if (!connectDevice(l, o, link::LinkStatus::Controller, stderrProgress(o.quiet, {o.port}))) return kFailed;
    auto v = link::readFirmwareVersion(l, &interruptFlag());
    if (!v) {
        std::cout << "Контроллер не поддерживает обмен или обрыв линии связи\n";
        explainLockWait(l);
        return kFailed;
    }
    std::cout << *v << "\n";
    return kOk;
}

Registration crcCommand{{"crc", "crc HEX...: the Modbus CRC of the bytes, in wire order", runCrc}};
Registration versionCommand{
    {"version", "version --port P [--speed S] [--address A]: the controller's firmware version", runVersion}};
Registration linkCommand{{"link",
                          "link test --port P [--speed S] [--address A] | link search [--port P]... [--all-ports] "
                          "[--all-speeds] [--all-addresses] [--probe-pause MS] [--quiet]",
                          runLink,
                          {},
                          true}};

}  // namespace
}  // namespace lumo::cli
