/*
 * Drives IqRecorder and IqDeviceControl through a fake host and a recording device, while the
 * files they write are real ones in a temporary folder. The fake clock moves only in Sleep, so
 * waits of seconds run at once and are measured by sleptMs; the onSleep hook changes state in the
 * middle of a wait, as the capture side would. Tests play that side by writing to Capture()
 * directly. File names come from a counter and last name that outlive a recorder, so SetUp clears
 * them.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "panes/IqDeviceControl.h"
#include "panes/IqHeader.h"
#include "panes/IqRecorder.h"
#include "panes/IqRecorderHost.h"
#include "platform/iq/RecordingIqDevice.h"
#include "platform/ui/UiConstants.h"
#include "tests/common/TempFolder.h"
#include "tests/panes/IqHeaderBytes.h"

namespace {

using Bytes = IqBytes;

// The program around the IQ pane's logic: a receiver frequency, clocks that move only when
// something sleeps, names taken by hand or in a real folder, a disk of chosen size, and every
// message box recorded.
class FakeIqHost : public IqRecorderHost
{
public:
    struct Box
    {
        std::string text;
        int style;
        std::string caption;
        // Lets whole lists of boxes be compared, so a surplus box or a wrong order fails too.
        bool operator==(const Box&) const = default;
    };

    double ActiveFrequencyMhz() override { return mhz; }
    std::int64_t CalendarTime() override { return calendar; }
    std::int64_t NowMs() override { return nowMs; }
    // The clock moves before the hook runs, so the hook sees the time after this sleep.
    void Sleep(int ms) override
    {
        nowMs += ms;
        sleptMs += ms;
        if (onSleep) {
            onSleep();
        }
    }
    bool FileExists(const std::string& path) override
    {
        // Names listed in taken count as present without a file; the real folder is asked too, so
        // files written by a recorder are seen.
        return taken.count(path) != 0 || IqFolder::Exists(path);
    }
    IqFolder::Space DiskSpace(const std::string&) override { return disk; }
    void MessageBox(const std::string& text, int style, const char* caption) override
    {
        // A null caption is recorded as an empty string, because a std::string cannot be built
        // from null.
        boxes.push_back({text, style, caption != nullptr ? caption : ""});
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const Box& box : boxes) {
            texts.push_back(box.text);
        }
        return texts;
    }

    double mhz = 145.0;
    std::int64_t calendar = 1700000000;
    std::int64_t nowMs = 0;
    int sleptMs = 0;
    std::function<void()> onSleep;
    std::set<std::string> taken;
    IqFolder::Space disk{2e9, 4e9};
    std::vector<Box> boxes;
};

class IqRecorderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Names() is shared between recorders. Without this reset the names expected in a test
        // would depend on the tests run before it.
        IqRecorder::Names() = {};
        folder = temp.Path() + "/";
        auto owned = std::make_unique<RecordingIqDevice>();
        // The recorder takes ownership of the device; this plain pointer is for looking in, and is
        // good only while the recorder lives.
        device = owned.get();
        recorder = std::make_unique<IqRecorder>(host, std::move(owned), temp.Path());
    }
    void TearDown() override { recorder.reset(); }
    // Reads the file through a stream of its own, even while the recorder has it open. A file that
    // cannot be opened gives an empty vector.
    Bytes File(const std::string& name) const
    {
        std::ifstream in(folder + name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator has no defined order, so the names are sorted.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder temp{"rxdesk-iq"};
    FakeIqHost host;
    RecordingIqDevice* device = nullptr;
    std::unique_ptr<IqRecorder> recorder;
    std::string folder;
};

// Without continuing, the counter restarts at 0, so a 7 left from before still gives _000. When
// continuing, the counter is kept and the frequency comes from the last name. In the collision
// case _001 is taken, so the counter goes on to 2 and the name switches to the current 146 MHz:
// 0146000000_002. The counter is left one past the number used.
TEST_F(IqRecorderTest, MakeFileNameTakesTheFirstFreeCounter)
{
    struct Case
    {
        const char* name;
        std::string lastName; // the name before, "" for none
        int counter;          // the counter before
        int continuing;
        double mhz;
        std::set<std::string> taken;
        std::string expected;
        int counterAfter;
    };
    const std::vector<Case> cases = {
        {"first file", "", 7, 0, 145.0, {}, "0145000000_000.wav", 1},
        {"first file, _000 present",
         "",
         0,
         0,
         145.0,
         {"0145000000_000.wav"},
         "0145000000_001.wav",
         2},
        {"continuing keeps the last name's frequency",
         "0145000000_000.wav",
         1,
         1,
         146.0,
         {},
         "0145000000_001.wav",
         2},
        {"a collision while continuing takes the current frequency",
         "0145000000_000.wav",
         1,
         1,
         146.0,
         {"0145000000_001.wav"},
         "0146000000_002.wav",
         3},
        {"a counter of 1000 continues after the last _",
         "0145000000_999.wav",
         1000,
         1,
         145.0,
         {},
         "0145000000_1000.wav",
         1001},
        {"and past it", "0145000000_1000.wav", 1001, 1, 145.0, {}, "0145000000_1001.wav", 1002},
        {"above 2147.483648 MHz the name holds all the Hz",
         "",
         0,
         0,
         3000.0,
         {},
         "3000000000_000.wav",
         1},
        {"continuing with no file before starts from the frequency",
         "",
         4,
         1,
         145.0,
         {},
         "0145000000_004.wav",
         5},
    };
    for (const Case& c : cases) {
        IqRecorder::Names() = {c.counter, c.lastName};
        host.mhz = c.mhz;
        host.taken.clear();
        for (const std::string& name : c.taken) {
            // The host is asked for full paths, so the taken names need the folder that is passed
            // to MakeFileName.
            host.taken.insert("/iq/" + name);
        }
        EXPECT_EQ(recorder->MakeFileName("/iq/", c.continuing), c.expected) << c.name;
        EXPECT_EQ(IqRecorder::Names().counter, c.counterAfter) << c.name;
        EXPECT_EQ(IqRecorder::Names().lastName, c.expected) << c.name;
    }
}

TEST_F(IqRecorderTest, StartHeadsAFileAndStopCompletesItWithTheFrequencyAtTheStop)
{
    // The automatic flag is set before each button press to show that both a manual start and a
    // manual stop clear it.
    recorder->OnAutoCheck(true);
    recorder->OnStartButton();
    EXPECT_TRUE(recorder->Recording());
    EXPECT_STREQ(recorder->ButtonText(), "Stop");
    EXPECT_FALSE(recorder->AutoRecording());
    EXPECT_TRUE(recorder->Capture().writerStart);
    EXPECT_EQ(host.sleptMs, 10);
    EXPECT_EQ(recorder->FileName(), "0145000000_000.wav");
    // The complete header is already on disk while recording, with sizes for no samples.
    EXPECT_EQ(File("0145000000_000.wav"), kGoldenHeader);

    // The capture side wrote 1000 bytes; the receiver moved meanwhile.
    recorder->Capture().bytesWritten = 1000;
    host.mhz = 146.5;
    recorder->OnAutoCheck(true);
    recorder->OnStartButton();
    EXPECT_FALSE(recorder->Recording());
    EXPECT_FALSE(recorder->FileOpen());
    EXPECT_STREQ(recorder->ButtonText(), "Start");
    EXPECT_FALSE(recorder->AutoRecording());
    const Bytes done = File("0145000000_000.wav");
    EXPECT_EQ(U32At(done, 4), 1078u);
    EXPECT_EQ(U32At(done, 82), 1000u);
    // The header gets the frequency at the stop, 146.5 MHz, although the file name keeps the 145
    // MHz of the start.
    EXPECT_EQ(U32At(done, 44), 146500000u);
    EXPECT_TRUE(host.boxes.empty());

    recorder->OnStartButton();
    EXPECT_EQ(recorder->FileName(), "0146500000_000.wav");
    host.mhz = 146.5;
    recorder->OnStartButton();
    // The press before this one stopped _000; this one starts anew, finds that file and takes
    // _001.
    recorder->OnStartButton();
    EXPECT_EQ(recorder->FileName(), "0146500000_001.wav");
    EXPECT_EQ(File("0146500000_001.wav").size(), IqHeader::kSize);
}

TEST_F(IqRecorderTest, StartNeedsFreeSpaceReadJustBeforeAndAFileItCanCreate)
{
    host.disk = {2e9, 4e9};
    recorder->ChangeFolder(folder);
    // ChangeFolder has already read 2 GB free. The refusal one byte below the minimum therefore
    // shows that the start reads the disk again instead of using that figure.
    host.disk = {1e9 - 1, 4e9};
    recorder->OnAutoCheck(true);
    recorder->OnStartButton();
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"No disk space."});
    EXPECT_FALSE(recorder->Recording());
    EXPECT_FALSE(recorder->AutoRecording());
    EXPECT_TRUE(Files().empty());

    // Exactly the minimum is enough.
    host.disk = {1e9, 4e9};
    recorder->OnStartButton();
    EXPECT_TRUE(recorder->Recording());
    recorder->OnStartButton();

    // A folder that is gone.
    host.boxes.clear();
    // The folder is passed without a slash at its end and gets one, since file names are appended
    // to it directly.
    recorder->ChangeFolder(folder + "gone");
    EXPECT_EQ(recorder->Folder(), folder + "gone/");
    recorder->OnStartButton();
    EXPECT_EQ(host.boxes, (std::vector<FakeIqHost::Box>{
                              {"Can not create file!", MB_OK | MB_ICONEXCLAMATION, ""}}));
    EXPECT_FALSE(recorder->Recording());
    EXPECT_STREQ(recorder->ButtonText(), "Start");
}

TEST_F(IqRecorderTest, AnExistingFileIsNeverOverwritten)
{
    const std::string kept = folder + "0145000000_000.wav";
    // Mode 0 takes away all permissions, so a check that tried to open the file could take it for
    // absent. The mode is put back before the content is read.
    std::ofstream(kept) << "someone else's";
    ::chmod(kept.c_str(), 0);
    recorder->OnStartButton();
    EXPECT_EQ(recorder->FileName(), "0145000000_001.wav");
    recorder->OnStartButton();
    ::chmod(kept.c_str(), 0644);
    const Bytes text = File("0145000000_000.wav");
    EXPECT_EQ(std::string(text.begin(), text.end()), "someone else's");
}

TEST_F(IqRecorderTest, FolderAndDiskFiguresFollowChangeAndRestore)
{
    host.disk = {1e9, 4e9};
    // An empty setting leaves the current folder in place.
    recorder->RestoreFolder("");
    EXPECT_EQ(recorder->Folder(), folder);
    recorder->RestoreFolder("/data/iq");
    EXPECT_EQ(recorder->Folder(), "/data/iq/");
    EXPECT_EQ(recorder->Disk().freeBytes, 1e9);

    host.disk = {3e9, 4e9};
    recorder->ChangeFolder("/data/other/");
    EXPECT_EQ(recorder->Folder(), "/data/other/");
    // The bar shows the used part: 4 GB with 3 GB free is a quarter used, so 25.
    EXPECT_EQ(recorder->DiskBar(), 25);
    EXPECT_EQ(recorder->StatusText().substr(0, 25), "FOLDER: /data/other/\r\nFIL");

    // Here the total is 0 too, and the bar must give 0 without dividing by it.
    host.disk = {};
    recorder->ChangeFolder("/nowhere");
    EXPECT_EQ(recorder->DiskBar(), 0);
}

// Unlike the Start button, an automatic start or stop leaves the automatic flag set, so the next
// message can start a recording again.
TEST_F(IqRecorderTest, AutomaticRecordingActsOnlyWhileCaptureRunsAndKeepsTheFlag)
{
    recorder->OnAutoCheck(true);
    recorder->OnAutoRecMessage(1);
    EXPECT_FALSE(recorder->Recording());
    EXPECT_TRUE(Files().empty());

    // The same message that was ignored above now starts a recording, because captureRunning is
    // set.
    recorder->Capture().captureRunning = true;
    recorder->OnAutoRecMessage(1);
    EXPECT_TRUE(recorder->Recording());
    EXPECT_TRUE(recorder->AutoRecording());
    recorder->OnAutoRecMessage(1); // already recording: no second file
    EXPECT_EQ(Files().size(), 1u);
    recorder->OnAutoRecMessage(0);
    EXPECT_FALSE(recorder->Recording());
    EXPECT_TRUE(recorder->AutoRecording());

    recorder->StartStopRecording(false); // not recording: nothing
    EXPECT_EQ(Files().size(), 1u);
}

// The stop waits for writerIdle, so that the header is completed after the last samples. If the
// writer does not go idle the wait ends at its limit, and the file is completed with the count
// reached so far.
TEST_F(IqRecorderTest, AStopWaitsForTheWriterAtMostFiveSeconds)
{
    recorder->OnStartButton();
    host.sleptMs = 0;

    // A writer that goes idle after 20 ms.
    recorder->Capture().writerIdle = false;
    host.onSleep = [this] {
        if (host.sleptMs >= 20) {
            recorder->Capture().writerIdle = true;
        }
    };
    recorder->OnStartButton();
    EXPECT_EQ(host.sleptMs, 20);

    // One that never does.
    host.onSleep = nullptr;
    recorder->OnStartButton();
    recorder->Capture().writerIdle = false;
    recorder->Capture().bytesWritten = 8;
    host.sleptMs = 0;
    recorder->OnStartButton();
    EXPECT_EQ(host.sleptMs, IqDeviceControl::kCaptureWaitMs);
    // After the timeout the header still receives the 8 bytes counted.
    EXPECT_EQ(U32At(File(recorder->FileName()), 82), 8u);
}

// Other timer ids are turned down and leave the status text empty. The status timer takes up the
// diskFull flag and clears it.
TEST_F(IqRecorderTest, TimerOneUpdatesTheStatusAndStopsARecordingOnAFullDisk)
{
    EXPECT_FALSE(recorder->OnTimer(0));
    EXPECT_TRUE(recorder->StatusText().empty());

    // Set with no recording under way: the handler must stop, not toggle, as a toggle would start
    // a file on the full disk.
    recorder->Capture().diskFull = true;
    EXPECT_TRUE(recorder->OnTimer(IqRecorder::kStatusTimerId));
    EXPECT_FALSE(recorder->Recording()); // nothing starts on a full disk
    EXPECT_TRUE(Files().empty());
    EXPECT_FALSE(recorder->Capture().diskFull);

    recorder->OnStartButton();
    recorder->Capture().bytesWritten = 2500000;
    recorder->OnAutoCheck(true);
    recorder->Capture().diskFull = true;
    // Drops boxes from the first part, so the one expected below belongs to the stopped recording.
    host.boxes.clear();
    recorder->OnTimer(IqRecorder::kStatusTimerId);
    EXPECT_FALSE(recorder->Recording());
    EXPECT_FALSE(recorder->AutoRecording());
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"No disk space."});
    EXPECT_NE(recorder->StatusText().find("SIZE:     2MB"), std::string::npos);
}

// Stopping the device, case by case: the requests, the boxes, the lock and the time spent.
TEST_F(IqRecorderTest, DeviceStopRequestsLockAndWaits)
{
    const std::string eio = std::strerror(EIO);
    const FakeIqHost::Box notOpened{"It is not opened.", MB_OK | MB_ICONEXCLAMATION, ""};
    const FakeIqHost::Box requestFailed{eio, MB_OK | MB_ICONEXCLAMATION, "TestApp"};
    const FakeIqHost::Box bulkOut{"DoBulkOut Error!", MB_OK, ""};
    const FakeIqHost::Box stopCapture{"DoStopCapture Error!", MB_OK, ""};
    struct Case
    {
        const char* name;
        bool valid;
        int bulkError;
        int stopError;
        bool lockHeldElsewhere;
        int capturingForMs; // -1: for ever
        std::vector<FakeIqHost::Box> boxes;
        std::size_t requests;
        int sleptMs;
    };
    const std::vector<Case> cases = {
        {"both requests succeed", true, 0, 0, false, 0, {}, 2, 0},
        {"an invalid device sends nothing", false, 0, 0, false, 0, {notOpened}, 0, 0},
        {"a failed bulk write still stops the capture",
         true,
         EIO,
         0,
         false,
         0,
         {requestFailed, bulkOut},
         2,
         0},
        {"a failed capture stop waits for nothing",
         true,
         0,
         EIO,
         false,
         -1,
         {requestFailed, stopCapture},
         2,
         0},
        {"a lock the capture side keeps is waited for 30 s",
         true,
         0,
         0,
         true,
         0,
         {},
         2,
         IqDeviceControl::kLockWaitMs},
        {"a capture that ends is waited for", true, 0, 0, false, 12, {}, 2, 12},
        {"a capture that never ends is waited for 5 s",
         true,
         0,
         0,
         false,
         -1,
         {},
         2,
         IqDeviceControl::kCaptureWaitMs},
    };
    const Bytes command = {0x5A, 0xA5, 0x00, 0x02, 0x41, 0x45};
    for (const Case& c : cases) {
        RecordingIqDevice dev;
        dev.valid = c.valid;
        // Error 0 stands for success, so each case sets both results.
        dev.errors = {{IqDevice::kBulkWriteCode, c.bulkError},
                      {IqDevice::kStopCaptureCode, c.stopError}};
        IqCaptureState capture;
        bool lockedInRequests = true;
        // Looks at the lock during each request, when it has to be held; a check after StopDevice
        // could not tell.
        dev.duringRequest = [&] {
            lockedInRequests = lockedInRequests && capture.deviceLock.Locked();
        };
        if (c.lockHeldElsewhere) {
            ASSERT_TRUE(capture.deviceLock.TryLock());
        }
        capture.captureState = IqDeviceControl::kCapturing;
        // Assigned in place, which clears the boxes and the time slept in the previous case.
        host = FakeIqHost{};
        const int captureEndsAt = c.capturingForMs;
        host.onSleep = [&] {
            // -1 fails the first test, so such a capture runs on. With 12 the state changes at the
            // first sleep that reaches 12 ms, and as exactly 12 is expected, the sleep step must
            // divide it.
            if (captureEndsAt >= 0 && host.sleptMs >= captureEndsAt) {
                capture.captureState = 0;
            }
        };
        // The hook runs only inside Sleep, so a capture that is already over has to be marked
        // before the call; no time may be spent on it.
        if (captureEndsAt == 0) {
            capture.captureState = 0;
        }

        IqDeviceControl(host, dev, capture).StopDevice();
        // The hook refers to variables of this pass, while host lives on after them.
        host.onSleep = nullptr;

        EXPECT_EQ(host.boxes, c.boxes) << c.name;
        // Must be fatal, because the requests are indexed below.
        ASSERT_EQ(dev.requests.size(), c.requests) << c.name;
        if (c.requests == 2) {
            EXPECT_EQ(dev.requests[0],
                      (RecordingIqDevice::Request{0x228001, {2, 0, 0, 0, 6, 0, 0, 0}, command}))
                << c.name;
            EXPECT_EQ(dev.requests[1], (RecordingIqDevice::Request{0x228014, {0x86}, {}}))
                << c.name;
            EXPECT_TRUE(lockedInRequests) << c.name;
        }
        // Released exactly when taken: a lock held elsewhere stays held.
        EXPECT_EQ(capture.deviceLock.Locked(), c.lockHeldElsewhere) << c.name;
        EXPECT_EQ(host.sleptMs, c.sleptMs) << c.name;
    }
}

// With the capture running, the call stops the device and the recording and then closes the
// device. An invalid device ends it at the first box, and the recording goes on.
TEST_F(IqRecorderTest, StopOnDisconnectActsOnlyWhileCaptureRuns)
{
    recorder->OnStartButton();
    recorder->StopOnDisconnect();
    EXPECT_TRUE(recorder->Recording()); // no capture: nothing happens
    EXPECT_TRUE(device->requests.empty());

    recorder->Capture().captureRunning = true;
    device->valid = false;
    recorder->StopOnDisconnect();
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"It is not opened."});
    EXPECT_TRUE(recorder->Recording());

    // Closing fails: the capture still counts as running.
    device->valid = true;
    // A failed close does not keep the recording open, and both stop requests were sent. Because
    // captureRunning stays set, the next call acts again and can finish the job.
    device->closeSucceeds = false;
    recorder->StopOnDisconnect();
    EXPECT_FALSE(recorder->Recording());
    EXPECT_EQ(device->requests.size(), 2u);
    EXPECT_EQ(device->closes, 1);
    EXPECT_TRUE(recorder->Capture().captureRunning);

    device->valid = true;
    device->closeSucceeds = true;
    recorder->StopOnDisconnect();
    EXPECT_FALSE(device->Valid());
    EXPECT_FALSE(recorder->Capture().captureRunning);
}

} // namespace
