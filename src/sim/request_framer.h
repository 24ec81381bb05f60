#pragma once
// Cuts a received byte stream into request frames, as a slave on a line without gaps must:
// the function code (and for function 16 the byte count) tells a request's length: 8 bytes for
// functions 1-6, 9 + n for functions 15 and 16, 30 for the electronic key's write. A silence of
// 3.5 characters ends whatever is pending (a frame of unknown function, or debris), so the
// framer finds the next frame's start again after noise.

#include <cstdint>
#include <span>
#include <vector>

#include "sim/sim.h"

namespace lumo::sim {

class RequestFramer {
public:
    explicit RequestFramer(DeviceKind kind) : m_kind(kind) {}

    // Adds received bytes; returns the requests they complete, in order.
    std::vector<std::vector<std::uint8_t>> feed(std::span<const std::uint8_t> bytes);
    // The line has been silent for 3.5 characters: the pending bytes, if any, are returned as
    // one frame for the device to judge by its CRC, and the framer starts afresh.
    std::vector<std::uint8_t> silence();
    bool pending() const { return !m_buffer.empty(); }

private:
    DeviceKind m_kind;
    std::vector<std::uint8_t> m_buffer;
};

}  // namespace lumo::sim
