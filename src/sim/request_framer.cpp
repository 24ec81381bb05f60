#include "sim/request_framer.h"

#include "sim/frames.h"

namespace lumo::sim {

namespace {
// Longer than any request; a buffer this long without a frame in it is noise.
constexpr std::size_t kMaxPending = 512;
}  // namespace

std::vector<std::vector<std::uint8_t>> RequestFramer::feed(std::span<const std::uint8_t> bytes) {
    std::vector<std::vector<std::uint8_t>> frames;
    m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
    for (;;) {
        const LengthGuess guess = requestLength(m_buffer, m_kind);
        if (guess.state != LengthGuess::State::Known || m_buffer.size() < guess.length) break;
        frames.emplace_back(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(guess.length));
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(guess.length));
    }
    if (m_buffer.size() > kMaxPending) m_buffer.clear();
    return frames;
}

std::vector<std::uint8_t> RequestFramer::silence() {
    std::vector<std::uint8_t> rest;
    rest.swap(m_buffer);
    return rest;
}

}  // namespace lumo::sim
