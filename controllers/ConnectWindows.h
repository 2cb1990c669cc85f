#pragma once

// What connecting to the receiver and ending the connection need of the windows. The shell
// gives them; tests give a recording fake.
class ConnectWindows
{
public:
    virtual ~ConnectWindows() = default;

    virtual void InvalidateView() = 0;
    // The main window's title names the receiver, its port and the channel data file.
    virtual void UpdateTitle() = 0;
    // Lays the view out and moves the main window and the panes to their saved places and
    // scales.
    virtual void RestoreWindowPlaces() = 0;
    // Arranges the panes side by side, and gives each hidden one a free place (a first run).
    virtual void ArrangePanes() = 0;
    virtual void RefillList() = 0;
    // Refreshes the control panes, shows the flagged panes and clears the flags of the HF
    // panel, the SD card and IQ panes.
    virtual void ShowConnectedPanes() = 0;
    // Shows the Memory list and refills the filter's column choice.
    virtual void ShowMemoryList() = 0;
    virtual void StopIqPane() = 0;
};
