#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

class RigCore;
class DeskServices;
struct RestoreTarget;

// The backup of the receiver's stored memory taken at every connect: a restore file in the
// program folder named after the port and the local time, with old backups pruned first.
class MemoryBackup
{
public:
    using LocalClock = std::function<std::tm()>;

    // Without a clock, the local calendar time.
    MemoryBackup(RigCore& rig, DeskServices& services, LocalClock clock = {});

    // First line of a read-back that did not complete. It names no model, so such a file is
    // never restored, and it says why.
    static inline const char* const kIncompleteMark = "INCOMPLETE BACKUP: NOT FOR RESTORE";

    // Points the restore target at the new backup, prunes old backups and writes the new one.
    // The progress window stays shown. True when the file holds the complete read-back. A
    // read-back that did not complete goes to the backup's name with "_incomplete" before its
    // ".txt", marked as such, and leaves any backup under the usual name alone; a lost link
    // (RIGERR_LINK_LOST, passed on) writes nothing. A file that cannot be written is told in
    // one message naming it.
    bool BackupReceiverMemory(const std::string& programFolder, RestoreTarget& target);

    // Deletes the backups of the folder that are old by the month-and-day rule. Only names of
    // the exact backup form count (complete or not), and never one of the current month.
    void PruneBackupFiles(const std::string& programFolder) const;

    // "%sbackupCOM%03d_%s.txt" with the folder as given and the time as "%m%d%H%M".
    static std::string BackupFileName(const std::string& folder, int comPort, const std::tm& at);
    // The restore file's first line for a model.
    static std::string ModelLine(int model);
    // The name of a read-back that did not complete, for a backup's name.
    static std::string IncompleteFileName(const std::string& backupPath);
    // Whether a file is the record of a read-back that did not complete (by its name or its
    // first line); such a file must never be sent to the receiver.
    static bool IsIncompleteBackup(const std::string& path);
    // Whether a file name is a backup (complete or not) that the pruning rule deletes on that
    // day.
    static bool IsPrunable(const std::string& name, const std::tm& today);
    // Writes a restore file: the model line, then each line; LF line ends. False when the file
    // cannot be written.
    static bool WriteRestoreFile(const std::string& path, int model,
                                 const std::vector<std::string>& lines);
    // "Backup Error: <path> (<reason>): ..." for a backup file that could not be written.
    static std::string WriteErrorText(const std::string& path, const std::string& reason);

private:
    RigCore& rig_;
    DeskServices& services_;
    LocalClock clock_;
};
