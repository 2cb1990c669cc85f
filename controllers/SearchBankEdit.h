#pragma once

#include <string>
#include <vector>

#include "data/DataTable.h"

class DeskServices;
class RigCore;
class ViewLists;

// The rules of the search bank dialog: what it proposes for a new bank, what it loads for a
// row, and its OK, which checks the entries in a fixed order, stores the row under its bank and
// sends the bank to the receiver.
class SearchBankEdit
{
public:
    static constexpr int kBankMax = 38;
    static constexpr int kAttenuatorEntries = 5;
    static inline const char* const kOverwrite = "Overwrite existing bank?";
    static inline const char* const kBankError = "(bank<0)||(bank>38)";
    static inline const char* const kStepError = "(step<0.001)||(step>999.999)";
    static inline const char* const kModeError = "Mode Error";
    static inline const char* const kAntennaError = "Antenna Error";

    // The dialog's entries: texts as typed, list entries by index (-1: none selected).
    struct Fields
    {
        std::string bank;
        std::string lower;
        std::string upper;
        std::string step;
        bool autoMode = false;
        int mode = -1;
        int attenuator = -1;
        int antenna = -1;
        std::string text;
        bool operator==(const Fields&) const = default;
    };

    SearchBankEdit(RigCore& rig, ViewLists& lists, DeskServices& services);

    // The first bank missing from the list's leading run 00, 01, 02, ...
    static int NewBankNumber(const DataTable& banks);
    // One MHz either side of the main frequency; the lower edge is 0.04 MHz below 10.04 MHz.
    static void ProposedRange(double mainMhz, double& lower, double& upper);
    // Sends a bank row edited in place. When the receiver does not take it, the row and the
    // list's changed mark are put back as before and the text to tell is returned; empty when
    // it was written.
    static std::string WriteOrPutBack(RigCore& rig, DataTable& banks, int row,
                                      const DataTable::Row& before, bool wasModified);

    // "Ant Prg", "Ant 1" to "Ant 4"; model 0 has no "Ant 3" and "Ant 4".
    int AntennaEntries() const;
    Fields Proposal() const;
    Fields Load(int row) const;
    // The mode list's entry for the band plan's mode at the lower edge typed.
    int BandPlanModeEntry(const std::string& lower) const;

    // False, after one message, when an entry is refused or the overwrite was cancelled.
    bool Ok(const Fields& fields);

private:
    bool Refuse(const std::string& message);
    std::string Limits(const char* format) const;

    RigCore& rig_;
    ViewLists& lists_;
    DeskServices& services_;
};
