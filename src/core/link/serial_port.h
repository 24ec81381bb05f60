#pragma once
// The serial line as the link layer sees it. Every port (a real device, a Win32 COM port,
// an in-process simulated device) behaves the same way: writes are fire-and-forget, and a
// read returns as soon as the requested count has arrived or the read time-outs expire.
// Bytes that arrive after a read gave up stay queued and are returned by the next read,
// until the input is purged (the exchange does so before every request).

#include "core/text/outcome.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace lumo::link {

// Line settings the link test applies. The frame format is fixed: 8 data bits, no parity,
// 2 stop bits, no flow control, binary mode.
struct LineSettings {
    int baud = 9600;
    bool dtr = true;  // DTR asserted
    bool rts = true;  // RTS asserted
};

// Read time-outs in milliseconds, with Win32 COMMTIMEOUTS meaning:
// interval  - the longest gap allowed between two received bytes once one has come;
// total     - totalConstant + totalMultiplier * requested byte count, for the whole read.
// A zero interval or a zero total is not used; with both zero a read waits until the
// requested count has arrived.
struct ReadTimeouts {
    int intervalMs = 0;
    int totalMultiplierMs = 0;
    int totalConstantMs = 0;

    // The time-outs the link test sets for a speed: interval round(100000/speed) + 40,
    // multiplier 2 * round(10000/speed), constant 100 (rounded to nearest). A speed that
    // is not positive gets no interval and no multiplier, only the constant.
    static ReadTimeouts forSpeed(int speed);

    std::int64_t totalFor(std::size_t count) const {
        return totalConstantMs + static_cast<std::int64_t>(totalMultiplierMs) * static_cast<std::int64_t>(count);
    }
};

class SerialPort {
public:
    virtual ~SerialPort() = default;

    // The name the port was opened under (after any device-namespace prefix was added).
    virtual std::string name() const = 0;

    // Reads the port's current line settings; false when the system refuses.
    virtual bool readSettings(LineSettings& out) = 0;
    // Applies baud rate, 8N2 framing and the DTR/RTS levels; false when the system refuses.
    virtual bool applySettings(const LineSettings& settings) = 0;
    virtual bool setTimeouts(const ReadTimeouts& timeouts) = 0;

    // Writes the whole buffer; false on an error (callers do not act on it: the read that
    // follows simply sees no answer).
    virtual bool write(std::span<const std::uint8_t> bytes) = 0;
    // Reads up to buffer.size() bytes under the current time-outs; returns the count read.
    virtual std::size_t read(std::span<std::uint8_t> buffer) = 0;
    // Discards every byte received and not yet read (tcflush TCIFLUSH, PurgeComm
    // PURGE_RXCLEAR). Bytes still on their way arrive afterwards as usual.
    virtual void purgeInput() = 0;

    // True once the device has gone from the system (a USB adapter pulled out, a
    // pseudo-terminal whose other side closed): no read or write can succeed any more, and
    // only closing the port helps. Set by the failing read or write itself.
    virtual bool lost() const { return false; }
};

// Why a port did not open, as far as the system tells.
enum class OpenFailure { None, NoSuchPort, NoPermission, Busy, Other };

// An opened port, and the name that was handed to the system for it.
struct OpenedPort {
    std::unique_ptr<SerialPort> port;
    std::string nameUsed;  // the system name, e.g. "\\\\.\\COM12" on Windows for COM10 and above
    OpenFailure failure = OpenFailure::None;
};

// On failure: Fault::PortUnavailable with "Ошибка открытия порта: " + the name used, and the
// reason in brackets when it is known: "нет такого порта", "нет прав доступа (группа
// dialout)", "порт занят другой программой". The value then keeps the name used and the
// reason (no port).
using OpenResult = Result<OpenedPort>;

// Opens a port by name, exclusively. Names starting with a registered scheme prefix
// (see registerPortScheme) go to that scheme's factory; all others go to the system.
// POSIX: a port another program holds by TIOCEXCL, by a UUCP lock file (/run/lock/LCK..NAME,
// as minicom and picocom make) or by flock is refused as Busy; while open, the port is
// held in all three ways. A program that opens a port without any of them cannot be seen.
OpenResult openSerialPort(const std::string& name);

// A factory for ports that are not system devices, e.g. the in-process simulator ("sim:").
// It receives the whole name and returns null when it cannot open it.
using PortFactory = std::function<std::unique_ptr<SerialPort>(const std::string& name)>;
void registerPortScheme(const std::string& prefix, PortFactory factory);
// Names of the ports a scheme can offer in a port list (may be empty).
using PortLister = std::function<std::vector<std::string>()>;
// Registers a scheme together with the names it offers in the port list. Registering a
// prefix again replaces its factory and lister. Safe to call from any thread.
void registerPortScheme(const std::string& prefix, PortFactory factory, PortLister lister);

// The ports offered in a port list: the system's serial ports that exist (POSIX:
// /dev/ttyS*, /dev/ttyUSB*, /dev/ttyACM* in natural order; Win32: the values under
// HKLM\hardware\devicemap\serialcomm), then the names of every registered scheme's lister
// in the order the schemes were first registered.
std::vector<std::string> listPortNames();
std::vector<std::string> listSystemPortNames();
// A stable name of the adapter behind a system port, when the system keeps one (POSIX: the
// /dev/serial/by-id link that leads to it, "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
// "" when there is none (a built-in port, Win32, a simulated port).
std::string portDeviceId(const std::string& name);
// Tests list and describe system ports in a folder of their own instead of /dev; "" gives
// /dev back. Win32 ignores it. Not for concurrent use with the listing.
void setSystemPortFolder(const std::string& folder);
// The folder system ports are listed from ("/dev"); "" on Win32, which lists the registry.
std::string systemPortFolder();
// True for a name that a registered scheme handles (a simulated port): such ports are
// offered and opened by name, never tried by a search over all ports.
bool isSchemePortName(const std::string& name);

// The name Windows opens for a COM port name: for port number 10 and above the
// device-namespace prefix "\\.\" is put in front ("COM12" -> "\\.\COM12"); lower numbers
// and names whose part after the first three characters is not a number stay bare.
// Pure; available on every platform.
std::string systemPortName(const std::string& name);

// The port number of a name: the part after its first three characters, when those are
// letters and the rest is a decimal number ("COM3" -> 3); -1 when the name has no such
// number ("/dev/ttyUSB0", "sim:key").
int portNumberOf(const std::string& name);

}  // namespace lumo::link
