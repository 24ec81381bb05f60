#include "core/link/link.h"

#include "core/link/frames.h"
#include "core/platform/user.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <mutex>
#include <thread>

namespace lumo::link {
namespace {

// A pause that ends early once a stop is requested, so that stopping a search does not
// wait out a whole pause.
void pause(int ms, const std::atomic<bool>* stop)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    constexpr auto slice = std::chrono::milliseconds(10);
    for (;;) {
        if (stop && stop->load())
            return;
        const auto now = std::chrono::steady_clock::now();
        if (now >= end)
            return;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(end - now, slice));
    }
}

}  // namespace

Link::Link() : Link(platform::portLockName(platform::userName())) {}

Link::Link(std::string lockName) : m_lock(std::move(lockName)) {}

Link::~Link() = default;

void Link::attachPort(std::unique_ptr<SerialPort> port, std::string portName)
{
    std::lock_guard guard(m_lock);
    m_port = std::move(port);
    std::lock_guard names(m_nameMutex);
    m_portName = m_port ? std::move(portName) : std::string();
    m_open = m_port != nullptr;
}

void Link::closePort()
{
    std::lock_guard guard(m_lock);
    m_port.reset();
    std::lock_guard names(m_nameMutex);
    m_portName.clear();
    m_open = false;
}

std::string Link::portName() const
{
    std::lock_guard names(m_nameMutex);
    return m_portName;
}

bool Link::setTimeouts(const ReadTimeouts& timeouts)
{
    std::lock_guard guard(m_lock);
    return m_port && m_port->setTimeouts(timeouts);
}

bool Link::readLineSettings(LineSettings& out)
{
    std::lock_guard guard(m_lock);
    return m_port && m_port->readSettings(out);
}

bool Link::applyLineSettings(const LineSettings& settings)
{
    std::lock_guard guard(m_lock);
    return m_port && m_port->applySettings(settings);
}

void Link::setFrameTrace(FrameTrace trace)
{
    std::lock_guard guard(m_lock);
    m_trace = std::move(trace);
}

std::size_t Link::exchange(std::span<const std::uint8_t> request, std::span<std::uint8_t> answer,
                           std::size_t expected, int maxAttempts, const std::atomic<bool>* stop,
                           int pauseAfterAttemptMs)
{
    const std::span<std::uint8_t> target = answer.first(std::min(expected, answer.size()));
    const int attempts = std::max(1, maxAttempts);
    std::lock_guard guard(m_lock);
    if (!m_port)
        return 0;
    if (target.empty()) {
        if (!(stop && stop->load())) {
            if (m_trace)
                m_trace(true, request);
            m_port->write(request);
        }
        return 0;
    }
    std::size_t got = 0;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (stop && stop->load())
            break;
        if (m_trace)
            m_trace(true, request);
        m_port->write(request);  // a failed write shows as a read of nothing
        got = m_port->read(target);
        if (m_trace)
            m_trace(false, target.first(got));
        if (pauseAfterAttemptMs > 0)
            pause(pauseAfterAttemptMs, stop);
        if (got != 0)
            break;
    }
    return got;
}

std::optional<std::uint16_t> ReadFirmwareVersion(Link& link, const std::atomic<bool>* stop)
{
    const Frame8 request = readHoldingRequest(link.address(), kFirmwareVersionRegister, 1);
    std::array<std::uint8_t, 7> answer{};
    const std::size_t n = link.exchange(request, answer, answer.size(), kDefaultAttempts, stop);
    const std::span<const std::uint8_t> read(answer.data(), n);
    if (!hasLength(read, 7) || !crcOfFirst(read, 7))
        return std::nullopt;
    return answerRegister(read, 0);
}

}  // namespace lumo::link
