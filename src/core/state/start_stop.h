#pragma once
// "Пуск" and "Стоп": Modbus function 5 (write single coil) on coil 0x1900, value 0xFF00
// to start the pump and 0x0000 to stop it.

#include <cstdint>

#include "core/link/frames.h"
#include "core/text/outcome.h"

namespace lumo::link {
class Link;
}

namespace lumo::state {

inline constexpr std::uint16_t kStartStopCoil = 0x1900;
inline constexpr std::uint8_t kWriteCoil = 5;

// [address, 5, 0x19, 0x00, 0xFF or 0x00, 0x00, CRC, CRC].
link::Frame8 startStopRequest(std::uint8_t address, bool start);

// Sends the command to the live address, up to 3 attempts, expecting an 8-byte echo: the
// request back byte for byte is success. The window ignores the answer (its next poll shows
// the effect); a script has no next poll and must tell a refusal or silence from a success.
// Failures, with the texts of a setpoint write:
//   NoAnswer       fewer than 2 bytes                    "Не получен ответ от контроллера"
//   WrongAnswer    an answer whose CRC does not match    "Ошибка контрольной суммы"
//   DeviceRefused  0x85 and a code                       the exception's text for function 5
//   Mismatch       a well-formed answer that is not the echo  "Ошибки контроля записи"
Outcome startStop(link::Link& link, bool start);
// The same for the window, which ignores the answer.
void sendStartStop(link::Link& link, bool start);

}  // namespace lumo::state
