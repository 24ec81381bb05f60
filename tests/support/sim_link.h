#pragma once
// The simulator as the device of a test: a port opened the way the programs open one, by a
// single link test at 115200 baud and address 1, without the pause between probe attempts.

#include <unistd.h>

#include <atomic>
#include <string>

#include "core/link/link.h"
#include "core/link/link_test.h"
#include "sim/sim.h"

namespace lumo::testing {

// A port-lock name no other test process or test uses at the same time.
inline std::string uniqueLockName(const std::string& what) {
    static std::atomic<int> counter{0};
    return "lumo-test-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

// Runs the single link test on `port` (a simulated port once sim::registerSimPorts ran).
inline link::LinkTestResult openByLinkTest(link::Link& link, const std::string& port) {
    std::atomic<bool> stop{false};
    return link::runLinkTest(link, link::LinkTestInput{{port}, {"115200"}, {"1"}, true}, {}, stop, 0);
}

}  // namespace lumo::testing
