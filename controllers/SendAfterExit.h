#pragma once

#include <string>
#include <vector>

#include "controllers/RestoreTarget.h"

class RigCore;
class DeskServices;
class TransferWindows;
class ViewLists;

// The restore file sent to the receiver when the connection ends, and the two File commands
// that replace it and close the program: "Send Memory After Exit" (the lists, as "pcdata.txt" in
// the working folder) and "Send Backup File After Exit" (a file the user picks).
class SendAfterExit
{
public:
    static inline const char* const kPcDataName = "pcdata.txt";
    static inline const char* const kIncompleteBackup =
        "The memory backup of this connection is incomplete: the receiver's memory was not "
        "restored.";
    // Followed by the file's path.
    static inline const char* const kIncompleteChoice =
        "This backup file is incomplete: sending it would clear the receiver's memory and bring "
        "back only part of it. It is not sent.\n";

    SendAfterExit(RigCore& rig, ViewLists& lists, DeskServices& services, TransferWindows& windows);

    // restoreFilePath and what is known of it; the connect's backup sets it.
    RestoreTarget& Target() { return target_; }
    const RestoreTarget& Target() const { return target_; }

    // One command line per row of the search groups, search banks, bank titles, memory, memory
    // groups, search pass and antenna program, in that order (empty for a refused row, its
    // reason added to errors). A memory row outside bank 00-39 or channel 000-049, or a repeated
    // channel, shows its message and gives false.
    bool BuildMemoryCommands(std::vector<std::string>& lines, std::string& errors);

    void OnFileSendMemoryAfterExit();
    // A file that records an incomplete read-back is refused with a message.
    void OnFileSendBackupAfterExit();

    // At the end of a connection: clears the receiver's search banks, antenna program and memory
    // and sends the restore file's lines, when the file is there, is meant for this model and
    // is not a backup cut short.
    void RestoreReceiverMemory();

private:
    RigCore& rig_;
    ViewLists& lists_;
    DeskServices& services_;
    TransferWindows& windows_;
    RestoreTarget target_;
};
