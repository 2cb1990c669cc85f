/*
 * Checks the texts that tell a user why a serial port could not be used. Reason turns the failed
 * step, its errno and the device's group into advice; Describe puts the COM number and the device
 * in front of such a reason. OwningGroup reads the group from a file, and NoPort covers the case
 * where there is no port to name. The expectations on Reason look for fragments, so its wording
 * may change around them.
 */
#include "platform/ports/PortProblem.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "platform/ports/ComPorts.h"
#include "tests/common/TempProgramFolder.h"

namespace fs = std::filesystem;

namespace {

using Step = SerialOpenError::Step;

TEST(PortProblem, ReasonSaysWhyAndWhatToDo)
{
    // The group matters for the permission cases: a named group goes into the usermod command, an
    // empty one falls back to dialout, and root gets no such command because joining a group would
    // not help. EPERM is treated like EACCES. Different errors may share a text, as ENOTTY and
    // EISDIR do.
    const struct
    {
        const char* name;
        SerialOpenError error;
        std::string group;
        std::vector<std::string> says;
    } cases[] = {
        {"permission: join the device's group and log in again",
         {Step::Open, EACCES},
         "dialout",
         {"permission denied", "group dialout", "log out and in again",
          "\n    sudo usermod -aG dialout $USER"}},
        {"permission on a system whose serial group is another",
         {Step::Open, EACCES},
         "uucp",
         {"permission denied", "sudo usermod -aG uucp $USER"}},
        {"permission with the group unknown: the usual one is named",
         {Step::Open, EPERM},
         "",
         {"sudo usermod -aG dialout $USER"}},
        {"permission on a root-only device: no group helps",
         {Step::Open, EACCES},
         "root",
         {"only root may open it"}},
        {"busy: the exclusive open of another program",
         {Step::Open, EBUSY},
         "",
         {"busy", "another program holds the port"}},
        {"busy: the lock of another opener", {Step::Lock, EWOULDBLOCK}, "", {"busy"}},
        {"not a tty: /dev/null or a plain file",
         {Step::NotTerminal, ENOTTY},
         "",
         {"not a serial line"}},
        {"not a tty: a folder", {Step::Open, EISDIR}, "", {"not a serial line"}},
        {"missing device", {Step::Open, ENOENT}, "", {"no such device", "plugged in"}},
        {"device gone", {Step::Open, ENXIO}, "", {"no such device"}},
        {"settings refused", {Step::Settings, EIO}, "", {"serial line settings"}},
        {"other errors name the system's text", {Step::Open, ELOOP}, "", {"cannot be opened", "("}},
        {"opened but silent", {Step::None, 0}, "", {"no receiver answered"}},
    };
    // The case name and the full reason are printed on failure, since the line number is the same
    // for each case.
    for (const auto& c : cases) {
        const std::string reason = PortProblem::Reason(c.error, c.group);
        for (const std::string& part : c.says) {
            EXPECT_NE(reason.find(part), std::string::npos) << c.name << ": " << reason;
        }
    }
}

TEST(PortProblem, DescribeNamesThePortAndTheDeviceBehindIt)
{
    TempProgramFolder home;
    std::ofstream(home.File("plain")) << "x";
    home.LinkPort(2, home.File("plain"));
    // The target is relative, so it has to be resolved against the ports folder, giving ports/gone
    // below the program folder.
    home.LinkPort(3, "gone");
    const ComPorts ports("/", home.Path());
    EXPECT_EQ(PortProblem::Describe(2, ports, {Step::NotTerminal, ENOTTY}),
              "COM2 (" + home.File("plain") + "): it is not a serial line.");
    EXPECT_EQ(PortProblem::Describe(3, ports, {Step::Open, ENOENT}),
              "COM3 (" + home.Path() + "/ports/gone): no such device. Is the receiver plugged in?")
        << "a link to nothing names its target";
    // The first 20 characters are exactly "COM7 (/dev/ttyUSB6):", with 7 - 1 = 6 because COM7 has
    // no link. The reason after them is left unchecked.
    EXPECT_EQ(PortProblem::Describe(7, ports, {Step::Open, ENOENT}).substr(0, 20),
              "COM7 (/dev/ttyUSB6):");
}

TEST(PortProblem, OwningGroupIsTheFilesGroup)
{
    // Relies on the root folder belonging to the group named root.
    EXPECT_EQ(PortProblem::OwningGroup("/"), "root");
    EXPECT_EQ(PortProblem::OwningGroup("/no/such/file"), "");
}

TEST(PortProblem, NoPortNamesTheDriverAndTheLinkFolder)
{
    // The folder need not exist: its path is only quoted in the advice.
    const std::string text = PortProblem::NoPort(ComPorts("/", "/home/u/rx"));
    EXPECT_NE(text.find("ftdi_sio"), std::string::npos) << text;
    EXPECT_NE(text.find("/home/u/rx/ports"), std::string::npos) << text;
}

} // namespace
