/*
 * Carries out what the controllers ask of their host interfaces by passing it on to the receiver
 * object, the lists, the files and the recorder. A connect enters through Connect, runs in
 * ConnectSequence and comes back here for its steps: environment and database read, port opened,
 * channel file loaded, memory backed up. The document's path and its holdsFile flag are shared by
 * these steps and decide which file is loaded and whether lists may replace its contents.
 */
#include "controllers/Desk.h"

#include <filesystem>

#include "controllers/DeskServices.h"
#include "controllers/DeskWindows.h"
#include "controllers/MemoryBackup.h"
#include "controllers/ViewMessages.h"
#include "data/DatabaseFile.h"
#include "data/EnvironmentFile.h"
#include "platform/ports/ComPorts.h"
#include "platform/ports/PortProblem.h"

// Members are built in the order the header declares them: doc_ needs lists_, and transfer_ needs
// runModes_, to exist first. The controllers receive *this while later members are still unbuilt,
// so their constructors may keep the reference but must not call back through it.
Desk::Desk(RigHost& rigHost, DeskServices& services, DeskWindows& windows)
    : services_(services), windows_(windows), rig_(&rigHost), doc_(lists_),
      runModes_(rig_, lists_, state_, services_, *this, windows_),
      transfer_(rig_, lists_, services_, runModes_),
      sendAfterExit_(rig_, lists_, services_, windows_),
      sdClone_(rig_, state_, services_, windows_),
      connect_(rig_, state_, services_, *this, windows_),
      polling_(rig_, lists_, state_, *this, windows_),
      schedule_(lists_, state_, services_, *this, windows_)
{
    switchRunMode = [this](int mode) {
        runModes_.SetRunMode(mode);
        windows_.TitleChanged();
    };
}

void Desk::SetRunMode(int mode)
{
    switchRunMode(mode);
}

bool Desk::DropLostLink()
{
    if (!runModes_.DropLostReceiver(rig_.Link().LossMetByUser())) {
        return false;
    }
    windows_.TitleChanged();
    return true;
}

void Desk::EndLostConnection()
{
    runModes_.EndLostConnection();
    windows_.TitleChanged();
}

void Desk::DropLostReceiver()
{
    if (runModes_.DropLostReceiver(false)) {
        windows_.TitleChanged();
    }
}

void Desk::Connect(int port)
{
    const TimerHold hold(services_);
    connect_.Connect(port);
}

void Desk::CloseSession()
{
    const TimerHold hold(services_);
    connect_.CloseSession();
}

void Desk::ToggleOffsetBand()
{
    if (rig_.State().link.connected) {
        // The new value is the opposite of the last known status. LeaveOffset comes here too, so
        // it must be called only while the band is on.
        rig_.Tuning().SetOffsetBand(!rig_.State().status.offsetBand);
    }
}

void Desk::PollRemoteTuning()
{
    if (remoteTuning_.State() == RemoteTuningLink::kClosed) {
        return;
    }
    for (const RemoteTuningRequest& request : remoteTuning_.Drain()) {
        if (request.kind == RemoteTuningRequest::Kind::Tune) {
            rig_.Tuning().SetFrequency(request.frequency);
            windows_.PostToView(UM_REDRAW_NOW);
        } else {
            // Posting does not wait for the view, so the answer goes out before the step has been
            // carried out.
            windows_.PostToView(UM_STEP_DOWN);
            remoteTuning_.Answer();
        }
    }
}

std::time_t Desk::Now()
{
    return std::time(nullptr);
}

// ---------------------------------------------------------------------------------------------
// The files
// ---------------------------------------------------------------------------------------------

bool Desk::SaveChannelFile()
{
    // Nobody is there to confirm a replace (the receiver is lost, or a timer switched it off):
    // a file whose bytes the load refused keeps them.
    if (!doc_.refusedPath.empty() && doc_.channelFilePath == doc_.refusedPath) {
        services_.MessageBox("Save Error: " + doc_.channelFilePath +
                             " (the lists were not read from this file; it is kept as it is)");
        return false;
    }
    std::string message;
    const bool saved = doc_.SaveChannelFile(doc_.channelFilePath, &message);
    if (!saved) {
        services_.MessageBox(message);
    }
    windows_.TitleChanged();
    return saved;
}

bool Desk::SaveDatabaseFile()
{
    std::string error;
    if (!DatabaseFile::Save(env_.databasePath, lists_.Table(LIST_DATABASE), &error)) {
        services_.MessageBox("Save Error: " + env_.databasePath + " (" + error + ")");
        return false;
    }
    return true;
}

std::optional<EnvironmentFirstLine> Desk::LoadEnvironment()
{
    // A document opened or saved since the last connection ended is the one the user works
    // on: the connect loads it, not the one the environment file names.
    const std::optional<std::string> chosen =
        doc_.holdsFile ? std::optional<std::string>(doc_.channelFilePath) : std::nullopt;
    auto firstLine = EnvironmentFile::Load(env_, lists_, doc_, windows_.DesktopWorkArea());
    if (chosen) {
        // The load is given doc_ and may change its path, which is why the choice was copied
        // beforehand. With b open and a named in the environment file, the path ends up as b
        // again.
        doc_.channelFilePath = *chosen;
        doc_.untitled = false;
    }
    windows_.RestoreIqFolder();
    return firstLine;
}

bool Desk::SaveBeforeConnect()
{
    if (doc_.FileListsModified()) {
        // Nobody is there to choose another file: lists that were never read from the file
        // must not replace what it holds.
        if (!doc_.holdsFile && std::filesystem::exists(doc_.channelFilePath)) {
            services_.MessageBox(NotSavedText(doc_.channelFilePath));
            return false;
        }
        if (!SaveChannelFile()) {
            return false;
        }
    }
    // An unmodified Database list counts as success without a write. A channel file that could not
    // be saved has already returned false, so the database is not attempted then.
    return !lists_.Table(LIST_DATABASE).IsModified() || SaveDatabaseFile();
}

std::string Desk::NotSavedText(const std::string& path)
{
    return "Save Error: " + path +
           " (the lists shown were not read from this file; save them with File > Save As)";
}

void Desk::SaveEnvironment()
{
    windows_.RecordWindowPlaces();
    std::string error;
    // The port written is the one in the link state, and CloseSession therefore calls this before
    // it marks the link disconnected.
    if (!EnvironmentFile::Save(rig_.State().link.comPort, env_, lists_, doc_,
                               windows_.DesktopWorkArea(), &error)) {
        services_.MessageBox("Save Error: " + env_.environmentPath + " (" + error + ")");
    }
    // Runs even when the environment file failed; its result is dropped because it shows its own
    // message.
    SaveDatabaseFile();
}

void Desk::LoadDatabase()
{
    std::string refusal;
    DatabaseFile::Load(env_.databasePath, lists_.Table(LIST_DATABASE), &refusal);
    if (!refusal.empty()) {
        services_.MessageBox("Read Error: " + env_.databasePath + " (" + refusal + ")");
    }
}

void Desk::LoadChannelFile()
{
    doc_.setPriority = [this](int on) { rig_.Service().SetPriority(on); };
    std::string message;
    if (!doc_.LoadChannelFile(doc_.channelFilePath, &message)) {
        services_.MessageBox(message);
    }
    windows_.RefillList();
    windows_.TitleChanged();
}

// ---------------------------------------------------------------------------------------------
// The receiver link, the recording, the scans and the backup
// ---------------------------------------------------------------------------------------------

int Desk::CheckFtdiDriver(std::string& version)
{
    return ComPorts().CheckFtdiDriver(version);
}

std::vector<int> Desk::ListFtdiPorts()
{
    return ComPorts().ListFtdiPorts();
}

std::string Desk::DescribePortProblem(int port)
{
    return PortProblem::Describe(port, ComPorts(), rig_.Link().Port().OpenError(port));
}

std::string Desk::DescribeNoPort()
{
    return PortProblem::NoPort(ComPorts());
}

void Desk::ConnectReceiver(int port)
{
    // A port that does not open raises nothing here: the connected flag stays unset, and ConnectOn
    // reads that flag to note the problem.
    if (rig_.Link().OpenPort(port)) {
        rig_.Connect();
    }
}

void Desk::RestartLineIn()
{
    if (recorder_.Capturing()) {
        recorder_.Close();
    }
    if (!recorder_.Open(env_.lineInDevice)) {
        // The fallback replaces the stored choice: if device 3 does not open, -1 is tried and is
        // also what the settings hold from then on.
        env_.lineInDevice = -1;
        recorder_.Open(env_.lineInDevice);
    }
}

int Desk::FinishRecordingFile()
{
    recorder_.EndFile();
    // Must be read before the reset below, which would lose the length to be returned.
    const int seconds = recorder_.RecordedSeconds();
    recorder_.ResetSeconds();
    return seconds;
}

bool Desk::StartScan(int kind, int bank)
{
    const TimerHold hold(services_);
    // Destroyed in reverse order, so the busy mark is gone before the timers are released, and the
    // first tick afterwards does not find the run modes busy.
    const RunModeController::BusyHold busy(runModes_);
    return transfer_.StartScan(kind, bank);
}

bool Desk::StartListScan(int runMode)
{
    const TimerHold hold(services_);
    const RunModeController::BusyHold busy(runModes_);
    return transfer_.StartListScan(runMode);
}

void Desk::BackupReceiverMemory()
{
    // FinishConnect calls this before SyncTablesToReceiver, so the backup is taken before the
    // lists are written to the receiver.
    MemoryBackup(rig_, services_)
        .BackupReceiverMemory(state_.programFolder, sendAfterExit_.Target());
}
