// A COM port opened as a file. The read time-outs are the port's own COMMTIMEOUTS, so a
// read behaves exactly as the exchange expects without any timing of ours.
#include "core/link/system_port.h"

#include <atomic>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace lumo::link::detail {
namespace {

// The errors a handle gives once its device has gone (a USB adapter pulled out): the driver
// refuses every request (ERROR_BAD_COMMAND, ERROR_DEVICE_REMOVED, ERROR_DEVICE_NOT_CONNECTED),
// or the system closed the device object under the handle (ERROR_ACCESS_DENIED,
// ERROR_INVALID_HANDLE). After a successful open none of them is a passing state: the handle
// is dead. Errors some drivers also give for a passing fault (ERROR_GEN_FAILURE) are not
// taken for a removal: the exchange's repeats go on as before.
bool deviceGone(DWORD err) {
    switch (err) {
    case ERROR_BAD_COMMAND:
    case ERROR_DEVICE_REMOVED:
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_ACCESS_DENIED:
    case ERROR_INVALID_HANDLE: return true;
    default: return false;
    }
}

class Win32SerialPort final : public SerialPort {
public:
    Win32SerialPort(HANDLE handle, std::string name) : m_handle(handle), m_name(std::move(name)) {}
    ~Win32SerialPort() override { CloseHandle(m_handle); }

    std::string name() const override { return m_name; }

    void purgeInput() override {
        if (!PurgeComm(m_handle, PURGE_RXCLEAR)) noteError();
    }

    bool lost() const override { return m_lost; }

    bool readSettings(LineSettings& out) override {
        DCB dcb{};
        dcb.DCBlength = sizeof(dcb);
        if (!GetCommState(m_handle, &dcb)) return noteError();
        out.baud = static_cast<int>(dcb.BaudRate);
        out.dtr = dcb.fDtrControl == DTR_CONTROL_ENABLE;
        out.rts = dcb.fRtsControl == RTS_CONTROL_ENABLE;
        return true;
    }

    bool applySettings(const LineSettings& settings) override {
        DCB dcb{};
        dcb.DCBlength = sizeof(dcb);
        if (!GetCommState(m_handle, &dcb)) return noteError();
        dcb.BaudRate = static_cast<DWORD>(settings.baud);
        dcb.ByteSize = 8;
        dcb.Parity = NOPARITY;
        dcb.StopBits = TWOSTOPBITS;
        // The whole flags word is replaced: binary mode, no parity check, no flow control
        // of any kind, DTR and RTS steady at the requested level. With both lines on the
        // word is 0x1011, with both off 0x0001.
        dcb.fBinary = TRUE;
        dcb.fParity = FALSE;
        dcb.fOutxCtsFlow = FALSE;
        dcb.fOutxDsrFlow = FALSE;
        dcb.fDtrControl = settings.dtr ? DTR_CONTROL_ENABLE : DTR_CONTROL_DISABLE;
        dcb.fDsrSensitivity = FALSE;
        dcb.fTXContinueOnXoff = FALSE;
        dcb.fOutX = FALSE;
        dcb.fInX = FALSE;
        dcb.fErrorChar = FALSE;
        dcb.fNull = FALSE;
        dcb.fRtsControl = settings.rts ? RTS_CONTROL_ENABLE : RTS_CONTROL_DISABLE;
        dcb.fAbortOnError = FALSE;
        dcb.fDummy2 = 0;
        return SetCommState(m_handle, &dcb) != FALSE || noteError();
    }

    bool setTimeouts(const ReadTimeouts& t) override {
        if (t.intervalMs < 0 || t.totalMultiplierMs < 0 || t.totalConstantMs < 0) return false;
        COMMTIMEOUTS ct{};
        ct.ReadIntervalTimeout = static_cast<DWORD>(t.intervalMs);
        ct.ReadTotalTimeoutMultiplier = static_cast<DWORD>(t.totalMultiplierMs);
        ct.ReadTotalTimeoutConstant = static_cast<DWORD>(t.totalConstantMs);
        ct.WriteTotalTimeoutMultiplier = 0;
        ct.WriteTotalTimeoutConstant = 0;
        return SetCommTimeouts(m_handle, &ct) != FALSE || noteError();
    }

    bool write(std::span<const std::uint8_t> bytes) override {
        if (m_lost) return false;
        std::size_t done = 0;
        while (done < bytes.size()) {
            DWORD written = 0;
            const DWORD chunk = static_cast<DWORD>(bytes.size() - done);
            if (!WriteFile(m_handle, bytes.data() + done, chunk, &written, nullptr)) return noteError();
            if (written == 0) return false;
            done += written;
        }
        return true;
    }

    std::size_t read(std::span<std::uint8_t> buffer) override {
        if (m_lost) return 0;
        DWORD got = 0;
        if (!ReadFile(m_handle, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
            noteError();
            return 0;
        }
        return got;
    }

private:
    // Always false, for the failing call to return; remembers a device that has gone.
    bool noteError() {
        if (deviceGone(GetLastError())) m_lost = true;
        return false;
    }

    HANDLE m_handle;
    std::string m_name;
    std::atomic<bool> m_lost{false};
};

}  // namespace

OpenedPort openSystemPort(const std::string& name) {
    OpenedPort result;
    result.nameUsed = systemPortName(name);
    // Share mode 0: the port is ours alone, and a port another program has open is refused.
    HANDLE h =
        CreateFileA(result.nameUsed.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: result.failure = OpenFailure::NoSuchPort; break;
        // A COM port open elsewhere answers "access denied", not a sharing violation.
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION: result.failure = OpenFailure::Busy; break;
        default: result.failure = OpenFailure::Other; break;
        }
        return result;
    }
    // Whatever a previous user of the line left unread is no answer to us.
    PurgeComm(h, PURGE_RXCLEAR);
    result.port = std::make_unique<Win32SerialPort>(h, result.nameUsed);
    return result;
}

std::vector<std::string> systemPortNames() {
    std::vector<std::string> names;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "hardware\\devicemap\\serialcomm", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return names;
    for (DWORD i = 0;; ++i) {
        char valueName[256];
        DWORD valueNameSize = sizeof(valueName);
        BYTE data[256];
        DWORD dataSize = sizeof(data) - 1;
        DWORD type = 0;
        LONG rc = RegEnumValueA(key, i, valueName, &valueNameSize, nullptr, &type, data, &dataSize);
        if (rc == ERROR_NO_MORE_ITEMS) break;
        if (rc != ERROR_SUCCESS || type != REG_SZ) continue;
        data[dataSize] = 0;
        std::string port(reinterpret_cast<const char*>(data));
        while (!port.empty() && port.back() == '\0') port.pop_back();
        if (!port.empty()) names.push_back(port);
    }
    RegCloseKey(key);
    return names;
}

std::string systemPortDeviceId(const std::string&) { return {}; }

void setSystemPortFolder(const std::string&) {}

std::string systemPortFolder() { return {}; }

}  // namespace lumo::link::detail
