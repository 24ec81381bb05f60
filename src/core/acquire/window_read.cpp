#include "core/acquire/window_read.h"

#include <algorithm>
#include <array>

#include "core/link/frames.h"

namespace lumo::acquire {

namespace {

// One half of the address, answered by an exact echo; else the text for silence or for
// another answer.
Outcome writeEchoed(link::Link& link, std::uint16_t reg, std::uint16_t value, const std::atomic<bool>* stop,
                    const char* noAnswerText, const char* wrongText) {
    const link::Frame8 request = link::writeSingleRequest(link.address(), reg, value);
    std::array<std::uint8_t, link::kWriteAnswerLength> answer{};
    const std::size_t n = link.exchange(request, answer, answer.size(), link::kDefaultAttempts, stop);
    const std::span<const std::uint8_t> read(answer.data(), n);
    if (link::isEcho(request, read)) return Outcome::success();
    return Outcome::failure(link::answerFault(read, link::kWriteSingle, stop), n == 0 ? noAnswerText : wrongText);
}

}  // namespace

bool isBlockAnswer(std::span<const std::uint8_t> read, std::uint8_t address) {
    return read.size() >= 6 && read[0] == address && read[1] == link::kReadHolding &&
           std::size_t{read[2]} == read.size() - 5 && link::crcOfRead(read);
}

Outcome setWindowAddress(link::Link& link, std::uint32_t address, const std::atomic<bool>* stop,
                         const WindowTexts& texts) {
    Outcome high = writeEchoed(link, link::kWindowHigh, static_cast<std::uint16_t>(address >> 16), stop,
                               texts.highNoAnswer, texts.highWrong);
    if (!high) return high;
    return writeEchoed(link, link::kWindowLow, static_cast<std::uint16_t>(address & 0xFFFF), stop, texts.lowNoAnswer,
                       texts.lowWrong);
}

Outcome readBlocks(link::Link& link, const BlockLoop& loop, std::vector<std::uint8_t>& image, std::size_t& position,
                   const std::atomic<bool>* stop) {
    const link::Frame8 request = link::readHoldingRequest(link.address(), link::kWindowBlock, kBlockRegisters);
    std::array<std::uint8_t, kBlockAnswerLength> answer{};
    const std::size_t start = position;
    int repositioned = 0;
    for (int i = 0; i < loop.blocks; ++i) {
        const std::size_t expected =
            std::min(loop.expectedLength ? loop.expectedLength(i) : kBlockAnswerLength, answer.size());
        const auto [n, attempts] = link.exchangeCounted(request, answer, expected, link::kDefaultAttempts, stop);
        if (stop && stop->load()) return Outcome::failure(Fault::Stopped, {});
        if (n < 2) return Outcome::failure(Fault::NoAnswer, texts::kNoData);
        // A few times per read at most: a line so bad that every read needs repeating gives
        // the blocks as they come rather than never ending.
        constexpr int kMaxRepositions = 64;
        if (attempts > 1 && loop.reposition && repositioned < kMaxRepositions) {
            ++repositioned;
            if (const Outcome set = loop.reposition(position - start); !set)
                return Outcome::failure(set.fault(), texts::kNoData);
            --i;
            continue;
        }
        const std::span<const std::uint8_t> read(answer.data(), n);
        if (!isBlockAnswer(read, link.address()))
            return Outcome::failure(link::answerFault(read, link::kReadHolding), texts::kBadChecksum);
        // What the image cannot take is cut, so a device that sends more never writes past it.
        const std::size_t count = std::min<std::size_t>(answer[2], image.size() - std::min(position, image.size()));
        std::copy_n(answer.begin() + 3, count, image.begin() + static_cast<std::ptrdiff_t>(position));
        position += count;
        if (loop.onBlock) loop.onBlock(position);
    }
    return Outcome::success();
}

}  // namespace lumo::acquire
