#pragma once
// Serves a simulated device on a pseudo-terminal (POSIX only), for programs that talk to a
// serial device path: the link path is a symbolic link to the terminal's slave side.
// A pseudo-terminal has neither modem lines nor a speed, so the device answers whatever the
// client sets; pacing and the late fault are done with real delays.

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "sim/sim.h"

namespace lumo::sim {

class PtyServer {
public:
    explicit PtyServer(std::shared_ptr<Device> device);
    ~PtyServer();  // closes the terminal and removes the link it made
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // Creates the pseudo-terminal and points linkPath at it (an existing symbolic link is
    // replaced; any other existing file is refused). False with a message in error.
    bool open(const std::string& linkPath, std::string& error);
    std::string terminalName() const { return m_slaveName; }

    // Answers requests until stopRequested() returns true (it is asked at least every 100 ms,
    // also while an answer waits to be written or is held back by the late fault).
    // gapMs: the silence that ends a pending partial frame. trace: when set, every request and
    // answer is written there in hex.
    // Each time a client opens the terminal, what an earlier client left unread is dropped
    // (the server keeps the slave side open, so the terminal would otherwise keep it), and
    // so is a partial request.
    // A request the vanish fault hits closes the terminal, both sides, as a pulled adapter;
    // 200 ms later a new terminal is made at the same link (plugged in again).
    void serve(const std::function<bool()>& stopRequested, int gapMs, std::ostream* trace = nullptr);

private:
    void answer(const std::vector<std::uint8_t>& request, std::ostream* trace);
    void closeTerminal();  // closes every descriptor and removes the link while it is ours
    // The vanish fault: the terminal goes and comes back; false when that failed or a stop came.
    bool replug(std::ostream* trace);
    // False when the stop came first or nobody read for a second (the bytes are lost, as on
    // a line without a listener).
    bool writeAll(const std::uint8_t* data, std::size_t size);
    // Sleeps until `until`, in short steps; false when a stop came first.
    bool sleepUntil(std::chrono::steady_clock::time_point until) const;
    bool stopping() const { return m_stopRequested && m_stopRequested(); }

    std::shared_ptr<Device> m_device;
    int m_master = -1;
    int m_slave = -1;  // kept open so that the master never sees a hang-up between clients
    int m_opens = -1;  // inotify: a client opened the slave
    std::function<bool()> m_stopRequested;
    std::string m_slaveName;
    std::string m_linkPath;
    bool m_vanished = false;  // the last request hit the vanish fault
};

}  // namespace lumo::sim
