/*
 * Decides what the receiver's memory is loaded with when a connection ends, and does the loading.
 * Both File commands need a live connection, set target_ and then post the main window's close;
 * they send nothing themselves. RestoreReceiverMemory later reads target_, which may instead
 * describe the backup made at the connect, and clears the receiver before sending the file's
 * lines. BuildMemoryCommands supplies the lines when the lists, not a chosen file, are the source.
 */
#include "controllers/SendAfterExit.h"

#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>

#include "controllers/DeskServices.h"
#include "controllers/MemoryBackup.h"
#include "controllers/TransferWindows.h"
#include "data/LineReader.h"
#include "data/ListColumns.h"
#include "data/ViewLists.h"
#include "platform/text/NumberText.h"
#include "receiver/RigCore.h"

namespace {

constexpr const char* kBankTitleNumber = "50";
constexpr int kChannelsPerBank = 50;
constexpr int kExitBanks = 40;

// The message of a Memory row that cannot go into the restore file.
std::string RowMessage(const char* what, const DataTable::Row& row)
{
    // A row may be shorter than the column asked for; the message then shows an empty value.
    const auto cell = [&](int column) {
        return static_cast<std::size_t>(column) < row.size() ? row[static_cast<std::size_t>(column)]
                                                             : std::string();
    };
    return std::string(what) + ": Bank:" + cell(MEMORY_BANK) + ",Ch:" + cell(MEMORY_CHANNEL) +
           ", Freq:" + cell(MEMORY_FREQUENCY);
}

// The full path is fixed now because the file is opened again at the end of the connection, when
// the working folder may differ. If the folder can't be read, the bare name is used.
std::string WorkingFolderFile(const char* name)
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string(name) : (folder / name).string();
}

} // namespace

SendAfterExit::SendAfterExit(RigCore& rig, ViewLists& lists, DeskServices& services,
                             TransferWindows& windows)
    : rig_(rig), lists_(lists), services_(services), windows_(windows)
{
}

// On false, lines holds only the commands built so far and must be dropped. True can still come
// with texts in errors, which the caller has to show.
bool SendAfterExit::BuildMemoryCommands(std::vector<std::string>& lines, std::string& errors)
{
    const auto rowsOf = [&](int list) -> const std::vector<DataTable::Row>& {
        return lists_.Table(list).Rows();
    };
    for (const DataTable::Row& row : rowsOf(LIST_SEARCH_GROUP)) {
        lines.push_back(rig_.Stored().BuildSearchGroupCommand(row, errors));
    }
    for (const DataTable::Row& row : rowsOf(LIST_SEARCH_BANK)) {
        lines.push_back(rig_.Stored().BuildSearchBankCommand(row, errors));
    }
    // Taken by value, because the bank number is replaced for the command and the list must keep
    // its own.
    for (DataTable::Row row : rowsOf(LIST_BANK_TITLE)) {
        // A short row is lengthened so that the assignment below stays inside it.
        if (row.size() <= BANKTITLE_BKNUM) {
            row.resize(BANKTITLE_BKNUM + 1);
        }
        row[BANKTITLE_BKNUM] = kBankTitleNumber;
        lines.push_back(rig_.Stored().BuildBankTitleCommand(row, errors));
    }
    std::set<int> channelsSeen;
    for (const DataTable::Row& row : rowsOf(LIST_MEMORY)) {
        // A row without a bank or channel is no channel of the receiver's: it must not land on
        // 00/000 and overwrite the one that is.
        const auto number = [&](int column) {
            const std::string_view cell =
                row.size() > static_cast<std::size_t>(column) ? row[column] : std::string_view();
            // -1 fails the range tests below, so an empty or missing cell is reported as a range
            // error.
            return NumberText::HasLeadingInt(cell) ? NumberText::LeadingInt(cell) : -1;
        };
        const int bank = number(MEMORY_BANK);
        const int channel = number(MEMORY_CHANNEL);
        const char* problem = nullptr;
        if (bank < 0 || bank >= kExitBanks) {
            problem = "バンク範囲エラー(00~39)";
        } else if (channel < 0 || channel >= kChannelsPerBank) {
            // Reached only when both numbers are in range. As channels stay below 50, bank * 100 +
            // channel is unique: bank 3, channel 7 gives 307. A failed insert therefore means a
            // repeated channel.
            problem = "チャンネル範囲エラー(000~049)";
        } else if (!channelsSeen.insert(bank * 100 + channel).second) {
            problem = "重複エラー";
        }
        // The first bad row stops the whole build, before any file is written.
        if (problem != nullptr) {
            services_.MessageBox(RowMessage(problem, row));
            return false;
        }
        lines.push_back(rig_.Stored().BuildMemoryCommand(row, errors));
    }
    for (const DataTable::Row& row : rowsOf(LIST_MEMORY_GROUP)) {
        lines.push_back(rig_.Stored().BuildScanGroupCommand(row, errors));
    }
    for (const DataTable::Row& row : rowsOf(LIST_SEARCH_PASS)) {
        lines.push_back(rig_.Stored().BuildSearchPassCommand(row, errors));
    }
    for (const DataTable::Row& row : rowsOf(LIST_ANTENNA)) {
        lines.push_back(rig_.Stored().BuildAntennaProgramCommand(row));
    }
    return true;
}

void SendAfterExit::OnFileSendMemoryAfterExit()
{
    if (!rig_.State().link.connected) {
        services_.MessageBox("Connect reciver.");
        return;
    }
    if (services_.MessageBox("Overwrite Memory?", MB_OKCANCEL) != IDOK) {
        return;
    }
    std::vector<std::string> lines;
    std::string errors;
    // The message has already been shown.
    if (!BuildMemoryCommands(lines, errors)) {
        return;
    }
    // Rows the builders refused would vanish from the receiver without a word.
    if (!errors.empty()) {
        // Trailing line breaks would only add blank lines to the message.
        while (!errors.empty() && errors.back() == '\n') {
            errors.pop_back();
        }
        // OK goes on without the refused rows; Cancel leaves the restore target as it was.
        if (services_.MessageBox(errors, MB_OKCANCEL) != IDOK) {
            return;
        }
    }
    const std::string path = WorkingFolderFile(kPcDataName);
    // Written before target_ changes, so after a failure the earlier restore target still holds.
    if (!MemoryBackup::WriteRestoreFile(path, rig_.State().link.model, lines)) {
        services_.MessageBox("ERROR:generate backup file");
        return;
    }
    // With isConnectBackup false, RestoreReceiverMemory skips its completeness test for this file.
    target_ = RestoreTarget{path, false, false, false};
    windows_.PostCloseMainWindow();
}

void SendAfterExit::OnFileSendBackupAfterExit()
{
    if (!rig_.State().link.connected) {
        services_.MessageBox("Connect reciver.");
        return;
    }
    const std::optional<std::string> chosen = windows_.ChooseRestoreFile();
    if (!chosen || chosen->empty()) {
        return;
    }
    // Tested here because the flags set below turn off the completeness test at the end of the
    // connection.
    if (MemoryBackup::IsIncompleteBackup(*chosen)) {
        services_.MessageBox(kIncompleteChoice + *chosen);
        return;
    }
    target_ = RestoreTarget{*chosen, false, false, false};
    windows_.PostCloseMainWindow();
}

// All tests and the reading of the file come before the first deletion, so an early return leaves
// the receiver's memory as it is.
void SendAfterExit::RestoreReceiverMemory()
{
    // A backup cut short would clear channels the connection never touched.
    if (target_.isConnectBackup && !target_.backupComplete) {
        // A backup that could not be written was told of at the connect.
        if (!target_.writeErrorTold) {
            services_.MessageBox(kIncompleteBackup);
        }
        return;
    }
    LineReader file(target_.path);
    if (target_.path.empty() || !file.IsOpen()) {
        services_.MessageBox("No Backup File:" + target_.path);
        return;
    }
    std::string_view line;
    // The first line has to contain this model's line. An empty file or one for another model ends
    // the restore without a message.
    if (!file.Next(line) ||
        line.find(MemoryBackup::ModelLine(rig_.State().link.model)) == std::string_view::npos) {
        return;
    }
    std::vector<std::string> commands;
    while (file.Next(line)) {
        commands.emplace_back(line);
    }
    // Deleting comes first: done later it would remove what was just sent, and left out it would
    // keep entries the file doesn't have.
    rig_.Stored().DeleteAllSearchBanks();
    rig_.Stored().ClearAntennaProgram();
    rig_.Stored().DeleteAllMemory();
    rig_.ReadBack().SendBackupLines(commands);
}
