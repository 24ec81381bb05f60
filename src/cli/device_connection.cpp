#include "cli/device_connection.h"

#include <algorithm>
#include <csignal>
#include <iostream>

namespace lumo::cli {
namespace {
std::atomic<bool> g_interrupted{false};
extern "C" void onInterrupt(int) { g_interrupted.store(true); }
}  // namespace

std::optional<int> readPortOptions(Args& args, PortOptions& o, const std::string& what) {
    const auto ports = args.options("port");
    if (ports.size() != 1) return usageError(what + ": give exactly one --port");
    o.port = ports.front();
    return readLineOptions(args, o, what);
}

std::optional<int> readLineOptions(Args& args, PortOptions& o, const std::string& what) {
    if (auto s = args.option("speed")) o.speed = *s;
    if (auto a = args.option("address")) o.address = *a;
    if (auto p = args.option("probe-pause")) {
        try {
            o.probePauseMs = std::stoi(*p);
        } catch (...) {
            return usageError(what + ": --probe-pause takes milliseconds");
        }
        if (o.probePauseMs < 0) return usageError(what + ": --probe-pause takes milliseconds");
    }
    o.quiet = args.flag("quiet");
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

std::atomic<bool>& interruptFlag() { return g_interrupted; }

void catchInterrupt() {
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
}

void ProgressBar::update(std::int64_t value, std::int64_t maximum, const std::string& suffix) {
    if (m_quiet || maximum <= 0) return;
    const int percent = static_cast<int>(std::clamp<std::int64_t>(value, 0, maximum) * 100 / maximum);
    if (m_drawn && percent == m_percent && suffix == m_suffix) return;
    m_percent = percent;
    m_suffix = suffix;
    constexpr int kWidth = 30;
    const int filled = percent * kWidth / 100;
    std::string bar = "\r[" + std::string(static_cast<std::size_t>(filled), '#') +
                      std::string(static_cast<std::size_t>(kWidth - filled), '.') + "] ";
    const std::string number = std::to_string(percent);
    bar += std::string(3 - std::min<std::size_t>(3, number.size()), ' ') + number + "%";
    if (!suffix.empty()) bar += "  " + suffix;
    std::cerr << bar << std::flush;
    m_drawn = true;
}

void ProgressBar::finish() {
    if (!m_drawn) return;
    std::cerr << "\n" << std::flush;
    m_drawn = false;
    m_percent = -1;
}

bool connectDevice(link::Link& l, const PortOptions& o, link::LinkStatus wanted, const link::LinkTestProgress& progress) {
    std::string address = o.address;
    const auto input = link::makeLinkTestInput(false, false, false, true, {}, o.port, o.speed, address);
    const auto r = link::runLinkTest(l, input, progress, g_interrupted, o.probePauseMs);
    if (r.status == wanted) return true;
    if (wanted == link::LinkStatus::Controller && r.status == link::LinkStatus::Registrator &&
        link::ReadFirmwareVersion(l, &g_interrupted))
        return true;
    if (r.status == link::LinkStatus::Controller || r.status == link::LinkStatus::Registrator ||
        r.status == link::LinkStatus::Key)
        std::cout << "no " << deviceName(wanted) << " on the line: " << deviceName(r.status) << "\n";
    else
        std::cout << r.statusText << "\n";
    return false;
}

}  // namespace lumo::cli
