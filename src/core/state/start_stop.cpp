#include "core/state/start_stop.h"

#include "core/link/crc.h"
#include "core/link/link.h"

namespace lumo::state {

link::Frame8 startStopRequest(std::uint8_t address, bool start) {
    link::Frame8 f{address, 5, kStartStopCoil >> 8, kStartStopCoil & 0xFF, static_cast<std::uint8_t>(start ? 0xFF : 0x00),
                   0x00, 0, 0};
    link::appendCrc(f, 6);
    return f;
}

void sendStartStop(link::Link& link, bool start) {
    const auto request = startStopRequest(link.address(), start);
    std::uint8_t answer[8] = {};
    link.exchange(request, answer, sizeof answer, 3);
}

}  // namespace lumo::state
