/*
 * Translates COM port numbers into Linux devices by looking at two places in the file system: the
 * COM links in the program folder and the sysfs tree below sysRoot_. DevicePath picks the link or
 * the ttyUSB name, DeviceName follows it to the real device, and Description adds what UsbProduct
 * finds in sysfs. LinkedPorts feeds both the driver check and the port list. Nothing is cached, so
 * each call sees links and adapters as they are then. File system errors count as something being
 * absent.
 */
#include "platform/ports/ComPorts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/paths/ProgramPaths.h"
#include "platform/text/TextLines.h"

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
    // Six digits at most keep std::stol within range. "COM7" gives 7 and "ttyUSB0" gives 0, while
    // "COM07" is refused so that no two names stand for one port.
    if (digits.size() > 6 || (digits.size() > 1 && digits.front() == '0') ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    return std::stol(digits);
}

// Takes a long so that the range is checked before the callers narrow the number to int.
bool ValidPort(long port)
{
    return port >= ComPorts::kMinPort && port <= ComPorts::kMaxPort;
}

// The first line of a small sysfs attribute file; empty when there is none.
std::string Attribute(const fs::path& file)
{
    // A file that cannot be opened leaves content empty, the same as an empty attribute.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    const std::string text = content.str();
    std::string_view line;
    TextLines(text).Next(line);
    while (!line.empty() && line.back() == ' ') {
        line.remove_suffix(1);
    }
    return std::string(line);
}

} // namespace

ComPorts::ComPorts() : ComPorts("/", ProgramPaths::ProgramFolder()) {}

ComPorts::ComPorts(std::string sysRoot, std::string programFolder)
    : sysRoot_(std::move(sysRoot)), programFolder_(std::move(programFolder))
{
}

// sysRoot_ moves only the sysfs lookups; the names DevicePath builds stay under the real /dev.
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
    // symlink_status looks at the link itself, so a link with a missing target still wins over the
    // ttyUSB name.
    if (fs::is_symlink(fs::symlink_status(link, ec))) {
        return link.string();
    }
    return "/dev/ttyUSB" + std::to_string(port - 1);
}

std::string ComPorts::DeviceName(int port) const
{
    const fs::path path = DevicePath(port);
    std::error_code ec;
    // canonical needs the target to exist; an unplugged adapter ends up in the fallback below.
    const fs::path device = fs::canonical(path, ec);
    if (!ec) {
        return device.string();
    }
    // A link to nothing: name what it points at, which is what the user set up.
    fs::path target = fs::read_symlink(path, ec);
    // Not a link, so this is a /dev/ttyUSB name without a device, and the name itself is the
    // answer.
    if (ec) {
        return path.string();
    }
    // A relative target counts from the link's folder: ports/COM3 pointing at ../line becomes
    // <program folder>/line.
    if (target.is_relative()) {
        target = path.parent_path() / target;
    }
    return target.lexically_normal().string();
}

// A USB adapter's tty lies a few levels below the USB device, which names its product and serial
// number: /sys/class/tty/ttyUSB0/device -> .../1-1/1-1:1.0/ttyUSB0, with 1-1/product.
std::string ComPorts::UsbProduct(const std::string& deviceName) const
{
    constexpr int kLevelsUp = 4;
    const fs::path sys = fs::path(sysRoot_) / "sys";
    const std::string tty = fs::path(deviceName).filename().string();
    // Only names directly in /dev are looked up; /dev/pts/3 has the parent /dev/pts and gives no
    // product.
    if (tty.empty() || fs::path(deviceName).parent_path() != "/dev") {
        return {};
    }
    std::error_code ec;
    // The links must be resolved first, because parent_path only cuts the text of the path. From
    // .../1-1/1-1:1.0/ttyUSB0 the first step up reaches 1-1:1.0 and the second 1-1, where the
    // product is found.
    fs::path folder = fs::canonical(sys / "class/tty" / tty / "device", ec);
    for (int level = 0; !ec && level < kLevelsUp && folder.has_relative_path(); ++level) {
        folder = folder.parent_path();
        const std::string product = Attribute(folder / "product");
        if (!product.empty()) {
            const std::string serial = Attribute(folder / "serial");
            return serial.empty() ? product : product + " " + serial;
        }
    }
    return {};
}

std::string ComPorts::Description(int port) const
{
    const std::string device = DeviceName(port);
    const std::string product = UsbProduct(device);
    return product.empty() ? device : device + "  " + product;
}

std::vector<int> ComPorts::LinkedPorts() const
{
    std::vector<int> ports;
    std::error_code ec;
    // increment(ec) reports an error through ec where ++ would throw. A missing folder sets ec at
    // once and the list stays empty.
    for (fs::directory_iterator it(LinkFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        const long port = NumberAfter(it->path().filename().string(), "COM");
        std::error_code statusError;
        // A plain file named COM5 is not counted, in keeping with DevicePath, which would ignore
        // it too.
        if (ValidPort(port) && it->is_symlink(statusError)) {
            ports.push_back(static_cast<int>(port));
        }
    }
    return ports;
}

int ComPorts::CheckFtdiDriver(std::string& version) const
{
    std::error_code ec;
    // Either source is enough: a user with only COM links passes without the ftdi_sio folder.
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
        // Entries of the driver folder with other names give -1 and are skipped. ttyUSB0 becomes
        // COM1 and ttyUSB255 becomes COM256, the highest allowed.
        const long device = NumberAfter(it->path().filename().string(), "ttyUSB");
        if (device >= 0 && ValidPort(device + 1)) {
            ports.push_back(static_cast<int>(device + 1));
        }
    }
    // unique drops only equal neighbours, so the sort must come first. Links 1 and 7 with ttyUSB0
    // and ttyUSB1 give 1, 7, 1, 2 and end as 1, 2, 7.
    std::sort(ports.begin(), ports.end());
    ports.erase(std::unique(ports.begin(), ports.end()), ports.end());
    return ports;
}
