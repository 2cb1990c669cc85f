/*
 * Reads the receiver's stored memory back at connect and keeps it as a text file that can be
 * restored later. BackupReceiverMemory drives the work: it builds the name from port and clock,
 * points the RestoreTarget at it, prunes old files, reads the memory and writes the result. A
 * read-back that did not complete goes under a second name with a mark as its first line, and
 * IsIncompleteBackup accepts either sign. Naming, pruning test and digit positions share one name
 * layout, so they have to change together.
 */
#include "controllers/MemoryBackup.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "controllers/DeskServices.h"
#include "controllers/RestoreTarget.h"
#include "data/AtomicFile.h"
#include "data/LineReader.h"
#include "receiver/ModelTable.h"
#include "receiver/RigCore.h"

namespace {

constexpr const char* kBackupPrefix = "backupCOM";
constexpr const char* kBackupSuffix = ".txt";
constexpr const char* kIncompleteSuffix = "_incomplete.txt";
constexpr std::size_t kPortDigits = 3;
constexpr std::size_t kStampDigits = 8; // "%m%d%H%M"
// Counted from the start of the name: 9 characters of prefix, 3 port digits and the underscore put
// the stamp at 13, so the day follows at 15. A longer prefix or port field moves both.
constexpr std::size_t kMonthAt = 13;
constexpr std::size_t kDayAt = 15;
constexpr int kRecentDays = 10;
constexpr int kDaysPerMonth = 30;

std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

bool AllDigits(const std::string& text, std::size_t from, std::size_t count)
{
    for (std::size_t k = from; k < from + count; ++k) {
        // The length test comes first, so a text that ends early gives false instead of being read
        // past its end.
        if (k >= text.size() || std::isdigit(static_cast<unsigned char>(text[k])) == 0) {
            return false;
        }
    }
    return true;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Reads both characters unchecked: the caller must already know that they exist and are digits.
int TwoDigitsAt(const std::string& text, std::size_t at)
{
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// The model line, then each line; LF line ends.
std::string RestoreText(int model, const std::vector<std::string>& lines)
{
    std::string text = MemoryBackup::ModelLine(model) + "\n";
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

} // namespace

MemoryBackup::MemoryBackup(RigCore& rig, DeskServices& services, LocalClock clock)
    : rig_(rig), services_(services), clock_(clock ? std::move(clock) : LocalClock(LocalNow))
{
}

// Port 7 on 12 March at 14:05 gives backupCOM007_03121405.txt. The stamp holds neither year nor
// seconds, so two backups of one port within the same minute share a name. The folder goes in
// front unchanged and must bring its own separator.
std::string MemoryBackup::BackupFileName(const std::string& folder, int comPort, const std::tm& at)
{
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%m%d%H%M", &at);
    char port[16];
    std::snprintf(port, sizeof port, "%03d", comPort);
    return folder + kBackupPrefix + port + "_" + stamp + kBackupSuffix;
}

std::string MemoryBackup::ModelLine(int model)
{
    return ModelTable::Row(model).restoreFileModel;
}

std::string MemoryBackup::IncompleteFileName(const std::string& backupPath)
{
    const std::string suffix = kBackupSuffix;
    const std::string stem = EndsWith(backupPath, suffix)
                                 ? backupPath.substr(0, backupPath.size() - suffix.size())
                                 : backupPath;
    return stem + kIncompleteSuffix;
}

bool MemoryBackup::IsIncompleteBackup(const std::string& path)
{
    if (EndsWith(path, kIncompleteSuffix)) {
        return true;
    }
    LineReader file(path);
    std::string_view first;
    return file.IsOpen() && file.Next(first) && first == kIncompleteMark;
}

bool MemoryBackup::IsPrunable(const std::string& name, const std::tm& today)
{
    const std::string prefix = kBackupPrefix;
    // An incomplete name ends in ".txt" as well, so the longer suffix has to be tried first.
    const std::string suffix =
        EndsWith(name, kIncompleteSuffix) ? kIncompleteSuffix : kBackupSuffix;
    const std::size_t stampAt = prefix.size() + kPortDigits + 1;
    // The exact length is checked before the rest, which keeps the underscore test and TwoDigitsAt
    // inside the name.
    if (name.size() != stampAt + kStampDigits + suffix.size() || name.rfind(prefix, 0) != 0 ||
        !AllDigits(name, prefix.size(), kPortDigits) || name[stampAt - 1] != '_' ||
        !AllDigits(name, stampAt, kStampDigits) ||
        name.compare(stampAt + kStampDigits, suffix.size(), suffix) != 0) {
        return false;
    }
    const int month = TwoDigitsAt(name, kMonthAt);
    const int day = TwoDigitsAt(name, kDayAt);
    if (month < 1 || month > 12 || day < 1 || day > 31) {
        return false;
    }
    const int thisMonth = today.tm_mon + 1;
    const int previousMonth = thisMonth == 1 ? 12 : thisMonth - 1;
    // On 15 March the limit is 5. On 5 March it is -5 + 30 = 25, so a backup of 24 February goes
    // and one of 25 February stays. The day test holds for older months too: one of 28 January
    // also stays that day.
    int dayLimit = today.tm_mday - kRecentDays;
    if (dayLimit < 1) {
        dayLimit += kDaysPerMonth;
    }
    // In January the previous month is 12, which would take in this month's fresh backups too.
    return month != thisMonth && month <= previousMonth && day < dayLimit;
}

void MemoryBackup::PruneBackupFiles(const std::string& programFolder) const
{
    namespace fs = std::filesystem;
    const std::tm today = clock_();
    std::error_code error;
    const fs::path folder = programFolder.empty() ? fs::path(".") : fs::path(programFolder);
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code statusError;
        // symlink_status does not follow links, so a link that carries a backup's name is passed
        // over.
        if (!fs::is_regular_file(it->symlink_status(statusError)) || statusError) {
            continue;
        }
        if (IsPrunable(it->path().filename().string(), today)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

bool MemoryBackup::WriteRestoreFile(const std::string& path, int model,
                                    const std::vector<std::string>& lines)
{
    return AtomicFile::Write(path, RestoreText(model, lines));
}

std::string MemoryBackup::WriteErrorText(const std::string& path, const std::string& reason)
{
    return "Backup Error: " + path + " (" + reason +
           "): the receiver's memory cannot be restored from it.";
}

bool MemoryBackup::BackupReceiverMemory(const std::string& programFolder, RestoreTarget& target)
{
    const std::string path = BackupFileName(programFolder, rig_.State().link.comPort, clock_());
    // Filled in before the read-back, so when a lost link is thrown out of it the target already
    // names the planned path, although no file was written.
    target = RestoreTarget{path, true, false, false};
    PruneBackupFiles(programFolder);
    services_.SetProgressText("Backup Memory... " + path);
    bool complete = false;
    const std::vector<std::string> lines = rig_.ReadBack().ReadAllForBackup(&complete);
    std::string text;
    if (!complete) {
        // Under the usual name it could be chosen later, and sending it would clear the
        // receiver's memory and bring back only part of it.
        target.path = IncompleteFileName(path);
        text = std::string(kIncompleteMark) + "\n";
    }
    // Appended, not assigned: in an incomplete file the mark must stay the first line, with the
    // model line second.
    text += RestoreText(rig_.State().link.model, lines);
    std::string reason;
    if (!AtomicFile::Write(target.path, text, &reason)) {
        // The restore at the end of the connection depends on this file: the user must know
        // now, while the receiver's memory is still as it was. Told once: the restore then
        // passes over the backup without a second box.
        services_.MessageBox(WriteErrorText(target.path, reason));
        target.writeErrorTold = true;
        return false;
    }
    // Reached only once the file is written. An incomplete read-back still returns false here,
    // although its file exists.
    target.backupComplete = complete;
    return complete;
}
