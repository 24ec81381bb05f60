#pragma once
// Shared set-up of the setpoints tests: a Link opened by a single link test against an
// in-process simulated controller, and helpers over the device's request history.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "core/link/link.h"
#include "core/link/link_test.h"
#include "core/model/family_map.h"
#include "core/setpoints/read.h"
#include "core/setpoints/rows.h"
#include "sim/sim.h"
#include "support/sim_link.h"

namespace lumo::setpoints::test {

using Bytes = std::vector<std::uint8_t>;

inline std::string uniqueLockName() { return lumo::testing::uniqueLockName("setpoints"); }

class SimSetpointsTest : public ::testing::Test {
protected:
    SimSetpointsTest() : link(uniqueLockName()) {
        sim::registerSimPorts();
        sim::resetDevices();
    }

    std::shared_ptr<sim::Device> connect(const std::string& port) {
        const auto r = lumo::testing::openByLinkTest(link, port);
        EXPECT_EQ(r->status, link::LinkStatus::Controller) << port << ": " << r->statusText;
        auto device = sim::deviceFor(port);
        device->clearHistory();
        return device;
    }

    // The window's table copy and rows of a version, as opened for the controller.
    struct Window {
        std::uint16_t version = 0;
        std::uint16_t family = 0;
        model::ParamTable table;
        std::vector<SetpointRow> rows;
    };
    static Window windowFor(std::uint16_t version) {
        Window w;
        w.version = version;
        w.family = *model::familyOf(version);
        w.table = *windowTableCopy(w.family, version);
        w.rows = buildRows(w.table, w.family, version);
        return w;
    }

    // Requests seen since connect() with this function code (and first register, when given).
    static std::vector<Bytes> requests(const sim::Device& device, std::uint8_t function, int reg = -1) {
        std::vector<Bytes> out;
        for (const Bytes& r : device.requestHistory())
            if (r.size() >= 6 && r[1] == function && (reg < 0 || (r[2] << 8 | r[3]) == reg)) out.push_back(r);
        return out;
    }
    static int countOf(const Bytes& request) { return request[4] << 8 | request[5]; }

    link::Link link;
};

}  // namespace lumo::setpoints::test
