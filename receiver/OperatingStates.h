#pragma once

#include <string>
#include <vector>

#include "receiver/RigLink.h"
#include "receiver/RigState.h"
#include "receiver/RigTables.h"

class RigCore;

// The receiver's operating states (VFO, search, memory, scan, RAPIX) and what runs in them: the
// view's timer polls, the sweep estimate, the banks the running states select, the RAPIX chain,
// the FFT search bank, and the VFO settings saved as a memory record and put back.
class OperatingStates
{
public:
    OperatingStates(RigCore& rig, RigLink& link, RigState& state);
    OperatingStates(const OperatingStates&) = delete;
    OperatingStates& operator=(const OperatingStates&) = delete;

    static constexpr int kScanEntryBanks = 39; // banks 00-38 are tried when a scan starts
    static constexpr int kScanEntryPauseMs = 300;
    static constexpr int kSdStatusRetries = 3;
    static constexpr int kSdStatusRetryPauseMs = 500;
    static constexpr int kSdStatusBudgetMs = 2000; // all tries of one poll's card status
    static constexpr int kRapixSquelchMax = 110;
    static constexpr double kSweepSpeedMax = 120.0; // steps per second; above it: a jump
    static constexpr double kSweepSpeedDefault = 100.0;
    static constexpr double kSweepSpeedMin = 40.0; // at or below it the estimate is not used

    // Switches the receiver into an OperatingState (STATE_VFO ... STATE_RAPIX); other values
    // only poll the status.
    void SetOperatingState(int state);

    // The view's timer polls: VFO every tick, RAPIX every tick, and every fourth tick in
    // SEARCH, SCAN and the RAPIX channel scan. PollVfo is false when the band scope frame failed.
    bool PollVfo();
    void PollRapix();
    // A hit record (LogRecord) for a new hit, else empty.
    std::vector<std::string> PollSearchScan();
    // MHz the running search or scan has probably reached since the last poll.
    double EstimateSweepFrequency();

    // Starts the search of a bank (its limits read first); false when it has none.
    bool StartSearchBank(int bank);
    bool RecallMemoryBank(int bank);
    bool SelectScanBank(int bank);
    // The RAPIX start: the bank it begins with and that bank's step.
    void SelectRapixBank(int bank, double stepKhz);
    // The chain of banks RAPIX goes through (the first kRapixBankSlots - 1 are kept), and where
    // the selected bank stands in it (the first when it is not there).
    void SetRapixChain(const std::vector<int>& banks);

    // Clears the FFT search table for the range and writes it as search bank 39.
    void WriteFftSearchBank(double lowerMhz, double upperMhz);
    // A memory record (MemoryRecord) of the current VFO settings, also kept in the saved rows.
    std::vector<std::string> SaveVfoSettings();
    bool RestoreVfoSettings(const std::vector<std::string>& row);

private:
    // The SD card status, asked again while the card is not ready yet, all within one budget:
    // a card that answers at once but not ready gets its further tries, a silent one cannot
    // hold the poll for more than the budget.
    void PollSdStatus();
    // Moves RAPIX on to the next bank of the chain that holds a search bank. readTwice: the row
    // is read once to test it and once more to take the step.
    void AdvanceRapixBank(bool readTwice);
    // Puts the receiver in the state unless it is there already, then selects the bank by the
    // command and takes its short reply; false for a bank number out of range.
    bool SelectBankIn(int state, const std::string& command, int bank);

    RigCore& rig_;
    RigLink& link_;
    RigState& state_;
    const RigTables& tables_;
};
