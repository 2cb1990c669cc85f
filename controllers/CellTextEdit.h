#pragma once

#include <string>

#include "controllers/ListHost.h"

class DeskServices;
class RigCore;
class ViewLists;

// What a text typed into a list cell does when the in-place editor closes: the rules of the
// list and column, the stored format, the write of the lists the receiver holds as a whole, and
// the refill of the list. A refused text shows one message and changes nothing.
class CellTextEdit
{
public:
    enum class Outcome
    {
        Dropped, // disconnected: nothing happens
        Refused, // one message; cell, receiver and list as they were
        Done,    // the list was refreshed (also when the cell stayed as it was)
    };

    CellTextEdit(RigCore& rig, ViewLists& lists, DeskServices& services, ListHost& host);

    Outcome OnEndlabeleditList(const EditContext& cell, const std::string& text);

    // The columns that take free text and so must never hold the files' field separator.
    static bool IsFreeTextColumn(int list, int column);

    static inline const char* const kNextTurn = "This change will become effective next turn.";

private:
    Outcome EditMemory(int row, int column, const std::string& text);
    Outcome EditMemoryGroup(int row, int column, const std::string& text);
    Outcome EditSearchBank(int row, int column, const std::string& text);
    Outcome EditSearchGroup(int row, int column, const std::string& text);
    Outcome EditBankTitle(int row, int column, const std::string& text);
    Outcome EditAntennaProgram(int row, int column, const std::string& text);
    // Delay and free time of both group lists: the stored text, or empty after a refusal.
    std::string DelayTime(const std::string& text);
    std::string FreeTime(const std::string& text);
    // "Error: %5fMHz <= Frequency <= %5fMHz" when outside the model's limits.
    bool InLimits(double mhz);
    Outcome Refuse(const std::string& message);
    Outcome Done();
    int AntennaIndexOf(const std::string& name) const;
    int ModeCodeOf(const std::string& name) const;
    int ListOf(const DataTable* table) const;

    RigCore& rig_;
    ViewLists& lists_;
    DeskServices& services_;
    ListHost& host_;
};
