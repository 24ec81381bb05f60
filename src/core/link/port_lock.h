#pragma once
// The port lock: serialises every request/answer pair on the serial line between the
// threads of this process and between all processes of the same user. It is named
// ("Mutex_PortLumo_" + user name, see platform/user.h) and is released by the system when
// its holder dies, so a crashed copy never blocks the line for good.
//
// POSIX: flock() on a file of that name in the user's runtime folder, together with an
// in-process mutex (flock does not exclude threads that share one descriptor).
// Win32: the named mutex of that name.
//
// Not recursive. Meets BasicLockable, so std::lock_guard and std::unique_lock work.
// A lock object must not be carried across fork(): a child makes its own.

#include "core/text/outcome.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

namespace lumo::link {

// Shown when an exchange waited for the port lock longer than any exchange of ours can
// hold it: another copy of the program run by this user keeps the line (suspended, hung).
inline constexpr const char* kTextPortHeldByUser =
    "Порт занят другой программой этого пользователя: обмен с устройством невозможен";

class PortLock {
public:
    explicit PortLock(std::string name);
    ~PortLock();
    PortLock(const PortLock&) = delete;
    PortLock& operator=(const PortLock&) = delete;

    // Waits without a time limit.
    void lock();

    // Waits until no holder has kept the lock for `limit` without a sign of work (POSIX:
    // holders count their turns and attempts in the lock file, so a queue of busy holders
    // never ends the wait; Win32: `limit` in all), and ends early once any of the given stop flags (each may be null)
    // is set: a copy of this user's that is suspended or hung in an exchange must not hold
    // every other one for ever, and Ctrl+C must end the wait.
    // Success: the lock is held. Fault::Stopped (no text) when a stop flag ended the wait,
    // Fault::Busy with kTextPortHeldByUser when the limit did.
    Outcome lockFor(std::chrono::milliseconds limit, const std::atomic<bool>* stop,
                    const std::atomic<bool>* stop2 = nullptr) {
        switch (waitFor(limit, stop, stop2)) {
        case Wait::Locked: break;
        case Wait::Stopped: return Outcome::failure(Fault::Stopped, {});
        case Wait::TimedOut: return Outcome::failure(Fault::Busy, kTextPortHeldByUser);
        }
        return Outcome::success();
    }
    // Tells waiters that the holder is at work (POSIX: counts a turn), so that a long
    // exchange of many attempts at a slow speed is not taken for a holder that hangs.
    // Call only while holding the lock.
    void markProgress();
    // Only the in-process part: for work on this process's own port object (attach,
    // close, settings), which other processes never share.
    void lockThreads();
    void unlockThreads();
    bool try_lock();
    void unlock();

    const std::string& name() const { return m_name; }
    // False when the named system object could not be made (no runtime folder, no
    // rights): the lock then serialises the threads of this process only.
    bool systemWide() const;

private:
    enum class Wait { Locked, Stopped, TimedOut };
    Wait waitFor(std::chrono::milliseconds limit, const std::atomic<bool>* stop, const std::atomic<bool>* stop2);

    struct Impl;
    std::string m_name;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace lumo::link
