#pragma once
// The holding registers of a simulated device: a map from register number to a stored value
// or to handlers, so that each behaviour (firmware version, clock, setpoints, state, start/stop)
// adds its own registers without the Modbus core knowing them.
//
// Handlers run under the device's lock: they must not call back into the Device.
// Exception codes follow Modbus: 2 = illegal data address, 3 = illegal data value,
// 4 = slave device failure (the controller's answer while under local control).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace lumo::sim {

inline constexpr std::uint8_t kIllegalFunction = 1;
inline constexpr std::uint8_t kIllegalAddress = 2;
inline constexpr std::uint8_t kIllegalValue = 3;
inline constexpr std::uint8_t kDeviceFailure = 4;

class RegisterBank {
public:
    // Computes a register's value at the moment of a read.
    using ReadHandler = std::function<std::uint16_t()>;
    // Takes a written value; returns an exception code to refuse it, nullopt to accept.
    using WriteHandler = std::function<std::optional<std::uint8_t>(std::uint16_t value)>;

    struct ReadResult {
        std::vector<std::uint16_t> values;  // filled when exception is nullopt
        std::optional<std::uint8_t> exception;
    };

    // A plain register holding a value; writable ones store what is written.
    void define(std::uint16_t reg, std::uint16_t value, bool writable = false);
    // Consecutive plain registers starting at first.
    void defineRange(std::uint16_t first, std::span<const std::uint16_t> values, bool writable = false);
    // A register with handlers; a register without a write handler is read-only.
    void defineHandled(std::uint16_t reg, ReadHandler read, WriteHandler write = {});
    void remove(std::uint16_t reg);

    bool contains(std::uint16_t reg) const;
    // The stored value (a handled register reports its read handler's value); nullopt if absent.
    std::optional<std::uint16_t> value(std::uint16_t reg) const;
    // Stores a value without the write rules (tests, device behaviour); defines the register
    // as read-only when it did not exist.
    void set(std::uint16_t reg, std::uint16_t value);

    // Function 3: every register of the range must exist, else exception 2.
    ReadResult read(std::uint16_t first, std::uint16_t count) const;
    // Functions 6 and 16: every register must exist and be writable (else exception 2, nothing
    // written); then the values go in, in order, until a handler refuses one (its code).
    std::optional<std::uint8_t> write(std::uint16_t first, std::span<const std::uint16_t> values);

private:
    struct Register {
        std::uint16_t value = 0;
        bool writable = false;
        ReadHandler onRead;
        WriteHandler onWrite;
    };
    std::map<std::uint16_t, Register> m_registers;
};

}  // namespace lumo::sim
