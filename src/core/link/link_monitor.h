#pragma once
// What went over the wire, for the engineer: every request and answer of a Link as it
// happens, decoded (address, function, registers or values, CRC, exception, answer time,
// attempt). The link reports frames to a LinkObserver; LinkMonitor keeps the last N of them
// with counters for the window program's "Монитор обмена", and TracePrinter writes the same
// lines for lumo-cli --trace. No Qt here: both programs share it.
//
// Cost: the link calls the observer under its port lock for every frame; an observer that
// is not recording returns after one relaxed atomic load. A recording monitor copies the
// frame and formats one line, microseconds against the milliseconds the frame takes on the
// line (bench_link measures a log read with and without it).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumo::link {

// One event of an exchange, as the link sees it.
struct LinkEvent {
    enum class Kind {
        Request,   // a request was written
        Answer,    // a read returned bytes (whole, short or malformed)
        NoAnswer,  // a read returned nothing within the time-outs
        Dropped,   // bytes read off and thrown away: the late answer to a repeated request
    };
    Kind kind = Kind::Request;
    std::span<const std::uint8_t> bytes;
    int attempt = 1;                          // of the request this event belongs to, from 1
    std::chrono::microseconds answerTime{0};  // Answer / NoAnswer: since the request went out
    std::string_view port;                    // the port's user-facing name
};

class LinkObserver {
public:
    virtual ~LinkObserver() = default;
    // Called on the exchanging thread, under the port lock: keep it short, never block.
    virtual void onLinkEvent(const LinkEvent& event) = 0;
};

// Turns events into the decoded text of the monitor and the trace. Keeps the last request,
// which an answer is read against (its function, first register and count).
class FrameDecoder {
public:
    struct Decoded {
        std::string text;  // e.g. "адр. 1, чтение регистров $1903, кол-во 64, CRC верна"
        bool crcValid = false;
        bool exception = false;
        bool error = false;  // no answer, a bad CRC, an exception, a short or foreign frame
    };
    Decoded decode(const LinkEvent& event);

private:
    std::vector<std::uint8_t> m_lastRequest;
};

// The Russian name of a Modbus exception code ("устройство занято" for 6).
std::string exceptionName(std::uint8_t code);
// "01 03 19 03 00 40 51 9E".
std::string hexBytes(std::span<const std::uint8_t> bytes);

// One frame as kept by the monitor.
struct MonitorRecord {
    std::uint64_t sequence = 0;                  // from 1, never reused (not even by clear())
    std::chrono::system_clock::time_point time;  // when the link reported it
    LinkEvent::Kind kind = LinkEvent::Kind::Request;
    std::string port;
    std::vector<std::uint8_t> bytes;
    int attempt = 1;
    std::chrono::microseconds answerTime{0};
    std::string decoded;
    bool error = false;
};

struct MonitorCounters {
    std::uint64_t requests = 0;
    std::uint64_t answers = 0;
    std::uint64_t timeouts = 0;
    std::uint64_t crcErrors = 0;
    std::uint64_t exceptions = 0;
    std::uint64_t repeats = 0;  // requests sent again after a read that got nothing
    std::uint64_t bytesSent = 0;
    std::uint64_t bytesReceived = 0;
    std::chrono::microseconds answerTimeTotal{0};
    std::chrono::microseconds answerTimeLongest{0};
    std::chrono::microseconds meanAnswerTime() const;
};

// The text line of a record, as the monitor saves it and the trace prints it:
// "12:03:45.120  ->  /dev/ttyUSB0  01 03 19 03 00 40 51 9E  |  адр. 1, ...".
// The time is local time with milliseconds.
std::string monitorLine(const MonitorRecord& record);
// The counters as one line ("Запросов: 12, ответов: 11, ...").
std::string countersText(const MonitorCounters& counters);

// Keeps the last `capacity` frames and the counters since the last clear(). Thread-safe:
// the link reports from its worker, the window reads from the GUI thread.
class LinkMonitor final : public LinkObserver {
public:
    explicit LinkMonitor(std::size_t capacity = 20000);

    // Off: events are ignored (nothing is counted); on by default.
    void setRecording(bool on) { m_recording.store(on, std::memory_order_relaxed); }
    bool recording() const { return m_recording.load(std::memory_order_relaxed); }

    void onLinkEvent(const LinkEvent& event) override;

    // The records kept whose sequence is above `after`, oldest first.
    std::vector<MonitorRecord> recordsAfter(std::uint64_t after) const;
    MonitorCounters counters() const;
    std::size_t capacity() const { return m_capacity; }
    // Forgets every record and zeroes the counters.
    void clear();

private:
    const std::size_t m_capacity;
    std::atomic<bool> m_recording{true};
    mutable std::mutex m_mutex;
    FrameDecoder m_decoder;            // guarded by m_mutex
    std::deque<MonitorRecord> m_ring;  // guarded by m_mutex
    MonitorCounters m_counters;        // guarded by m_mutex
    std::uint64_t m_sequence = 0;      // guarded by m_mutex
};

// Writes monitorLine() of every frame to `out` (lumo-cli --trace writes to stderr).
class TracePrinter final : public LinkObserver {
public:
    explicit TracePrinter(std::function<void(const std::string& line)> out) : m_out(std::move(out)) {}
    void onLinkEvent(const LinkEvent& event) override;

private:
    std::mutex m_mutex;
    FrameDecoder m_decoder;
    std::function<void(const std::string&)> m_out;
};

}  // namespace lumo::link
