#pragma once
// Shared pieces of the acquisition tests: a link opened on a simulated device by the link
// test, a scratch archive root, a scripted port for answers the simulator never gives, and
// a small builder of event records.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/acquire/progress.h"
#include "core/link/link.h"
#include "core/link/link_test.h"
#include "sim/sim.h"
#include "support/scratch_dir.h"
#include "support/sim_link.h"

namespace lumo::acquire::test {

using Bytes = std::vector<std::uint8_t>;

inline std::string uniqueName(const char* what) {
    static std::atomic<int> counter{0};
    static const unsigned salt = std::random_device{}();
    return std::string("lumo_test_acquire_") + what + "_" + std::to_string(salt) + "_" + std::to_string(counter++);
}

// The archive root of a test: a scratch folder, and the files the reads put below it.
class ScratchDir : public lumo::testing::ScratchDir {
public:
    ScratchDir() : lumo::testing::ScratchDir("lumo_test_acquire_dir") {}
    // The files (not folders) below the path, by name.
    std::vector<std::string> filesUnder(const std::filesystem::path& sub) const {
        std::vector<std::string> names;
        std::error_code ec;
        for (auto& e : std::filesystem::directory_iterator(path() / sub, ec)) {
            const auto u8 = e.path().filename().u8string();
            names.emplace_back(u8.begin(), u8.end());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Opens `portName` the way the programs do: a single link test at 115200 baud, address 1.
inline bool openByLinkTest(link::Link& l, const std::string& portName) {
    const auto r = lumo::testing::openByLinkTest(l, portName);
    // Unanswered requests are what the failure cases are made of; a short total time-out
    // keeps their 31 attempts quick without changing what the reads see.
    return (r->status == link::LinkStatus::Controller || r->status == link::LinkStatus::Registrator) &&
           l.setTimeouts({1, 0, 5}).ok();
}

// A port whose device is a function of the request (empty answer: silence).
class ScriptedPort : public link::SerialPort {
public:
    using Device = std::function<Bytes(const Bytes& request)>;
    explicit ScriptedPort(Device device) : m_device(std::move(device)) {}
    std::string name() const override { return "scripted"; }
    bool readSettings(link::LineSettings& out) override {
        out = {};
        return true;
    }
    bool applySettings(const link::LineSettings&) override { return true; }
    bool setTimeouts(const link::ReadTimeouts&) override { return true; }
    bool write(std::span<const std::uint8_t> bytes) override {
        const Bytes answer = m_device(Bytes(bytes.begin(), bytes.end()));
        m_pending.insert(m_pending.end(), answer.begin(), answer.end());
        return true;
    }
    void purgeInput() override { m_pending.clear(); }
    std::size_t read(std::span<std::uint8_t> buffer) override {
        std::size_t n = 0;
        while (n < buffer.size() && !m_pending.empty()) {
            buffer[n++] = m_pending.front();
            m_pending.pop_front();
        }
        return n;
    }

private:
    Device m_device;
    std::deque<std::uint8_t> m_pending;
};

// A setpoint write 0x25 of (group, parameter) = value at the given time, check byte included.
inline Bytes setpointWrite(int group, int parameter, std::int16_t value, int year, int month, int day, int hour,
                           int minute, int second) {
    const std::uint32_t stamp = static_cast<std::uint32_t>(year - 2000) << 28 |
                                static_cast<std::uint32_t>(month) << 24 | static_cast<std::uint32_t>(day) << 19 |
                                static_cast<std::uint32_t>(hour) << 14 | static_cast<std::uint32_t>(minute) << 8 |
                                static_cast<std::uint32_t>(second);
    const auto v = static_cast<std::uint16_t>(value);
    Bytes r{0x25,
            static_cast<std::uint8_t>(stamp >> 24),
            static_cast<std::uint8_t>(stamp >> 16),
            static_cast<std::uint8_t>(stamp >> 8),
            static_cast<std::uint8_t>(stamp),
            static_cast<std::uint8_t>(group),
            static_cast<std::uint8_t>(parameter),
            static_cast<std::uint8_t>(v & 0xFF),
            static_cast<std::uint8_t>(v >> 8)};
    std::uint8_t sum = 0;
    for (auto b : r) sum = static_cast<std::uint8_t>(sum + b);
    r.push_back(sum);
    return r;
}

inline Bytes readFileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline std::filesystem::path u8(const std::string& s) {
    return std::filesystem::path(std::u8string(s.begin(), s.end()));
}

}  // namespace lumo::acquire::test
