#pragma once
// The inside of a simulated Device: its registers, memory and the behaviour of its kind.
// Every member is used under the Device's lock. The memory is made when first used.

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/model/param_record.h"
#include "sim/controller_clock.h"
#include "sim/event_memory.h"
#include "sim/register_bank.h"
#include "sim/sim.h"

namespace lumo::sim {

inline constexpr std::uint16_t kFirmwareRegister = 0x0300;
inline constexpr std::uint16_t kWindowHigh = 0x1901;
inline constexpr std::uint16_t kWindowLow = 0x1902;
inline constexpr std::uint16_t kWindowData = 0x1903;
inline constexpr std::uint16_t kClearCommand = 0x3333;
inline constexpr std::size_t kSlotCount = 16;
inline constexpr std::size_t kFlashPage = 1056;
inline constexpr std::size_t kSlotBytes = 2 * 0x42000;  // word-addressed slots of 512 pages

// The older register map: the 12xx and 13xx families (built-in version lists).
bool isOlderFamilyVersion(std::uint16_t version);

class DeviceState {
public:
    DeviceState(DeviceKind kind, std::uint16_t version, DeviceOptions options);

    // The answer to a valid request addressed to this device, faults aside; empty = silence.
    std::vector<std::uint8_t> process(std::span<const std::uint8_t> request);
    static bool isBlockRead(std::span<const std::uint8_t> request);

    // Memory with a pending clear applied first.
    std::vector<std::uint8_t>& memory();
    std::size_t windowOffset();
    void applyPendingClear();
    // Controller: the event memory and header registers from a log (see Device::loadLogImage).
    void applyLog(const FlsContents& log);

    DeviceKind kind;
    std::uint16_t version;
    bool older;
    DeviceOptions options;
    RegisterBank bank;
    std::uint32_t window = 0;  // controller: byte address; registrator: 16-bit word address
    ControllerClock clock;
    std::optional<std::chrono::steady_clock::time_point> clearAt;
    std::array<std::uint8_t, 22> key{};
    // Function 5 (write single coil): refuses with an exception code or accepts (nullopt);
    // without a handler every coil is an illegal address.
    std::function<std::optional<std::uint8_t>(std::uint16_t coil, bool on)> coilWrite;

    // Counters.
    std::size_t requests = 0, answers = 0, ignored = 0;
    std::deque<std::vector<std::uint8_t>> history;
    int silentLeft = 0;
    int passLeft = 0;
    int timesLeft = -1;  // -1: no limit
    int blocksAnswered = 0;
    int mutedAfter = 0;  // faulty answers given under the mute-after fault
    bool muted = false;  // the mute-after fault has struck: nothing is answered any more
    std::uint32_t noiseSeed = 0x2545F491u;

private:
    void setUpController(const std::optional<FlsContents>& log);
    // A setpoint write the controller acts on at once: (11, 7) its network address, (11, 8)
    // its exchange speed (an index into the cell's list of speeds).
    void linkSettingWritten(int group, int param, const model::ParamRecord& record, std::uint16_t word);
    bool refusedUnderLocalControl(std::span<const std::uint8_t> request) const;
    void setUpRegistrator(const std::optional<FlsContents>& log);
    void setUpKey();
    void ensureMemory();
    void applyHeaderValues(const LogHeaderValues& values);
    static std::uint16_t padRegisterOf(bool olderFamily);
    static std::uint16_t wellRegisterOf(bool olderFamily);
    void defineWindow();
    void defineClock(std::uint16_t first);
    std::vector<std::uint8_t> blockRead(std::span<const std::uint8_t> request, std::uint16_t count);
    std::vector<std::uint8_t> processKey(std::span<const std::uint8_t> request);
    std::vector<std::uint8_t> processRegisters(std::span<const std::uint8_t> request);

    std::vector<std::uint8_t> m_memory;
    std::vector<std::uint8_t> m_slotLog;  // registrator: the log file's image for slot 1
};

}  // namespace lumo::sim
