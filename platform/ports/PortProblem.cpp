/*
 * Turns a failed or unanswered open into a sentence for the user. Describe gets the device name
 * from ComPorts and the owning group from the file, and hands the group with the error to Reason.
 * Reason decides by the step that failed and looks at errno for the choice of text only when the
 * open call itself failed. No state is kept between calls.
 */
#include "platform/ports/PortProblem.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/ports/ComPorts.h"

namespace {

// strerror(0) would describe a success, so a missing errno gets its own words.
std::string SystemText(int error)
{
    return error != 0 ? std::strerror(error) : "unknown error";
}

// An empty group means that the owner could not be found out; the usual serial group is named
// then.
std::string PermissionAdvice(const std::string& group)
{
    // Only membership of a group other than root's lets an ordinary user in.
    const std::string joined = group.empty() ? PortProblem::kSerialGroup : group;
    if (joined == "root") {
        return "permission denied: only root may open it.";
    }
    // The command on a line of its own, to be copied whole.
    return "permission denied: the device belongs to the group " + joined +
           ", and this user is not in it. Add the user to the group, then log out and in "
           "again:\n    sudo usermod -aG " +
           joined + " $USER";
}

} // namespace

std::string PortProblem::Reason(const SerialOpenError& error, const std::string& group)
{
    using Step = SerialOpenError::Step;
    // Step::Open alone leaves this switch; the other steps settle the text here.
    switch (error.step) {
    case Step::None:
        return "it opened, but no receiver answered there.";
    case Step::NotTerminal:
        return "it is not a serial line.";
    case Step::Lock:
        return "busy: another program holds the port. Close it and try again.";
    case Step::Settings:
        return "it does not take serial line settings (" + SystemText(error.error) + ").";
    case Step::Open:
        break;
    }
    switch (error.error) {
    case 0:
        return "it cannot be opened.";
    case EACCES:
    case EPERM:
        return PermissionAdvice(group);
    // A tty under TIOCEXCL refuses a second open with EBUSY before any lock is tried, hence the
    // same words as for Step::Lock.
    case EBUSY:
        return "busy: another program holds the port. Close it and try again.";
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return "no such device. Is the receiver plugged in?";
    // Opening a folder for writing gives EISDIR, for example when a COM link points at one.
    case EISDIR:
        return "it is not a serial line.";
    default:
        return "it cannot be opened (" + SystemText(error.error) + ").";
    }
}

std::string PortProblem::Describe(int port, const ComPorts& ports, const SerialOpenError& error)
{
    // The group is read from the resolved device, the same path that the message shows.
    const std::string device = ports.DeviceName(port);
    return "COM" + std::to_string(port) + " (" + device +
           "): " + Reason(error, OwningGroup(device));
}

std::string PortProblem::NoPort(const ComPorts& ports)
{
    return "No port to try: no USB serial adapter of the " + std::string(ComPorts::kFtdiDriver) +
           " driver is attached, and " + ports.ProgramFolder() + "/ports holds no COM link.";
}

std::string PortProblem::OwningGroup(const std::string& path)
{
    struct stat info
    {
    };
    if (::stat(path.c_str(), &info) != 0) {
        return {};
    }
    // sysconf may answer -1, and its value is only a first guess at the size.
    long size = ::sysconf(_SC_GETGR_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 4096);
    group entry{};
    group* found = nullptr;
    // ERANGE means that the entry did not fit: a buffer of 1024 bytes grows to 2048 and the lookup
    // is repeated.
    while (::getgrgid_r(info.st_gid, &entry, buffer.data(), buffer.size(), &found) == ERANGE) {
        buffer.resize(buffer.size() * 2);
    }
    // found stays null for a group id without an entry. gr_name points into buffer, so it is
    // copied into the string before buffer goes.
    return found != nullptr ? found->gr_name : std::string();
}
