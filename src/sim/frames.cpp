#include "sim/frames.h"

#include "core/link/crc.h"

namespace lumo::sim {

void appendFrameCrc(std::vector<std::uint8_t>& frame) {
    const std::uint16_t crc = link::modbusCrc(frame);
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
}

bool frameCrcOk(std::span<const std::uint8_t> frame) {
    if (frame.size() < 4) return false;
    const std::uint16_t crc = link::modbusCrc(frame.first(frame.size() - 2));
    return frame[frame.size() - 2] == (crc >> 8) && frame[frame.size() - 1] == (crc & 0xFF);
}

std::vector<std::uint8_t> exceptionFrame(std::uint8_t address, std::uint8_t function, std::uint8_t code) {
    std::vector<std::uint8_t> out{address, static_cast<std::uint8_t>(function | 0x80), code};
    appendFrameCrc(out);
    return out;
}

std::optional<std::uint16_t> requestRegister(std::span<const std::uint8_t> request) {
    if (request.size() < 4) return std::nullopt;
    switch (request[1]) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 15:
    case 16: return be16(request, 2);
    default: return std::nullopt;
    }
}

LengthGuess requestLength(std::span<const std::uint8_t> bytes, DeviceKind kind) {
    using State = LengthGuess::State;
    if (bytes.size() < 2) return {State::NeedMore, 0};
    switch (bytes[1]) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6: return {State::Known, 8};
    case 16:
        // The key's write carries no byte count: address, function, register, count,
        // 22 data bytes and the CRC.
        if (kind == DeviceKind::Key) return {State::Known, 30};
        [[fallthrough]];
    case 15:
        if (bytes.size() < 7) return {State::NeedMore, 0};
        return {State::Known, 9u + bytes[6]};
    default: return {State::Unknown, 0};
    }
}

}  // namespace lumo::sim
