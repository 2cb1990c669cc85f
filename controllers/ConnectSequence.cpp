#include "controllers/ConnectSequence.h"

#include <algorithm>
#include <cstdio>

#include "controllers/ConnectHost.h"
#include "controllers/ConnectWindows.h"
#include "controllers/DeskServices.h"
#include "controllers/ViewState.h"
#include "platform/ui/UiConstants.h"
#include "receiver/ModelTable.h"
#include "receiver/RigCore.h"

namespace {

constexpr int kProgressPauseMs = 1;
constexpr int kAreaCount = 3;

} // namespace

ConnectSequence::ConnectSequence(RigCore& rig, ViewState& state, DeskServices& services,
                                 ConnectHost& host, ConnectWindows& windows)
    : rig_(rig), state_(state), services_(services), host_(host), windows_(windows)
{
}

std::string ConnectSequence::NotFoundText(const std::vector<std::string>& problems)
{
    std::string text = kNotFound;
    for (std::size_t i = 0; i < problems.size(); ++i) {
        text += (i == 0 ? "\n\n" : "\n") + problems[i];
    }
    return text;
}

void ConnectSequence::NoteProblem(const std::string& text)
{
    if (std::find(problems_.begin(), problems_.end(), text) == problems_.end()) {
        problems_.push_back(text);
    }
}

std::string ConnectSequence::ErrorText(int code)
{
    std::string text;
    switch (code) {
    case RIGERR_SPLITSTR:
        text = "ERROR splitstr";
        break;
    case RIGERR_MEMORY_READ:
        text = "ERROR memory read";
        break;
    case RIGERR_CANCEL:
        text = "ERROR calcel";
        break;
    case RIGERR_NO_RECEIVER:
        text = "ERROR ";
        break;
    default:
        text = "ERROR unknown";
        break;
    }
    return text + kTrySelectDevice;
}

std::string ConnectSequence::LowerVersionQuestion(const std::string& version)
{
    // The question ends in a full-width question mark.
    return "FTDI Driver is Lower Version[" + version +
           "](Version > 2.4.16). Do you want to continue\xEF\xBC\x9F";
}

std::optional<std::string> ConnectSequence::Title(int model, int comPort, const std::string& path)
{
    if (model != QX7150 && model != QX8250E && model != QX9350) {
        return std::nullopt;
    }
    const std::size_t slash = path.rfind('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    return std::string(ModelTable::Row(model).name) + " Rxdesk COM:" + std::to_string(comPort) +
           " [" + file + "]";
}

void ConnectSequence::Connect(int port)
{
    problems_.clear();
    services_.BeginProgress();
    services_.SetProgressText("Connecting..");
    services_.Sleep(kProgressPauseMs);
    services_.SetProgressText("Driver Checking..");

    bool firstRun = false;
    int area = -1;
    int failure = RIGERR_NO_RECEIVER;
    try {
        FindReceiver(port, firstRun, area);
    } catch (const RigError& error) {
        // Identification broke off: report its code, and leave no port half open.
        failure = error.code;
        rig_.Link().MarkDisconnected();
        host_.ClosePorts();
    }

    // A receiver that answered and then fell silent is told of by the desk's lost-receiver
    // path, once; it was found, so "not found" would mislead.
    const bool lost = failure == RIGERR_LINK_LOST;
    if (rig_.State().link.connected) {
        // A reset or clone load of an earlier connection does not hold for this one.
        state_.restoreSkip = false;
        windows_.UpdateTitle();
        if (area >= 0 && area < kAreaCount) {
            host_.SetArea(area);
        }
    } else if (!lost) {
        services_.MessageBox(NotFoundText(problems_), MB_OK);
    }

    windows_.RestoreWindowPlaces();
    host_.RestartLineIn();
    if (firstRun) {
        windows_.ArrangePanes();
    }

    try {
        if (!rig_.State().link.connected) {
            throw RigError{failure};
        }
        FinishConnect();
    } catch (const RigError& error) {
        services_.HideProgress();
        // A lost receiver's connection, half made or not, is ended by that path too.
        if (error.code != RIGERR_LINK_LOST) {
            services_.MessageBox(ErrorText(error.code), MB_OK);
            // A connection half made (lists loaded, remote tuning not open) is ended in order.
            if (rig_.State().link.connected) {
                host_.EndFailedConnection();
            }
        }
    }

    windows_.ShowMemoryList();
    windows_.InvalidateView();
}

void ConnectSequence::FindReceiver(int port, bool& firstRun, int& area)
{
    // Read also when no driver is found: the Database list then holds the database file
    // whenever it is disconnected, and what is added to it meanwhile can be saved over the file
    // without losing what the file held.
    const std::optional<EnvironmentFirstLine> first = host_.LoadEnvironment();
    // Read also without an environment file: the end of the connection writes it back.
    host_.LoadDatabase();

    std::string version;
    switch (host_.CheckFtdiDriver(version)) {
    case 1:
        break;
    case 0:
        if (services_.MessageBox(LowerVersionQuestion(version), MB_OKCANCEL) != IDOK) {
            return;
        }
        break;
    default: {
        // Without the adapter's driver there is no port to try, and the user is told why.
        const std::string reason = host_.DescribeNoPort();
        services_.MessageBox(std::string(kNoDriver) + "\n\n" + reason, MB_OK);
        NoteProblem(reason);
        return;
    }
    }

    if (!first) {
        firstRun = true;
    } else {
        area = first->bandPlanArea;
    }

    if (port != kAnyPort) {
        // Select Device chose this port: no other is tried.
        TryPort(port);
        return;
    }
    if (!first || !first->hasCom) {
        ProbePorts(host_.ListFtdiPorts());
        return;
    }
    if (!host_.TestOpenPort(first->comPort)) {
        NoteProblem(host_.DescribePortProblem(first->comPort));
        ProbePorts(host_.ListFtdiPorts());
        return;
    }
    ConnectOn(first->comPort);
    if (!rig_.State().link.connected) {
        ProbePorts(host_.ListFtdiPorts());
    }
}

void ConnectSequence::TryPort(int port)
{
    if (host_.TestOpenPort(port)) {
        ConnectOn(port);
    } else {
        NoteProblem(host_.DescribePortProblem(port));
    }
}

void ConnectSequence::ConnectOn(int port)
{
    host_.ConnectReceiver(port);
    if (!rig_.State().link.connected) {
        NoteProblem(host_.DescribePortProblem(port));
    }
}

bool ConnectSequence::ProbePorts(const std::vector<int>& ports)
{
    if (rig_.State().link.connected) {
        windows_.InvalidateView();
        return true;
    }
    const WaitCursor wait(services_);
    if (ports.empty() && problems_.empty()) {
        NoteProblem(host_.DescribeNoPort());
    }
    for (const int port : ports) {
        if (host_.TestOpenPort(port)) {
            // The first port that opens is the only one tried.
            ConnectOn(port);
            return rig_.State().link.connected;
        }
        NoteProblem(host_.DescribePortProblem(port));
    }
    return false;
}

void ConnectSequence::FinishConnect()
{
    // The lists of the file replace whatever is there, so a second connect doubles nothing.
    host_.ResetTables();
    host_.LoadChannelFile();
    host_.BackupReceiverMemory();
    host_.SyncTablesToReceiver();
    windows_.ShowConnectedPanes();
    services_.HideProgress();
    host_.OpenRemoteTuning();
}

void ConnectSequence::CloseSession()
{
    if (rig_.State().link.connected) {
        if (!state_.restoreSkip) {
            try {
                host_.RestoreReceiverMemory();
            } catch (const RigError&) {
                // What could not be restored stays as it is; the connection still ends in
                // order, with the settings saved.
            }
        }
        host_.SaveEnvironment();
        windows_.StopIqPane();
        host_.CloseRemoteTuning();
        if (!state_.restoreSkip) {
            host_.PowerOff();
        }
        // After a reset or clone load the receiver is left on, but the link ends here too.
        rig_.Link().MarkDisconnected();
        host_.ClosePorts();
    }
    host_.ResetTables();
    windows_.RefillList();
}
