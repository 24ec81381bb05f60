#pragma once
// How a running log read tells its owner what it is doing: the process-wide status text
// and the progress reports that the desktop program turns into message 1124.
//
// The reads are synchronous functions for a worker thread; every callback runs on that
// thread. A report marked `waited` is one the desktop program sends and waits for (the
// start of a read or of a log, and the file written); the others it merely posts.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace lumo::acquire {

// The second parameter of message 1124: which read reports.
enum class ProgressKind : int { Registrator = 0, Controller = 1 };

struct Progress {
    // > 0: bytes of the file image filled so far (1 when none yet); 0: a file was written.
    std::int64_t value = 0;
    ProgressKind kind = ProgressKind::Controller;
    bool waited = false;     // sent and waited for rather than posted
    std::string statusText;  // the status text at the time of the report
    std::string filePath;    // value 0: the file just written
};
using ProgressCallback = std::function<void(const Progress&)>;

// The status text shared between a reading thread and the screen: every write replaces
// the whole string, every read gets a whole string.
class StatusText {
public:
    void set(std::string text) {
        std::lock_guard lock(m_mutex);
        m_text = std::move(text);
    }
    std::string get() const {
        std::lock_guard lock(m_mutex);
        return m_text;
    }

private:
    mutable std::mutex m_mutex;
    std::string m_text;
};

// The progress bar's maximum for both reads: the file image size.
inline constexpr std::int64_t kProgressMaximum = 524488;
inline constexpr int kProgressStep = 100;

// Minutes left of a controller read at `value` bytes of kProgressMaximum:
// round(115200 / speed × (1 − value / 524488)); a whole log takes about a minute at
// 115200 baud. A speed of 0 or less (no link test yet) gives 0, not a division by zero.
int remainingMinutes(std::int64_t value, int speed);

}  // namespace lumo::acquire
