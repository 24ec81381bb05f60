#include "core/acquire/registrator_clear.h"

#include <algorithm>
#include <array>
#include <thread>

#include "core/acquire/texts.h"
#include "core/link/frames.h"

namespace lumo::acquire {

Outcome clearRegistrator(link::Link& link, const std::atomic<bool>* stop) {
    const link::Frame8 request = link::writeSingleRequest(link.address(), link::kWindowBlock, kClearCommand);
    std::array<std::uint8_t, link::kWriteAnswerLength> answer{};
    const std::size_t n = link.exchange(request, answer, answer.size(), link::kDefaultAttempts, stop);
    const std::span<const std::uint8_t> read(answer.data(), n);
    if (link::isEcho(request, read)) return Outcome::success();
    return Outcome::failure(link::answerFault(read, link::kWriteSingle, stop),
                            n == 0 ? texts::kClearNoAnswer : texts::kClearWrong);
}

bool waitAfterClear(const std::atomic<bool>& stop, std::chrono::milliseconds total,
                    const std::function<void(std::chrono::milliseconds elapsed)>& onStep) {
    std::chrono::milliseconds elapsed{0};
    while (elapsed < total) {
        if (stop.load()) return false;
        const auto step = std::min(kClearWaitStep, total - elapsed);
        std::this_thread::sleep_for(step);
        elapsed += step;
        if (onStep) onStep(elapsed);
    }
    return true;
}

}  // namespace lumo::acquire
