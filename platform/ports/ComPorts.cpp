#include "platform/ports/ComPorts.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "platform/paths/ProgramPaths.h"

namespace fs = std::filesystem;

namespace {

// The number after prefix when name is exactly prefix + a decimal without leading zeros;
// -1 otherwise.
long NumberAfter(const std::string& name, const std::string& prefix)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
        return -1;
    }
    const std::string digits = name.substr(prefix.size());
    if (digits.size() > 6 || (digits.size() > 1 && digits.front() == '0') ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    return std::stol(digits);
}

bool ValidPort(long port)
{
    return port >= ComPorts::kMinPort && port <= ComPorts::kMaxPort;
}

} // namespace

ComPorts::ComPorts() : ComPorts("/", ProgramPaths::ProgramFolder()) {}

ComPorts::ComPorts(std::string sysRoot, std::string programFolder)
    : sysRoot_(std::move(sysRoot)), programFolder_(std::move(programFolder))
{
}

std::string ComPorts::DriverFolder() const
{
    return (fs::path(sysRoot_) / "sys/bus/usb-serial/drivers" / kFtdiDriver).string();
}

std::string ComPorts::LinkFolder() const
{
    return (fs::path(programFolder_) / "ports").string();
}

std::string ComPorts::DevicePath(int port) const
{
    const fs::path link = fs::path(LinkFolder()) / ("COM" + std::to_string(port));
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(link, ec))) {
        return link.string();
    }
    return "/dev/ttyUSB" + std::to_string(port - 1);
}

std::vector<int> ComPorts::LinkedPorts() const
{
    std::vector<int> ports;
    std::error_code ec;
    for (fs::directory_iterator it(LinkFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        const long port = NumberAfter(it->path().filename().string(), "COM");
        std::error_code statusError;
        if (ValidPort(port) && it->is_symlink(statusError)) {
            ports.push_back(static_cast<int>(port));
        }
    }
    return ports;
}

int ComPorts::CheckFtdiDriver(std::string& version) const
{
    std::error_code ec;
    if (fs::is_directory(DriverFolder(), ec) || !LinkedPorts().empty()) {
        version = kFtdiDriver;
        return 1;
    }
    version.clear();
    return -1;
}

std::vector<int> ComPorts::ListFtdiPorts() const
{
    std::vector<int> ports = LinkedPorts();
    std::error_code ec;
    for (fs::directory_iterator it(DriverFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        const long device = NumberAfter(it->path().filename().string(), "ttyUSB");
        if (device >= 0 && ValidPort(device + 1)) {
            ports.push_back(static_cast<int>(device + 1));
        }
    }
    std::sort(ports.begin(), ports.end());
    ports.erase(std::unique(ports.begin(), ports.end()), ports.end());
    return ports;
}
