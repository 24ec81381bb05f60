#pragma once
// A serial port whose device answers come from a fuzzer's input, for the harnesses that run
// device operations through the link as the programs do.
//
// The input after the harness's own leading bytes is a list of answers, one taken for each
// request written: [control][length][length bytes]. Control bit 0 puts the right CRC into
// the answer's last two bytes and bit 1 copies the request's address and function into its
// first two, so that mutations get past the frame checks into the decoders behind them;
// without either bit the bytes go out exactly as given. Bit 2 makes the answer the one of
// every later request too, so that a short input can carry a whole log read of 4096 blocks.
// An input that ends leaves the line silent, as a device that stopped answering. The seed
// maker writes the same format from the simulator's answers.
#include <unistd.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "core/link/crc.h"
#include "core/link/link.h"
#include "core/link/serial_port.h"

namespace lumo::fuzz {

inline constexpr std::uint8_t kFixCrc = 1;
inline constexpr std::uint8_t kCopyHead = 2;
inline constexpr std::uint8_t kRepeat = 4;

class AnswerScript {
public:
    AnswerScript(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint8_t takeByte() { return m_pos < m_size ? m_data[m_pos++] : std::uint8_t{0}; }

    // The next answer for `request`; empty once the input is used up.
    std::vector<std::uint8_t> next(std::span<const std::uint8_t> request) {
        if (m_repeat) return shaped(m_repeatControl, m_repeatAnswer, request);
        if (m_pos >= m_size) return {};
        const std::uint8_t control = takeByte();
        const std::size_t length = std::min<std::size_t>(takeByte(), m_size - m_pos);
        std::vector<std::uint8_t> answer(m_data + m_pos, m_data + m_pos + length);
        m_pos += length;
        if (control & kRepeat) {
            m_repeat = true;
            m_repeatControl = control;
            m_repeatAnswer = answer;
        }
        return shaped(control, std::move(answer), request);
    }

private:
    static std::vector<std::uint8_t> shaped(std::uint8_t control, std::vector<std::uint8_t> answer,
                                            std::span<const std::uint8_t> request) {
        if ((control & kCopyHead) && answer.size() >= 2 && request.size() >= 2) {
            answer[0] = request[0];
            answer[1] = request[1];
        }
        if ((control & kFixCrc) && answer.size() >= 2) link::appendCrc(answer, answer.size() - 2);
        return answer;
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    bool m_repeat = false;
    std::uint8_t m_repeatControl = 0;
    std::vector<std::uint8_t> m_repeatAnswer;
};

// Each write queues the next scripted answer; reads take from the queue and leave the rest
// for the next read, as a real line does.
class ScriptedPort : public link::SerialPort {
public:
    explicit ScriptedPort(AnswerScript& script) : m_script(script) {}
    std::string name() const override { return "fuzz"; }
    bool readSettings(link::LineSettings& out) override {
        out = link::LineSettings{};
        return true;
    }
    bool applySettings(const link::LineSettings&) override { return true; }
    bool setTimeouts(const link::ReadTimeouts&) override { return true; }
    bool write(std::span<const std::uint8_t> bytes) override {
        const std::vector<std::uint8_t> answer = m_script.next(bytes);
        m_pending.insert(m_pending.end(), answer.begin(), answer.end());
        return true;
    }
    std::size_t read(std::span<std::uint8_t> buffer) override {
        const std::size_t n = std::min(buffer.size(), m_pending.size());
        std::copy_n(m_pending.begin(), n, buffer.begin());
        m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(n));
        return n;
    }
    void purgeInput() override { m_pending.clear(); }

private:
    AnswerScript& m_script;
    std::deque<std::uint8_t> m_pending;
};

// A port lock of this process alone: harnesses run side by side must not wait for each other.
inline std::string privateLockName() { return "lumo-fuzz-" + std::to_string(::getpid()); }

}  // namespace lumo::fuzz
