#pragma once
// A start-up measurement of the window program: with LUMO_FIRST_FRAME_EXIT set in the
// environment, the program prints the milliseconds from the start of main to its first
// painted frame on stderr ("first frame: 123.4 ms") and ends. With a log on the command
// line, the first frame is the first paint of the event list's lines; without, the first
// paint of the main window. The start-up benchmark spawns the program this way.

#include <QObject>

#include <chrono>

namespace lumo::gui {

class FirstFrameProbe : public QObject {
    Q_OBJECT
public:
    // Installed on the application when the variable is set; null otherwise.
    static FirstFrameProbe* installIfAsked(std::chrono::steady_clock::time_point mainStart, bool waitForLog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FirstFrameProbe(std::chrono::steady_clock::time_point mainStart, bool waitForLog);

    std::chrono::steady_clock::time_point m_start;
    bool m_waitForLog;
    bool m_done = false;
};

}  // namespace lumo::gui
