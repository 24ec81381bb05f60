#pragma once
// The memory window of the controller and the registrator, as the log reads use it: set the
// 32-bit byte address (high half into 0x1901, low half into 0x1902, each answered by an
// exact echo), then read consecutive 64-register blocks at 0x1903, each of which moves the
// window on by itself.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/acquire/texts.h"
#include "core/link/link.h"
#include "core/text/outcome.h"

namespace lumo::acquire {

// The texts a failed address write is told with: the log reads and the state read word
// them differently.
struct WindowTexts {
    const char* highNoAnswer;  // 0x1901 not answered
    const char* highWrong;     // 0x1901 answered, but not by an exact echo
    const char* lowNoAnswer;   // 0x1902 not answered
    const char* lowWrong;      // 0x1902 answered, but not by an exact echo
};
// The log reads say the same for both failures of the low half.
inline constexpr WindowTexts kLogReadWindowTexts{texts::kHighNoAnswer, texts::kHighWrong, texts::kLowWrong,
                                                 texts::kLowWrong};
inline constexpr WindowTexts kStateWindowTexts{texts::kStateHighNoAnswer, texts::kStateHighWrong,
                                               texts::kStateLowNoAnswer, texts::kStateLowWrong};

// Both writes, 31 attempts each; the second is not sent when the first fails. `stop` is
// looked at before every attempt (a stop shows as no answer, with Fault::Stopped). A
// failure is NoAnswer, or WrongAnswer (DeviceRefused for an exception) for an answer that
// is not the echo, with the text of `texts` for the half that failed.
Outcome setWindowAddress(link::Link& link, std::uint32_t address, const std::atomic<bool>* stop,
                         const WindowTexts& texts = kLogReadWindowTexts);

// A block answer, whatever its length: the live slave address, function 3, a byte count
// that is what arrived less address, function, count and CRC (n - 5) and not 0, and a
// matching CRC. Anything else with a valid CRC (an exception such as "busy", an echo of
// an address write that came late, another slave's frame) is no data and must never be
// appended as if it were.
bool isBlockAnswer(std::span<const std::uint8_t> read, std::uint8_t address);

struct BlockLoop {
    int blocks = 0;  // reads to make
    // Expected answer length of read i (0-based); 133 for a whole block.
    std::function<std::size_t(int index)> expectedLength;
    // Called after every block appended, with the new image position.
    std::function<void(std::size_t position)> onBlock;
    // Sets the window to where the block after `dataBytes` bytes of the read begins. A block
    // read that had to go more than once may have moved the window twice (the first request
    // answered late or its answer lost): its answer cannot be trusted to be the block that
    // was due, so the window is set again and the block read afresh. Without it such an
    // answer is taken as it is.
    std::function<Outcome(std::size_t dataBytes)> reposition;
};

// Reads the blocks, appending to image[position..] the data bytes of each answer: the count
// its byte 2 gives, from its byte 3, never more than the image has room for. The window
// address must have been set. Success when every block was read and appended; the blocks
// appended before a failure stay, with `position` after them. Failures:
//   Stopped                   the stop flag was set (no text: the read's own stopped text is told)
//   NoAnswer                  an answer of fewer than 2 bytes, or a window set again that
//                             failed: "при получении данных - данные не получены"
//   WrongAnswer/DeviceRefused the first answer that is no block answer (see isBlockAnswer)
//                             ends the loop: "при получении данных - несовпадение контрольной суммы"
Outcome readBlocks(link::Link& link, const BlockLoop& loop, std::vector<std::uint8_t>& image, std::size_t& position,
                   const std::atomic<bool>* stop);

// Expected length of a whole 64-register block answer.
inline constexpr std::size_t kBlockAnswerLength = 133;
inline constexpr std::uint16_t kBlockRegisters = 64;

}  // namespace lumo::acquire
