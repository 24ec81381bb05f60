#include "sim/pty_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "sim/request_framer.h"

namespace lumo::sim {
namespace {

void traceFrame(std::ostream* trace, const char* what, const std::vector<std::uint8_t>& bytes) {
    if (!trace) return;
    *trace << what;
    char hex[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(hex, sizeof hex, " %02X", b);
        *trace << hex;
    }
    *trace << std::endl;
}

}  // namespace

PtyServer::PtyServer(std::shared_ptr<Device> device) : m_device(std::move(device)) {}

PtyServer::~PtyServer() { closeTerminal(); }

void PtyServer::closeTerminal() {
    if (!m_linkPath.empty()) {
        // Remove the link only while it is still ours.
        char target[4096];
        const ssize_t n = ::readlink(m_linkPath.c_str(), target, sizeof target - 1);
        if (n > 0 && std::string(target, static_cast<std::size_t>(n)) == m_slaveName) ::unlink(m_linkPath.c_str());
    }
    for (int* fd : {&m_opens, &m_slave, &m_master}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

bool PtyServer::replug(std::ostream* trace) {
    // Both sides of the terminal close: the client's descriptor is hung up (its reads fail
    // with EIO, poll says POLLHUP) as a pulled USB adapter's would be.
    const std::string linkPath = m_linkPath;
    closeTerminal();
    m_linkPath.clear();
    if (trace) *trace << "   (the port vanished)" << std::endl;
    if (!sleepUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(200))) return false;
    std::string error;
    if (!open(linkPath, error)) {
        if (trace) *trace << "   (cannot plug the port in again: " << error << ")" << std::endl;
        return false;
    }
    if (trace) *trace << "   (plugged in again as " << m_slaveName << ")" << std::endl;
    return true;
}

bool PtyServer::open(const std::string& linkPath, std::string& error) {
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        error = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    const char* name = ::ptsname(m_master);
    if (!name) {
        error = std::string("cannot name the pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    m_slaveName = name;
    m_slave = ::open(m_slaveName.c_str(), O_RDWR | O_NOCTTY);
    if (m_slave < 0) {
        error = "cannot open " + m_slaveName + ": " + std::strerror(errno);
        return false;
    }
    // Raw bytes in both directions until a client sets its own mode.
    termios tio{};
    if (::tcgetattr(m_slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(m_slave, TCSANOW, &tio);
    }

    // Writes must never block: a client that stopped reading must not keep the server from
    // seeing a stop request.
    const int flags = ::fcntl(m_master, F_GETFL);
    if (flags >= 0) ::fcntl(m_master, F_SETFL, flags | O_NONBLOCK);
    // Opens of the slave by clients (the server's own open came before the watch).
    m_opens = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_opens >= 0 && ::inotify_add_watch(m_opens, m_slaveName.c_str(), IN_OPEN | IN_CLOSE) < 0) {
        ::close(m_opens);
        m_opens = -1;
    }

    struct stat st {};
    if (::lstat(linkPath.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            error = linkPath + " exists and is not a symbolic link";
            return false;
        }
        ::unlink(linkPath.c_str());
    }
    if (::symlink(m_slaveName.c_str(), linkPath.c_str()) != 0) {
        error = "cannot create the link " + linkPath + ": " + std::strerror(errno);
        return false;
    }
    m_linkPath = linkPath;
    return true;
}

bool PtyServer::sleepUntil(std::chrono::steady_clock::time_point until) const {
    constexpr auto slice = std::chrono::milliseconds(20);
    for (;;) {
        if (stopping()) return false;
        const auto now = std::chrono::steady_clock::now();
        if (now >= until) return true;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(until - now, slice));
    }
}

bool PtyServer::writeAll(const std::uint8_t* data, std::size_t size) {
    auto lastProgress = std::chrono::steady_clock::now();
    while (size > 0) {
        if (stopping()) return false;
        const ssize_t n = ::write(m_master, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN) return false;  // the client has gone; the answer is lost as on a broken line
            if (std::chrono::steady_clock::now() - lastProgress > std::chrono::seconds(1)) return false;
            pollfd p{m_master, POLLOUT, 0};
            ::poll(&p, 1, 50);
            continue;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        lastProgress = std::chrono::steady_clock::now();
    }
    return true;
}

void PtyServer::answer(const std::vector<std::uint8_t>& request, std::ostream* trace) {
    traceFrame(trace, "<-", request);
    // Taken before the request is handled: a write of the controller's speed is answered at
    // the old speed and takes effect from the next request on.
    const DeviceOptions options = m_device->options();
    const Device::Reply reply = m_device->respond(request, m_device->acceptedLines());
    if (reply.vanish) {
        m_vanished = true;
        return;
    }
    if (reply.bytes.empty()) {
        if (trace) *trace << "   (no answer)" << std::endl;
        return;
    }
    if (reply.late &&
        !sleepUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(options.faults.lateDelayMs)))
        return;
    if (options.pacing) {
        // 11 bits a byte at the device's speed, written in small bursts as a UART would.
        const int baud = options.listenBaud > 0 ? options.listenBaud : 115200;
        const auto byteTime = std::chrono::nanoseconds(11'000'000'000LL / baud);
        const auto start = std::chrono::steady_clock::now() + static_cast<long>(request.size()) * byteTime;
        std::size_t sent = 0;
        while (sent < reply.bytes.size()) {
            if (!sleepUntil(start + static_cast<long>(sent + 1) * byteTime)) return;
            const auto now = std::chrono::steady_clock::now();
            std::size_t due = sent;
            while (due < reply.bytes.size() && start + static_cast<long>(due + 1) * byteTime <= now) ++due;
            if (!writeAll(reply.bytes.data() + sent, due - sent)) return;
            sent = due;
        }
    } else {
        writeAll(reply.bytes.data(), reply.bytes.size());
    }
    traceFrame(trace, "->", reply.bytes);
}

void PtyServer::serve(const std::function<bool()>& stopRequested, int gapMs, std::ostream* trace) {
    m_stopRequested = stopRequested;
    RequestFramer framer(m_device->kind());
    std::uint8_t buffer[512];
    while (!stopRequested()) {
        pollfd p[2] = {{m_master, POLLIN, 0}, {m_opens, POLLIN, 0}};
        const int ready = ::poll(p, m_opens >= 0 ? 2 : 1, framer.pending() ? gapMs : 100);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (m_opens >= 0 && (p[1].revents & POLLIN)) {
            // Looked at before the requests: the new client's first request may already be
            // waiting, and it must find a clean line, not an answer meant for its predecessor.
            alignas(inotify_event) char events[1024];
            bool opened = false, closed = false;
            ssize_t n;
            while ((n = ::read(m_opens, events, sizeof events)) > 0) {
                for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
                    const auto* e = reinterpret_cast<const inotify_event*>(events + at);
                    opened = opened || (e->mask & IN_OPEN);
                    closed = closed || (e->mask & IN_CLOSE);
                    at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                }
            }
            // A client that died holding the port exclusively (TIOCEXCL) would keep every
            // later one out, as the server's own descriptor keeps the terminal alive.
            if (closed) ::ioctl(m_slave, TIOCNXCL);
            if (opened) {
                ::tcflush(m_slave, TCIFLUSH);
                framer = RequestFramer(m_device->kind());
                if (trace) *trace << "   (a client opened the port: what was left on the line is dropped)" << std::endl;
            }
        }
        if (ready == 0) {
            if (framer.pending()) {
                const auto rest = framer.silence();
                answer(rest, trace);
                if (m_vanished) {
                    m_vanished = false;
                    if (!replug(trace)) return;
                    framer = RequestFramer(m_device->kind());
                }
            }
            continue;
        }
        if ((p[0].revents & POLLIN) == 0) continue;
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return;
        }
        for (const auto& frame : framer.feed(std::span(buffer, static_cast<std::size_t>(n)))) {
            answer(frame, trace);
            if (m_vanished) break;
        }
        if (m_vanished) {
            m_vanished = false;
            if (!replug(trace)) return;
            framer = RequestFramer(m_device->kind());
        }
    }
}

}  // namespace lumo::sim
