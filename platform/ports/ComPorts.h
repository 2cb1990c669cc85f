#pragma once

#include <string>
#include <vector>

// COM port numbers on Linux: COM n is what <program folder>/ports/COM<n> links to, else
// /dev/ttyUSB(n-1). The FTDI bridge's ports are the ttyUSB devices bound to ftdi_sio, plus every
// ports/COM<n> link.
class ComPorts
{
public:
    static constexpr int kMinPort = 1;
    static constexpr int kMaxPort = 256;
    static constexpr const char* kFtdiDriver = "ftdi_sio";

    // The program folder and "/" as the root of /sys.
    ComPorts();
    // A root other than "/" lets tests build a fake /sys tree.
    ComPorts(std::string sysRoot, std::string programFolder);

    std::string DevicePath(int port) const;
    // The device a port leads to once its links are followed (/dev/ttyUSB0, /dev/pts/3); for a
    // link whose target is missing, that target.
    std::string DeviceName(int port) const;
    // DeviceName followed by what a USB adapter says of itself, its product and serial number
    // ("/dev/ttyUSB0  FT232R USB UART A1B2C3"), where the kernel tells them.
    std::string Description(int port) const;
    const std::string& ProgramFolder() const { return programFolder_; }

    // 1 a current FTDI driver, with version "ftdi_sio"; -1 none, with an empty version. The
    // kernel's driver has no older releases to tell apart, so 0 (an older driver) never occurs.
    int CheckFtdiDriver(std::string& version) const;

    // COM numbers of the FTDI ports and the ports/ links, each once, ascending.
    std::vector<int> ListFtdiPorts() const;

private:
    std::string DriverFolder() const;
    std::string LinkFolder() const;
    std::vector<int> LinkedPorts() const;
    std::string UsbProduct(const std::string& deviceName) const;

    std::string sysRoot_;
    std::string programFolder_;
};
