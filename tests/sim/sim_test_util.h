#pragma once
// Helpers for the simulator's tests: a bitwise CRC-16/Modbus of their own (so that the
// frames the tests build do not depend on the code the simulator uses), frame builders and
// hex formatting.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "sim/sim.h"

namespace lumo::sim::testing {

using Bytes = std::vector<std::uint8_t>;

// Reflected polynomial 0xA001, initial 0xFFFF; returns the two bytes in wire order.
inline Bytes crcBytes(const Bytes& data) {
    std::uint16_t crc = 0xFFFF;
    for (std::uint8_t b : data) {
        crc ^= b;
        for (int i = 0; i < 8; ++i) crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    return {static_cast<std::uint8_t>(crc & 0xFF), static_cast<std::uint8_t>(crc >> 8)};
}

inline Bytes withCrc(Bytes data) {
    const Bytes crc = crcBytes(data);
    data.insert(data.end(), crc.begin(), crc.end());
    return data;
}

inline bool crcOk(const Bytes& frame) {
    if (frame.size() < 4) return false;
    const Bytes body(frame.begin(), frame.end() - 2);
    return withCrc(body) == frame;
}

inline Bytes read3(std::uint8_t address, std::uint16_t first, std::uint16_t count) {
    return withCrc({address, 3, static_cast<std::uint8_t>(first >> 8), static_cast<std::uint8_t>(first),
                    static_cast<std::uint8_t>(count >> 8), static_cast<std::uint8_t>(count)});
}

inline Bytes write6(std::uint8_t address, std::uint16_t reg, std::uint16_t value) {
    return withCrc({address, 6, static_cast<std::uint8_t>(reg >> 8), static_cast<std::uint8_t>(reg),
                    static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
}

inline Bytes write16(std::uint8_t address, std::uint16_t first, std::initializer_list<std::uint16_t> values) {
    Bytes f{address,
            16,
            static_cast<std::uint8_t>(first >> 8),
            static_cast<std::uint8_t>(first),
            0,
            static_cast<std::uint8_t>(values.size()),
            static_cast<std::uint8_t>(2 * values.size())};
    for (std::uint16_t v : values) {
        f.push_back(static_cast<std::uint8_t>(v >> 8));
        f.push_back(static_cast<std::uint8_t>(v));
    }
    return withCrc(f);
}

// The device a simulated port name stands for, made on its own (no port, no registry);
// null for a name that is no simulated port.
inline std::unique_ptr<Device> makeDevice(const std::string& name) {
    auto parsed = parsePortName(name);
    if (!parsed) return nullptr;
    return std::make_unique<Device>(parsed->kind, parsed->version, parsed->options);
}

inline std::string hex(const Bytes& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (std::uint8_t b : bytes) {
        if (!s.empty()) s += ' ';
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

}  // namespace lumo::sim::testing
