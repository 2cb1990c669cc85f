#pragma once

#include <string>
#include <vector>

// What the run-mode switch needs of the rest of the desk: the offset band, the recording file,
// the document's files, the transfers' scans, the connection and the receiver's commands. The
// desk gives it; tests give a recording fake.
class RunModeHost
{
public:
    using Row = std::vector<std::string>;

    virtual ~RunModeHost() = default;

    // The offset band off.
    virtual void LeaveOffset() = 0;

    // Finishes the open WAV file and returns the seconds recorded; the count starts again.
    virtual int FinishRecordingFile() = 0;
    // Writes the document to its current path (also when untitled); false when that failed.
    virtual bool SaveChannelFile() = 0;
    // The Database list to the database file; false when that failed (it was shown).
    virtual bool SaveDatabaseFile() = 0;

    // The scans of the transfers: a memory scan (kind 3, bank -1 all channels) and the list
    // and select scans. True when the receiver scans.
    virtual bool StartScan(int kind, int bank) = 0;
    virtual bool StartListScan(int runMode) = 0;

    // The connection: connect (-1 the environment's port or a probe, else that port) and end.
    virtual void Connect(int port) = 0;
    virtual void CloseSession() = 0;

    // Receiver commands.
    virtual void SetOperatingState(int state) = 0;
    virtual bool StartSearchBank(int bank) = 0;
    virtual bool WriteSearchBank(const Row& row) = 0;
    virtual bool WriteSearchPassList(const std::vector<Row>& rows) = 0;
    virtual bool WriteScanGroup(const Row& row) = 0;
    virtual void WriteFftSearchBank(double lowerMhz, double upperMhz) = 0;
    virtual bool SelectNext() = 0;
};
