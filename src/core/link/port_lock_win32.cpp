#include "core/link/port_lock.h"

#include <mutex>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace lumo::link {

struct PortLock::Impl {
    // A Win32 mutex is recursive for its owning thread; the in-process mutex makes a
    // second lock() by the same thread a fault as it is on POSIX, not a silent pass.
    std::mutex threads;
    HANDLE mutex = nullptr;
};

PortLock::PortLock(std::string name) : m_name(std::move(name)), m_impl(std::make_unique<Impl>())
{
    m_impl->mutex = CreateMutexA(nullptr, FALSE, m_name.c_str());
}

PortLock::~PortLock()
{
    if (m_impl->mutex)
        CloseHandle(m_impl->mutex);
}

bool PortLock::systemWide() const
{
    return m_impl->mutex != nullptr;
}

void PortLock::lock()
{
    m_impl->threads.lock();
    if (m_impl->mutex) {
        // WAIT_ABANDONED: the previous holder died holding it; we own it now.
        WaitForSingleObject(m_impl->mutex, INFINITE);
    }
}

bool PortLock::try_lock()
{
    if (!m_impl->threads.try_lock())
        return false;
    if (m_impl->mutex) {
        DWORD rc = WaitForSingleObject(m_impl->mutex, 0);
        if (rc != WAIT_OBJECT_0 && rc != WAIT_ABANDONED) {
            m_impl->threads.unlock();
            return false;
        }
    }
    return true;
}

void PortLock::unlock()
{
    if (m_impl->mutex)
        ReleaseMutex(m_impl->mutex);
    m_impl->threads.unlock();
}

}  // namespace lumo::link
