#pragma once
// Small synthetic logs for the column, setpoint-history and assignment tests, laid out
// byte by byte from the documented record format (fls_builder.h): records are appended
// one second apart, so the k-th record appended is `EventList` index k and the log header
// (when asked for) comes last.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/eventlog/fls_builder.h"
#include "core/eventlog/loader.h"
#include "core/eventlog/sensor_state.h"

namespace columns_test {

using fls_test::ImageBuilder;
using fls_test::Stamp;

class LogBuilder {
public:
    explicit LogBuilder(std::uint16_t version) : m_version(version) {}

    // A record whose payload is 16-bit little-endian words from offset 5 on.
    LogBuilder& words(std::uint8_t code, std::initializer_list<int> ws) {
        std::vector<std::uint8_t> payload;
        for (const int w : ws) {
            payload.push_back(static_cast<std::uint8_t>(w & 0xFF));
            payload.push_back(static_cast<std::uint8_t>((w >> 8) & 0xFF));
        }
        return bytes(code, payload);
    }
    // A record with payload bytes from offset 5 on (the rest zero).
    LogBuilder& bytes(std::uint8_t code, const std::vector<std::uint8_t>& payload, int source = 0) {
        const std::size_t len = 2u * (code & 0x0Fu);
        const std::uint32_t stamp = next().withSource(source).packed();
        const std::size_t at = m_image.bytes.size();
        m_image.bytes.resize(at + len, 0);
        m_image.bytes[at] = code;
        for (int k = 0; k < 4; ++k)
            m_image.bytes[at + 1 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(stamp >> (24 - 8 * k));
        for (std::size_t k = 0; k < payload.size() && 5 + k + 1 < len; ++k) m_image.bytes[at + 5 + k] = payload[k];
        m_image.sealRecord(at, len);
        ++m_count;
        return *this;
    }
    LogBuilder& write(int g, int p, int value) {
        m_image.write(g, p, static_cast<std::uint16_t>(value), next());
        ++m_count;
        return *this;
    }
    LogBuilder& change(int g, int p, int value, int previous) {
        m_image.write26(g, p, static_cast<std::uint16_t>(value), static_cast<std::uint16_t>(previous), next());
        ++m_count;
        return *this;
    }
    LogBuilder& start(int source) { return bytes(0x03, {}, source); }
    LogBuilder& stop(int source) { return bytes(0x13, {}, source); }
    // The next record gets the same time stamp as the previous one.
    LogBuilder& sameTime() {
        m_sameTime = true;
        return *this;
    }

    // EventList index of the record appended last.
    std::size_t last() const { return m_count - 1; }

    // Loads the image (with the header, which gives the version, at its start).
    std::unique_ptr<lumo::eventlog::LoadedLog> load() const {
        ImageBuilder image;
        image.header(static_cast<std::int16_t>(m_version), m_time.plusSeconds(1));
        image.bytes.insert(image.bytes.end(), m_image.bytes.begin(), m_image.bytes.end());
        auto log = std::make_unique<lumo::eventlog::LoadedLog>();
        EXPECT_TRUE(log->loadImage(image.bytes));
        return log;
    }

private:
    Stamp next() {
        if (!m_sameTime && m_count > 0) m_time = m_time.plusSeconds(1);
        m_sameTime = false;
        return m_time;
    }

    std::uint16_t m_version;
    ImageBuilder m_image;
    Stamp m_time{2012, 3, 14, 10, 0, 0, 0};
    std::size_t m_count = 0;
    bool m_sameTime = false;
};

}  // namespace columns_test
