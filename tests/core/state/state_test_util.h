#pragma once
// A link to an in-process simulated controller for the current-state tests.

#include <memory>
#include <string>

#include "core/link/link.h"
#include "sim/sim.h"

namespace lumo::state::testing {

struct SimLink {
    explicit SimLink(const std::string& name) : device(sim::deviceFor(name)) {
        link.attachPort(sim::openSimPort(name), name);
    }
    std::shared_ptr<sim::Device> device;
    link::Link link{"lumo-state-test-lock"};
};

}  // namespace lumo::state::testing
