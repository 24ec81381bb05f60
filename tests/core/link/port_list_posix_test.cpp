// The system's port list as the settings dialog shows it: which device nodes are serial
// ports, in natural order, and the stable adapter names udev keeps in serial/by-id.
#include "core/link/serial_port.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace lumo::link {
namespace {

// A port folder of the test's own, laid out as udev lays out /dev.
class PortFolder : public ::testing::Test {
protected:
    PortFolder() : dir(std::filesystem::temp_directory_path() / ("lumo-ports-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir / "serial" / "by-id");
        setSystemPortFolder(dir.string());
    }
    ~PortFolder() override {
        setSystemPortFolder("");
        std::filesystem::remove_all(dir);
    }
    void touch(const std::string& name) { std::ofstream(dir / name).put('x'); }
    std::filesystem::path dir;
};

TEST_F(PortFolder, ListsTheAdaptersAndNamesThemByTheirStableId) {
    for (const char* n : {"ttyUSB1", "ttyS10", "ttyS2", "ttyACM0", "ttyUSBx", "tty5", "console"}) touch(n);
    std::filesystem::create_symlink("../../ttyUSB1",
                                    dir / "serial" / "by-id" / "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    const std::string d = dir.string() + "/";
    EXPECT_EQ(listSystemPortNames(),
              (std::vector<std::string>{d + "ttyACM0", d + "ttyS2", d + "ttyS10", d + "ttyUSB1"}));
    EXPECT_EQ(portDeviceId(d + "ttyUSB1"), "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    EXPECT_EQ(portDeviceId(d + "ttyS2"), "");
    EXPECT_EQ(portDeviceId("sim:controller:1421"), "");
    EXPECT_EQ(systemPortFolder(), dir.string());
}

}  // namespace
}  // namespace lumo::link
