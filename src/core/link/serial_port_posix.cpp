// A serial port on a POSIX terminal device, with the read semantics of a Win32 COM port
// under COMMTIMEOUTS, so that the exchange behaves the same on every platform.
#include "core/link/system_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace lumo::link::detail {
namespace {

using Clock = std::chrono::steady_clock;

struct SpeedCode {
    int baud;
    speed_t code;
};

constexpr SpeedCode kSpeeds[] = {
    {1200, B1200},   {2400, B2400},   {4800, B4800},   {9600, B9600},
    {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200},
};

bool speedCode(int baud, speed_t& code) {
    for (const SpeedCode& s : kSpeeds)
        if (s.baud == baud) {
            code = s.code;
            return true;
        }
    return false;
}

int baudOf(speed_t code) {
    for (const SpeedCode& s : kSpeeds)
        if (s.code == code) return s.baud;
    return 0;
}

// The errors of a device that has gone from the system: a USB adapter pulled out (EIO once
// the driver hung the terminal up, ENODEV/ENXIO once the node is gone), a pseudo-terminal
// whose master closed (EIO). No later call on the descriptor can succeed.
bool deviceGone(int err) { return err == EIO || err == ENXIO || err == ENODEV; }

// A pseudo-terminal has no modem lines and refuses the calls that set them; that is
// not a failure of the port.
bool modemCallRefused(int err) { return err == ENOTTY || err == EINVAL; }

// The UUCP lock file convention of minicom, picocom and the other terminal programs:
// /run/lock (else /var/lock) holds "LCK.." + the device's base name, whose content is the
// holder's process id as ten characters and a newline. A file whose process is gone is
// stale and is removed.
class UucpLock {
public:
    enum class Result { Taken, Busy, NotTaken };

    // Takes the lock for `device`. NotTaken when the folder is missing or not writable:
    // the port is then held by TIOCEXCL and flock only.
    Result take(const std::string& device) {
        namespace fs = std::filesystem;
        std::error_code ec;
        std::string folder;
        for (const char* dir : {"/run/lock", "/var/lock"}) {
            if (fs::is_directory(dir, ec)) {
                folder = dir;
                break;
            }
        }
        // Named after the device itself, not a link to it: /dev/ttyUSB0 gives LCK..ttyUSB0,
        // a device in a sub-folder such as /dev/pts/3 gives LCK..pts_3.
        const fs::path real = fs::canonical(device, ec);
        if (folder.empty() || ec) return Result::NotTaken;
        std::string base = real.string();
        base = base.starts_with("/dev/") ? base.substr(5) : real.filename().string();
        std::replace(base.begin(), base.end(), '/', '_');
        if (base.empty()) return Result::NotTaken;
        const std::string path = folder + "/LCK.." + base;
        char content[16];
        std::snprintf(content, sizeof content, "%10d\n", static_cast<int>(::getpid()));
        for (int round = 0; round < 2; ++round) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
            if (fd >= 0) {
                const ssize_t n = ::write(fd, content, 11);
                ::close(fd);
                if (n != 11) {
                    ::unlink(path.c_str());
                    return Result::NotTaken;
                }
                m_path = path;
                return Result::Taken;
            }
            if (errno != EEXIST) return Result::NotTaken;
            const long holder = holderOf(path);
            if (holder == ::getpid()) return Result::Busy;  // this process has the port open already
            if (holder > 0 && (::kill(static_cast<pid_t>(holder), 0) == 0 || errno == EPERM)) return Result::Busy;
            if (holder == 0) {
                // Unreadable content: a holder still writing it, or rubbish. Only an old
                // file is taken for rubbish.
                struct stat st {};
                if (::stat(path.c_str(), &st) == 0 && ::time(nullptr) - st.st_mtime < 10) return Result::Busy;
            }
            ::unlink(path.c_str());  // stale: its holder is dead
        }
        return Result::Busy;
    }

    void release() {
        if (!m_path.empty() && holderOf(m_path) == ::getpid()) ::unlink(m_path.c_str());
        m_path.clear();
    }

private:
    // The process id in the file (ASCII, as HDB UUCP writes it, or a binary int as old
    // Kermit did); 0 when it cannot be read.
    static long holderOf(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) return 0;
        char buffer[32] = {};
        const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
        ::close(fd);
        if (n <= 0) return 0;
        if (n == 4 && (buffer[0] < ' ' || buffer[3] < ' ')) {
            int binary = 0;
            std::memcpy(&binary, buffer, 4);
            return binary > 0 ? binary : 0;
        }
        char* end = nullptr;
        const long pid = std::strtol(buffer, &end, 10);
        return end != buffer && pid > 0 ? pid : 0;
    }

    std::string m_path;
};

class PosixSerialPort final : public SerialPort {
public:
    PosixSerialPort(int fd, std::string name, UucpLock lock)
        : m_fd(fd), m_name(std::move(name)), m_uucp(std::move(lock)) {
        // Until the caller sets its own, reads are bounded: never wait for ever.
        m_timeouts = ReadTimeouts::forSpeed(9600);
    }
    ~PosixSerialPort() override {
        // The lock file goes first: a pseudo-terminal's number is given to the next one made
        // as soon as the last descriptor closes, and a lock file still there would keep that
        // new terminal "busy". Until the close, TIOCEXCL and flock still hold the port.
        m_uucp.release();
        ::flock(m_fd, LOCK_UN);
        ::ioctl(m_fd, TIOCNXCL);
        ::close(m_fd);
    }

    void purgeInput() override {
        if (::tcflush(m_fd, TCIFLUSH) != 0) noteError(errno);
    }

    bool lost() const override { return m_lost; }

    std::string name() const override { return m_name; }

    bool readSettings(LineSettings& out) override {
        termios tio{};
        if (::tcgetattr(m_fd, &tio) != 0) return noteError(errno);
        out.baud = baudOf(::cfgetospeed(&tio));
        int lines = 0;
        if (::ioctl(m_fd, TIOCMGET, &lines) == 0) {
            out.dtr = (lines & TIOCM_DTR) != 0;
            out.rts = (lines & TIOCM_RTS) != 0;
        } else if (!modemCallRefused(errno)) {
            return false;
        }
        return true;
    }

    bool applySettings(const LineSettings& settings) override {
        speed_t code{};
        if (!speedCode(settings.baud, code)) return false;
        termios tio{};
        if (::tcgetattr(m_fd, &tio) != 0) return noteError(errno);
        ::cfmakeraw(&tio);
        tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CRTSCTS);
        tio.c_cflag |= CS8 | CSTOPB | CLOCAL | CREAD;
        tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
        // Reads never block in the driver: the time-outs are kept by read() below.
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;
        if (::cfsetispeed(&tio, code) != 0 || ::cfsetospeed(&tio, code) != 0) return false;
        if (::tcsetattr(m_fd, TCSANOW, &tio) != 0) return noteError(errno);
        return setLine(TIOCM_DTR, settings.dtr) && setLine(TIOCM_RTS, settings.rts);
    }

    bool setTimeouts(const ReadTimeouts& timeouts) override {
        if (timeouts.intervalMs < 0 || timeouts.totalConstantMs < 0 || timeouts.totalMultiplierMs < 0) return false;
        m_timeouts = timeouts;
        return true;
    }

    bool write(std::span<const std::uint8_t> bytes) override {
        if (m_lost) return false;
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                // The descriptor blocks (O_NONBLOCK is cleared once opened): only a signal
                // interrupts a write that is not an error.
                if (errno == EINTR) continue;
                return noteError(errno);
            }
            done += static_cast<std::size_t>(n);
        }
        // A Win32 write returns once the bytes went out; the read time-outs then count
        // from the end of the request, not from its start.
        if (::tcdrain(m_fd) != 0 && errno != EINTR && !modemCallRefused(errno)) return noteError(errno);
        return true;
    }

    std::size_t read(std::span<std::uint8_t> buffer) override {
        if (buffer.empty() || m_lost) return 0;
        const auto start = Clock::now();
        const std::int64_t totalMs = m_timeouts.totalFor(buffer.size());
        const bool useTotal = totalMs > 0;
        const bool useInterval = m_timeouts.intervalMs > 0;
        const auto totalDeadline = start + std::chrono::milliseconds(totalMs);
        Clock::time_point lastByte{};
        std::size_t got = 0;
        while (got < buffer.size()) {
            // The wait ends at the earlier of the two deadlines; the interval one exists
            // only once a byte has come.
            std::int64_t waitMs = -1;
            const auto now = Clock::now();
            if (useTotal) waitMs = remainingMs(now, totalDeadline);
            if (useInterval && got > 0) {
                const std::int64_t gap = remainingMs(now, lastByte + std::chrono::milliseconds(m_timeouts.intervalMs));
                waitMs = waitMs < 0 ? gap : std::min(waitMs, gap);
            }
            if (waitMs == 0) break;
            pollfd p{m_fd, POLLIN, 0};
            int ready = ::poll(&p, 1, waitMs < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(waitMs, 1 << 30)));
            if (ready < 0) {
                if (errno == EINTR) continue;
                break;
            }
            if (ready == 0) continue;  // a deadline passed; the next round sees it
            if ((p.revents & POLLIN) == 0) {
                // Hang-up or error with nothing to read: no more bytes will come. Our line
                // ignores the carrier (CLOCAL), so a hang-up means the device has gone.
                if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) markLost();
                break;
            }
            ssize_t n = ::read(m_fd, buffer.data() + got, buffer.size() - got);
            if (n < 0) {
                if (errno == EINTR || errno == EAGAIN) continue;
                noteError(errno);
                break;
            }
            if (n == 0) {
                // Readable yet nothing to read: the terminal was hung up.
                if (p.revents & POLLHUP) markLost();
                break;
            }
            got += static_cast<std::size_t>(n);
            lastByte = Clock::now();
        }
        return got;
    }

private:
    static std::int64_t remainingMs(Clock::time_point now, Clock::time_point deadline) {
        if (deadline <= now) return 0;
        // Rounded up: a wait never ends before its deadline.
        auto us = std::chrono::duration_cast<std::chrono::microseconds>(deadline - now).count();
        return (us + 999) / 1000;
    }

    bool setLine(int line, bool on) {
        if (::ioctl(m_fd, on ? TIOCMBIS : TIOCMBIC, &line) == 0) return true;
        return modemCallRefused(errno) || noteError(errno);
    }

    // Always false, for the failing call to return; remembers a device that has gone.
    bool noteError(int err) {
        if (deviceGone(err)) m_lost = true;
        return false;
    }
    bool markLost() {
        m_lost = true;
        return false;
    }

    int m_fd;
    std::string m_name;
    UucpLock m_uucp;
    ReadTimeouts m_timeouts;
    std::atomic<bool> m_lost{false};  // the device has gone (see lost())
};

OpenFailure failureOf(int err) {
    switch (err) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR: return OpenFailure::NoSuchPort;
    case EACCES:
    case EPERM:
    case EROFS: return OpenFailure::NoPermission;
    case EBUSY:
    case EWOULDBLOCK: return OpenFailure::Busy;
    default: return OpenFailure::Other;
    }
}

// Natural order: ttyS2 before ttyS10.
bool naturalLess(const std::string& a, const std::string& b) {
    auto split = [](const std::string& s) {
        std::size_t i = s.size();
        while (i > 0 && s[i - 1] >= '0' && s[i - 1] <= '9') --i;
        long number = i < s.size() && s.size() - i < 9 ? std::stol(s.substr(i)) : -1;
        return std::make_pair(s.substr(0, i), number);
    };
    auto pa = split(a);
    auto pb = split(b);
    return pa != pb ? pa < pb : a < b;
}

}  // namespace

OpenedPort openSystemPort(const std::string& name) {
    OpenedPort result;
    result.nameUsed = name;
    // The lock file first, as the terminal programs do: a port they hold is not even opened
    // (opening can change modem lines under their feet).
    UucpLock uucp;
    if (uucp.take(name) == UucpLock::Result::Busy) {
        result.failure = OpenFailure::Busy;
        return result;
    }
    auto fail = [&](int fd, OpenFailure why) {
        if (fd >= 0) ::close(fd);
        uucp.release();
        result.failure = why;
        return std::move(result);
    };
    // Non-blocking only for the open itself, so a modem line without carrier cannot hang it.
    int fd = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(-1, failureOf(errno));
    if (!::isatty(fd)) return fail(fd, OpenFailure::Other);
    // TIOCEXCL keeps other users out but not root; flock keeps out every process that
    // asks, root included, and dies with its holder.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return fail(fd, errno == EWOULDBLOCK ? OpenFailure::Busy : OpenFailure::Other);
    if (::ioctl(fd, TIOCEXCL) != 0 && !modemCallRefused(errno)) return fail(fd, OpenFailure::Other);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return fail(fd, OpenFailure::Other);
    // Whatever a previous user of the line left unread is no answer to us.
    ::tcflush(fd, TCIFLUSH);
    result.port = std::make_unique<PosixSerialPort>(fd, name, std::move(uucp));
    return result;
}

namespace {
std::string g_portFolder = "/dev";
}  // namespace

void setSystemPortFolder(const std::string& folder) { g_portFolder = folder.empty() ? std::string("/dev") : folder; }

std::string systemPortFolder() { return g_portFolder; }

std::vector<std::string> systemPortNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(g_portFolder, ec)) {
        const std::string file = entry.path().filename().string();
        for (const char* stem : {"ttyS", "ttyUSB", "ttyACM"}) {
            const std::string s(stem);
            if (file.size() > s.size() && file.starts_with(s) &&
                std::all_of(file.begin() + static_cast<std::ptrdiff_t>(s.size()), file.end(),
                            [](char c) { return c >= '0' && c <= '9'; })) {
                names.push_back(entry.path().string());
                break;
            }
        }
    }
    std::sort(names.begin(), names.end(), naturalLess);
    return names;
}

std::string systemPortDeviceId(const std::string& name) {
    // udev keeps one link per adapter in serial/by-id, named after its vendor, model and
    // serial number: the name that stays the same whichever ttyUSB number the adapter gets.
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::weakly_canonical(name, ec);
    if (ec) return {};
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(g_portFolder) / "serial" / "by-id", ec)) {
        std::error_code e2;
        if (std::filesystem::weakly_canonical(entry.path(), e2) == target && !e2)
            return entry.path().filename().string();
    }
    return {};
}

}  // namespace lumo::link::detail
