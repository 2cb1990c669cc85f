#pragma once

#include <string>
#include <vector>

#include "receiver/RigLink.h"
#include "receiver/RigState.h"

class RigCore;

// Reading the receiver's stored data back: everything as command lines for a backup, and the
// restore that sends such lines; one search bank's fields or limits, one memory bank's channels.
class StoredDataReadBack
{
public:
    StoredDataReadBack(RigCore& rig, RigLink& link, RigState& state);
    StoredDataReadBack(const StoredDataReadBack&) = delete;
    StoredDataReadBack& operator=(const StoredDataReadBack&) = delete;

    // Every stored item as a command line, in restore order. *complete (when given) tells
    // whether everything was read: a refusal, a silent or cut reply or a list without its end
    // line makes it false, and such a backup must not replace the receiver's memory.
    std::vector<std::string> ReadAllForBackup(bool* complete = nullptr);
    // Sends every line (pumping 10 messages after each); false when any was refused.
    bool SendBackupLines(const std::vector<std::string>& lines);
    // The 11 fields of a search bank; empty for a bank of 40 or more, refused or empty.
    std::vector<std::string> ReadSearchBank(int bank);
    // Reads a search bank's step and limits into the sweep state; buffer gets its reply line.
    bool ReadSearchBankLimits(int bank, std::string& buffer);

private:
    RigCore& rig_;
    RigLink& link_;
    RigState& state_;
};
