// Port names as the user types them or a settings file holds them: the simulator's
// "sim:..." names with their options, and the link layer's scheme and COM-port rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/link/serial_port.h"
#include "sim/sim.h"

using namespace lumo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        sim::registerSimPorts();
        return true;
    }();
    (void)registered;
    const std::string name(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto parsed = sim::parsePortName(name, &error);
    if (!parsed && error.empty()) std::abort();  // a refused name without a reason
    if (parsed && name.rfind("sim:", 0) != 0) std::abort();
    (void)link::isSchemePortName(name);
    const int number = link::portNumberOf(name);
    const std::string system = link::systemPortName(name);
    if (system != name && system != "\\\\.\\" + name)
        std::abort();  // a name is used bare or behind the device-namespace prefix, never changed
    if (number >= 10 && system == name) std::abort();  // COM10 and above are opened only behind the prefix
    return 0;
}
