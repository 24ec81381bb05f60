#include <algorithm>

#include "sim/device_state.h"
#include "sim/frames.h"

namespace lumo::sim {
namespace {

constexpr std::size_t kHistoryLimit = 10000;

bool faultApplies(const Faults& f, std::span<const std::uint8_t> request) {
    if (!f.onlyRegister) return true;
    const auto reg = requestRegister(request);
    return reg && *reg == *f.onlyRegister;
}

// What a real slave never even sees as a frame of its own: bytes at another speed,
// a line it does not listen on, a damaged frame, another slave's frame.
bool hears(const DeviceOptions& o, std::span<const std::uint8_t> request, const link::LineSettings& lines) {
    const bool speedOk = o.listenBaud == 0 || o.listenBaud == lines.baud;
    const bool linesOk = !o.requiredLines || (lines.dtr == *o.requiredLines && lines.rts == *o.requiredLines);
    return speedOk && linesOk && frameCrcOk(request) && request[0] == o.address;
}

// Whether the faults hit this request, counting off the requests they let pass first and
// the number they may hit.
bool faultHits(DeviceState& s, std::span<const std::uint8_t> request) {
    bool faulty = faultApplies(s.options.faults, request);
    if (faulty && s.passLeft > 0) {
        --s.passLeft;
        faulty = false;
    }
    if (faulty && s.timesLeft >= 0) {
        if (s.timesLeft == 0) faulty = false;
        else --s.timesLeft;
    }
    return faulty;
}

// A wrong check byte and a cut answer, as the faults ask.
void damage(const Faults& f, std::vector<std::uint8_t>& bytes) {
    if (f.wrongCrc) bytes.back() ^= 0xFF;
    if (f.shortAnswer) {
        const std::size_t keep = f.shortLength > 0 ? f.shortLength : bytes.size() / 2;
        bytes.resize(std::min(keep, bytes.size()));
    }
}

// Rubbish of every value but never a frame of this slave's: an xorshift sequence with the
// address byte avoided, so the noise cannot pass for an answer's start.
void prependNoise(DeviceState& s, std::vector<std::uint8_t>& bytes) {
    const int count = s.options.faults.noiseBytes;
    std::vector<std::uint8_t> noisy;
    noisy.reserve(bytes.size() + static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        s.noiseSeed ^= s.noiseSeed << 13;
        s.noiseSeed ^= s.noiseSeed >> 17;
        s.noiseSeed ^= s.noiseSeed << 5;
        auto b = static_cast<std::uint8_t>(s.noiseSeed);
        if (b == s.options.address) b = static_cast<std::uint8_t>(~b);
        noisy.push_back(b);
    }
    noisy.insert(noisy.end(), bytes.begin(), bytes.end());
    bytes = std::move(noisy);
}

}  // namespace

DeviceOptions defaultOptions(DeviceKind kind) {
    DeviceOptions o;
    switch (kind) {
    case DeviceKind::Controller: o.requiredLines = false; break;
    case DeviceKind::Registrator:
        o.requiredLines = true;
        o.generatedLogs = kDefaultRegistratorLogs;
        break;
    case DeviceKind::Key: o.requiredLines = std::nullopt; break;
    }
    return o;
}

Device::Device(DeviceKind kind, std::uint16_t version, DeviceOptions options)
    : m_state(std::make_unique<DeviceState>(kind, version, std::move(options))) {}

Device::~Device() = default;

DeviceKind Device::kind() const { return m_state->kind; }  // fixed at construction

std::uint16_t Device::firmwareVersion() const { return m_state->version; }

bool Device::olderFamily() const { return m_state->older; }

DeviceOptions Device::options() const {
    std::lock_guard lock(m_mutex);
    return m_state->options;
}

Device::Reply Device::respond(std::span<const std::uint8_t> request, const link::LineSettings& lines) {
    std::lock_guard lock(m_mutex);
    DeviceState& s = *m_state;
    const DeviceOptions& o = s.options;
    if (!hears(o, request, lines)) {
        ++s.ignored;
        return {};
    }
    ++s.requests;
    s.history.emplace_back(request.begin(), request.end());
    if (s.history.size() > kHistoryLimit) s.history.pop_front();

    const Faults& f = o.faults;
    if (s.muted) return {};
    const bool faulty = faultHits(s, request);
    Reply reply;
    if (faulty && f.vanish) {
        reply.vanish = true;
        return reply;
    }
    if (faulty && f.muteAfter >= 0) {
        // This answer is the last one when it makes the count; none at all for a count of 0.
        if (f.muteAfter == 0) {
            s.muted = true;
            return {};
        }
        if (++s.mutedAfter >= f.muteAfter) s.muted = true;
    }
    if (faulty && s.silentLeft > 0) {
        --s.silentLeft;
        return {};
    }
    if (faulty && f.exception) {
        reply.bytes = exceptionFrame(request[0], request[1], *f.exception);
    } else {
        if (faulty && f.silenceAfterBlocks >= 0 && DeviceState::isBlockRead(request) &&
            s.blocksAnswered >= f.silenceAfterBlocks)
            return {};
        reply.bytes = s.process(request);
        if (DeviceState::isBlockRead(request)) ++s.blocksAnswered;
    }
    if (reply.bytes.empty()) return {};
    if (faulty) damage(f, reply.bytes);
    if (faulty && f.noiseBytes > 0) prependNoise(s, reply.bytes);
    reply.late = faulty && f.late;
    ++s.answers;
    return reply;
}

link::LineSettings Device::acceptedLines() const {
    std::lock_guard lock(m_mutex);
    const DeviceOptions& o = m_state->options;
    link::LineSettings lines;
    lines.baud = o.listenBaud != 0 ? o.listenBaud : 115200;
    lines.dtr = lines.rts = o.requiredLines.value_or(true);
    return lines;
}

void Device::setFaults(const Faults& faults) {
    std::lock_guard lock(m_mutex);
    m_state->options.faults = faults;
    m_state->silentLeft = faults.silentAttempts;
    m_state->passLeft = faults.passFirst;
    m_state->timesLeft = faults.times;
    m_state->blocksAnswered = 0;
    m_state->mutedAfter = 0;
    m_state->muted = false;
}

Faults Device::faults() const {
    std::lock_guard lock(m_mutex);
    return m_state->options.faults;
}

void Device::setAddress(std::uint8_t address) {
    std::lock_guard lock(m_mutex);
    m_state->options.address = address;
}

void Device::setListenBaud(int baud) {
    std::lock_guard lock(m_mutex);
    m_state->options.listenBaud = baud;
}

void Device::setRequiredLines(std::optional<bool> lines) {
    std::lock_guard lock(m_mutex);
    m_state->options.requiredLines = lines;
}

void Device::setPacing(bool on) {
    std::lock_guard lock(m_mutex);
    m_state->options.pacing = on;
}

void Device::setClearDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(m_mutex);
    m_state->options.clearDelayMs = static_cast<int>(delay.count());
}

void Device::setLocalControl(bool on) {
    std::lock_guard lock(m_mutex);
    m_state->options.localControl = on;
}

bool Device::localControl() const {
    std::lock_guard lock(m_mutex);
    return m_state->options.localControl;
}

std::size_t Device::requestsSeen() const {
    std::lock_guard lock(m_mutex);
    return m_state->requests;
}

std::size_t Device::answersSent() const {
    std::lock_guard lock(m_mutex);
    return m_state->answers;
}

std::size_t Device::framesIgnored() const {
    std::lock_guard lock(m_mutex);
    return m_state->ignored;
}

std::vector<std::vector<std::uint8_t>> Device::requestHistory() const {
    std::lock_guard lock(m_mutex);
    return {m_state->history.begin(), m_state->history.end()};
}

void Device::clearHistory() {
    std::lock_guard lock(m_mutex);
    m_state->history.clear();
}

void Device::prepareMemory() {
    std::lock_guard lock(m_mutex);
    if (m_state->kind != DeviceKind::Key) m_state->memory();
}

std::size_t Device::memorySize() const {
    std::lock_guard lock(m_mutex);
    return m_state->memory().size();
}

std::vector<std::uint8_t> Device::readMemory(std::size_t offset, std::size_t count) const {
    std::lock_guard lock(m_mutex);
    const auto& memory = m_state->memory();
    if (offset >= memory.size()) return {};
    count = std::min(count, memory.size() - offset);
    return {memory.begin() + static_cast<std::ptrdiff_t>(offset),
            memory.begin() + static_cast<std::ptrdiff_t>(offset + count)};
}

void Device::writeMemory(std::size_t offset, std::span<const std::uint8_t> bytes) {
    std::lock_guard lock(m_mutex);
    auto& memory = m_state->memory();
    if (offset >= memory.size()) return;
    const std::size_t n = std::min(bytes.size(), memory.size() - offset);
    std::copy_n(bytes.begin(), n, memory.begin() + static_cast<std::ptrdiff_t>(offset));
}

std::uint32_t Device::windowAddress() const {
    std::lock_guard lock(m_mutex);
    return m_state->window;
}

std::size_t Device::slotOffset(int slot) {
    return static_cast<std::size_t>(std::clamp(slot, 1, static_cast<int>(kSlotCount)) - 1) * kSlotBytes;
}

std::vector<std::uint8_t> Device::slotImage(int slot) const {
    if (slot < 1 || slot > static_cast<int>(kSlotCount)) return {};
    return readMemory(slotOffset(slot), kRegistratorLogSize);
}

void Device::setSlotImage(int slot, std::span<const std::uint8_t> image) {
    if (slot < 1 || slot > static_cast<int>(kSlotCount)) return;
    std::vector<std::uint8_t> log(kRegistratorLogSize, 0xFF);
    std::copy_n(image.begin(), std::min(image.size(), log.size()), log.begin());
    writeMemory(slotOffset(slot), log);
}

void Device::loadLogImage(std::span<const std::uint8_t> image) {
    std::lock_guard lock(m_mutex);
    if (m_state->kind != DeviceKind::Controller) return;
    m_state->applyLog(parseFlsImage(std::vector<std::uint8_t>(image.begin(), image.end())));
}

bool Device::clearPending() const {
    std::lock_guard lock(m_mutex);
    m_state->applyPendingClear();
    return m_state->clearAt.has_value();
}

void Device::setClock(const ClockRegisters& registers, bool running) {
    std::lock_guard lock(m_mutex);
    m_state->clock.set(registers, running);
}

ClockRegisters Device::clock() const {
    std::lock_guard lock(m_mutex);
    return m_state->clock.current();
}

std::array<std::uint8_t, 22> Device::keyBytes() const {
    std::lock_guard lock(m_mutex);
    return m_state->key;
}

void Device::setKeyBytes(const std::array<std::uint8_t, 22>& bytes) {
    std::lock_guard lock(m_mutex);
    m_state->key = bytes;
}

RegisterBank& Device::registers() { return m_state->bank; }

}  // namespace lumo::sim
