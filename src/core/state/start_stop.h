#pragma once
// "Пуск" and "Стоп": Modbus function 5 (write single coil) on coil 0x1900, value 0xFF00
// to start the pump and 0x0000 to stop it.

#include <cstdint>

#include "core/link/frames.h"

namespace lumo::link {
class Link;
}

namespace lumo::state {

inline constexpr std::uint16_t kStartStopCoil = 0x1900;
inline constexpr std::uint8_t kWriteCoil = 5;

// [address, 5, 0x19, 0x00, 0xFF or 0x00, 0x00, CRC, CRC].
link::Frame8 startStopRequest(std::uint8_t address, bool start);

// What came back to the command. The window ignores it (its next poll shows the effect);
// a script has no next poll and must tell a refusal or silence from a success.
struct StartStopAnswer {
    enum class Kind {
        Echo,       // the request came back byte for byte: accepted
        NoAnswer,   // fewer than 2 bytes after 3 attempts
        BadCrc,     // an answer whose CRC does not match
        Exception,  // 0x85 and a code
        Other,      // a well-formed answer that is not the echo
    };
    Kind kind = Kind::NoAnswer;
    std::uint8_t exceptionCode = 0;
};
// Sends the command to the live address, up to 3 attempts, expecting an 8-byte echo.
[[nodiscard]] StartStopAnswer startStop(link::Link& link, bool start);
// The same for the window, which ignores the answer.
void sendStartStop(link::Link& link, bool start);

}  // namespace lumo::state
