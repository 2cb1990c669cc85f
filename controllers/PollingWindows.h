#pragma once

// What the polling and waterfall timers need of the windows: the IQ recording pane, the main
// panel, the band scope area and the list. The shell gives them; tests give a recording fake.
class PollingWindows
{
public:
    virtual ~PollingWindows() = default;

    // The IQ recording pane's "Auto IQ Recording" and UM_IQ_AUTO_REC to it.
    virtual bool IqAutoRecording() = 0;
    virtual void PostIqAutoRec(int start) = 0;

    // UM_REFRESH to the main frequency panel.
    virtual void PostMainPanelRefresh() = 0;
    // The band scope and waterfall area: redraw without erase; its height in pixels.
    virtual void InvalidateBandScope() = 0;
    // A new waterfall line: a redraw only while the waterfall is shown.
    virtual void InvalidateWaterfall() = 0;
    virtual int BandScopeHeight() = 0;

    virtual void RefreshList() = 0;
};
