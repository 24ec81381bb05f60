#include "sim/register_bank.h"

namespace lumo::sim {

void RegisterBank::define(std::uint16_t reg, std::uint16_t value, bool writable) {
    m_registers[reg] = Register{value, writable, {}, {}};
}

void RegisterBank::defineRange(std::uint16_t first, std::span<const std::uint16_t> values, bool writable) {
    for (std::size_t i = 0; i < values.size(); ++i) define(static_cast<std::uint16_t>(first + i), values[i], writable);
}

void RegisterBank::defineHandled(std::uint16_t reg, ReadHandler read, WriteHandler write) {
    Register r;
    r.writable = static_cast<bool>(write);
    r.onRead = std::move(read);
    r.onWrite = std::move(write);
    m_registers[reg] = std::move(r);
}

void RegisterBank::remove(std::uint16_t reg) { m_registers.erase(reg); }

bool RegisterBank::contains(std::uint16_t reg) const { return m_registers.count(reg) != 0; }

std::optional<std::uint16_t> RegisterBank::value(std::uint16_t reg) const {
    auto it = m_registers.find(reg);
    if (it == m_registers.end()) return std::nullopt;
    return it->second.onRead ? it->second.onRead() : it->second.value;
}

void RegisterBank::set(std::uint16_t reg, std::uint16_t value) {
    auto [it, inserted] = m_registers.try_emplace(reg);
    it->second.value = value;
}

RegisterBank::ReadResult RegisterBank::read(std::uint16_t first, std::uint16_t count) const {
    ReadResult result;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t reg = first + i;
        auto it = reg <= 0xFFFF ? m_registers.find(static_cast<std::uint16_t>(reg)) : m_registers.end();
        if (it == m_registers.end()) return ReadResult{{}, kIllegalAddress};
        result.values.push_back(it->second.onRead ? it->second.onRead() : it->second.value);
    }
    return result;
}

std::optional<std::uint8_t> RegisterBank::write(std::uint16_t first, std::span<const std::uint16_t> values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::uint32_t reg = first + i;
        auto it = reg <= 0xFFFF ? m_registers.find(static_cast<std::uint16_t>(reg)) : m_registers.end();
        if (it == m_registers.end() || !it->second.writable) return kIllegalAddress;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        Register& r = m_registers[static_cast<std::uint16_t>(first + i)];
        if (r.onWrite) {
            if (auto refused = r.onWrite(values[i])) return refused;
        } else {
            r.value = values[i];
        }
    }
    return std::nullopt;
}

}  // namespace lumo::sim
