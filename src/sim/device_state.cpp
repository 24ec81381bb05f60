#include "sim/device_state.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/model/family_map.h"
#include "sim/frames.h"
#include "sim/setpoint_registers.h"
#include "sim/state_registers.h"

namespace lumo::sim {
namespace {

// Where the header's fifteen measured values live, per register map (0 = none).
constexpr std::uint16_t kMeasured14xx[15] = {0x5008, 0x5009, 0x500A, 0x500C, 0x500D, 0x5013, 0x5015, 0x5016,
                                             0x5019, 0x501B, 0x501C, 0x501D, 0x501E, 0x501F, 0x5020};
constexpr std::uint16_t kMeasuredOlder[15] = {0x1E04, 0x1E05, 0x1E06, 0x1E00, 0x1E01, 0x1E02, 0,     0,
                                              0,      0,      0x1E0F, 0x0401, 0x0501, 0x0601, 0x0701};

void defineZeros(RegisterBank& bank, std::uint16_t first, int count) {
    for (int i = 0; i < count; ++i) bank.define(static_cast<std::uint16_t>(first + i), 0);
}

std::optional<FlsContents> loadLog(const std::string& path) {
    if (path.empty()) return std::nullopt;
    return readFlsFile(path);
}

}  // namespace

bool isOlderFamilyVersion(std::uint16_t version) {
    // The firmware's register map is fixed by the version itself, whatever a PC's SPO.ini
    // says, so the built-in family lists decide.
    static const model::FamilyMap builtIn;
    const auto family = builtIn.familyOf(version);
    return family && *family < 1400;
}

DeviceState::DeviceState(DeviceKind k, std::uint16_t v, DeviceOptions o)
    : kind(k), version(v), older(false), options(std::move(o)), clock(false) {
    const std::optional<FlsContents> log = loadLog(options.logFile);
    silentLeft = options.faults.silentAttempts;
    passLeft = options.faults.passFirst;
    timesLeft = options.faults.times;
    switch (kind) {
    case DeviceKind::Controller:
        if (version == 0) version = log && log->header ? log->header->version : 1421;
        older = isOlderFamilyVersion(version);
        clock = ControllerClock(older);
        setUpController(log);
        break;
    case DeviceKind::Registrator: setUpRegistrator(log); break;
    case DeviceKind::Key: setUpKey(); break;
    }
}

void DeviceState::defineWindow() {
    bank.defineHandled(
        kWindowHigh, [this] { return static_cast<std::uint16_t>(window >> 16); },
        [this](std::uint16_t value) -> std::optional<std::uint8_t> {
            window = (window & 0xFFFFu) | (static_cast<std::uint32_t>(value) << 16);
            return std::nullopt;
        });
    bank.defineHandled(
        kWindowLow, [this] { return static_cast<std::uint16_t>(window & 0xFFFF); },
        [this](std::uint16_t value) -> std::optional<std::uint8_t> {
            window = (window & 0xFFFF0000u) | value;
            return std::nullopt;
        });
}

void DeviceState::defineClock(std::uint16_t first) {
    for (int i = 0; i < 6; ++i) {
        bank.defineHandled(
            static_cast<std::uint16_t>(first + i), [this, i] { return clock.current()[static_cast<std::size_t>(i)]; },
            [this, i](std::uint16_t value) -> std::optional<std::uint8_t> {
                // Under local control the controller refuses to be set from outside.
                if (options.localControl) return kDeviceFailure;
                clock.setRegister(i, value);
                return std::nullopt;
            });
    }
}

void DeviceState::setUpController(const std::optional<FlsContents>& log) {
    defineWindow();
    // Group 3: version (read-only), pad and well (setpoints).
    for (int p = 0; p < 7; ++p) bank.define(static_cast<std::uint16_t>(0x0300 + p), 0, p != 0);
    bank.set(kFirmwareRegister, version);
    const std::uint16_t padRegister = padRegisterOf(older);
    const std::uint16_t wellRegister = wellRegisterOf(older);
    if (older) {
        defineZeros(bank, 0x1E00, 19);
        for (std::uint16_t block : {0x0400, 0x0500, 0x0600, 0x0700}) defineZeros(bank, block, 12);
        // 0x0B06.. are setpoints of group 11 (the network address and speed among them).
        defineClock(0x0B00);
    } else {
        // The state block mirrors the identification setpoints.
        bank.defineHandled(0x5000, [this] { return *bank.value(kFirmwareRegister); });
        bank.defineHandled(0x5001, [this, padRegister] { return *bank.value(padRegister); });
        bank.defineHandled(0x5002, [this, wellRegister] { return *bank.value(wellRegister); });
        defineZeros(bank, 0x5003, 30);
        defineClock(0x515D);
    }
    defineStateRegisters(*this);
    DefineSetpointRegisters(bank, version,
                            [this](int group, int param, const model::ParamRecord& record, std::uint16_t word) {
                                linkSettingWritten(group, param, record, word);
                            });
    defineRemainingStateRegisters(*this);
    if (log) {
        applyLog(*log);
    } else {
        // The memory itself is generated when first used: most uses of a simulated
        // controller never read its log.
        applyHeaderValues(LogHeaderValues{});
    }
}

void DeviceState::linkSettingWritten(int group, int param, const model::ParamRecord& record, std::uint16_t word) {
    if (group != 11) return;
    if (param == 7) {
        // The answer to this write has already been framed with the old address; from the
        // next request on the controller listens at the new one.
        const unsigned address = word & 0xFFu;
        if (address >= 1 && address <= 247) options.address = static_cast<std::uint8_t>(address);
    } else if (param == 8 && word < record.labels.size()) {
        // The list's text is the speed in baud ("9600"); the controller goes over to it
        // after this answer.
        const std::string& label = record.labels[word];
        const auto first = label.find_first_not_of(' ');
        if (first == std::string::npos) return;
        int baud = 0;
        const auto [end, ec] = std::from_chars(label.data() + first, label.data() + label.size(), baud);
        if (ec == std::errc() && baud > 0) options.listenBaud = baud;
        (void)end;
    }
}

bool DeviceState::refusedUnderLocalControl(std::span<const std::uint8_t> request) const {
    if (kind != DeviceKind::Controller || !options.localControl) return false;
    const std::uint8_t function = request[1];
    if (function == 5) return true;  // start and stop
    if (function != 6 && function != 16) return false;
    // Reading the log still works: the memory window is no control.
    const std::uint16_t reg = be16(request, 2);
    return reg < kWindowHigh || reg > kWindowData;
}

std::uint16_t DeviceState::padRegisterOf(bool olderFamily) { return olderFamily ? 0x0306 : 0x0301; }
std::uint16_t DeviceState::wellRegisterOf(bool olderFamily) { return olderFamily ? 0x0301 : 0x0302; }

void DeviceState::applyHeaderValues(const LogHeaderValues& values) {
    bank.set(padRegisterOf(older), values.pad);
    bank.set(wellRegisterOf(older), values.well);
    const std::uint16_t* measured = older ? kMeasuredOlder : kMeasured14xx;
    for (std::size_t i = 0; i < values.measured.size(); ++i)
        if (measured[i] != 0) bank.set(measured[i], values.measured[i]);
}

void DeviceState::applyLog(const FlsContents& log) {
    m_memory.assign(kEventMemorySize, 0xFF);
    std::copy_n(log.eventArea.begin(), std::min(log.eventArea.size(), kEventMemorySize), m_memory.begin());
    if (!log.header) return;
    // The controller a log was read from: its identification, measured values and clock
    // (header clock order: second, minute, hour, day, month, year - 2000).
    applyHeaderValues(*log.header);
    const auto& c = log.header->clock;
    const ClockFields f{2000 + c[5], c[4], c[3], c[2], c[1], c[0]};
    clock.set(clock.toRegisters(f), true);
}

void DeviceState::setUpRegistrator(const std::optional<FlsContents>& log) {
    defineWindow();
    // The flash is made when first used: the link test never reads it.
    if (log)
        m_slotLog.assign(log->image.begin(), log->image.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                                      log->image.size(), kRegistratorLogSize)));
}

void DeviceState::ensureMemory() {
    if (!m_memory.empty()) return;
    if (kind == DeviceKind::Controller) {
        const LogHeaderValues defaults;
        m_memory = generatedEventMemory(version, defaults.pad, defaults.well);
    } else if (kind == DeviceKind::Registrator) {
        m_memory.assign(kSlotCount * kSlotBytes, 0xFF);
        std::size_t slot = 0;
        if (!m_slotLog.empty()) {
            std::copy(m_slotLog.begin(), m_slotLog.end(), m_memory.begin());
            m_slotLog.clear();
            ++slot;
        }
        for (int i = 1; i <= options.generatedLogs && slot < kSlotCount; ++i, ++slot) {
            const auto image = generatedLogImage(i);
            std::copy(image.begin(), image.end(), m_memory.begin() + static_cast<std::ptrdiff_t>(slot * kSlotBytes));
        }
    }
}

void DeviceState::setUpKey() {
    // Level "Меню" and the identifier "СМЕНА 2" in the OEM code page.
    const std::uint8_t id[] = {0x91, 0x8C, 0x85, 0x8D, 0x80, 0x20, 0x32};
    key.fill(0);
    key[0] = 2;
    std::copy(std::begin(id), std::end(id), key.begin() + 2);
}

void DeviceState::applyPendingClear() {
    ensureMemory();
    if (clearAt && std::chrono::steady_clock::now() >= *clearAt) {
        std::fill(m_memory.begin(), m_memory.end(), std::uint8_t{0xFF});
        clearAt.reset();
    }
}

std::vector<std::uint8_t>& DeviceState::memory() {
    applyPendingClear();
    return m_memory;
}

std::size_t DeviceState::windowOffset() {
    ensureMemory();
    if (m_memory.empty()) return 0;
    const std::size_t bytes = kind == DeviceKind::Registrator ? 2 * static_cast<std::size_t>(window) : window;
    return bytes % m_memory.size();
}

bool DeviceState::isBlockRead(std::span<const std::uint8_t> request) {
    return request.size() == 8 && request[1] == 3 && be16(request, 2) == kWindowData;
}

std::vector<std::uint8_t> DeviceState::blockRead(std::span<const std::uint8_t> request, std::uint16_t count) {
    applyPendingClear();
    std::size_t offset = windowOffset();
    std::size_t n = 2u * count;
    // The registrator's flash is read page by page: a read never crosses a page boundary.
    if (kind == DeviceKind::Registrator) n = std::min(n, kFlashPage - offset % kFlashPage);
    std::vector<std::uint8_t> out{request[0], 3, static_cast<std::uint8_t>(n)};
    for (std::size_t i = 0; i < n; ++i) out.push_back(m_memory[(offset + i) % m_memory.size()]);
    window += static_cast<std::uint32_t>(kind == DeviceKind::Registrator ? n / 2 : n);
    appendFrameCrc(out);
    return out;
}

std::vector<std::uint8_t> DeviceState::process(std::span<const std::uint8_t> request) {
    if (kind == DeviceKind::Key) return processKey(request);
    return processRegisters(request);
}

std::vector<std::uint8_t> DeviceState::processRegisters(std::span<const std::uint8_t> request) {
    const std::uint8_t address = request[0];
    const std::uint8_t function = request[1];
    // Under local control the station takes no commands and no settings from outside.
    if (request.size() >= 4 && refusedUnderLocalControl(request))
        return exceptionFrame(address, function, kDeviceFailure);
    switch (function) {
    case 3: {
        if (request.size() != 8) return exceptionFrame(address, function, kIllegalValue);
        const std::uint16_t first = be16(request, 2);
        const std::uint16_t count = be16(request, 4);
        if (count == 0 || count > 125) return exceptionFrame(address, function, kIllegalValue);
        if (first == kWindowData) return blockRead(request, count);
        const auto result = bank.read(first, count);
        if (result.exception) return exceptionFrame(address, function, *result.exception);
        std::vector<std::uint8_t> out{address, 3, static_cast<std::uint8_t>(2 * count)};
        for (std::uint16_t v : result.values) putBe16(out, v);
        appendFrameCrc(out);
        return out;
    }
    case 6: {
        if (request.size() != 8) return exceptionFrame(address, function, kIllegalValue);
        const std::uint16_t reg = be16(request, 2);
        const std::uint16_t value = be16(request, 4);
        if (kind == DeviceKind::Registrator && reg == kWindowData) {
            if (value != kClearCommand) return exceptionFrame(address, function, kIllegalValue);
            clearAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.clearDelayMs);
            applyPendingClear();
        } else if (auto refused = bank.write(reg, std::span(&value, 1))) {
            return exceptionFrame(address, function, *refused);
        }
        return {request.begin(), request.end()};
    }
    case 5: {
        if (request.size() != 8) return exceptionFrame(address, function, kIllegalValue);
        const std::uint16_t value = be16(request, 4);
        if (value != 0xFF00 && value != 0x0000) return exceptionFrame(address, function, kIllegalValue);
        if (!coilWrite) return exceptionFrame(address, function, kIllegalAddress);
        if (auto refused = coilWrite(be16(request, 2), value == 0xFF00))
            return exceptionFrame(address, function, *refused);
        return {request.begin(), request.end()};
    }
    case 16: {
        if (request.size() < 9) return exceptionFrame(address, function, kIllegalValue);
        const std::uint16_t first = be16(request, 2);
        const std::uint16_t count = be16(request, 4);
        const std::size_t byteCount = request[6];
        if (count == 0 || count > 123 || byteCount != 2u * count || request.size() != 9 + byteCount)
            return exceptionFrame(address, function, kIllegalValue);
        std::vector<std::uint16_t> values;
        for (std::size_t i = 0; i < count; ++i) values.push_back(be16(request, 7 + 2 * i));
        if (auto refused = bank.write(first, values)) return exceptionFrame(address, function, *refused);
        std::vector<std::uint8_t> out(request.begin(), request.begin() + 6);
        appendFrameCrc(out);
        return out;
    }
    default: return exceptionFrame(address, function, kIllegalFunction);
    }
}

std::vector<std::uint8_t> DeviceState::processKey(std::span<const std::uint8_t> request) {
    const std::uint8_t address = request[0];
    const std::uint8_t function = request[1];
    if (function == 3) {
        if (request.size() != 8) return exceptionFrame(address, function, kIllegalValue);
        if (be16(request, 2) != 0 || be16(request, 4) != 0) return exceptionFrame(address, function, kIllegalAddress);
        // Sized up front: growing a three-byte vector by insert trips a false GCC 12
        // -Warray-bounds at -O2.
        std::vector<std::uint8_t> out(3 + key.size());
        out[0] = address;
        out[1] = 3;
        out[2] = 22;
        std::copy(key.begin(), key.end(), out.begin() + 3);
        appendFrameCrc(out);
        return out;
    }
    if (function == 16) {
        // The key takes eleven registers with no byte count before the data.
        if (request.size() != 30) return {};
        if (be16(request, 2) != 0 || be16(request, 4) != 11) return exceptionFrame(address, function, kIllegalAddress);
        std::copy_n(request.begin() + 6, key.size(), key.begin());
        std::vector<std::uint8_t> out(request.begin(), request.begin() + 6);
        appendFrameCrc(out);
        return out;
    }
    return exceptionFrame(address, function, kIllegalFunction);
}

}  // namespace lumo::sim
