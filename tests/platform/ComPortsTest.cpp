/*
 * Checks how COM numbers become devices, using a made-up /sys tree and program folder in place of
 * the real machine's. Each test lays out folders, links and plain files on disk, then asks one
 * ComPorts object about them. COM n stands for the link ports/COMn where there is one, and for
 * /dev/ttyUSB(n-1) otherwise. The object is built before the tests add their files, so its answers
 * have to come from the disk at the time of the call.
 */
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
            // The link targets are never created, so a port has to be recognised by the entry's
            // name and not by what it leads to.
            fs::create_directory_symlink("../../devices/" + std::string(entry), driver / entry);
        }
    }

    // Members are built from top to bottom: home must come before the two paths taken from it, and
    // both paths before ports.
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
    // Without a link the number drops by one, up to COM256 for ttyUSB255.
    EXPECT_EQ(ports.DevicePath(1), "/dev/ttyUSB0");
    EXPECT_EQ(ports.DevicePath(256), "/dev/ttyUSB255");
}

TEST_F(ComPortsTest, DriverCheck)
{
    // The stale text shows that a failed check also clears its output.
    std::string version = "stale";
    EXPECT_EQ(ports.CheckFtdiDriver(version), -1);
    EXPECT_EQ(version, "");

    fs::create_directories(program + "/ports");
    fs::create_symlink("/dev/pts/7", program + "/ports/COM2");
    EXPECT_EQ(ports.CheckFtdiDriver(version), 1) << "a port link stands for a current driver";
    EXPECT_EQ(version, "ftdi_sio");

    // With the link gone, the next 1 can come from the driver folder alone, which counts even
    // while it holds no adapter.
    fs::remove(program + "/ports/COM2");
    AddDriver({});
    version.clear();
    EXPECT_EQ(ports.CheckFtdiDriver(version), 1);
    EXPECT_EQ(version, "ftdi_sio");
}

TEST_F(ComPortsTest, ListsDriverPortsAndLinksOnceInAscendingOrder)
{
    EXPECT_TRUE(ports.ListFtdiPorts().empty());
    // ttyUSB3, ttyUSB0 and ttyUSB255 give 4, 1 and 256. ttyUSB256 would be 257, past the last
    // port, and ttyUSB01 has a leading zero, so both are dropped.
    AddDriver({"ttyUSB3", "ttyUSB0", "ttyUSB255", "ttyUSB256", "ttyUSBx", "ttyUSB01", "module"});
    std::ofstream(fs::path(sysRoot) / "sys/bus/usb-serial/drivers/ftdi_sio/uevent") << "x";
    fs::create_directories(program + "/ports");
    // COM4 is the same port as ttyUSB3 and must be listed once. COM12 is new; the other names are
    // out of range, zero-padded or not COM names.
    for (const char* name : {"COM4", "COM12", "COM05", "COM0", "COM257", "TTY1"}) {
        fs::create_symlink("/dev/null", program + "/ports/" + name);
    }
    std::ofstream(program + "/ports/COM9") << "not a link";
    EXPECT_EQ(ports.ListFtdiPorts(), (std::vector<int>{1, 4, 12, 256}));
}

TEST_F(ComPortsTest, DescriptionNamesTheDeviceAndTheUsbAdapter)
{
    // The kernel's layout: the tty's device is the adapter's port, two levels below the USB
    // device that names its product and serial number.
    const fs::path usb = fs::path(sysRoot) / "sys/devices/pci0000:00/usb1/1-1";
    fs::create_directories(usb / "1-1:1.0/ttyUSB0");
    // The values end in a newline, as in sysfs, which must not reach the description.
    std::ofstream(usb / "product") << "FT232R USB UART\n";
    std::ofstream(usb / "serial") << "A1B2C3\n";
    const fs::path tty = fs::path(sysRoot) / "sys/class/tty";
    fs::create_directories(tty / "ttyUSB0");
    fs::create_directory_symlink("../../../devices/pci0000:00/usb1/1-1/1-1:1.0/ttyUSB0",
                                 tty / "ttyUSB0/device");
    fs::create_directories(tty / "ttyUSB1");

    EXPECT_EQ(ports.Description(1), "/dev/ttyUSB0  FT232R USB UART A1B2C3");
    EXPECT_EQ(ports.Description(2), "/dev/ttyUSB1") << "no adapter facts: the device alone";

    fs::create_directories(program + "/ports");
    const std::string plain = home.Path() + "/plain";
    std::ofstream(plain) << "x";
    fs::create_symlink(plain, program + "/ports/COM4");
    EXPECT_EQ(ports.Description(4), plain) << "a link is followed to its device";
    EXPECT_EQ(ports.DeviceName(4), plain);
}

} // namespace
