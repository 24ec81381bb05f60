#pragma once
// mbpoll, an independent Modbus master, as the tests run it against a device path: a second
// opinion on what lumo-sim answers and on what the programs wrote to it.

#include <unistd.h>

#include <string>

#include "support/process.h"

namespace lumo::testing {

inline bool mbpollInstalled() { return ::access("/usr/bin/mbpoll", X_OK) == 0; }

// One poll as RTU master of slave 1 at 115200 baud without parity, 2 s for the answer; `args`
// add what to read or write (-t, -r, -c). mbpoll numbers references from 1 unless told
// otherwise: register R is reference R + 1. Values to write come after the device path.
// Returns what mbpoll printed, its errors included.
inline std::string mbpoll(const std::string& port, const std::string& args, const std::string& values = "") {
    return commandOutput("mbpoll -m rtu -a 1 -b 115200 -P none -o 2 -1 " + args + " " + port + " " + values + " 2>&1");
}

}  // namespace lumo::testing
