#pragma once
// A scripted serial port for the link tests: each write takes the next reaction from a
// script (the bytes the "device" sends back, possibly none) and queues them; reads take
// from that queue and leave the rest for the next read, as a real line does.

#include "core/link/serial_port.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace lumo::link::test {

struct FakeLine {
    std::mutex mutex;
    std::deque<std::vector<std::uint8_t>> script;  // one reaction per write; silence when empty
    std::deque<std::uint8_t> pending;              // sent by the device, not yet read
    std::vector<std::vector<std::uint8_t>> writes;
    std::vector<LineSettings> applied;
    std::vector<ReadTimeouts> timeouts;
    std::function<void(std::size_t writeIndex)> onWrite;
    // Optional answer function used when the script is empty.
    std::function<std::vector<std::uint8_t>(const std::vector<std::uint8_t>& request)> device;
    bool failReadSettings = false;
    bool failApplySettings = false;
    bool failTimeouts = false;
    std::size_t purged = 0;  // bytes the purges before requests dropped

    std::size_t writeCount() {
        std::lock_guard g(mutex);
        return writes.size();
    }
};

class FakePort : public SerialPort {
public:
    explicit FakePort(std::shared_ptr<FakeLine> line, std::string name = "fake")
        : m_line(std::move(line)), m_name(std::move(name)) {}
    std::string name() const override { return m_name; }
    bool readSettings(LineSettings& out) override {
        std::lock_guard g(m_line->mutex);
        out = LineSettings{};
        return !m_line->failReadSettings;
    }
    bool applySettings(const LineSettings& s) override {
        std::lock_guard g(m_line->mutex);
        m_line->applied.push_back(s);
        return !m_line->failApplySettings;
    }
    bool setTimeouts(const ReadTimeouts& t) override {
        std::lock_guard g(m_line->mutex);
        m_line->timeouts.push_back(t);
        return !m_line->failTimeouts;
    }
    bool write(std::span<const std::uint8_t> bytes) override {
        std::function<void(std::size_t)> hook;
        std::size_t index = 0;
        {
            std::lock_guard g(m_line->mutex);
            std::vector<std::uint8_t> request(bytes.begin(), bytes.end());
            m_line->writes.push_back(request);
            index = m_line->writes.size();
            std::vector<std::uint8_t> reaction;
            if (!m_line->script.empty()) {
                reaction = std::move(m_line->script.front());
                m_line->script.pop_front();
            } else if (m_line->device) {
                reaction = m_line->device(request);
            }
            m_line->pending.insert(m_line->pending.end(), reaction.begin(), reaction.end());
            hook = m_line->onWrite;
        }
        if (hook) hook(index);
        return true;
    }
    void purgeInput() override {
        std::lock_guard g(m_line->mutex);
        m_line->purged += m_line->pending.size();
        m_line->pending.clear();
    }
    std::size_t read(std::span<std::uint8_t> buffer) override {
        std::lock_guard g(m_line->mutex);
        std::size_t n = 0;
        while (n < buffer.size() && !m_line->pending.empty()) {
            buffer[n++] = m_line->pending.front();
            m_line->pending.pop_front();
        }
        return n;
    }

private:
    std::shared_ptr<FakeLine> m_line;
    std::string m_name;
};

// A lock name no other test program uses at the same time.
std::string uniqueLockName(const char* what);

}  // namespace lumo::link::test
