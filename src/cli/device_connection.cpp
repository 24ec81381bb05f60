#include "cli/device_connection.h"

#include <algorithm>
#include <csignal>
#include <iostream>
#include <mutex>

#include "core/acquire/registrator_state.h"

namespace lumo::cli {
namespace {
std::atomic<bool> g_interrupted{false};
std::mutex g_lostMutex;
std::optional<std::string> g_lostPort;
extern "C" void onInterrupt(int) { g_interrupted.store(true); }
}  // namespace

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

namespace {

// What a device command says when the line holds another device or none it can use.
std::string refusalText(link::LinkStatus wanted, link::LinkStatus found) {
    std::string text;
    switch (wanted) {
    case link::LinkStatus::Registrator: text = "Регистратор"; break;
    case link::LinkStatus::Key: text = "Электронный ключ"; break;
    default: text = "Контроллер"; break;
    }
    text += " не поддерживает обмен или обрыв линии связи";
    switch (found) {
    case link::LinkStatus::Controller: return text + " (на линии найден контроллер)";
    case link::LinkStatus::Registrator: return text + " (на линии найден регистратор)";
    case link::LinkStatus::Key: return text + " (на линии найден электронный ключ)";
    default: return text;
    }
}

}  // namespace

void traceLink(link::Link& l, const PortOptions& o) {
    if (!o.trace) return;
    // Lives as long as the process, so it outlives every Link a command makes.
    static link::TracePrinter printer([](const std::string& line) { std::cerr << line << std::endl; });
    l.setObserver(&printer);
}

void explainLockWait(const link::Link& l) {
    if (l.lockWaitTimedOut()) std::cout << link::kTextPortHeldByUser << "\n";
}

void watchPortLoss(link::Link& l) {
    l.setPortLostNotice([](const std::string& name) {
        std::lock_guard lock(g_lostMutex);
        g_lostPort = name;
    });
}

int explainPortLoss(int rc) {
    std::lock_guard lock(g_lostMutex);
    if (!g_lostPort) return rc;
    std::cout << link::portLostText(*g_lostPort) << "\n";
    return rc == kOk ? kFailed : rc;
}

bool connectDevice(link::Link& l, const PortOptions& o, link::LinkStatus wanted,
                   const link::LinkTestProgress& progress) {
    l.setInterruptFlag(&g_interrupted);
    traceLink(l, o);
    watchPortLoss(l);
    std::string address = o.address;
    const auto input = link::makeLinkTestInput(false, false, false, true, {}, o.port, o.speed, address);
    // Against a silent port the test takes up to 12 s: its progress shows on stderr, as the
    // settings dialog shows it, unless the command brings its own.
    ProgressBar bar(o.quiet || progress);
    std::string portText, speedText, addressText;
    long long steps = 0;
    const long long maximum = link::linkTestProgressMaximum(input);
    const link::LinkTestProgress shown = progress ? progress : [&](link::LinkProgressKind kind, int value) {
        switch (kind) {
        case link::LinkProgressKind::Port: portText = input.ports.empty() ? std::string() : input.ports.front(); break;
        case link::LinkProgressKind::Speed: speedText = std::to_string(value); break;
        case link::LinkProgressKind::Address: addressText = std::to_string(value); break;
        case link::LinkProgressKind::Step: steps += link::kLinkTestProgressStep; break;
        }
        bar.update(
            steps, maximum,
            std::string(link::kPortPanel) + portText + "  " + link::kSpeedPanel + speedText + "  Адрес:" + addressText);
    };
    if (!o.quiet && !progress) std::cerr << link::kTextSearching << "\n";
    const auto r = link::runLinkTest(l, input, shown, g_interrupted, o.probePauseMs);
    bar.finish();
    if (r->status == wanted && wanted != link::LinkStatus::Registrator) return true;
    if (r->status == link::LinkStatus::Registrator && wanted == link::LinkStatus::Registrator) {
        if (acquire::confirmRegistrator(l, &g_interrupted)) return true;
        if (g_interrupted.load() || l.lockWaitTimedOut()) {
            std::cout << (l.lockWaitTimedOut() ? link::kTextPortHeldByUser : link::kTextNotFound) << "\n";
            return false;
        }
        std::cout << refusalText(wanted, link::LinkStatus::Controller) << "\n";
        return false;
    }
    if (wanted == link::LinkStatus::Controller && r->status == link::LinkStatus::Registrator &&
        link::readFirmwareVersion(l, &g_interrupted))
        return true;
    if (r.ok()) std::cout << refusalText(wanted, r->status) << "\n";
    else std::cout << r->statusText << "\n";
    return false;
}

}  // namespace lumo::cli
