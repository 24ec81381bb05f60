#pragma once
// What ThreadSanitizer must see of a hand-over from a worker to the GUI thread.
//
// Qt carries a queued signal from a worker to the GUI thread through its event queue, and
// Debian's Qt is not built with ThreadSanitizer: the queue's locks are invisible to it, so
// everything a worker made and the GUI thread later uses looks unsynchronised. In a
// ThreadSanitizer build a worker holds the hand-over lock while it posts, and the first
// receiver on the GUI thread takes that lock before any other receiver reads what was
// posted, which is the order Qt guarantees, made visible. In other builds this is nothing.

#if defined(__SANITIZE_THREAD__)
#define LUMO_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LUMO_THREAD_SANITIZER 1
#endif
#endif

#ifdef LUMO_THREAD_SANITIZER
#include <mutex>
#endif

namespace lumo::gui {

class ThreadHandover {
public:
#ifdef LUMO_THREAD_SANITIZER
    static constexpr bool kVisible = true;
    // Held by the worker while it posts.
    [[nodiscard]] std::unique_lock<std::mutex> posting() { return std::unique_lock(m_mutex); }
    // On the GUI thread, before what was posted is read.
    void received() { const std::lock_guard guard(m_mutex); }

private:
    std::mutex m_mutex;
#else
    static constexpr bool kVisible = false;
    struct Nothing {};
    Nothing posting() { return {}; }
    void received() {}
#endif
};

}  // namespace lumo::gui
