#pragma once

#include <string>
#include <vector>

#include "controllers/ListHost.h"

class DeskServices;
class RigCore;
class ViewLists;
struct ViewState;

// The values a list cell may take from a menu, and what choosing one does: the choice popups of
// the second click, the Memory context submenus and the priority channel. Refusals show one
// message and change nothing; the lists the receiver holds as a whole are written at once.
class CellChoices
{
public:
    // Ids of the choice popups; the Memory column toggles follow them.
    static constexpr unsigned kFirstChoiceId = 1131;
    static constexpr unsigned kLastChoiceId = 1223;

    struct Entry
    {
        unsigned id;
        std::string text;
    };

    CellChoices(RigCore& rig, ViewLists& lists, ViewState& state, DeskServices& services,
                ListHost& host);

    // The entries of an edit kind, numbered from firstId; entries whose id would pass lastId are
    // left out. Kinds outside 2 to 11 have none.
    std::vector<Entry> Entries(int kind, unsigned firstId, unsigned lastId) const;

    // A popup choice k (0 for the first entry) on the cell of the edit context.
    void OnChooseValue(const EditContext& cell, int k);

    // The Memory context submenus, on a Memory table row (-1: no row selected, nothing
    // happens). column is one of Select, Recording, Pass and Voice SQL.
    void ChooseTone(int memoryRow, int code);
    void ChooseSwitch(int memoryRow, int column, bool on);
    void ChoosePriority(int memoryRow, bool on);

    // Bank 39, channel 000 of a connected receiver becomes a copy of the Memory row, and the
    // receiver's priority channel; the table is not changed.
    void SendPriorityChannel(std::vector<std::string> row);

    static inline const char* const kNextTime = "This change will become effective next time.";

private:
    void ChooseMemory(int row, int column, int k);
    void ChooseMemoryGroup(int row, int column, int k);
    void ChooseSearchBank(int row, int column, int k);
    void ChooseSearchGroup(int row, int column, int k);
    void ChooseAntennaProgram(int row, int column, int k);
    // Every row "OFF", then for on this row "ON"; the receiver's priority follows.
    void SetPriority(int memoryRow, bool on);
    // "%02d:%s" of the banks 0 to 39 and their Bank Title cells.
    std::vector<std::string> BankNames() const;
    // A scan or list scan runs.
    bool ScanRuns() const;
    bool SearchRuns() const;
    int ModeCodeOf(const std::string& modeName) const;

    RigCore& rig_;
    ViewLists& lists_;
    ViewState& state_;
    DeskServices& services_;
    ListHost& host_;
};
