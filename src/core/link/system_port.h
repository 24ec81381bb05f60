#pragma once
// The platform's own serial ports, behind openSerialPort and listPortNames. Implemented
// once per platform (serial_port_posix.cpp, serial_port_win32.cpp).

#include "core/link/serial_port.h"

namespace lumo::link::detail {

// Opens a system port by its user-facing name ("COM3", "/dev/ttyUSB0") for reading and
// writing, exclusively; fills nameUsed with the name handed to the system, and failure when it did not open.
OpenedPort openSystemPort(const std::string& name);

std::vector<std::string> systemPortNames();
std::string systemPortDeviceId(const std::string& name);
void setSystemPortFolder(const std::string& folder);
std::string systemPortFolder();

}  // namespace lumo::link::detail
