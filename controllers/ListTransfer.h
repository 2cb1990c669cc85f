#pragma once

#include <functional>
#include <string>
#include <vector>

#include "receiver/RigCore.h"

class DeskServices;
class ScanSteps;
class ViewLists;

// Moves the view's lists into the receiver: after each connect the search banks, the pass list,
// the antenna program and the search groups (repairing or removing rows the receiver refuses),
// and for the list, memory and select scans the channels to scan, renumbered from bank 00 into
// the receiver's memory together with the program's own scan group 19.
class ListTransfer
{
public:
    static constexpr int kScanGroup = 19;
    static constexpr int kScanBanks = 38; // group 19 links banks 00 to 37
    static inline const char* const kScanGroupLink =
        "00->01->02->03->04->05->06->07->08->09->10->11->12->13->14->15->16->17->18->19->"
        "20->21->22->23->24->25->26->27->28->29->30->31->32->33->34->35->36->37";
    static inline const char* const kRepairMode = "AM(IF6k)";
    static inline const char* const kRepairAntenna = "Ant 1";

    // Scan-list kinds.
    static constexpr int kListScan = 2;
    static constexpr int kMemoryScan = 3;
    static constexpr int kSelectScan = 4;

    ListTransfer(RigCore& rig, ViewLists& lists, DeskServices& services, ScanSteps& steps);

    // After a successful connect: replaces the receiver's search banks, pass list, antenna
    // program and search groups with the lists' rows. Repairs and removals do not mark the
    // lists modified.
    void SyncTablesToReceiver();

    // Writes the scan list of a list (2), memory (3) or select (4) scan. False when there is
    // nothing to write, scan group 19 was refused or the memory write failed; true when it was
    // written, or the kind or tab needs none. RigError from the memory write passes.
    bool WriteScanChannels(int kind);
    // Memory scan of one bank; group 19 is written but its refusal does not stop it. False when
    // the bank holds no channel or the memory write failed.
    bool WriteGroupScanChannels(int kind, int bank);

    // The run-mode switch's memory scan (bank -1: all channels by the enabled group's link or
    // bank by bank). True when the receiver now scans; otherwise the view is back in VFO.
    bool StartScan(int kind, int bank);
    // The list (RUN_LIST) and select (RUN_SSCAN) scans: write, then scan. A list scan asked for
    // on a tab other than Memory, Log or Database only beeps (the caller refreshes the panels).
    bool StartListScan(int runMode);

    // Scan group 19 as a Memory Group row: timing of the first enabled group, banks 00 to 37.
    StoredRow ScanGroupRow() const;
    // The Link of the first enabled Memory Group row; empty when none is enabled.
    std::string EnabledBankLink() const;

    // Bank at which the next memory scan without a bank link starts looking (0 to 37).
    int nextScanBank = 0;

private:
    // The first Memory Group row whose Enable/Disable cell is exactly "ON"; -1 when none.
    int EnabledGroupRow() const;
    std::vector<StoredRow> MemoryRowsOfBank(const std::string& bank) const;
    std::vector<StoredRow> DisplayedScanRows(bool& needsWrite) const;
    std::vector<StoredRow> LinkedScanRows(const std::string& link) const;
    std::vector<StoredRow> NextBankScanRows();
    void SyncSearchBanks();
    void SyncAntennaProgram();
    void SyncSearchGroups();
    bool WriteAndScan(int runMode, const std::function<bool()>& write);

    RigCore& rig_;
    ViewLists& lists_;
    DeskServices& services_;
    ScanSteps& steps_;
};
