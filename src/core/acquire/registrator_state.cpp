#include "core/acquire/registrator_state.h"

#include <algorithm>
#include <array>

#include "core/acquire/log_naming.h"
#include "core/acquire/texts.h"
#include "core/acquire/window_read.h"
#include "core/link/frames.h"
#include "core/text/number_text.h"

namespace lumo::acquire {

namespace {

constexpr std::size_t kEmptyProbeBytes = 101;

}  // namespace

bool confirmRegistrator(link::Link& link, const std::atomic<bool>* stop) {
    if (!link::readFirmwareVersion(link, stop)) return !(stop && stop->load());
    if (!setWindowAddress(link, registratorLogAddress(1), stop)) return false;
    const link::Frame8 request = link::readHoldingRequest(link.address(), link::kWindowBlock, kBlockRegisters);
    std::array<std::uint8_t, kBlockAnswerLength> answer{};
    constexpr int kShortRead = 9;
    for (int i = 1; i <= kShortRead; ++i) {
        const std::size_t expected = i == kShortRead ? 37 : kBlockAnswerLength;
        const std::size_t n = link.exchange(request, answer, kBlockAnswerLength, link::kDefaultAttempts, stop);
        const std::span<const std::uint8_t> read(answer.data(), n);
        if (n != expected || !isBlockAnswer(read, link.address())) return false;
    }
    return true;
}

bool parseSlotStart(std::span<const std::uint8_t> data, const text::Locale& locale, const eventlog::EventTime& now,
                    LogTableEntry& entry, std::string& lineTail) {
    if (data.size() < kEmptyProbeBytes) return false;
    if (std::all_of(data.begin(), data.begin() + kEmptyProbeBytes, [](std::uint8_t b) { return b == 0xFF; }))
        return false;
    if (!hasHeaderMarker(data)) {
        lineTail = texts::kStateNoHeaderLine;
        return true;
    }
    entry.hasHeader = true;
    entry.version = std::to_string(wordAt(data, 5));
    entry.pad = std::to_string(wordAt(data, 7));
    entry.well = std::to_string(wordAt(data, 9));
    const eventlog::EventTime t = headerClock(data).value_or(now);
    entry.clock = t;
    entry.date = text::formatDate(t.year, t.month, t.day, locale.shortDate);
    entry.time = text::formatTime(t.hour, t.minute, t.second, locale.longTime);
    lineTail = " куст_" + entry.pad + " скважина_" + entry.well + " " + entry.date + " " + entry.time;
    return true;
}

Result<RegistratorState> howFullRegistrator(link::Link& link, const text::Locale& locale, const NowFunction& now,
                                            const std::function<void(const RegistratorLogLine&)>& onLine,
                                            const std::atomic<bool>* stop) {
    RegistratorState state;
    auto incomplete = [&state](Outcome why) { return Result<RegistratorState>(std::move(why), std::move(state)); };
    const link::Frame8 request = link::readHoldingRequest(link.address(), link::kWindowBlock, kBlockRegisters);
    std::array<std::uint8_t, kBlockAnswerLength> answer{};
    for (int number = 1; number <= kRegistratorSlots; ++number) {
        LogTableEntry& entry = state.table[static_cast<std::size_t>(number - 1)];
        entry = LogTableEntry{};
        if (Outcome set = setWindowAddress(link, registratorLogAddress(number), stop, kStateWindowTexts); !set)
            return incomplete(std::move(set));
        answer.fill(0);
        const std::size_t n = link.exchange(request, answer, answer.size(), link::kDefaultAttempts, stop);
        const std::span<const std::uint8_t> read(answer.data(), n);
        if (n == 0)
            return incomplete(
                Outcome::failure(link::answerFault(read, link::kReadHolding, stop), texts::kStateNoAnswer));
        if (!link::crcOfFirst(read, kBlockAnswerLength))
            return incomplete(
                Outcome::failure(link::answerFault(read, link::kReadHolding, stop), texts::kStateBadChecksum));
        std::string tail;
        const eventlog::EventTime pcNow = now ? now() : currentLocalTime();
        if (!parseSlotStart(read.subspan(3, 128), locale, pcNow, entry, tail)) continue;
        RegistratorLogLine line{number, std::to_string(number) + ": " + tail};
        state.lines.push_back(line);
        if (onLine) onLine(line);
    }
    return state;
}

std::optional<int> logNumberOfLine(const std::string& line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    const auto n = text::wholeNumber<int>(std::string_view(line).substr(0, colon));
    if (!n || *n < 1 || *n > kRegistratorSlots) return std::nullopt;
    return n;
}

}  // namespace lumo::acquire
