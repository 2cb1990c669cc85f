#pragma once

#include <string>
#include <vector>

#include "receiver/RigLink.h"
#include "receiver/RigState.h"
#include "receiver/RigTables.h"
#include "receiver/StoredRecords.h"

class RigCore;

// The receiver's stored data (memory channels, bank titles, groups, search banks and passes, the
// antenna program): the builders that turn list rows into storage commands, the band plan's
// mode, and the commands that delete, clear and write them.
class StoredDataCommands
{
public:
    StoredDataCommands(RigCore& rig, RigLink& link, RigState& state);
    StoredDataCommands(const StoredDataCommands&) = delete;
    StoredDataCommands& operator=(const StoredDataCommands&) = delete;

    // Each builder gives the receiver command without "\r"; a refused row gives an empty text
    // and appends one message (ending in "\n") to errors. Cells that would carry a control
    // character into the command are refused too. Nothing is sent.
    std::string BuildBankTitleCommand(StoredRow row, std::string& errors) const;
    std::string BuildSearchPassCommand(StoredRow row, std::string& errors) const;
    std::string BuildSearchGroupCommand(StoredRow row, std::string& errors) const;
    std::string BuildScanGroupCommand(StoredRow row, std::string& errors) const;
    std::string BuildMemoryCommand(StoredRow row, std::string& errors) const;
    std::string BuildSearchBankCommand(StoredRow row) const;
    std::string BuildSearchBankCommand(StoredRow row, std::string& errors) const;
    std::string BuildAntennaProgramCommand(StoredRow row) const;
    // ModeCode (21..35) that the band plan of the area gives for a frequency.
    int GetBandPlanMode(double mhz) const;
    // The fixed-IF ModeCode that a channel at that frequency stores for a mode.
    static int MapModeForBand(int code, double mhz);

    bool DeleteAllMemory();
    bool DeleteMemoryChannel(int bank, int channel);
    bool DeleteSearchBank(int bank);
    bool DeleteAllSearchBanks();
    bool ClearSearchPassList();
    bool ClearAntennaProgram();
    bool SelectSearchGroup(int group);

    bool WriteMemoryChannel(StoredRow row);
    // Renumbers the rows in place and clears their memos; throws RigError{RIGERR_MEMORY_WRITE}
    // for an empty list, when no channel was taken or a scrambled channel cannot be recalled.
    bool WriteAllMemory(std::vector<StoredRow>& rows);
    // A search bank record (SearchBankRecord); true when acknowledged.
    bool WriteSearchBank(StoredRow row);
    bool WriteSearchPass(StoredRow row);
    bool WriteSearchPassList(const std::vector<StoredRow>& rows);
    bool WriteSearchGroup(StoredRow row);
    bool ResetSearchGroups();
    bool WriteScanGroup(StoredRow row);
    bool WriteAntennaProgramEntry(StoredRow row);
    bool WriteAntennaProgram(const std::vector<StoredRow>& rows);

private:
    RigCore& rig_;
    RigLink& link_;
    RigState& state_;
    const RigTables& tables_;
};
