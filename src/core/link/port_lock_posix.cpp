#include "core/link/port_lock.h"

#include "core/platform/runtime_dir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace lumo::link {

// A wait for the system-wide lock that can be given up. flock has no timed form, and a
// process that only polls with LOCK_NB loses every race against processes blocked in
// flock (the kernel hands the lock to a sleeper first), so a waiter thread blocks in flock
// on a descriptor of its own. A waiter given up takes the lock when it comes and lets it go
// at once.
struct LockWaiter {
    std::mutex mutex;
    std::condition_variable done;
    int heldFd = -1;  // the waiter's descriptor, holding the lock
    bool finished = false;
    bool abandoned = false;
};

struct PortLock::Impl {
    std::timed_mutex threads;
    std::string path;
    int fd = -1;
    int heldFd = -1;  // the descriptor that holds the lock now: fd or a waiter's
};

namespace {

// A lock name becomes one file name: no folder separators, never "." or "..".
std::string fileNameFor(const std::string& name) {
    std::string file = name;
    for (char& c : file)
        if (c == '/' || c == '\0') c = '_';
    if (file.empty() || file == "." || file == "..") file = "_" + file;
    return file;
}

// Every holder counts its turn in the lock file's first 8 bytes. A waiter that sees the
// count move knows the line is being used, lock pair by lock pair, and starts its time
// limit afresh: only one holder that keeps the lock longer than the limit (a copy that is
// suspended or hung) ends a wait, however many others queue before it.
std::uint64_t turnOf(int fd) {
    std::uint64_t turn = 0;
    if (::pread(fd, &turn, sizeof turn, 0) != static_cast<ssize_t>(sizeof turn)) return 0;
    return turn;
}

void countTurn(int fd) {
    const std::uint64_t turn = turnOf(fd) + 1;
    (void)!::pwrite(fd, &turn, sizeof turn, 0);
}

}  // namespace

PortLock::PortLock(std::string name) : m_name(std::move(name)), m_impl(std::make_unique<Impl>()) {
    // Without a runtime folder there is no lock file, and the lock is not taken.
    if (const auto dir = platform::userRuntimeDir()) {
        m_impl->path = (dir.value() / fileNameFor(m_name)).string();
        m_impl->fd = ::open(m_impl->path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    }
}

PortLock::~PortLock() {
    if (m_impl->fd >= 0) ::close(m_impl->fd);
}

bool PortLock::systemWide() const { return m_impl->fd >= 0; }

void PortLock::lock() {
    m_impl->threads.lock();
    if (m_impl->fd < 0) return;
    while (::flock(m_impl->fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    m_impl->heldFd = m_impl->fd;
    countTurn(m_impl->fd);
}

PortLock::Wait PortLock::waitFor(std::chrono::milliseconds limit, const std::atomic<bool>* stop,
                                 const std::atomic<bool>* stop2) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + limit;
    constexpr auto slice = std::chrono::milliseconds(10);
    auto stopped = [&] { return (stop && stop->load()) || (stop2 && stop2->load()); };
    for (;;) {
        if (stopped()) return Wait::Stopped;
        // Against the system clock on purpose: a steady-clock wait becomes
        // pthread_mutex_clocklock, which ThreadSanitizer (GCC 12) does not see, so every
        // section under this mutex would look unguarded to it. A clock step only
        // lengthens or shortens one 10 ms slice.
        if (m_impl->threads.try_lock_until(std::chrono::system_clock::now() + slice)) break;
        if (Clock::now() >= end) return Wait::TimedOut;
    }
    if (m_impl->fd < 0) return Wait::Locked;
    if (::flock(m_impl->fd, LOCK_EX | LOCK_NB) == 0) {
        m_impl->heldFd = m_impl->fd;
        countTurn(m_impl->fd);
        return Wait::Locked;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
        // The lock file is unusable: serialise this process at least, as without one.
        return Wait::Locked;
    }
    const int waiterFd = ::open(m_impl->path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (waiterFd < 0) return Wait::Locked;
    auto waiter = std::make_shared<LockWaiter>();
    std::thread([waiter, waiterFd] {
        while (::flock(waiterFd, LOCK_EX) != 0 && errno == EINTR) {
        }
        std::lock_guard guard(waiter->mutex);
        if (waiter->abandoned) {
            ::close(waiterFd);  // releases the lock it may have got
            return;
        }
        waiter->heldFd = waiterFd;
        waiter->finished = true;
        waiter->done.notify_all();
    }).detach();
    std::unique_lock guard(waiter->mutex);
    auto deadline = end;
    std::uint64_t seen = turnOf(m_impl->fd);
    for (;;) {
        if (waiter->done.wait_for(guard, slice, [&] { return waiter->finished; })) {
            m_impl->heldFd = waiter->heldFd;
            countTurn(m_impl->fd);
            return Wait::Locked;
        }
        if (const std::uint64_t turn = turnOf(m_impl->fd); turn != seen) {
            seen = turn;
            deadline = Clock::now() + limit;
        }
        if (stopped() || Clock::now() >= deadline) {
            waiter->abandoned = true;
            guard.unlock();
            m_impl->threads.unlock();
            return stopped() ? Wait::Stopped : Wait::TimedOut;
        }
    }
}

void PortLock::markProgress() {
    if (m_impl->fd >= 0 && m_impl->heldFd >= 0) countTurn(m_impl->fd);
}

void PortLock::lockThreads() { m_impl->threads.lock(); }

void PortLock::unlockThreads() { m_impl->threads.unlock(); }

bool PortLock::try_lock() {
    if (!m_impl->threads.try_lock()) return false;
    if (m_impl->fd >= 0) {
        int rc;
        while ((rc = ::flock(m_impl->fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (rc != 0) {
            m_impl->threads.unlock();
            return false;
        }
        m_impl->heldFd = m_impl->fd;
        countTurn(m_impl->fd);
    }
    return true;
}

void PortLock::unlock() {
    if (m_impl->heldFd >= 0) {
        ::flock(m_impl->heldFd, LOCK_UN);
        if (m_impl->heldFd != m_impl->fd) ::close(m_impl->heldFd);
        m_impl->heldFd = -1;
    }
    m_impl->threads.unlock();
}

}  // namespace lumo::link
