#pragma once
// Shared set-up of the service tests: a Link whose port was opened by a single link test
// against an in-process simulated device, and a scripted port for answers no simulated
// device gives.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/link/crc.h"
#include "core/link/link.h"
#include "core/link/link_test.h"
#include "sim/sim.h"
#include "support/sim_link.h"

namespace lumo::service::test {

using Bytes = std::vector<std::uint8_t>;

inline std::string uniqueLockName(const std::string& what) { return lumo::testing::uniqueLockName("service-" + what); }

// Appends the Modbus CRC in wire order.
inline Bytes withCrc(Bytes frame) {
    const std::uint16_t crc = link::modbusCrc(frame);
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    return frame;
}

class SimLinkTest : public ::testing::Test {
protected:
    SimLinkTest() : link(uniqueLockName("sim")) {
        sim::registerSimPorts();
        sim::resetDevices();
    }

    // Opens the port as the programs do, by a single link test; the device it reached.
    std::shared_ptr<sim::Device> connect(const std::string& port) {
        const auto r = lumo::testing::openByLinkTest(link, port);
        EXPECT_NE(r->status, link::LinkStatus::None) << port << ": " << r->statusText;
        auto device = sim::deviceFor(port);
        device->clearHistory();
        return device;
    }

    // Requests the device saw since connect() with this function code and first register.
    static std::vector<Bytes> requestsAt(const sim::Device& device, std::uint8_t function, std::uint16_t reg) {
        std::vector<Bytes> out;
        for (const Bytes& r : device.requestHistory())
            if (r.size() >= 4 && r[1] == function && (r[2] << 8 | r[3]) == reg) out.push_back(r);
        return out;
    }

    link::Link link;
};

// A line on which every request gets the next scripted answer (none when the script ends).
class ScriptedPort : public link::SerialPort {
public:
    explicit ScriptedPort(std::deque<Bytes> answers) : m_answers(std::move(answers)) {}
    std::string name() const override { return "scripted"; }
    bool readSettings(link::LineSettings&) override { return true; }
    bool applySettings(const link::LineSettings&) override { return true; }
    bool setTimeouts(const link::ReadTimeouts&) override { return true; }
    bool write(std::span<const std::uint8_t> bytes) override {
        requests.emplace_back(bytes.begin(), bytes.end());
        if (!m_answers.empty()) {
            m_pending = std::move(m_answers.front());
            m_answers.pop_front();
        }
        return true;
    }
    void purgeInput() override { m_pending.clear(); }
    std::size_t read(std::span<std::uint8_t> buffer) override {
        const std::size_t n = std::min(buffer.size(), m_pending.size());
        std::copy_n(m_pending.begin(), n, buffer.begin());
        m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(n));
        return n;
    }
    std::vector<Bytes> requests;

private:
    std::deque<Bytes> m_answers;
    Bytes m_pending;
};

}  // namespace lumo::service::test
