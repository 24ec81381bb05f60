#pragma once
// How the core reports that an operation failed: one way, in every library.
//
// An Outcome is success, or a failure made of a Fault (what kind of failure, for a caller
// that acts on it: try again after NoAnswer, offer to overwrite after Exists) and the text the
// user is shown. The text is complete and in the user's language; a caller adds a caption or a
// file name around it at most, and never makes up a text of its own from the fault.
//
// Result<T> is an Outcome with the operation's value. On success the value is the result.
// On failure it is T's default, unless the operation's header says what part of the work it
// still holds (a log read that saved three files before the line went silent names those
// three); a caller never has to guess.
//
// Both types are [[nodiscard]] and the build turns a dropped one into an error
// (-Werror=unused-result): a failure cannot be ignored by accident. Where a caller has
// decided that a failure changes nothing, it says so with `.ignore()` and a comment why.
//
// Pure queries that may find nothing (a number that does not parse, a name with no entry)
// return std::optional: there is no failure to explain, the caller knows what it asked.

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

namespace lumo {

enum class Fault : std::uint8_t {
    None = 0,
    Stopped,          // the user stopped it; the text may be empty
    NoAnswer,         // the device said nothing in time
    WrongAnswer,      // an answer failed its checks: CRC, address, function, length, echo
    DeviceRefused,    // the device answered with a Modbus exception
    PortUnavailable,  // the port cannot be opened, is taken, or vanished
    CannotRead,       // a file or folder cannot be read (missing, locked, too large)
    CannotWrite,      // a file or folder cannot be written, or the write did not last
    BadFormat,        // a file or text of no known format, or damaged
    BadValue,         // a value out of its range, or not a number
    NotFound,         // what was asked for is not there
    Exists,           // the target is there already
    Mismatch,         // what was read back differs from what was written
    Unsupported,      // not for this device, family or version
    Busy,             // another operation or program holds it
    OutOfMemory,      // the memory for the work could not be had
    LinkChanged,      // the device listens at other link settings now (a write changed its speed)
};

class [[nodiscard]] Outcome {
public:
    // Success.
    Outcome() = default;
    static Outcome success() { return {}; }
    // A failure. Fault::None is taken as a failure without a kind: it still is no success.
    static Outcome failure(Fault fault, std::string text) {
        Outcome o;
        o.m_failed = true;
        o.m_fault = fault;
        o.m_text = std::move(text);
        return o;
    }

    bool ok() const noexcept { return !m_failed; }
    explicit operator bool() const noexcept { return ok(); }
    Fault fault() const noexcept { return m_fault; }
    bool is(Fault fault) const noexcept { return m_failed && m_fault == fault; }
    // Empty on success.
    const std::string& text() const noexcept { return m_text; }
    // A caller that decided the failure changes nothing says so here.
    void ignore() const noexcept {}

private:
    bool m_failed = false;
    Fault m_fault = Fault::None;
    std::string m_text;
};

template <class T>
class [[nodiscard]] Result {
    static_assert(!std::is_same_v<std::decay_t<T>, Outcome>, "Result<Outcome> says nothing an Outcome does not");

public:
    // Success with a value.
    Result(T value) : m_value(std::move(value)) {}
    // A failure, or (with a success Outcome) a success with the value given.
    Result(Outcome outcome, T value = T{}) : m_outcome(std::move(outcome)), m_value(std::move(value)) {}

    bool ok() const noexcept { return m_outcome.ok(); }
    explicit operator bool() const noexcept { return ok(); }
    const Outcome& outcome() const noexcept { return m_outcome; }
    Fault fault() const noexcept { return m_outcome.fault(); }
    bool is(Fault fault) const noexcept { return m_outcome.is(fault); }
    const std::string& text() const noexcept { return m_outcome.text(); }
    void ignore() const noexcept {}

    T& value() & noexcept { return m_value; }
    const T& value() const& noexcept { return m_value; }
    // From a temporary the value is moved out, not referred to: `for (x : f().value())` stays valid.
    T value() && { return std::move(m_value); }
    T* operator->() noexcept { return &m_value; }
    const T* operator->() const noexcept { return &m_value; }
    T& operator*() & noexcept { return m_value; }
    const T& operator*() const& noexcept { return m_value; }

private:
    Outcome m_outcome;
    T m_value;
};

}  // namespace lumo
