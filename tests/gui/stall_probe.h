#pragma once
// Measures how long the GUI thread goes without running its event loop: a 10 ms timer
// notes the longest gap between two of its ticks. A device command that blocked the thread
// would show as a gap as long as the command; one on a worker leaves only the thread's own
// work in between. This checks that the thread is not blocked, it is not a speed target.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace lumo::gui::test {

class StallProbe {
public:
    StallProbe() {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 gap = m_clock.restart();
            if (gap > m_longest) m_longest = gap;
        });
        m_clock.start();
        m_timer.start();
    }
    // The longest gap so far, ms (also the time since the last tick when that is longer).
    qint64 longestMs() const { return std::max(m_longest, m_clock.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

// The longest stall the tests accept while a command runs for seconds.
inline constexpr qint64 kLongestStallMs = 300;

}  // namespace lumo::gui::test
