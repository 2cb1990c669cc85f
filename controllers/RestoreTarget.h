#pragma once

#include <string>

// The file sent back to the receiver when the connection ends (restoreFilePath) and what is
// known of it. The backup of the connect stands in until a send-after-exit command picks
// another file; a backup whose read-back did not complete is never sent.
struct RestoreTarget
{
    std::string path;
    bool isConnectBackup = false; // the backup written at this connect
    bool backupComplete = false;  // that backup holds everything the receiver stores
    bool writeErrorTold = false;  // that backup could not be written, and the user was told
};
