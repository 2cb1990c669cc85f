#include "platform/ports/ComPorts.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "tests/common/TempProgramFolder.h"

namespace fs = std::filesystem;

namespace {

class ComPortsTest : public ::testing::Test
{
protected:
    // A fake /sys with the ftdi_sio driver folder as the kernel lays it out.
    void AddDriver(std::initializer_list<const char*> entries)
    {
        const fs::path driver = fs::path(sysRoot) / "sys/bus/usb-serial/drivers/ftdi_sio";
        fs::create_directories(driver);
        for (const char* entry : entries) {
            fs::create_directory_symlink("../../devices/" + std::string(entry), driver / entry);
        }
    }

    TempProgramFolder home;
    std::string sysRoot = home.Path() + "/sysroot";
    std::string program = home.Path() + "/program";
    ComPorts ports{sysRoot, program};
};

TEST_F(ComPortsTest, PortNumberMapsToLinkElseTtyUSB)
{
    fs::create_directories(program + "/ports");
    fs::create_symlink("/dev/pts/7", program + "/ports/COM5");
    fs::create_symlink("/nowhere", program + "/ports/COM6");
    EXPECT_EQ(ports.DevicePath(5), program + "/ports/COM5");
    EXPECT_EQ(ports.DevicePath(6), program + "/ports/COM6") << "a dangling link still names COM6";
    EXPECT_EQ(ports.DevicePath(1), "/dev/ttyUSB0");
    EXPECT_EQ(ports.DevicePath(256), "/dev/ttyUSB255");
}

TEST_F(ComPortsTest, DriverCheck)
{
    std::string version = "stale";
    EXPECT_EQ(ports.CheckFtdiDriver(version), -1);
    EXPECT_EQ(version, "");

    fs::create_directories(program + "/ports");
    fs::create_symlink("/dev/pts/7", program + "/ports/COM2");
    EXPECT_EQ(ports.CheckFtdiDriver(version), 1) << "a port link stands for a current driver";
    EXPECT_EQ(version, "ftdi_sio");

    fs::remove(program + "/ports/COM2");
    AddDriver({});
    version.clear();
    EXPECT_EQ(ports.CheckFtdiDriver(version), 1);
    EXPECT_EQ(version, "ftdi_sio");
}

TEST_F(ComPortsTest, ListsDriverPortsAndLinksOnceInAscendingOrder)
{
    EXPECT_TRUE(ports.ListFtdiPorts().empty());
    AddDriver({"ttyUSB3", "ttyUSB0", "ttyUSB255", "ttyUSB256", "ttyUSBx", "ttyUSB01", "module"});
    std::ofstream(fs::path(sysRoot) / "sys/bus/usb-serial/drivers/ftdi_sio/uevent") << "x";
    fs::create_directories(program + "/ports");
    for (const char* name : {"COM4", "COM12", "COM05", "COM0", "COM257", "TTY1"}) {
        fs::create_symlink("/dev/null", program + "/ports/" + name);
    }
    std::ofstream(program + "/ports/COM9") << "not a link";
    EXPECT_EQ(ports.ListFtdiPorts(), (std::vector<int>{1, 4, 12, 256}));
}

} // namespace
