#include "core/state/start_stop.h"

#include "core/link/crc.h"
#include "core/link/link.h"
#include "core/setpoints/write.h"

#include <span>

namespace lumo::state {

link::Frame8 startStopRequest(std::uint8_t address, bool start) {
    link::Frame8 f{
        address, 5, kStartStopCoil >> 8, kStartStopCoil & 0xFF, static_cast<std::uint8_t>(start ? 0xFF : 0x00), 0x00,
        0,       0};
    link::appendCrc(f, 6);
    return f;
}

Outcome startStop(link::Link& link, bool start) {
    const auto request = startStopRequest(link.address(), start);
    std::uint8_t buffer[8] = {};
    const std::size_t n = link.exchange(request, buffer, sizeof buffer, 3);
    const std::span<const std::uint8_t> read(buffer, n);
    if (n < 2) return Outcome::failure(Fault::NoAnswer, setpoints::kNoAnswerText);
    if (link::isEcho(request, read)) return Outcome::success();
    if (!link::crcOfRead(read)) return Outcome::failure(Fault::WrongAnswer, setpoints::kCrcErrorText);
    if (const auto code = link::exceptionCode(read, kWriteCoil))
        return Outcome::failure(Fault::DeviceRefused, setpoints::exceptionText(kWriteCoil, *code));
    return Outcome::failure(Fault::Mismatch, setpoints::kVerifyErrorText);
}

void sendStartStop(link::Link& link, bool start) {
    // The window's next poll shows whether the station started or stopped.
    startStop(link, start).ignore();
}

}  // namespace lumo::state
