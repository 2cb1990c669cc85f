#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/EnvironmentSettings.h"

// What connecting to the receiver and ending the connection need of the rest of the desk: the
// driver and ports, the environment and database files, the receiver link, the lists and their
// transfers, the memory backup and restore, the line-in capture and remote tuning. The desk gives
// it; tests give a recording fake.
class ConnectHost
{
public:
    virtual ~ConnectHost() = default;

    // 1 a current FTDI driver, 0 an older one, -1 none; version gets its version text.
    virtual int CheckFtdiDriver(std::string& version) = 0;
    // The FTDI bridge's COM ports in the order they are to be tried.
    virtual std::vector<int> ListFtdiPorts() = 0;

    // Reads the environment file: its first line as parsed, after the rest has been taken into
    // the settings; nothing when there is no such file.
    virtual std::optional<EnvironmentFirstLine> LoadEnvironment() = 0;
    // Empties the Database list and reads the database file into it.
    virtual void LoadDatabase() = 0;
    // Writes the environment file, then the database file.
    virtual void SaveEnvironment() = 0;

    // Closes every port, opens this one for a moment and closes it again: whether it opened.
    virtual bool TestOpenPort(int port) = 0;
    // One line for the user on why the last attempt at a port found no receiver: the device
    // behind it and why it could not be opened, or that nothing answered there.
    virtual std::string DescribePortProblem(int port) = 0;
    // One line for when there was no port to try at all.
    virtual std::string DescribeNoPort() = 0;
    // Opens the port with the receiver's settings and wakes and identifies the receiver; the
    // receiver object's connected flag tells the outcome. May raise RigError.
    virtual void ConnectReceiver(int port) = 0;
    virtual void SetArea(int area) = 0;
    // "\r", "QP\r", not connected, every port closed.
    virtual void PowerOff() = 0;
    // Every port closed without a word to the receiver.
    virtual void ClosePorts() = 0;

    // Starts line-in capture on the stored device, else on the default one.
    virtual void RestartLineIn() = 0;

    // Every list but the Database back to its defaults, counting as unmodified.
    virtual void ResetTables() = 0;
    virtual void LoadChannelFile() = 0;
    virtual void BackupReceiverMemory() = 0;
    virtual void SyncTablesToReceiver() = 0;
    // Ends a connection that failed after identification, in the usual order.
    virtual void EndFailedConnection() = 0;

    virtual void RestoreReceiverMemory() = 0;
    // The remote tuning link: open (closing an open one first) and close.
    virtual bool OpenRemoteTuning() = 0;
    virtual void CloseRemoteTuning() = 0;
};
