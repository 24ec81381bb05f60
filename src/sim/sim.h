#pragma once
// The device simulator: an in-process controller, registrator or electronic key that speaks
// Modbus RTU exactly as the real devices do, reachable through the link layer as ports named
// "sim:..." (see registerSimPorts), and served on a pseudo-terminal by the lumo-sim program.
//
// Port names (the options after the device are optional, in any order, separated by ':'):
//   sim:controller:VERSION[:opt...]   a controller with that firmware version (e.g. 1421);
//                                     the version decides the register map of its family
//   sim:registrator[:opt...]          a registrator (16 log slots)
//   sim:key[:opt...]                  an electronic key
// Options:
//   address=N        slave address 1..247 (default 1)
//   baud=N           answer only requests sent at this speed (default: any speed)
//   lines=on|off|any answer only with DTR/RTS asserted / released / either
//                    (defaults: registrator on, controller off, key any)
//   pacing           answers take their wire time, 11 bits a byte at the port's speed
//   clear-delay=MS   registrator: time from the clear command until the memory reads empty
//                    (default 15000)
//   logs=N           registrator: N generated logs after the log file's slot (default 3:
//                    a 1421 log, a 1304 log without header, a 1412 log; logs=0: empty)
//   local-control    controller: the station is under local control (see setLocalControl)
//   log=PATH         an .fls file: the controller's event memory (and header registers),
//                    or the registrator's log slot 1; must come last (PATH may hold ':')
//   silent=N         fault: no answer to the first N requests
//   short            fault: answers are cut to half their length
//   wrong-crc        fault: the last CRC byte of every answer is inverted
//   exception=N      fault: every request is answered by exception code N
//   late             fault: answers arrive after the reader's time-out
//   silence-after=N  fault: window block reads are not answered after the first N
//   mute-after=N     fault: after N requests the faults hit have been answered, the device
//                    answers nothing more at all, whatever the register
//   noise=N          fault: N bytes of line noise come before every answer
//   vanish           fault: the port goes away instead of answering, as a pulled USB adapter:
//                    every later read and write of that port fails (lumo-sim closes the
//                    pseudo-terminal and makes a new one at the same link)
//   only-register=R  the faults hit only requests whose first register is R (0x.. or decimal)
//   pass-first=N     the first N requests the faults would hit pass unharmed (a link test's
//                    probes, say, before the operation under test)
//   times=N          after those, the faults hit only N requests (one late answer, one
//                    "busy" exception); the rest pass unharmed
// e.g. "sim:controller:1304:address=5:baud=9600:lines=any:silent=2".
// The same name always reaches the same device for the whole process (state survives closing
// and reopening); a name is open on at most one port at a time, like a real serial port.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/link/serial_port.h"
#include "sim/register_bank.h"

namespace lumo::sim {

// Fault injection. Faults hit only valid requests addressed to the device; a request a
// device would not answer anyway stays unanswered. Counters start when faults are set.
struct Faults {
    int silentAttempts = 0;                       // no answer to the first N requests
    bool shortAnswer = false;                     // answer cut to shortLength bytes
    std::size_t shortLength = 0;                  // 0: half the answer's length
    bool wrongCrc = false;                        // last byte of the answer inverted
    std::optional<std::uint8_t> exception{};      // every request answered by this exception
    bool late = false;                            // in process: bytes come after the read gave up
    int lateDelayMs = 500;                        // lumo-sim on a pty: how much later they come
    int silenceAfterBlocks = -1;                  // block reads at 0x1903 unanswered after N
    int muteAfter = -1;                           // after N faulty answers, no answer to anything
    int noiseBytes = 0;                           // bytes of noise before each answer
    bool vanish = false;                          // the port goes away instead of answering
    std::optional<std::uint16_t> onlyRegister{};  // faults hit only requests at this first register
    int passFirst = 0;                            // the first N requests they would hit pass unharmed
    int times = -1;                               // after those, they hit only N requests (-1: all)
};

struct DeviceOptions {
    std::uint8_t address = 1;
    int listenBaud = 0;                   // 0 = any speed
    std::optional<bool> requiredLines{};  // true: DTR/RTS on; false: off; nullopt: either
    bool pacing = false;                  // answer takes its wire time, 11 bits a byte
    Faults faults;
    int clearDelayMs = 15000;   // registrator: clear command until memory reads empty
    std::string logFile;        // .fls file for the event memory (see class comment)
    int generatedLogs = 0;      // registrator: N generated logs, after the log file's slot
    bool localControl = false;  // controller: under local control (see setLocalControl)
};

// The generated logs a registrator holds unless told otherwise (see generatedLogImage).
inline constexpr int kDefaultRegistratorLogs = 3;

enum class DeviceKind { Controller, Registrator, Key };

// Default options of a device kind (lines: registrator on, controller off, key either;
// the registrator holds kDefaultRegistratorLogs generated logs).
DeviceOptions defaultOptions(DeviceKind kind);

class DeviceState;

// The six clock registers in the order of the family's block: older families hours, minutes,
// seconds, day, month, year-2000; 14xx families seconds, minutes, hours, day, month, year-2000.
using ClockRegisters = std::array<std::uint16_t, 6>;

// One simulated device. Every member is thread-safe.
//
// Controller memory: 512 KiB of event memory behind the window registers 0x1901 (address
// bits 31-16), 0x1902 (bits 15-0) and 0x1903 (each read of N registers returns the next 2N
// bytes and moves on; addresses wrap at the memory's end). With DeviceOptions::logFile the
// memory is the file's event area (after its 128-byte header when the file has one, padded
// with 0xFF) and the header values seed the version, pad, well, measured-value and clock
// registers; otherwise it holds a generated, realistic full ring of records of the version's
// family (log_generator.h) naming pad 12 and well 345, the registers' defaults. Its clock
// starts at the PC's local time and runs.
//
// Controller link settings: an accepted setpoint write of (11, 7) makes the controller listen
// at that slave address, and one of (11, 8) at the speed its list entry names (the listen
// speed, which the in-process port checks and lumo-sim paces at), from the next request on;
// the write itself is answered as it came.
//
// Registrator memory: 16 log slots; slot N starts at window address (N - 1) * 0x42000. The
// registrator's window address counts 16-bit words, so a slot spans 0x84000 bytes (512 flash
// pages of 1056 bytes) and holds a whole 524416-byte log; a block read returns at most the rest
// of the current page, which makes every 9th read from a slot start 32 bytes (37-byte answer).
// Writing 0x3333 to 0x1903 erases everything (0xFF) once the clear delay has passed; until
// then the old contents are read. Any other value written there gets exception 3.
//
// Key: answers only function 3 register 0 count 0 (27 bytes: 01 03 16, the 22 key bytes, CRC)
// and the 30-byte function-16 write without byte count (8-byte answer); any other function
// gets exception 1 (the link test's probe: 01 86 01 + CRC), other registers exception 2.
class Device {
public:
    // version: the controller's firmware version (0: from the log file's header, else 1421);
    // ignored for the registrator and the key. Throws std::runtime_error when
    // options.logFile cannot be read.
    Device(DeviceKind kind, std::uint16_t version, DeviceOptions options);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    DeviceKind kind() const;
    std::uint16_t firmwareVersion() const;
    bool olderFamily() const;  // the 12xx and 13xx families' register map
    DeviceOptions options() const;

    struct Reply {
        std::vector<std::uint8_t> bytes;  // empty = no answer
        bool late = false;                // the late fault applies to this answer
        bool vanish = false;              // the port goes away here (the vanish fault)
    };
    // Answers one complete request frame received under the given line settings. No answer
    // for a wrong CRC, another slave address, another speed than the listen speed, or modem
    // lines other than the required ones; faults are applied here (except the timing of late).
    Reply respond(std::span<const std::uint8_t> request, const link::LineSettings& lines);
    std::vector<std::uint8_t> handle(std::span<const std::uint8_t> request, const link::LineSettings& lines) {
        return respond(request, lines).bytes;
    }
    // Line settings this device answers under (for transports without modem lines or speed).
    link::LineSettings acceptedLines() const;

    // Configuration.
    void setFaults(const Faults& faults);  // also restarts the fault counters
    Faults faults() const;
    void setAddress(std::uint8_t address);
    void setListenBaud(int baud);
    void setRequiredLines(std::optional<bool> lines);
    void setPacing(bool on);
    void setClearDelay(std::chrono::milliseconds delay);
    // Controller under local control: every write (functions 6 and 16: setpoints, clock)
    // except the memory window's, and the start/stop coil (function 5), is refused with
    // exception 4, as the station takes no settings or commands from outside then.
    void setLocalControl(bool on);
    bool localControl() const;

    // Counters and history (requests addressed to this device with a valid CRC).
    std::size_t requestsSeen() const;
    std::size_t answersSent() const;
    std::size_t framesIgnored() const;                              // wrong CRC, other address, speed or lines
    std::vector<std::vector<std::uint8_t>> requestHistory() const;  // last 10000 at most
    void clearHistory();

    // Memory (byte offsets into the controller's event memory or the registrator's flash).
    // A generated memory is made on first use; prepareMemory makes it now, so that a first
    // block read is not slowed by it (lumo-sim calls it before it says it is ready).
    void prepareMemory();
    std::size_t memorySize() const;
    std::vector<std::uint8_t> readMemory(std::size_t offset, std::size_t count) const;
    void writeMemory(std::size_t offset, std::span<const std::uint8_t> bytes);
    std::uint32_t windowAddress() const;  // as set through 0x1901/0x1902 and moved by reads
    // Registrator: byte offset of slot 1..16; the log a reader gets from it (524416 bytes);
    // storing an .fls image (its first 524416 bytes) into a slot.
    static std::size_t slotOffset(int slot);
    std::vector<std::uint8_t> slotImage(int slot) const;
    void setSlotImage(int slot, std::span<const std::uint8_t> image);
    bool clearPending() const;  // a clear command is waiting for its delay
    // Controller: replaces the event memory with an .fls image's event area (after its header,
    // when it has one; cut or padded with 0xFF to 512 KiB) and, with a header, sets the pad,
    // well, measured values and a running clock from it (the version stays). No effect on
    // the registrator and the key (see setSlotImage).
    void loadLogImage(std::span<const std::uint8_t> image);

    // Controller clock: the six raw registers (may hold an invalid date); when running and
    // valid, the value advances with real time.
    void setClock(const ClockRegisters& registers, bool running);
    ClockRegisters clock() const;

    // Key contents: level, 0, identifier (20 bytes, OEM code page, zero padded).
    std::array<std::uint8_t, 22> keyBytes() const;
    void setKeyBytes(const std::array<std::uint8_t, 22>& bytes);

    // The holding registers, for code that adds registers (setpoints, state, start/stop).
    // Use it only inside withRegisters, which holds the device's lock.
    template <typename F>
    auto withRegisters(F&& f) {
        std::lock_guard lock(m_mutex);
        return f(registers());
    }

private:
    RegisterBank& registers();
    mutable std::mutex m_mutex;
    std::unique_ptr<DeviceState> m_state;
};

// A parsed port name (see the top of this file).
struct DeviceConfig {
    DeviceKind kind = DeviceKind::Controller;
    std::uint16_t version = 0;
    DeviceOptions options;
};
// Parses "sim:controller:1421:address=5"; nullopt with a message in *error when malformed.
std::optional<DeviceConfig> parsePortName(const std::string& name, std::string* error = nullptr);

// Registers the "sim:" scheme with the link layer. Idempotent.
void registerSimPorts();
// The names offered in port lists: sim:controller:1421, sim:registrator, sim:key.
std::vector<std::string> simPortNames();
// Opens a simulated port directly (what the "sim:" scheme does); null when the name is
// malformed or already open.
std::unique_ptr<link::SerialPort> openSimPort(const std::string& name);
// The device a sim port name reaches, created on first use; null for a malformed name.
std::shared_ptr<Device> deviceFor(const std::string& portName);
// Forgets every in-process device (tests); ports still open keep their device.
void resetDevices();

}  // namespace lumo::sim
