#pragma once

#include <QPoint>
#include <Qt>

#include "platform/ui/UiMessage.h"

// What the view's hub does, as the view carries it out. The hub decides what happens and in
// which order; the view (or a test double) does it.
class HubActions
{
public:
    virtual ~HubActions() = default;

    virtual bool IsConnected() const = 0;
    virtual int CurrentTab() const = 0;

    virtual void OnUserInit() = 0;
    virtual void SetRunMode(int mode) = 0;
    // System command to the panes' owner window and the main panel.
    virtual void MinimizePanes(bool minimize) = 0;
    virtual void RefreshList() = 0;
    virtual void InvalidateView() = 0;
    virtual void SetPeakCount(int count) = 0;
    virtual void StepUp() = 0;
    virtual void StepDown() = 0;
    // The two polls a redraw chooses between, and the rest of the redraw.
    virtual void PollSpectrum() = 0;
    virtual void PollLevel() = 0;
    virtual void RedrawDisplays() = 0; // S-meter, spectrum, UM_REFRESH to both panels
    virtual void RecallSelectedRow() = 0;
    virtual void PostPanelsRefresh() = 0;
    virtual void SetOffsetFromRow() = 0;
    virtual void RefreshAfRfSqlPane() = 0;
    virtual void PostFftPaneRefresh() = 0;
    virtual void NextSearchBank() = 0;
    virtual void SquelchUp() = 0;
    virtual void SquelchDown() = 0;
    // +1: up a tenth of the displayed span, -1: down.
    virtual void SpectrumShift(int direction) = 0;
    virtual void SdListFiles() = 0;
    virtual void SaveColumnWidths() = 0;
    virtual void DualBandOn() = 0;
    virtual void DualBandOff() = 0;
    virtual void SetOffsetBand(int on) = 0;

    virtual bool InSpectrumArea(const QPoint& globalPos) const = 0;
    // The wheel's flags are the keys and the mouse buttons held.
    virtual void OnMouseWheel(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, int delta,
                              const QPoint& globalPos) = 0;
    // Delete on the lists that have it.
    virtual void OnMemoryDelete() = 0;
    virtual void OnSearchBankDelete() = 0;
    virtual void DeleteSelectedSearchPass() = 0;
    virtual void DeleteSelectedLog() = 0;
    virtual void OnRecordingDelete() = 0;

    virtual void PostKeyToMainPanel(const UiMessage& key) = 0;
    virtual void PostToView(unsigned message) = 0;
    virtual void PollPipe() = 0;
    // A receiver failure that escaped a handler counts as a failed poll.
    virtual void CountFailedPoll() = 0;
};
