#include "core/state/start_stop.h"

#include "core/link/crc.h"
#include "core/link/link.h"

#include <span>

namespace lumo::state {

link::Frame8 startStopRequest(std::uint8_t address, bool start) {
    link::Frame8 f{
        address, 5, kStartStopCoil >> 8, kStartStopCoil & 0xFF, static_cast<std::uint8_t>(start ? 0xFF : 0x00), 0x00,
        0,       0};
    link::appendCrc(f, 6);
    return f;
}

StartStopAnswer startStop(link::Link& link, bool start) {
    const auto request = startStopRequest(link.address(), start);
    std::uint8_t buffer[8] = {};
    const std::size_t n = link.exchange(request, buffer, sizeof buffer, 3);
    const std::span<const std::uint8_t> read(buffer, n);
    StartStopAnswer answer;
    if (n < 2) return answer;
    if (link::isEcho(request, read)) {
        answer.kind = StartStopAnswer::Kind::Echo;
    } else if (!link::crcOfRead(read)) {
        answer.kind = StartStopAnswer::Kind::BadCrc;
    } else if (const auto code = link::exceptionCode(read, kWriteCoil)) {
        answer.kind = StartStopAnswer::Kind::Exception;
        answer.exceptionCode = *code;
    } else {
        answer.kind = StartStopAnswer::Kind::Other;
    }
    return answer;
}

void sendStartStop(link::Link& link, bool start) { (void)startStop(link, start); }

}  // namespace lumo::state
