#pragma once

#include <string>
#include <vector>

// What the run-mode switch needs besides the shared services: the windows, the document's
// files, the scans and the connection, and the receiver's commands. Tests give a recording fake.
class RunModeHost
{
public:
    using Row = std::vector<std::string>;

    virtual ~RunModeHost() = default;

    // Dual-band operation off (the HF panel hidden); the offset band off.
    virtual void LeaveDualBand() = 0;
    virtual void LeaveOffset() = 0;

    // UM_REFRESH to the main panel and the HF panel; to the FFT control pane.
    virtual void PostPanelsRefresh() = 0;
    virtual void PostFftPaneRefresh() = 0;

    // The list 1003, the tab control 1097, the filter edit 1151, the filter combo 1150 and the
    // edit 1152.
    virtual void EnableViewControls(bool enable) = 0;
    // Hides both frequency panels and every pane; their visibility flags keep their values.
    virtual void HideAllPanes() = 0;
    virtual void RepaintView() = 0;
    virtual void RefreshList() = 0;

    // Finishes the open WAV file and returns the seconds recorded; the count starts again.
    virtual int FinishRecordingFile() = 0;
    // Writes the document to its current path (also when untitled); false when that failed.
    virtual bool SaveChannelFile() = 0;
    // The Database list to the database file; false when that failed (it was shown).
    virtual bool SaveDatabaseFile() = 0;
    // The status bar's word on the receiver link: kept until it is replaced (empty: none).
    virtual void ShowLinkStatus(const std::string& text) = 0;
    // "Save changes to %s ?" when a list is modified: false when the user cancelled (or a save
    // asked for did not happen), true otherwise.
    virtual bool SaveModifiedLists() = 0;

    // The scans of the transfers: a memory scan (kind 3, bank -1 all channels) and the list
    // and select scans. True when the receiver scans.
    virtual bool StartScan(int kind, int bank) = 0;
    virtual bool StartListScan(int runMode) = 0;

    // The connection: connect (-1 the environment's port or a probe, else that port) and end.
    virtual void Connect(int port) = 0;
    virtual void CloseSession() = 0;

    // Receiver commands.
    virtual void SetOperatingState(int state) = 0;
    virtual bool StartSearchBank(int bank) = 0;
    virtual bool WriteSearchBank(const Row& row) = 0;
    virtual bool WriteSearchPassList(const std::vector<Row>& rows) = 0;
    virtual bool WriteScanGroup(const Row& row) = 0;
    virtual void WriteFftSearchBank(double lowerMhz, double upperMhz) = 0;
    virtual bool SelectNext() = 0;
};
