#pragma once
// A link to an in-process simulated controller for the current-state tests, opened as the
// program opens it: by a single link test.

#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>

#include "core/link/link.h"
#include "core/link/link_test.h"
#include "sim/sim.h"
#include "support/sim_link.h"

namespace lumo::state::testing {

struct SimLink {
    explicit SimLink(const std::string& name) : link("lumo-state-test-" + std::to_string(::getpid())) {
        sim::registerSimPorts();
        device = sim::deviceFor(name);
        // Unanswered requests make the failure cases; short time-outs keep them quick.
        found = lumo::testing::openByLinkTest(link, name)->status == link::LinkStatus::Controller &&
                link.setTimeouts({1, 0, 5}).ok();
    }
    link::Link link;
    std::shared_ptr<sim::Device> device;
    bool found = false;
};

}  // namespace lumo::state::testing
