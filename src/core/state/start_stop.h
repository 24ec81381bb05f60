#pragma once
// "Пуск" and "Стоп": Modbus function 5 (write single coil) on coil 0x1900, value 0xFF00
// to start the pump and 0x0000 to stop it. The answer is not looked at and nothing is
// reported either way: the next poll shows the effect.

#include <cstdint>

#include "core/link/frames.h"

namespace lumo::link {
class Link;
}

namespace lumo::state {

inline constexpr std::uint16_t kStartStopCoil = 0x1900;

// [address, 5, 0x19, 0x00, 0xFF or 0x00, 0x00, CRC, CRC].
link::Frame8 startStopRequest(std::uint8_t address, bool start);
// Sends the command to the live address, up to 3 attempts, expecting an 8-byte echo.
void sendStartStop(link::Link& link, bool start);

}  // namespace lumo::state
