#include "core/link/port_lock.h"

#include <chrono>
#include <mutex>
#include <thread>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace lumo::link {

struct PortLock::Impl {
    // A Win32 mutex is recursive for its owning thread; the in-process mutex makes a
    // second lock() by the same thread a fault as it is on POSIX, not a silent pass.
    std::timed_mutex threads;
    HANDLE mutex = nullptr;
};

PortLock::PortLock(std::string name) : m_name(std::move(name)), m_impl(std::make_unique<Impl>()) {
    m_impl->mutex = CreateMutexA(nullptr, FALSE, m_name.c_str());
}

PortLock::~PortLock() {
    if (m_impl->mutex) CloseHandle(m_impl->mutex);
}

bool PortLock::systemWide() const { return m_impl->mutex != nullptr; }

void PortLock::lock() {
    m_impl->threads.lock();
    if (m_impl->mutex) {
        // WAIT_ABANDONED: the previous holder died holding it; we own it now.
        WaitForSingleObject(m_impl->mutex, INFINITE);
    }
}

PortLock::Wait PortLock::waitFor(std::chrono::milliseconds limit, const std::atomic<bool>* stop,
                                 const std::atomic<bool>* stop2) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + limit;
    constexpr auto slice = std::chrono::milliseconds(10);
    auto stopped = [&] { return (stop && stop->load()) || (stop2 && stop2->load()); };
    for (;;) {
        if (stopped()) return Wait::Stopped;
        if (m_impl->threads.try_lock_for(slice)) break;
        if (Clock::now() >= end) return Wait::TimedOut;
    }
    if (!m_impl->mutex) return Wait::Locked;
    for (;;) {
        const DWORD rc = WaitForSingleObject(m_impl->mutex, static_cast<DWORD>(slice.count()));
        if (rc == WAIT_OBJECT_0 || rc == WAIT_ABANDONED) return Wait::Locked;
        if (rc != WAIT_TIMEOUT) return Wait::Locked;  // an unusable mutex: serialise this process at least
        if (stopped() || Clock::now() >= end) {
            const bool wasStop = stopped();
            m_impl->threads.unlock();
            return wasStop ? Wait::Stopped : Wait::TimedOut;
        }
    }
}

void PortLock::markProgress() {}

void PortLock::lockThreads() { m_impl->threads.lock(); }

void PortLock::unlockThreads() { m_impl->threads.unlock(); }

bool PortLock::try_lock() {
    if (!m_impl->threads.try_lock()) return false;
    if (m_impl->mutex) {
        DWORD rc = WaitForSingleObject(m_impl->mutex, 0);
        if (rc != WAIT_OBJECT_0 && rc != WAIT_ABANDONED) {
            m_impl->threads.unlock();
            return false;
        }
    }
    return true;
}

void PortLock::unlock() {
    if (m_impl->mutex) ReleaseMutex(m_impl->mutex);
    m_impl->threads.unlock();
}

}  // namespace lumo::link
