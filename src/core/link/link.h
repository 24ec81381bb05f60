#pragma once
// The link state: the one open serial port, the live slave address and speed, the link
// status, and the port lock, as one object that every device operation is handed.
//
// The live values are written only by the link test (link_test.h), while the programs
// keep every device command disabled; they are atomics so reading them from any thread is
// sound. The port itself is only touched under the port lock.

#include "core/link/link_monitor.h"
#include "core/link/port_lock.h"
#include "core/link/serial_port.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>

namespace lumo::link {

// Which kind of device the last link test found.
enum class LinkStatus : int {
    Unknown = -1,  // no link test has run yet
    None = 0,      // no device answered
    Controller = 1,
    Registrator = 2,
    Key = 3,  // electronic key
};

// The number of attempts almost every operation allows an exchange.
inline constexpr int kDefaultAttempts = 31;

// The failure text of setting a port's read time-outs; systemName as OpenedPort::nameUsed.
std::string timeoutsFailedText(const std::string& systemName);

// Shown when the port went away during an exchange (a USB adapter pulled out): "Порт NAME
// отключен" with the name the user chose.
std::string portLostText(const std::string& portName);

// Called for every frame that goes out (sent = true) or comes in (the bytes one read
// returned, possibly none), under the port lock.
using FrameTrace = std::function<void(bool sent, std::span<const std::uint8_t> bytes)>;

class Link {
public:
    // lockName: the port lock's name; by default "Mutex_PortLumo_" + the user name.
    Link();
    explicit Link(std::string lockName);
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // Takes over an opened port (closing any previous one); portName is the name the
    // user chose, shown in status texts. Waits for the port lock.
    void attachPort(std::unique_ptr<SerialPort> port, std::string portName);
    // Closes the port, if one is open. Waits for the port lock.
    void closePort();
    // Both answer at once, even while an exchange holds the port lock.
    bool isOpen() const { return m_open.load(); }
    // The user-facing name of the open port, "" when none is open.
    std::string portName() const;

    // Port set-up under the port lock. Fails with Fault::PortUnavailable when no port is
    // open, it was lost or the system refuses; the text names the port as the system knows
    // it (SerialPort::name): "Ошибка записи временных интервалов для порта: NAME",
    // "Ошибка чтения кофигурации порта: NAME", "Ошибка настройки порта: NAME".
    Outcome setTimeouts(const ReadTimeouts& timeouts);
    Result<LineSettings> readLineSettings();
    Outcome applyLineSettings(const LineSettings& settings);

    std::uint8_t address() const { return m_address.load(); }
    void setAddress(std::uint8_t address) { m_address.store(address); }
    int speed() const { return m_speed.load(); }
    void setSpeed(int speed) { m_speed.store(speed); }
    LinkStatus status() const { return m_status.load(); }
    void setStatus(LinkStatus status) { m_status.store(status); }

    PortLock& portLock() { return m_lock; }
    void setFrameTrace(FrameTrace trace);
    // Every request and answer, with its attempt and answer time, goes to the observer (the
    // link monitor, lumo-cli --trace); null: none. Waits for this process's exchanges, so
    // once it returns the previous observer is no longer called.
    void setObserver(LinkObserver* observer);

    // A flag that ends every wait for the port lock and every exchange at its next attempt,
    // besides an exchange's own stop flag (the CLI's Ctrl+C/SIGTERM). Null: none.
    void setInterruptFlag(const std::atomic<bool>* flag) { m_interrupt.store(flag); }
    // The longest wait for the port lock without a sign of work from its holder: what the
    // longest exchange at the live speed may hold it (31 attempts of a 133-byte read with a
    // 100 ms pause each) and a second more. Holders mark every attempt, and one attempt
    // takes at most 2.3 s at 1200 baud, so a holder at work is never taken for a hung one.
    std::chrono::milliseconds lockWaitLimit() const;
    // Tests shorten the wait; zero restores the computed limit.
    void setLockWaitLimit(std::chrono::milliseconds limit) { m_lockWaitLimitOverride.store(limit.count()); }
    // True once the open port has gone from the system (SerialPort::lost): every exchange
    // since ended at once, without its repeats, and so will every later one until a port
    // is attached again (a new link test). Answers at once, from any thread.
    bool portLost() const { return m_portLost.load(); }
    // The user-facing name of the port that went (kept after closePort), "" when none did.
    std::string lostPortName() const;
    // Called once, from the exchange's thread, when the port is found gone; by the programs
    // to say so whatever the operation's own failure text is.
    void setPortLostNotice(std::function<void(const std::string& portName)> notice);

    // True once an exchange gave up waiting for the port lock (see kTextPortHeldByUser);
    // the next exchange that gets the lock clears it.
    bool lockWaitTimedOut() const { return m_lockTimedOut.load(); }

    // One request/answer pair under the port lock: write the whole request, then read up
    // to `expected` bytes (at most answer.size()) into the answer buffer. Repeated only
    // while a read returns no byte at all, up to maxAttempts (at least one) attempts; any
    // byte ends the loop, even a short or malformed answer.
    // Whatever is waiting in the input before a request is discarded: an answer that came
    // after its read gave up must not be taken for the answer to the next request. When an
    // answer came only to a repeated request, the answer to the other copy may still be on
    // its way: the line is read until it is quiet for the read time-outs, still under the
    // lock, and what came is dropped.
    // When `stop` is given it is looked at before every attempt; once set no further
    // attempt is made. The wait for the port lock ends on `stop`, on the interrupt flag
    // and after lockWaitLimit() (0 returned; lockWaitTimedOut() tells the last case).
    // pauseAfterAttemptMs: a pause after every attempt, the lock still held (cut short by
    // the stop flag). Returns the count read by the last attempt; 0 = no answer, and 0
    // without an attempt, nor a wait for the port lock, when no port is open. With nothing
    // to read (expected 0) the request is written once.
    std::size_t exchange(std::span<const std::uint8_t> request, std::span<std::uint8_t> answer, std::size_t expected,
                         int maxAttempts, const std::atomic<bool>* stop = nullptr, int pauseAfterAttemptMs = 0);

    // The same, telling also how many times the request went out: a request that moves the
    // device on (a window block read) and went more than once may have moved it twice.
    struct Exchanged {
        std::size_t got = 0;
        int attempts = 0;
    };
    Exchanged exchangeCounted(std::span<const std::uint8_t> request, std::span<std::uint8_t> answer,
                              std::size_t expected, int maxAttempts, const std::atomic<bool>* stop = nullptr,
                              int pauseAfterAttemptMs = 0);

private:
    // Discards what came after the answer to a repeated request; under the lock.
    void drainLateAnswer(std::size_t expected);
    // Looks whether the port has gone and records it; under the lock. True when gone.
    bool checkLost();

    PortLock m_lock;
    std::unique_ptr<SerialPort> m_port;  // guarded by m_lock
    FrameTrace m_trace;                  // guarded by m_lock
    LinkObserver* m_observer = nullptr;  // guarded by m_lock
    void notify(LinkEvent::Kind kind, std::span<const std::uint8_t> bytes, int attempt,
                std::chrono::microseconds answerTime = {});
    // Whether a port is open and its name can be asked without waiting for the port lock,
    // which a long exchange may hold for seconds.
    mutable std::mutex m_nameMutex;
    std::string m_portName;  // guarded by m_nameMutex
    std::atomic<bool> m_open{false};
    std::atomic<std::uint8_t> m_address{1};
    std::atomic<int> m_speed{0};
    std::atomic<LinkStatus> m_status{LinkStatus::Unknown};
    std::atomic<const std::atomic<bool>*> m_interrupt{nullptr};
    std::atomic<std::chrono::milliseconds::rep> m_lockWaitLimitOverride{0};
    std::atomic<bool> m_lockTimedOut{false};
    std::atomic<bool> m_portLost{false};
    std::string m_lostPortName;                                // guarded by m_nameMutex
    std::function<void(const std::string&)> m_portLostNotice;  // guarded by m_nameMutex
};

// The controller's firmware version (register 0x0300): 7 bytes with a matching CRC, the
// version being answer bytes 3 and 4, high first (1421 for "14.21"). The address and
// function bytes of the answer are not compared. nullopt on no answer, a short answer or a
// wrong CRC. Up to 31 attempts.
std::optional<std::uint16_t> readFirmwareVersion(Link& link, const std::atomic<bool>* stop = nullptr);

}  // namespace lumo::link
