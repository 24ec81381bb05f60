#include "core/link/link.h"

#include "core/link/frames.h"
#include "core/platform/user.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace lumo::link {
namespace {

// A pause that ends early once a stop is requested, so that stopping a search does not
// wait out a whole pause.
void pause(int ms, const std::atomic<bool>* stop) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    constexpr auto slice = std::chrono::milliseconds(10);
    for (;;) {
        if (stop && stop->load()) return;
        const auto now = std::chrono::steady_clock::now();
        if (now >= end) return;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(end - now, slice));
    }
}

}  // namespace

std::string portLostText(const std::string& portName) { return "Порт " + portName + " отключен"; }

Link::Link() : Link(platform::portLockName(platform::userName())) {}

Link::Link(std::string lockName) : m_lock(std::move(lockName)) {}

Link::~Link() = default;

// The port object belongs to this process: attaching, closing and setting it up exclude
// this process's exchanges, not other programs (which may hold the system-wide lock for
// as long as they like).
struct ThreadsOnly {
    explicit ThreadsOnly(PortLock& l) : lock(l) { lock.lockThreads(); }
    ~ThreadsOnly() { lock.unlockThreads(); }
    PortLock& lock;
};

void Link::attachPort(std::unique_ptr<SerialPort> port, std::string portName) {
    ThreadsOnly guard(m_lock);
    m_port = std::move(port);
    std::lock_guard names(m_nameMutex);
    m_portName = m_port ? std::move(portName) : std::string();
    m_open = m_port != nullptr;
    m_portLost = false;
    m_lostPortName.clear();
}

void Link::closePort() {
    ThreadsOnly guard(m_lock);
    m_port.reset();
    std::lock_guard names(m_nameMutex);
    m_portName.clear();
    m_open = false;
}

std::string Link::portName() const {
    std::lock_guard names(m_nameMutex);
    return m_portName;
}

std::string Link::lostPortName() const {
    std::lock_guard names(m_nameMutex);
    return m_lostPortName;
}

void Link::setPortLostNotice(std::function<void(const std::string&)> notice) {
    std::lock_guard names(m_nameMutex);
    m_portLostNotice = std::move(notice);
}

bool Link::checkLost() {
    if (m_portLost.load()) return true;
    if (!m_port || !m_port->lost()) return false;
    std::function<void(const std::string&)> notice;
    std::string name;
    {
        std::lock_guard names(m_nameMutex);
        m_lostPortName = m_portName;
        name = m_portName;
        notice = m_portLostNotice;
    }
    m_portLost = true;
    if (notice) notice(name);
    return true;
}

namespace {

Outcome setUp(bool done, const std::string& text) {
    return done ? Outcome::success() : Outcome::failure(Fault::PortUnavailable, text);
}

}  // namespace

std::string timeoutsFailedText(const std::string& systemName) {
    return "Ошибка записи временных интервалов для порта: " + systemName;
}

Outcome Link::setTimeouts(const ReadTimeouts& timeouts) {
    ThreadsOnly guard(m_lock);
    const bool done = m_port && !m_portLost.load() && m_port->setTimeouts(timeouts);
    checkLost();
    return setUp(done, timeoutsFailedText(m_port ? m_port->name() : std::string()));
}

Result<LineSettings> Link::readLineSettings() {
    ThreadsOnly guard(m_lock);
    LineSettings settings;
    const bool done = m_port && !m_portLost.load() && m_port->readSettings(settings);
    checkLost();
    if (done) return settings;
    return Outcome::failure(Fault::PortUnavailable,
                            "Ошибка чтения кофигурации порта: " + (m_port ? m_port->name() : std::string()));
}

Outcome Link::applyLineSettings(const LineSettings& settings) {
    ThreadsOnly guard(m_lock);
    const bool done = m_port && !m_portLost.load() && m_port->applySettings(settings);
    checkLost();
    return setUp(done, "Ошибка настройки порта: " + (m_port ? m_port->name() : std::string()));
}

void Link::setFrameTrace(FrameTrace trace) {
    ThreadsOnly guard(m_lock);
    m_trace = std::move(trace);
}

void Link::setObserver(LinkObserver* observer) {
    ThreadsOnly guard(m_lock);
    m_observer = observer;
}

void Link::notify(LinkEvent::Kind kind, std::span<const std::uint8_t> bytes, int attempt,
                  std::chrono::microseconds answerTime) {
    if (!m_observer) return;
    std::string port;
    {
        std::lock_guard names(m_nameMutex);
        port = m_portName;
    }
    m_observer->onLinkEvent(LinkEvent{kind, bytes, attempt, answerTime, port});
}

std::chrono::milliseconds Link::lockWaitLimit() const {
    if (const auto o = m_lockWaitLimitOverride.load(); o > 0) return std::chrono::milliseconds(o);
    const int speed = m_speed.load();
    const ReadTimeouts t = ReadTimeouts::forSpeed(speed > 0 ? speed : 1200);
    constexpr std::int64_t kLongestAnswer = 133;
    constexpr std::int64_t kProbePauseMs = 100;
    return std::chrono::milliseconds(kDefaultAttempts * (t.totalFor(kLongestAnswer) + kProbePauseMs) + 1000);
}

void Link::drainLateAnswer(std::size_t expected) {
    std::vector<std::uint8_t> scratch(std::max<std::size_t>(expected, 1));
    // Bounded: a line that never goes quiet (noise) must not hold the lock for ever.
    for (int i = 0; i < 4; ++i) {
        m_lock.markProgress();
        const std::size_t n = m_port->read(scratch);
        if (n == 0) return;
        if (m_trace) m_trace(false, std::span<const std::uint8_t>(scratch.data(), n));
        notify(LinkEvent::Kind::Dropped, std::span<const std::uint8_t>(scratch.data(), n), 1);
    }
    m_port->purgeInput();
}

std::size_t Link::exchange(std::span<const std::uint8_t> request, std::span<std::uint8_t> answer, std::size_t expected,
                           int maxAttempts, const std::atomic<bool>* stop, int pauseAfterAttemptMs) {
    return exchangeCounted(request, answer, expected, maxAttempts, stop, pauseAfterAttemptMs).got;
}

Link::Exchanged Link::exchangeCounted(std::span<const std::uint8_t> request, std::span<std::uint8_t> answer,
                                      std::size_t expected, int maxAttempts, const std::atomic<bool>* stop,
                                      int pauseAfterAttemptMs) {
    const std::span<std::uint8_t> target = answer.first(std::min(expected, answer.size()));
    const int attempts = std::max(1, maxAttempts);
    const std::atomic<bool>* interrupt = m_interrupt.load();
    auto stopped = [&] { return (stop && stop->load()) || (interrupt && interrupt->load()); };
    // The lock is shared by every program of the user: without a port there is nothing to
    // wait for it for.
    if (!m_open.load()) return {};
    if (const Outcome locked = m_lock.lockFor(lockWaitLimit(), stop, interrupt); !locked) {
        if (locked.is(Fault::Busy)) m_lockTimedOut = true;
        return {};
    }
    std::lock_guard guard(m_lock, std::adopt_lock);
    m_lockTimedOut = false;
    if (!m_port || checkLost()) return {};
    if (target.empty()) {
        if (!stopped()) {
            if (m_trace) m_trace(true, request);
            notify(LinkEvent::Kind::Request, request, 1);
            m_port->purgeInput();
            m_port->write(request);
            checkLost();
            return {0, 1};
        }
        return {};
    }
    Exchanged result;
    for (; result.attempts < attempts;) {
        if (stopped() || checkLost()) break;
        ++result.attempts;
        m_lock.markProgress();
        if (m_trace) m_trace(true, request);
        notify(LinkEvent::Kind::Request, request, result.attempts);
        m_port->purgeInput();
        m_port->write(request);  // a failed write shows as a read of nothing
        const auto sent = std::chrono::steady_clock::now();
        result.got = m_port->read(target);
        if (m_trace) m_trace(false, target.first(result.got));
        if (m_observer)
            notify(result.got ? LinkEvent::Kind::Answer : LinkEvent::Kind::NoAnswer, target.first(result.got),
                   result.attempts,
                   std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - sent));
        if (result.got == 0 && checkLost()) break;  // no pause, no repeat: nothing more can come
        if (pauseAfterAttemptMs > 0) pause(pauseAfterAttemptMs, stop);
        if (result.got != 0) break;
    }
    if (result.got != 0 && result.attempts > 1 && !checkLost()) drainLateAnswer(target.size());
    return result;
}

std::optional<std::uint16_t> readFirmwareVersion(Link& link, const std::atomic<bool>* stop) {
    const Frame8 request = readHoldingRequest(link.address(), kFirmwareVersionRegister, 1);
    std::array<std::uint8_t, 7> answer{};
    const std::size_t n = link.exchange(request, answer, answer.size(), kDefaultAttempts, stop);
    const std::span<const std::uint8_t> read(answer.data(), n);
    if (!hasLength(read, 7) || !crcOfFirst(read, 7)) return std::nullopt;
    return answerRegister(read, 0);
}

}  // namespace lumo::link
