// The in-process serial port in front of a simulated device.
//
// A write hands the request at once to the device, with the port's current speed and modem
// lines; the answer's bytes are queued with the times they arrive (at once, or one byte per
// 11 bit times after the request's own wire time when the device paces its answers). A read
// then behaves as a Win32 port under COMMTIMEOUTS: it returns when the requested count is
// there, when the total time-out expires, or when the interval time-out passes after a byte.
// Bytes not taken stay queued for the next read. With no time-out at all a read waits for the
// requested count, but returns as soon as nothing more can arrive: in process no other bytes
// can ever come, and a real port would hang for ever.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>

#include "sim/sim.h"

namespace lumo::sim {
namespace {

using Clock = std::chrono::steady_clock;

struct OpenNames {
    std::mutex mutex;
    std::set<std::string> names;
};

OpenNames& openNames() {
    static OpenNames n;
    return n;
}

class SimPort final : public link::SerialPort {
public:
    SimPort(std::string name, std::shared_ptr<Device> device) : m_name(std::move(name)), m_device(std::move(device)) {}

    ~SimPort() override {
        auto& open = openNames();
        std::lock_guard lock(open.mutex);
        open.names.erase(m_name);
    }

    std::string name() const override { return m_name; }

    bool readSettings(link::LineSettings& out) override {
        std::lock_guard lock(m_mutex);
        if (m_lost) return false;
        out = m_lines;
        return true;
    }

    bool applySettings(const link::LineSettings& settings) override {
        if (settings.baud <= 0) return false;
        std::lock_guard lock(m_mutex);
        if (m_lost) return false;
        m_lines = settings;
        return true;
    }

    bool setTimeouts(const link::ReadTimeouts& t) override {
        if (t.intervalMs < 0 || t.totalMultiplierMs < 0 || t.totalConstantMs < 0) return false;
        std::lock_guard lock(m_mutex);
        m_timeouts = t;
        return true;
    }

    bool write(std::span<const std::uint8_t> bytes) override {
        std::lock_guard lock(m_mutex);
        if (m_lost) return false;
        const Device::Reply reply = m_device->respond(bytes, m_lines);
        if (reply.vanish) {
            // As a pulled adapter: what was on its way is gone with it.
            m_lost = true;
            m_queue.clear();
            return true;
        }
        if (reply.bytes.empty()) return true;
        const auto now = Clock::now();
        Clock::duration byteTime{};
        if (m_device->options().pacing) byteTime = std::chrono::nanoseconds(11'000'000'000LL / m_lines.baud);
        // The answer starts after the request has gone out, and after any answer still coming.
        auto start = now + static_cast<long>(bytes.size()) * byteTime;
        if (!m_queue.empty() && m_queue.back().at > start) start = m_queue.back().at;
        for (std::size_t i = 0; i < reply.bytes.size(); ++i) {
            const auto at = byteTime == Clock::duration{} ? now : start + static_cast<long>(i + 1) * byteTime;
            m_queue.push_back(Pending{reply.bytes[i], at, reply.late});
        }
        m_arrived.notify_all();
        return true;
    }

    // Only what has arrived goes: bytes of an answer still on the wire come afterwards.
    void purgeInput() override {
        std::lock_guard lock(m_mutex);
        const auto now = Clock::now();
        std::erase_if(m_queue, [now](const Pending& p) { return !p.late && p.at <= now; });
    }

    bool lost() const override {
        std::lock_guard lock(m_mutex);
        return m_lost;
    }

    std::size_t read(std::span<std::uint8_t> buffer) override {
        std::unique_lock lock(m_mutex);
        if (buffer.empty() || m_lost) return 0;
        const auto start = Clock::now();
        std::optional<Clock::time_point> totalDeadline;
        if (m_timeouts.totalConstantMs > 0 || m_timeouts.totalMultiplierMs > 0)
            totalDeadline = start + std::chrono::milliseconds(m_timeouts.totalFor(buffer.size()));
        const auto interval = std::chrono::milliseconds(m_timeouts.intervalMs);
        std::size_t got = 0;
        Clock::time_point lastByte{};
        for (;;) {
            const auto now = Clock::now();
            while (got < buffer.size() && !m_queue.empty() && !m_queue.front().late && m_queue.front().at <= now) {
                buffer[got++] = m_queue.front().value;
                lastByte = std::max(m_queue.front().at, start);
                m_queue.pop_front();
            }
            if (got == buffer.size()) return got;
            auto wake = Clock::time_point::max();
            if (totalDeadline) {
                if (now >= *totalDeadline) break;
                wake = std::min(wake, *totalDeadline);
            }
            if (interval.count() > 0 && got > 0) {
                if (now >= lastByte + interval) break;
                wake = std::min(wake, lastByte + interval);
            }
            // Sleep until the byte that completes the read (or the last one before a gap
            // the interval time-out would end the read at), not byte by byte: a paced
            // answer would otherwise cost one wake-up per byte.
            if (!m_queue.empty() && !m_queue.front().late) {
                auto target = m_queue.front().at;
                const std::size_t needed = buffer.size() - got;
                for (std::size_t i = 1; i < needed && i < m_queue.size(); ++i) {
                    const auto& next = m_queue[i];
                    if (next.late || (interval.count() > 0 && next.at - target > interval)) break;
                    target = next.at;
                }
                wake = std::min(wake, target);
            }
            if (wake == Clock::time_point::max()) break;  // nothing more can come
            m_arrived.wait_until(lock, wake);
        }
        // The read has given up: a late answer arrives now, for the next read to find.
        const auto now = Clock::now();
        for (auto& p : m_queue) {
            if (p.late) {
                p.late = false;
                p.at = std::max(p.at, now);
            }
        }
        return got;
    }

private:
    struct Pending {
        std::uint8_t value;
        Clock::time_point at;
        bool late;
    };

    const std::string m_name;
    const std::shared_ptr<Device> m_device;
    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    bool m_lost = false;
    std::deque<Pending> m_queue;
    link::LineSettings m_lines;
    link::ReadTimeouts m_timeouts;
};

}  // namespace

std::unique_ptr<link::SerialPort> openSimPort(const std::string& name) {
    auto device = deviceFor(name);
    if (!device) return nullptr;
    auto& open = openNames();
    std::lock_guard lock(open.mutex);
    if (!open.names.insert(name).second) return nullptr;  // already open, as a real port would be
    return std::make_unique<SimPort>(name, std::move(device));
}

void registerSimPorts() {
    static std::once_flag once;
    std::call_once(once, [] {
        link::registerPortScheme(
            "sim:", [](const std::string& name) { return openSimPort(name); }, [] { return simPortNames(); });
    });
}

}  // namespace lumo::sim
