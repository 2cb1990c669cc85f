/*
 * Exercises IOPort against a pseudo-terminal, so opening, transfer, line settings, histories and
 * the error log are checked on a real kernel tty instead of a mock. The fixture links a COM number
 * in a temporary program folder to the pty's slave path. A test then opens that port through io,
 * sends or collects bytes at the far end through pty, and compares what IOPort returned,
 * remembered or logged. Line settings are judged from two sides: what the pty reports back, and
 * what the device object says it wrote. Reads, writes and settings need a successful open first,
 * and one test pins down the refusals without it.
 */
#include "receiver/IOPort.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "platform/ports/ComPorts.h"
#include "platform/ports/PortProblem.h"
#include "tests/common/TempProgramFolder.h"
#include "tests/common/WaitFor.h"
#include "tests/platform/TestPty.h"

namespace {

using S = SerialDevice;

constexpr int kPort = 3;
// Reads that come up short wait for this time-out, so it sets how long the tests of empty and
// partial reads take.
constexpr int kTestTimeoutMs = 60;

// Binary mode keeps each CR and LF as written, since the log comparisons are byte for byte. A
// missing file gives an empty string, so callers check the size before they cut the text up.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class IOPortTest : public ::testing::Test
{
protected:
    // Only links the port and does not open it: the tests of open results and of refused calls
    // start from a closed port.
    void SetUp() override { home.LinkPort(kPort, pty.SlavePath()); }

    // The time-outs come second because a closed port refuses them. A failed ASSERT here leaves
    // only this helper, and the calling test runs on.
    void OpenPort()
    {
        ASSERT_EQ(io.Open(kPort), 0);
        ASSERT_EQ(io.SetReadTimeouts(kPort, kTestTimeoutMs), 0);
    }

    // Shrinks the buffer to the count Read returned, so a read that timed out shows as a shorter
    // string, or as an empty one when nothing came.
    std::string ReadBytes(std::size_t n)
    {
        std::string buffer(n, '\0');
        buffer.resize(io.Read(kPort, buffer.data(), n));
        return buffer;
    }

    std::size_t WriteText(const std::string& text)
    {
        return io.Write(kPort, text.data(), text.size());
    }

    // Waits until the pty has handed the bytes to the slave's input queue.
    void WaitPending(int count)
    {
        // Uses >= so that surplus bytes end the wait too; a test that needs the exact count
        // asserts it afterwards.
        WaitFor([&] { return io.BytesAvailable(kPort) >= count; });
    }

    std::string LogPath() const { return home.Path() + "/" + IOPort::kLogFileName; }

    // Declaration order matters: members are destroyed in reverse, so io goes first, while the pty
    // and the folder it was linked through still exist.
    TempProgramFolder home;
    TestPty pty;
    IOPort io;
};

TEST_F(IOPortTest, OpenResults)
{
    home.LinkPort(9, home.Path() + "/no-such-device");
    // Result 1 is for numbers outside 1 to 256. Port 256, tried below, passes the range check and
    // fails only at the device, with 3.
    for (int bad : {0, 257, -1}) {
        EXPECT_EQ(io.Open(bad), 1) << bad;
        EXPECT_FALSE(io.IsOpen(bad));
    }
    EXPECT_EQ(io.Open(9), 3);   // dangling link
    EXPECT_EQ(io.Open(256), 3); // /dev/ttyUSB255 is not there
    EXPECT_FALSE(io.IsOpen(9));

    EXPECT_EQ(io.Open(kPort), 0);
    // A second open through the same object is told apart (2) from a device that cannot be had
    // (3), and the port stays open.
    EXPECT_EQ(io.Open(kPort), 2);
    EXPECT_TRUE(io.IsOpen(kPort));

    IOPort other; // the device is held exclusively, also against root
    EXPECT_EQ(other.Open(kPort), 3);

    EXPECT_EQ(io.Close(kPort), 0);
    EXPECT_EQ(io.Close(kPort), 1);
    EXPECT_EQ(other.Open(kPort), 0) << "a closed port can be opened again";
    other.CloseAll();
    EXPECT_FALSE(other.IsOpen(kPort));
}

// What the user is told about a port that cannot be opened, from the real failure.
TEST_F(IOPortTest, OpenFailuresSayWhy)
{
    std::ofstream(home.File("plain")) << "x";
    home.LinkPort(5, home.File("plain"));
    // Opening /dev/null succeeds as such, so this case reaches the check for a serial line, not an
    // open error.
    home.LinkPort(6, "/dev/null");
    home.LinkPort(7, home.Path() + "/unplugged");
    // Holds the device through io, so that the last case meets a busy line when the other object
    // tries it.
    ASSERT_EQ(io.Open(kPort), 0);
    IOPort other;
    const struct
    {
        const char* name;
        int port;
        std::string says;
    } cases[] = {
        {"a plain file", 5, "COM5 (" + home.File("plain") + "): it is not a serial line."},
        {"/dev/null", 6, "COM6 (/dev/null): it is not a serial line."},
        {"a link to nothing", 7, "COM7 (" + home.Path() + "/unplugged): no such device."},
        {"held by another opener", kPort, "COM3 (" + pty.SlavePath() + "): busy: another program"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(other.Open(c.port), 3) << c.name;
        const std::string text = PortProblem::Describe(c.port, ComPorts(), other.OpenError(c.port));
        // Compares only the beginning, as long as the expected text; the message may go on after
        // it, and is printed whole on a mismatch.
        EXPECT_EQ(text.substr(0, c.says.size()), c.says) << c.name << ": " << text;
    }

    // Releases the device first; otherwise the open below would be busy again and the recorded
    // failure would stay.
    io.CloseAll();
    ASSERT_EQ(other.Open(kPort), 0);
    EXPECT_EQ(other.OpenError(kPort).step, SerialOpenError::Step::None)
        << "an open that succeeds forgets the earlier failure";
}

TEST_F(IOPortTest, APortWithoutPermissionSaysHowToGetIt)
{
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root opens any device; the errno mapping is tested in PortProblem";
    }
    // A plain file is enough here: without read or write permission the open itself fails, before
    // it matters that this is no serial line.
    std::ofstream(home.File("locked")) << "x";
    std::filesystem::permissions(home.File("locked"), std::filesystem::perms::none);
    home.LinkPort(5, home.File("locked"));
    EXPECT_EQ(io.Open(5), 3);
    const std::string text = PortProblem::Describe(5, ComPorts(), io.OpenError(5));
    EXPECT_NE(text.find("permission denied"), std::string::npos) << text;
    EXPECT_NE(text.find("sudo usermod -aG "), std::string::npos) << text;
}

TEST_F(IOPortTest, PortNotOpenRefusesAndLogsNothing)
{
    char buffer[8];
    EXPECT_EQ(io.Read(kPort, buffer, sizeof buffer), 0u);
    EXPECT_EQ(io.Read(0, buffer, sizeof buffer), 0u);
    EXPECT_EQ(io.Write(kPort, "VR\r", 3), 0u);
    // A history entry is the bytes given plus a line feed, so "VR\r" is kept as "VR\r\n".
    EXPECT_EQ(io.SendHistory(), "VR\r\n") << "the history records writes to a closed port too";
    EXPECT_EQ(io.BytesAvailable(kPort), 0);
    EXPECT_EQ(io.PurgeRx(kPort), 1);
    EXPECT_EQ(io.SetConfig(kPort, kConfigReceiver), 1);
    EXPECT_EQ(io.SetReadTimeouts(kPort, 80), 1);
    EXPECT_EQ(io.SetWriteTimeouts(kPort), 1);
    EXPECT_EQ(io.Close(kPort), 1);
    EXPECT_EQ(io.ReceiveHistory(), "");
    // A read refused because the port is closed does not count as a short read, which would have
    // written the log.
    EXPECT_FALSE(std::filesystem::exists(LogPath()));
}

TEST_F(IOPortTest, BytesCrossTheLineUnchangedBothWays)
{
    OpenPort();
    // Holds the bytes a terminal would act on in its usual mode: CR and LF, XON and XOFF (0x11,
    // 0x13), interrupt (0x03) and erase (0x7f). They get through only if the line is raw.
    const std::string out("ZP00\r \r\n\x11\x13\x03\x7f", 12);
    EXPECT_EQ(WriteText(out), out.size());
    EXPECT_EQ(pty.Receive(out.size()), out);

    // The length is given because the text contains a NUL, at which a plain C string would end.
    const std::string in(" \r\n\r\n\0\xff\x11\x13\x03\x1c\x7f", 13);
    pty.Send(in);
    EXPECT_EQ(ReadBytes(in.size()), in);
    EXPECT_EQ(io.LastReceived(), in);
    EXPECT_EQ(io.LastSent(), out) << "an exact read keeps last sent for the next error message";
    EXPECT_FALSE(std::filesystem::exists(LogPath()));
}

TEST_F(IOPortTest, WriteRecordsExactlyTheBytesGiven)
{
    OpenPort();
    // The array is longer than the count passed below, so a write that looked for the terminator
    // instead of the count would send TRAILING too.
    const char command[] = "ZP00\rTRAILING";
    EXPECT_EQ(io.Write(kPort, command, 5), 5u);
    EXPECT_EQ(io.LastSent(), "ZP00\r");
    const std::string withNul("A\0B", 3);
    EXPECT_EQ(WriteText(withNul), 3u);
    EXPECT_EQ(io.SendHistory(), "ZP00\r\n" + withNul + "\n");
    EXPECT_EQ(pty.Receive(8), "ZP00\r" + withNul);
}

TEST_F(IOPortTest, ShortReadsRewriteTheLog)
{
    OpenPort();
    WriteText("VR\r");
    pty.Send("AB");
    EXPECT_EQ(ReadBytes(5), "AB");
    // The short read clears both last strings, but only after the log has taken them: the text
    // below still shows VR and AB.
    EXPECT_EQ(io.LastSent(), "");
    EXPECT_EQ(io.LastReceived(), "");

    // The stamp has the form of ctime: 24 characters and a line feed, hence the 25 cut off before
    // the rest is compared.
    const std::regex stamp("[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} "
                           "[0-9]{4}\n");
    std::string log = ReadFile(LogPath());
    ASSERT_GE(log.size(), 25u);
    EXPECT_TRUE(std::regex_match(log.substr(0, 25), stamp)) << log;
    // "size5->2" reads as five bytes asked for, two received.
    EXPECT_EQ(log.substr(25), " , SERIAL ERROR !!!!  size5->2:AB\nlastsend[VR\r],lastrcv[AB]\n\n"
                              "send[\nVR\r\n] \n\n"
                              "rcv[\nAB] \n\n");

    WriteText("QP\r");
    EXPECT_EQ(ReadBytes(3), "");
    log = ReadFile(LogPath());
    ASSERT_GE(log.size(), 25u);
    // The log is replaced, not appended to, while the histories carry on. Each short read leaves
    // "] \n" in both, so the first one's mark now stands between VR and QP, and the receive
    // history shows two marks in a row.
    EXPECT_EQ(log.substr(25), " , SERIAL ERROR !!!!  size3->0:\nlastsend[QP\r],lastrcv[]\n\n"
                              "send[\nVR\r\n] \nQP\r\n] \n\n"
                              "rcv[\nAB] \n] \n\n");
}

TEST_F(IOPortTest, HistoriesKeepTheirTails)
{
    OpenPort();
    std::string allSent;
    std::string line;
    // Numbers from 1000 keep each entry at nine bytes with its line feed, 2700 in all. That total
    // must stay at least kSendHistoryMax, or the substr below throws.
    for (int i = 0; i < 300; ++i) {
        const std::string command = "CMD" + std::to_string(1000 + i) + "\r";
        allSent += command + "\n";
        line += command;
        WriteText(command);
    }
    EXPECT_EQ(pty.Receive(line.size()), line);
    EXPECT_EQ(io.SendHistory(), allSent.substr(allSent.size() - IOPort::kSendHistoryMax));

    std::string incoming;
    // Neighbouring letters differ, so a tail cut one byte off would not compare equal. The 1500
    // bytes must likewise cover kReceiveHistoryMax.
    for (int i = 0; i < 1500; ++i) {
        incoming += static_cast<char>('a' + i % 26);
    }
    pty.Send(incoming);
    EXPECT_EQ(ReadBytes(incoming.size()), incoming);
    EXPECT_EQ(io.ReceiveHistory(), incoming.substr(incoming.size() - IOPort::kReceiveHistoryMax));

    // Nothing is left to read, so this short read adds its three-character mark to a full history:
    // the size stays at the limit and the oldest three bytes drop out.
    EXPECT_EQ(ReadBytes(1), "");
    EXPECT_EQ(io.ReceiveHistory().size(), IOPort::kReceiveHistoryMax);
    EXPECT_EQ(io.ReceiveHistory().substr(IOPort::kReceiveHistoryMax - 3), "] \n");

    EXPECT_EQ(io.Open(kPort), 2);
    io.Close(kPort);
    EXPECT_EQ(io.Open(kPort), 0);
    EXPECT_EQ(io.SendHistory(), "") << "opening clears the send history only";
    EXPECT_FALSE(io.ReceiveHistory().empty());
}

TEST_F(IOPortTest, PendingBytesAndPurge)
{
    OpenPort();
    pty.Send("12345");
    // Without the wait, the purge could run before the bytes arrive, and they would turn up in the
    // read below.
    WaitPending(5);
    EXPECT_EQ(io.BytesAvailable(kPort), 5);
    EXPECT_EQ(io.PurgeRx(kPort), 0);
    EXPECT_EQ(io.BytesAvailable(kPort), 0);
    EXPECT_EQ(ReadBytes(1), "");
}

// Bytes an earlier session left unread (the tail of a switch-off reply) must not pass for the
// answer to the first command of the next one.
TEST_F(IOPortTest, OpeningLeavesNothingFromAnEarlierSession)
{
    OpenPort();
    pty.Send("wer Off\r\n");
    // The reply is nine bytes with its CR and LF. They must be queued before the close, or the
    // test would not show that anything was discarded.
    WaitPending(9);
    ASSERT_EQ(io.Close(kPort), 0);
    OpenPort();
    EXPECT_EQ(io.BytesAvailable(kPort), 0);
    EXPECT_EQ(ReadBytes(3), "");
}

TEST_F(IOPortTest, OpenAppliesTheOpeningWordInRawMode)
{
    OpenPort();
    const termios t = pty.SlaveSettings();
    EXPECT_EQ(cfgetospeed(&t), B9600);
    EXPECT_EQ(t.c_cflag & CSIZE, CS8);
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), CLOCAL | CREAD);
    // Any of these would alter or swallow input: ICRNL turns CR into LF, IXON takes 0x11 and 0x13
    // out of the stream, ISTRIP makes 0x7f of 0xff.
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | INPCK), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    ASSERT_NE(io.Device(kPort), nullptr);
    // DTR and RTS are modem lines, not part of termios, so the device object is asked.
    EXPECT_TRUE(io.Device(kPort)->Dtr());
    EXPECT_TRUE(io.Device(kPort)->Rts());
}

// A pty forces 8 data bits and no parity enable in what it keeps, so those two are checked in
// the settings as written; everything else is read back from the pty.
TEST_F(IOPortTest, ConfigurationFieldsApplyAndKeptFieldsKeep)
{
    OpenPort();
    // Baud is left out, so the opening 9600 must survive, as checked below.
    ASSERT_EQ(io.SetConfig(kPort, {.stopBits = S::StopBits::Two,
                                   .parity = S::Parity::Odd,
                                   .dataBits = 7,
                                   .ctsFlow = S::Switch::On,
                                   .xonXoff = S::Switch::On}),
              0);
    const termios& written = io.Device(kPort)->WrittenSettings();
    EXPECT_EQ(written.c_cflag & (CSIZE | PARENB), CS7 | PARENB);
    termios t = pty.SlaveSettings();
    EXPECT_EQ(cfgetospeed(&t), B9600);
    // Odd parity is PARODD without CMSPAR; with both set it would be mark parity.
    EXPECT_EQ(t.c_cflag & (CSTOPB | PARODD | CMSPAR | CRTSCTS), CSTOPB | PARODD | CRTSCTS);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | INPCK), IXON | IXOFF | INPCK);

    ASSERT_EQ(io.SetConfig(kPort, {.baud = 115200}), 0); // the rate only
    t = pty.SlaveSettings();
    EXPECT_EQ(cfgetospeed(&t), B115200);
    EXPECT_EQ(t.c_cflag & (CSTOPB | PARODD | CRTSCTS), CSTOPB | PARODD | CRTSCTS);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | INPCK), IXON | IXOFF | INPCK);

    // Puts back eight data bits, no parity, one stop bit and no XON/XOFF, but leaves the CTS flow
    // switched on above.
    ASSERT_EQ(io.SetConfig(kPort, kConfigReceiver), 0);
    EXPECT_EQ(io.Device(kPort)->WrittenSettings().c_cflag & (CSIZE | PARENB), CS8);
    t = pty.SlaveSettings();
    EXPECT_EQ(t.c_cflag & (CSTOPB | PARODD), 0u);
    EXPECT_EQ(t.c_cflag & CRTSCTS, CRTSCTS) << "the receiver's settings keep the CTS flow";
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | INPCK | PARMRK), 0u);

    ASSERT_EQ(io.SetConfig(kPort, kConfigProbe), 0);
    EXPECT_FALSE(io.Device(kPort)->Dtr());
    EXPECT_FALSE(io.Device(kPort)->Rts());
    ASSERT_EQ(io.SetConfig(kPort, {.ctsFlow = S::Switch::Off}), 0);
    EXPECT_EQ(pty.SlaveSettings().c_cflag & CRTSCTS, 0u);
    ASSERT_EQ(io.SetConfig(kPort, {}), 0);
    EXPECT_FALSE(io.Device(kPort)->Dtr()) << "settings left as they are change nothing";
    ASSERT_EQ(io.SetConfig(kPort, kConfigOnOpen), 0);
    EXPECT_TRUE(io.Device(kPort)->Dtr());
    EXPECT_TRUE(io.Device(kPort)->Rts());
}

TEST_F(IOPortTest, ParityKinds)
{
    OpenPort();
    // The cases run on one open port, so each must also clear what the one before set: even drops
    // PARODD after odd, space drops it after mark, and none drops CMSPAR after space.
    const struct
    {
        const char* name;
        S::Parity parity;
        tcflag_t expected;
    } cases[] = {
        {"odd", S::Parity::Odd, PARENB | PARODD},
        {"even", S::Parity::Even, PARENB},
        {"mark", S::Parity::Mark, PARENB | PARODD | CMSPAR},
        {"space", S::Parity::Space, PARENB | CMSPAR},
        {"none", S::Parity::None, 0},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(io.SetConfig(kPort, {.parity = c.parity}), 0) << c.name;
        EXPECT_EQ(io.Device(kPort)->WrittenSettings().c_cflag & (PARENB | PARODD | CMSPAR),
                  c.expected)
            << c.name;
        // PARENB is taken out of the expected value because the pty does not keep it; mark, for
        // example, reads back as PARODD and CMSPAR.
        EXPECT_EQ(pty.SlaveSettings().c_cflag & (PARODD | CMSPAR), c.expected & ~PARENB) << c.name;
    }
}

TEST_F(IOPortTest, ByteFFSurvivesParityChecking)
{
    OpenPort();
    // Even parity marks errors in the input stream.
    ASSERT_EQ(io.SetConfig(kPort, {.parity = S::Parity::Even}), 0);
    // With error marking on, the terminal doubles a genuine 0xff, so these four bytes arrive as
    // seven and must be folded back. The literal is split because "a" would otherwise be read as a
    // further digit of the hex escape.
    const std::string in("\xff"
                         "a\xff\xff",
                         4);
    pty.Send(in);
    EXPECT_EQ(ReadBytes(4), in);
}

TEST_F(IOPortTest, SettingsLinuxLacksAreRefusedWhole)
{
    OpenPort();
    // Taken straight after opening, as the baseline for each refusal. On Linux c_cflag also holds
    // the speed, so comparing it covers baud, data bits, stop bits and parity.
    const termios before = pty.SlaveSettings();
    // Each also asks for 2 stop bits, which must not be applied when the settings are refused.
    const struct
    {
        const char* name;
        S::Settings settings;
    } refused[] = {
        {"14400 baud", {.baud = 14400}},
        {"56000 baud", {.baud = 56000}},
        {"128000 baud", {.baud = 128000}},
        {"256000 baud", {.baud = 256000}},
        {"1.5 stop bits", {.stopBits = S::StopBits::OneAndHalf}},
        {"4 data bits", {.dataBits = 4}},
        {"DTR handshake", {.dtr = S::LineControl::Handshake}},
        {"RTS handshake without CTS flow control", {.rts = S::LineControl::Handshake}},
        {"RTS toggle", {.rts = S::LineControl::Toggle}},
        {"DSR flow control on", {.dsrFlow = S::Switch::On}},
    };
    for (const auto& c : refused) {
        S::Settings withStops = c.settings;
        // The case of 1.5 stop bits keeps its own value, since overwriting it would remove the
        // very setting under test.
        if (withStops.stopBits == S::StopBits::Keep) {
            withStops.stopBits = S::StopBits::Two;
        }
        // Result 2 means settings refused on an open port; a closed port gives 1.
        EXPECT_EQ(io.SetConfig(kPort, withStops), 2) << c.name;
        EXPECT_EQ(pty.SlaveSettings().c_cflag, before.c_cflag) << c.name;
        EXPECT_EQ(io.Device(kPort)->WrittenSettings().c_cflag, before.c_cflag) << c.name;
    }
    EXPECT_EQ(io.SetConfig(kPort, {.dsrFlow = S::Switch::Off}), 0)
        << "DSR flow control off is what Linux has";
    // The RTS handshake refused alone above is accepted here, because CRTSCTS switches both
    // directions together.
    EXPECT_EQ(io.SetConfig(kPort, {.rts = S::LineControl::Handshake, .ctsFlow = S::Switch::On}), 0)
        << "RTS handshake with CTS flow control";
    EXPECT_EQ(pty.SlaveSettings().c_cflag & CRTSCTS, CRTSCTS);
}

} // namespace
