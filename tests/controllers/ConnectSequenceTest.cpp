/*
 * Checks the order of steps when the program connects to a receiver and when it ends the session.
 * A fake host decides which driver, ports and receiver exist and writes the calls it gets into a
 * list of texts, which the tests compare whole or search for single steps. Connect checks the
 * driver, reads the files, tries ports until one is settled on, then either sets up the receiver
 * or reports the failure. The connected flag in the RigCore state is shared by the fake and the
 * sequence and decides which way both Connect and CloseSession go.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "controllers/ConnectHost.h"
#include "controllers/ConnectSequence.h"
#include "controllers/ConnectWindows.h"
#include "controllers/ViewState.h"
#include "data/ChannelDocument.h"
#include "data/EnvironmentFile.h"
#include "data/ViewLists.h"
#include "platform/ui/UiConstants.h"
#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/FakeDeskServices.h"
#include "tests/common/FakeRigHost.h"

namespace {

// Ports that open, ports with a receiver behind them, and every call as a line of text.
class FakeConnectHost : public ConnectHost, public ConnectWindows, public FakeDeskServices
{
public:
    explicit FakeConnectHost(RigCore& rig) : rig_(rig) {}

    // The tests use -1 for no driver, 0 for an older one that leads to a question, and 1 for one
    // that is accepted without a word.
    int driver = 1;
    std::string driverVersion = "ftdi_sio";
    // Given only to boxes that offer OK and Cancel. Plain reports get IDOK, so a declining answer
    // cannot affect them.
    int questionAnswer = IDOK;
    // Left empty, it means that there is no environment file, which is how a first run looks.
    std::optional<EnvironmentFirstLine> firstLine;
    std::vector<int> ftdiPorts;
    // A port may open without a receiver behind it. Ports in this set but not in answering are the
    // silent ones, ports missing from it are closed.
    std::set<int> openable;
    std::set<int> answering;
    std::optional<int> identifyError; // RigError code while identifying
    std::function<void()> onSync;     // in the search-data writes

    // Holds the calls whose order matters. Port tests, sleeps, wait cursors and port descriptions
    // leave no entry, so the expected lists do not mention them.
    std::vector<std::string> calls;
    // The same texts also stand in calls with "Box " in front, where their place among the other
    // steps can be checked.
    std::vector<std::string> boxes;
    std::vector<int> tested;
    // Only ports on which a receiver was asked for. A port that was merely tested for opening does
    // not appear here.
    std::vector<int> connectedOn;

    void BeginProgress() override { calls.push_back("BeginProgress"); }
    void SetProgressText(const std::string& text) override { calls.push_back("Text " + text); }
    void HideProgress() override { calls.push_back("HideProgress"); }
    int MessageBox(const std::string& text, int kind) override
    {
        calls.push_back("Box " + text);
        boxes.push_back(text);
        return kind == MB_OKCANCEL ? questionAnswer : IDOK;
    }
    // Returns at once, so waits in the sequence cost the tests no time.
    void Sleep(int) override {}
    // Counts begin against end. A way out of Connect that leaves the cursor waiting shows as a
    // depth other than 0.
    void BeginWaitCursor() override { ++waitDepth; }
    void EndWaitCursor() override { --waitDepth; }
    void InvalidateView() override {}
    int CheckFtdiDriver(std::string& version) override
    {
        version = driver >= 0 ? driverVersion : "";
        return driver;
    }
    std::vector<int> ListFtdiPorts() override { return ftdiPorts; }
    std::optional<EnvironmentFirstLine> LoadEnvironment() override
    {
        calls.push_back("LoadEnvironment");
        return firstLine;
    }
    void LoadDatabase() override { calls.push_back("LoadDatabase"); }
    void SaveEnvironment() override { calls.push_back("SaveEnvironment"); }
    bool TestOpenPort(int port) override
    {
        tested.push_back(port);
        return openable.count(port) != 0;
    }
    std::string DescribePortProblem(int port) override
    {
        return "COM" + std::to_string(port) + (openable.count(port) ? " silent" : " closed");
    }
    std::string DescribeNoPort() override { return "no port"; }
    // A silent port is no error: the call returns and leaves connected false. With identifyError
    // set it throws before connected is written, but the port number is already stored by then.
    void ConnectReceiver(int port) override
    {
        connectedOn.push_back(port);
        RigStatePreset::Of(rig_).link.comPort = port;
        if (identifyError) {
            throw RigError{*identifyError};
        }
        RigStatePreset::Of(rig_).link.connected = answering.count(port) != 0;
    }
    void SetArea(int area) override { calls.push_back("SetArea " + std::to_string(area)); }
    // Clears the flag itself, so a test in which PowerOff is not called shows whether the sequence
    // clears it.
    void PowerOff() override
    {
        calls.push_back("PowerOff");
        RigStatePreset::Of(rig_).link.connected = false;
    }
    void ClosePorts() override { calls.push_back("ClosePorts"); }
    void UpdateTitle() override { calls.push_back("UpdateTitle"); }
    void RestoreWindowPlaces() override { calls.push_back("RestoreWindowPlaces"); }
    void RestartLineIn() override { calls.push_back("RestartLineIn"); }
    void ArrangePanes() override { calls.push_back("ArrangePanes"); }
    void ResetTables() override { calls.push_back("ResetTables"); }
    void RefillList() override { calls.push_back("RefillList"); }
    void LoadChannelFile() override { calls.push_back("LoadChannelFile"); }
    void BackupReceiverMemory() override { calls.push_back("Backup"); }
    // The call is recorded before onSync runs, so it stays in the list even when onSync throws.
    void SyncTablesToReceiver() override
    {
        calls.push_back("Sync");
        if (onSync) {
            onSync();
        }
    }
    void ShowConnectedPanes() override { calls.push_back("ShowPanes"); }
    void ShowMemoryList() override { calls.push_back("ShowMemoryList"); }
    void EndFailedConnection() override
    {
        calls.push_back("EndFailedConnection");
        RigStatePreset::Of(rig_).link.connected = false;
    }
    void RestoreReceiverMemory() override { calls.push_back("Restore"); }
    void StopIqPane() override { calls.push_back("StopIqPane"); }
    bool OpenRemoteTuning() override
    {
        calls.push_back("OpenRemoteTuning");
        return true;
    }
    void CloseRemoteTuning() override { calls.push_back("CloseRemoteTuning"); }

    bool Called(const std::string& call) const
    {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // A call that never came gets the position after the last entry. In an EXPECT_LT a missing
    // first call therefore fails, while a missing second one passes, so use Called as well where
    // the second must have happened.
    std::size_t IndexOf(const std::string& call) const
    {
        return static_cast<std::size_t>(std::find(calls.begin(), calls.end(), call) -
                                        calls.begin());
    }

    int waitDepth = 0;

private:
    // Not owned. The RigCore has to outlive the host, which is why the tests create it first.
    RigCore& rig_;
};

// Uses the real parser, so the cases can be written as the line stands in the file, for example
// "com5,2" for port 5 and area 2.
EnvironmentFirstLine Line(const std::string& text)
{
    return EnvironmentFile::ParseFirstLine(text);
}

// The two blanks after ERROR belong to the text: the part for a missing receiver is empty after
// its own blank, and the common ending starts with another.
const std::string kNoReceiver = "ERROR  Try Menu[File] -> [Select Device]";

// The order of the members is needed, since each one takes references or pointers to those above
// it. The one host fills three parameters of the sequence, so calls made through different
// interfaces end up in a single ordered list.
class ConnectSequenceTest : public ::testing::Test
{
protected:
    FakeRigHost rigHost;
    RigCore rig{&rigHost};
    ViewState state;
    FakeConnectHost host{rig};
    ConnectSequence sequence{rig, state, host, host, host};
};

// One setup of ports and what must come of it. The name becomes part of the test's name, so it has
// to be unique and may hold only letters, digits and underscores.
struct PortCase
{
    const char* name;
    std::optional<std::string> firstLine; // none: no environment file
    int port;                             // ConnectSequence::kAnyPort or the chosen one
    std::vector<int> ftdiPorts;
    std::set<int> openable;
    std::set<int> answering;
    std::vector<int> connectedOn; // ports the receiver was asked for, in order
    bool connected;
    int area; // band-plan area sent, -1 none
};

// Joins the fixture with the parameter, so each case starts with a fresh host, state and sequence.
class ConnectPorts : public ConnectSequenceTest, public ::testing::WithParamInterface<PortCase>
{
};

TEST_P(ConnectPorts, TriesThePortsInOrder)
{
    const PortCase& c = GetParam();
    // Without a line the host's value stays empty and Connect sees a first run.
    if (c.firstLine) {
        host.firstLine = Line(*c.firstLine);
    }
    host.ftdiPorts = c.ftdiPorts;
    host.openable = c.openable;
    host.answering = c.answering;

    sequence.Connect(c.port);

    EXPECT_EQ(host.connectedOn, c.connectedOn);
    EXPECT_EQ(rig.State().link.connected, c.connected);
    // Finds the area by its text, "SetArea 2" for example. The eight characters before the number
    // are cut off, and -1 stands for no such call.
    const auto area = std::find_if(host.calls.begin(), host.calls.end(),
                                   [](const auto& call) { return call.rfind("SetArea ", 0) == 0; });
    EXPECT_EQ(area == host.calls.end() ? -1 : std::stoi(area->substr(8)), c.area);
    // The panes are arranged only when no environment file gives them their places, whether or not
    // a receiver was found.
    EXPECT_EQ(host.Called("ArrangePanes"), !c.firstLine);
    EXPECT_EQ(host.Called("OpenRemoteTuning"), c.connected);
    // Checked in the failing cases too, where the wait cursor must be taken back just the same.
    EXPECT_EQ(host.waitDepth, 0);
}

// In AreaTwo port 5 opens and answers, so port 3 is never asked, and area 2 is sent. In
// AreaOutOfRange the connection succeeds but area 3 is not sent. In PortThatDoesNotOpen port 5 is
// closed, so the probe goes through 3 and 4; 3 is closed as well, and 4 opens and answers. In
// SelectedPortDoesNotOpen port 5 would answer, but the user chose 7, so no receiver is asked at
// all.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectPorts,
    ::testing::Values(
        PortCase{"AreaTwo", "com5,2", -1, {3}, {3, 5}, {5}, {5}, true, 2},
        PortCase{"NoArea", "com5", -1, {3}, {3, 5}, {5}, {5}, true, -1},
        PortCase{"AreaOutOfRange", "com5,3", -1, {}, {5}, {5}, {5}, true, -1},
        // A failed connect sends no area, whatever the line says.
        PortCase{"NoAreaWithoutReceiver", "com5,2", -1, {}, {5}, {}, {5}, false, -1},
        // Without "com" the FTDI ports are probed; the first that opens is the only one tried.
        PortCase{"NoComProbesFirstOpenable", "xyz", -1, {2, 3, 4}, {3, 4}, {4}, {3}, false, -1},
        PortCase{"PortThatDoesNotOpen", "com5", -1, {3, 4}, {4}, {4}, {4}, true, -1},
        // The port answers nothing: the probe may try it again, and no other.
        PortCase{"SilentPortProbedAgain", "com5", -1, {5, 6}, {5, 6}, {6}, {5, 5}, false, -1},
        PortCase{"FirstRunProbes", std::nullopt, -1, {8, 9}, {9}, {9}, {9}, true, -1},
        // Select Device: exactly the chosen port, also on a first run.
        PortCase{"SelectedPort", "com5", 7, {5}, {5, 7}, {5, 7}, {7}, true, -1},
        PortCase{"SelectedPortFirstRun", std::nullopt, 7, {5}, {5, 7}, {5, 7}, {7}, true, -1},
        PortCase{"SelectedPortDoesNotOpen", "com5", 7, {5}, {5}, {5}, {}, false, -1}),
    [](const ::testing::TestParamInfo<PortCase>& info) { return info.param.name; });

TEST_F(ConnectSequenceTest, SuccessfulConnectRunsItsStepsInOrder)
{
    host.firstLine = Line("com4,1");
    host.openable = {4};
    host.answering = {4};
    state.restoreSkip = true; // from a reset in the connection before

    sequence.Connect(ConnectSequence::kAnyPort);

    // The whole list is compared, so an added, missing or moved step fails. The tables are reset
    // before the channel file fills them. The backup has to come before the sync, because the sync
    // writes the tables into the receiver whose own memory CloseSession later restores. The
    // progress window is gone before remote tuning opens.
    const std::vector<std::string> expected = {"BeginProgress",
                                               "Text Connecting..",
                                               "Text Driver Checking..",
                                               "LoadEnvironment",
                                               "LoadDatabase",
                                               "UpdateTitle",
                                               "SetArea 1",
                                               "RestoreWindowPlaces",
                                               "RestartLineIn",
                                               "ResetTables",
                                               "LoadChannelFile",
                                               "Backup",
                                               "Sync",
                                               "ShowPanes",
                                               "HideProgress",
                                               "OpenRemoteTuning",
                                               "ShowMemoryList"};
    EXPECT_EQ(host.calls, expected);
    EXPECT_TRUE(host.boxes.empty());
    // Left set, it would make the next CloseSession skip the restore although this connection made
    // a backup.
    EXPECT_FALSE(state.restoreSkip);
}

TEST_F(ConnectSequenceTest, FailuresShowTheirTextsInOrder)
{
    struct Case
    {
        const char* name;
        int driver;
        int answer;
        std::vector<std::string> boxes;
    };
    const std::string question = "FTDI Driver is Lower Version[2.4.8](Version > 2.4.16). Do you "
                                 "want to continue\xEF\xBC\x9F";
    // Without a driver there are three boxes, and the reason is repeated in the second. A declined
    // older driver adds no reason, since the user knows it. With a good driver the reason is the
    // port that stayed silent.
    const Case cases[] = {
        {"no driver",
         -1,
         IDOK,
         {"Cannot Find Driver.\n\nno port", "Reciver not found.\n\nno port", kNoReceiver}},
        {"older driver declined", 0, IDCANCEL, {question, "Reciver not found.", kNoReceiver}},
        {"no port answers", 1, IDOK, {"Reciver not found.\n\nCOM5 silent", kNoReceiver}},
    };
    for (const Case& c : cases) {
        // New objects for each case, because recorded calls and the connection state would
        // otherwise carry over into the next one.
        FakeRigHost fakeHost;
        RigCore freshRig{&fakeHost};
        ViewState freshState;
        FakeConnectHost fake{freshRig};
        fake.driver = c.driver;
        fake.driverVersion = "2.4.8";
        fake.questionAnswer = c.answer;
        fake.firstLine = Line("com5");
        // Port 5 opens but answering stays empty, so even the case with a good driver ends without
        // a receiver.
        fake.openable = {5};
        ConnectSequence connect{freshRig, freshState, fake, fake, fake};

        connect.Connect(ConnectSequence::kAnyPort);

        EXPECT_EQ(fake.boxes, c.boxes) << c.name;
        EXPECT_FALSE(freshRig.State().link.connected) << c.name;
        // The panes move between the two reports, and line-in starts either way.
        EXPECT_LT(fake.IndexOf("Box " + c.boxes[c.boxes.size() - 2]),
                  fake.IndexOf("RestoreWindowPlaces"));
        // Line-in must already run when the last box appears, since a box holds up the steps after
        // it until it is closed.
        EXPECT_LT(fake.IndexOf("RestartLineIn"), fake.IndexOf("Box " + kNoReceiver));
        // A port is asked for a receiver only with an accepted driver. A missing one or a declined
        // question ends the search before that.
        EXPECT_EQ(fake.connectedOn.empty(), c.driver != 1) << c.name;
        EXPECT_FALSE(fake.Called("OpenRemoteTuning"));
        // That step belongs to a connection that was established and then broke. Here none ever
        // was.
        EXPECT_FALSE(fake.Called("EndFailedConnection"));
    }
}

TEST_F(ConnectSequenceTest, AcceptedOlderDriverGoesOn)
{
    host.driver = 0;
    host.questionAnswer = IDOK;
    host.firstLine = Line("com5");
    host.openable = {5};
    host.answering = {5};
    sequence.Connect(ConnectSequence::kAnyPort);
    EXPECT_TRUE(rig.State().link.connected);
    // The one box is the question about the driver. Once it is accepted, nothing else is reported.
    EXPECT_EQ(host.boxes.size(), 1u);
}

TEST_F(ConnectSequenceTest, ErrorWhileIdentifyingIsReportedByItsCode)
{
    host.firstLine = Line("com5");
    host.openable = {5};
    // Thrown while the receiver on port 5 is being identified, so the port is already in use and
    // has to be closed again.
    host.identifyError = RIGERR_SPLITSTR;
    sequence.Connect(ConnectSequence::kAnyPort);
    EXPECT_FALSE(rig.State().link.connected);
    EXPECT_TRUE(host.Called("ClosePorts"));
    // The first box names no ports, since the port did give something. The second carries the text
    // for the error code in place of the one for a missing receiver.
    EXPECT_EQ(host.boxes,
              (std::vector<std::string>{"Reciver not found.",
                                        "ERROR splitstr Try Menu[File] -> [Select Device]"}));
}

// "Reciver not found." goes on with a line for each port that was tried and what it gave.
TEST_F(ConnectSequenceTest, NotFoundSaysWhatEachPortGave)
{
    // The lines follow the order of the attempts and end with the first probed port that opens. In
    // the first case 5 is the stored port and closed, the probe finds 3 closed, and 4 opens but is
    // silent. In the second, port 4 is not listed because 3 opened before it. With a port from
    // Select Device only that port is named, even though 5 would open.
    const struct
    {
        const char* name;
        std::optional<std::string> firstLine;
        int port;
        std::vector<int> ftdiPorts;
        std::set<int> openable;
        std::string box;
    } cases[] = {
        {"the stored port does not open, the probe finds a silent one",
         "com5",
         -1,
         {3, 4},
         {4},
         "Reciver not found.\n\nCOM5 closed\nCOM3 closed\nCOM4 silent"},
        {"probed ports before the one that opens",
         std::nullopt,
         -1,
         {2, 3, 4},
         {3},
         "Reciver not found.\n\nCOM2 closed\nCOM3 silent"},
        {"a silent stored port probed again is named once",
         "com5",
         -1,
         {5},
         {5},
         "Reciver not found.\n\nCOM5 silent"},
        {"nothing to probe", "xyz", -1, {}, {}, "Reciver not found.\n\nno port"},
        {"the stored port is silent and nothing else is there",
         "com5",
         -1,
         {},
         {5},
         "Reciver not found.\n\nCOM5 silent"},
        {"Select Device's port does not open",
         "com5",
         7,
         {5},
         {5},
         "Reciver not found.\n\nCOM7 closed"},
    };
    for (const auto& c : cases) {
        FakeRigHost fakeHost;
        RigCore freshRig{&fakeHost};
        ViewState freshState;
        FakeConnectHost fake{freshRig};
        if (c.firstLine) {
            fake.firstLine = Line(*c.firstLine);
        }
        // The answering set is left empty, so no case connects and both boxes are due each time.
        fake.ftdiPorts = c.ftdiPorts;
        fake.openable = c.openable;
        ConnectSequence connect{freshRig, freshState, fake, fake, fake};

        connect.Connect(c.port);

        // Stops the test here on a wrong count, because the next two lines read entries 0 and 1.
        ASSERT_EQ(fake.boxes.size(), 2u) << c.name;
        EXPECT_EQ(fake.boxes[0], c.box) << c.name;
        EXPECT_EQ(fake.boxes[1], kNoReceiver) << c.name;
    }
}

TEST_F(ConnectSequenceTest, ErrorAfterIdentificationEndsTheConnection)
{
    host.firstLine = Line("com5");
    host.openable = {5};
    host.answering = {5};
    // The sync runs after the receiver was found and its memory backed up, so this error hits a
    // connection that already stands.
    host.onSync = [] { throw RigError{RIGERR_MEMORY_WRITE}; };

    sequence.Connect(ConnectSequence::kAnyPort);

    // A single box: the receiver was found, so nothing says that it was not. The code for a failed
    // memory write has no text of its own and reads as unknown.
    EXPECT_EQ(host.boxes,
              std::vector<std::string>{"ERROR unknown Try Menu[File] -> [Select Device]"});
    EXPECT_TRUE(host.Called("EndFailedConnection"));
    EXPECT_FALSE(host.Called("OpenRemoteTuning"));
    // The panes are shown after the sync, and the error leaves out everything that follows it on
    // the normal way.
    EXPECT_FALSE(host.Called("ShowPanes"));
    EXPECT_FALSE(rig.State().link.connected);
    // The user is told first, then the connection is ended. Both calls are known to have happened
    // here, so comparing their places is enough.
    EXPECT_LT(host.IndexOf("Box ERROR unknown Try Menu[File] -> [Select Device]"),
              host.IndexOf("EndFailedConnection"));
}

TEST_F(ConnectSequenceTest, ErrorTexts)
{
    // The texts are compared letter for letter, including blanks. The code for a missing receiver
    // adds nothing after "ERROR ", which gives the double blank also found in kNoReceiver.
    const std::pair<int, std::string> cases[] = {{RIGERR_SPLITSTR, "ERROR splitstr"},
                                                 {RIGERR_MEMORY_READ, "ERROR memory read"},
                                                 {RIGERR_CANCEL, "ERROR calcel"},
                                                 {RIGERR_NO_RECEIVER, "ERROR "},
                                                 {RIGERR_MEMORY_WRITE, "ERROR unknown"}};
    for (const auto& [code, text] : cases) {
        EXPECT_EQ(ConnectSequence::ErrorText(code), text + " Try Menu[File] -> [Select Device]");
    }
}

TEST_F(ConnectSequenceTest, DatabaseIsReadAlsoWithoutAnEnvironmentFile)
{
    // No environment line and no ports: the shortest way through Connect, and the database must
    // still be read.
    host.ftdiPorts = {};
    sequence.Connect(ConnectSequence::kAnyPort);
    EXPECT_LT(host.IndexOf("LoadEnvironment"), host.IndexOf("LoadDatabase"));
    // Needed next to the order check, which would also hold if the database were never read.
    EXPECT_TRUE(host.Called("LoadDatabase"));
}

// Without a driver the files used to stay unread, so a Database list built while disconnected
// and then saved replaced the whole database file.
TEST_F(ConnectSequenceTest, FilesAreReadAlsoWhenNoDriverIsFound)
{
    // Two ways to end up without a usable driver: none is found, or an older one is found and the
    // user answers Cancel.
    for (const auto& [driver, answer] : {std::pair{-1, IDOK}, std::pair{0, IDCANCEL}}) {
        FakeRigHost fakeHost;
        RigCore freshRig{&fakeHost};
        ViewState freshState;
        FakeConnectHost fake{freshRig};
        fake.driver = driver;
        fake.questionAnswer = answer;
        ConnectSequence connect{freshRig, freshState, fake, fake, fake};
        connect.Connect(ConnectSequence::kAnyPort);
        EXPECT_TRUE(fake.Called("LoadEnvironment")) << driver;
        EXPECT_TRUE(fake.Called("LoadDatabase")) << driver;
        // Proves that reading the files did not lead on to a port.
        EXPECT_TRUE(fake.connectedOn.empty()) << driver;
    }
}

TEST_F(ConnectSequenceTest, CloseSessionEndsTheConnectionInOrder)
{
    // Set directly instead of through Connect, so the list holds nothing but the calls of
    // CloseSession.
    RigStatePreset::Of(rig).link.connected = true;
    sequence.CloseSession();
    // The restore needs a receiver that is still on and connected, so it comes before PowerOff and
    // ClosePorts. The tables are emptied last, and the refill then shows the empty lists.
    const std::vector<std::string> expected = {"Restore",           "SaveEnvironment", "StopIqPane",
                                               "CloseRemoteTuning", "PowerOff",        "ClosePorts",
                                               "ResetTables",       "RefillList"};
    EXPECT_EQ(host.calls, expected);
    EXPECT_FALSE(rig.State().link.connected);
}

TEST_F(ConnectSequenceTest, CloseSessionAfterAResetSkipsRestoreAndSwitchOffButClosesThePort)
{
    RigStatePreset::Of(rig).link.connected = true;
    // After a reset neither the restore nor the switch-off may be sent. The rest of the order
    // stays the same.
    state.restoreSkip = true;
    sequence.CloseSession();
    const std::vector<std::string> expected = {"SaveEnvironment",   "StopIqPane",
                                               "CloseRemoteTuning", "ClosePorts",
                                               "ResetTables",       "RefillList"};
    EXPECT_EQ(host.calls, expected);
    // The fake clears this flag in PowerOff, which is not called here, so the sequence has to
    // clear it itself.
    EXPECT_FALSE(rig.State().link.connected);
}

TEST_F(ConnectSequenceTest, CloseSessionAfterALostReceiverOnlyResetsTheLists)
{
    // The flag is false from the start, as after a lost receiver. Nothing is saved, restored or
    // closed, but old rows must not stay on the screen.
    sequence.CloseSession();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ResetTables", "RefillList"}));
}

TEST_F(ConnectSequenceTest, TitleNamesModelPortAndFileName)
{
    // The first number picks the model name, the second is the port. Only the part after the last
    // slash is shown, and a name without a slash is taken whole.
    EXPECT_EQ(ConnectSequence::Title(0, 5, "/home/u/rxdesk/rcvdata.qxc"),
              "QX7150 Rxdesk COM:5 [rcvdata.qxc]");
    EXPECT_EQ(ConnectSequence::Title(1, 12, "a.qxc"), "QX8250E Rxdesk COM:12 [a.qxc]");
    EXPECT_EQ(ConnectSequence::Title(2, 1, "/x/b.qxc"), "QX9350 Rxdesk COM:1 [b.qxc]");
    // There are names for models 0 to 2 only. Any other number gives no title rather than one with
    // a gap.
    EXPECT_EQ(ConnectSequence::Title(3, 1, "/x/b.qxc"), std::nullopt);
}

} // namespace
