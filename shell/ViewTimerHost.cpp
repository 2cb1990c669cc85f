/*
 * Lets the polling timer and the schedule runner act on the main view through two abstract
 * interfaces. Apart from the clock, each call is handed on to the view or to an object reached
 * through it. No result is kept between calls, so a caller gets the state as it is at that moment.
 * The one member is a reference, so the view must outlive this object.
 */
#include "shell/ViewTimerHost.h"

#include <QAbstractButton>

#include "panes/BandScopeDisplay.h"
#include "shell/MainView.h"

void ViewTimerHost::SetRunMode(int mode)
{
    view_.SetRunMode(mode);
}

void ViewTimerHost::RefreshList()
{
    view_.RefreshList();
}

std::time_t ViewTimerHost::Now()
{
    return std::time(nullptr);
}

void ViewTimerHost::AutoSwitchOff()
{
    view_.AutoSwitchOff();
}

void ViewTimerHost::DropLostReceiver()
{
    view_.DropLostReceiver(false);
}

bool ViewTimerHost::BeginRecordingFile(const std::string& path)
{
    return view_.Recorder().BeginFile(path);
}

int ViewTimerHost::FinishRecordingFile()
{
    return view_.FinishRecordingFile();
}

int ViewTimerHost::RecordedSeconds()
{
    return view_.Recorder().RecordedSeconds();
}

// Reads the tick straight from the check box, found among the pane's children by its Qt object
// name, so there is no copy of the setting that could go stale. A pane that isn't there, or one
// without such a button, counts as not recording.
bool ViewTimerHost::IqAutoRecording()
{
    const QWidget* pane = view_.PaneWindow(SLOT_IQ);
    if (pane == nullptr) {
        return false;
    }
    const auto* check = pane->findChild<QAbstractButton*>(QString::fromLatin1(kIqAutoCheckId));
    return check != nullptr && check->isChecked();
}

void ViewTimerHost::PostIqAutoRec(int start)
{
    view_.PostToPane(SLOT_IQ, UM_IQ_AUTO_REC, static_cast<WParam>(start));
}

void ViewTimerHost::PostMainPanelRefresh()
{
    view_.PostToPane(SLOT_MAIN_PANEL, UM_REFRESH);
}

void ViewTimerHost::InvalidateSpectrum()
{
    view_.Spectrum()->InvalidateSpectrum();
}

void ViewTimerHost::InvalidateWaterfall()
{
    view_.Spectrum()->InvalidateWaterfall();
}

int ViewTimerHost::SpectrumHeight()
{
    return view_.Spectrum()->Geometry().AreaHeight();
}

bool ViewTimerHost::IsConnected()
{
    return view_.Rig().State().link.connected;
}

bool ViewTimerHost::RunModeBusy()
{
    return view_.RunModes().Busy();
}

bool ViewTimerHost::SetFrequency(const std::string& text)
{
    return view_.Rig().Tuning().SetFrequency(text);
}

bool ViewTimerHost::StartSearchBank(int bank)
{
    return view_.Rig().States().StartSearchBank(bank);
}

bool ViewTimerHost::StartScan(int kind, int bank)
{
    return view_.StartScan(kind, bank);
}

void ViewTimerHost::SetTimer(int id, int periodMs)
{
    view_.SetTimer(id, periodMs);
}

void ViewTimerHost::KillTimer(int id)
{
    view_.KillTimer(id);
}

int ViewTimerHost::MessageBox(const std::string& text, int kind)
{
    return view_.MessageBox(text, kind);
}

void ViewTimerHost::PostOptionPaneRefresh()
{
    view_.PostToPane(SLOT_OPTION, UM_REFRESH);
}
