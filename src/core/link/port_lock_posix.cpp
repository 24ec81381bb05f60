#include "core/link/port_lock.h"

#include "core/platform/runtime_dir.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <sys/file.h>
#include <unistd.h>

namespace lumo::link {

struct PortLock::Impl {
    std::timed_mutex threads;
    int fd = -1;
};

namespace {

// A lock name becomes one file name: no folder separators, never "." or "..".
std::string fileNameFor(const std::string& name)
{
    std::string file = name;
    for (char& c : file)
        if (c == '/' || c == '\0')
            c = '_';
    if (file.empty() || file == "." || file == "..")
        file = "_" + file;
    return file;
}

}  // namespace

PortLock::PortLock(std::string name) : m_name(std::move(name)), m_impl(std::make_unique<Impl>())
{
    if (auto dir = platform::userRuntimeDir()) {
        const std::string path = (*dir / fileNameFor(m_name)).string();
        m_impl->fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    }
}

PortLock::~PortLock()
{
    if (m_impl->fd >= 0)
        ::close(m_impl->fd);
}

bool PortLock::systemWide() const
{
    return m_impl->fd >= 0;
}

void PortLock::lock()
{
    m_impl->threads.lock();
    if (m_impl->fd < 0)
        return;
    while (::flock(m_impl->fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

PortLock::Wait PortLock::lockFor(std::chrono::milliseconds limit, const std::atomic<bool>* stop,
                                 const std::atomic<bool>* stop2)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + limit;
    constexpr auto slice = std::chrono::milliseconds(10);
    auto stopped = [&] { return (stop && stop->load()) || (stop2 && stop2->load()); };
    // flock has no timed form and a signal handler installed with SA_RESTART would not end
    // a blocking one, so both parts are polled in short slices.
    for (;;) {
        if (stopped())
            return Wait::Stopped;
        if (m_impl->threads.try_lock_for(slice))
            break;
        if (Clock::now() >= end)
            return Wait::TimedOut;
    }
    if (m_impl->fd < 0)
        return Wait::Locked;
    for (;;) {
        if (::flock(m_impl->fd, LOCK_EX | LOCK_NB) == 0)
            return Wait::Locked;
        if (errno != EINTR && errno != EWOULDBLOCK) {
            // The lock file is unusable: serialise this process at least, as without one.
            return Wait::Locked;
        }
        if (stopped() || Clock::now() >= end) {
            const bool wasStop = stopped();
            m_impl->threads.unlock();
            return wasStop ? Wait::Stopped : Wait::TimedOut;
        }
        std::this_thread::sleep_for(slice);
    }
}

void PortLock::lockThreads()
{
    m_impl->threads.lock();
}

void PortLock::unlockThreads()
{
    m_impl->threads.unlock();
}

bool PortLock::try_lock()
{
    if (!m_impl->threads.try_lock())
        return false;
    if (m_impl->fd >= 0) {
        int rc;
        while ((rc = ::flock(m_impl->fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (rc != 0) {
            m_impl->threads.unlock();
            return false;
        }
    }
    return true;
}

void PortLock::unlock()
{
    if (m_impl->fd >= 0)
        ::flock(m_impl->fd, LOCK_UN);
    m_impl->threads.unlock();
}

}  // namespace lumo::link
