/*
 * Checks MemoryBackup from its name and age rules up to complete backups of a simulated receiver.
 * The clock is passed in as a function, so each file name is known beforehand. The backup tests
 * write to the current directory, under names built from the port number and that fixed time, and
 * do not delete them; each test therefore uses a day of its own. A RestoreTarget carries the
 * outcome: the path, whether it is a connect backup and whether it is complete. Three endings are
 * told apart: a full file, a file marked incomplete after a refused read, and an exception without
 * a file after a lost link.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "controllers/MemoryBackup.h"
#include "controllers/RestoreTarget.h"
#include "tests/common/FakeRigHost.h"
#include "tests/common/ListTransferFixture.h"
#include "tests/common/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Builds the fixed clock values. tm_mon counts from 0, so December is stored as 11, and tm_year
// counts from 1900, so 125 is 2025. The weekday and day of the year stay 0.
std::tm Day(int month, int day, int hour = 12, int minute = 0)
{
    std::tm at{};
    at.tm_year = 125;
    at.tm_mon = month - 1;
    at.tm_mday = day;
    at.tm_hour = hour;
    at.tm_min = minute;
    return at;
}

// Reads in binary, so a carriage return left at the end of a line would stay visible to the
// comparisons. A missing file gives an empty vector rather than an error.
std::vector<std::string> FileLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(text, line)) {
        lines.push_back(line);
    }
    return lines;
}

// The closing slash is needed, because the backup name is put straight after the folder text.
std::string ProgramFolder()
{
    return fs::current_path().string() + "/";
}

TEST(MemoryBackupNameTest, NameCarriesPortMonthDayHourAndMinute)
{
    // The port is padded to three digits, followed by month, day, hour and minute with two digits
    // each: port 3 on 14 December at 15:30 gives 003_12141530.
    EXPECT_EQ(MemoryBackup::BackupFileName("/home/u/rx/", 3, Day(12, 14, 15, 30)),
              "/home/u/rx/backupCOM003_12141530.txt");
    // 25 characters: 9 for "backupCOM", 3 for the port, 1 underscore, 8 for the time and 4 for
    // ".txt".
    EXPECT_EQ(MemoryBackup::BackupFileName("", 12, Day(1, 5, 9, 7)).size(), 25u);
    EXPECT_EQ(MemoryBackup::BackupFileName("", 12, Day(1, 5, 9, 7)), "backupCOM012_01050907.txt");
}

TEST(MemoryBackupPruneTest, OldBackupsByMonthAndDayOnlyInTheExactForm)
{
    // month and day are today's date, not the file's; the file's date is the one inside its name.
    struct Case
    {
        int month;
        int day;
        const char* name;
        bool deleted;
    };
    // The name has no year, so age is judged by month and day. Each name deleted here has a month
    // no later than the previous one and a day below the limit, which is today's day minus 10,
    // plus 30 when that falls below 1: 5 January gives 25. The limit itself is kept, so on 25
    // March 0214 goes and 0215 stays. In March a December stamp counts as later than February and
    // stays. The current month is kept even in January, where 1 is below 12.
    const std::vector<Case> cases = {
        // 14 March: previous month 2, day limit 4.
        {3, 14, "backupCOM003_02031200.txt", true},
        {3, 14, "backupCOM003_02101200.txt", false},
        {3, 14, "backupCOM003_12011200.txt", false},
        {3, 14, "backupCOM017_01022359.txt", true},
        {3, 14, "backupCOM003_03011200.txt", false},
        // 25 March: day limit 15.
        {3, 25, "backupCOM003_02141200.txt", true},
        {3, 25, "backupCOM003_02151200.txt", false},
        // 5 January: previous month 12, day limit 25; this January's backups are days old.
        {1, 5, "backupCOM003_12201200.txt", true},
        {1, 5, "backupCOM003_11241200.txt", true},
        {1, 5, "backupCOM003_12251200.txt", false},
        {1, 5, "backupCOM003_01031200.txt", false},
        {1, 5, "backupCOM003_01011200.txt", false},
        // Files that only look like backups.
        {3, 14, "backupCOM003_02031200.TXT", false},
        {3, 14, "backupCOMab3_02031200.txt", false},
        {3, 14, "backupCOM003-02031200.txt", false},
        {3, 14, "backupCOM0003_0203120.txt", false},
        {3, 14, "backupCOM003_0203 my.txt", false},
        {3, 14, "backupCOM003_02031200.txt.bak", false},
        {3, 14, "backup_of_my_notes_02.txt", false},
        {3, 14, "backupCOM003_00031200.txt", false},
        {3, 14, "backupCOM003_02001200.txt", false},
        {3, 14, "mybackupCOM003_02031200.txt", false},
        // The record of a read-back that did not complete goes by the same rule.
        {3, 14, "backupCOM003_02031200_incomplete.txt", true},
        {3, 14, "backupCOM003_02101200_incomplete.txt", false},
        {3, 14, "backupCOM003_0203120_incomplete.txt", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MemoryBackup::IsPrunable(c.name, Day(c.month, c.day)), c.deleted)
            << c.name << " on " << c.month << "/" << c.day;
    }
}

TEST(MemoryBackupPruneTest, PruningDeletesOnlyOldBackupFilesOfTheFolder)
{
    const TempFolder temp;
    const fs::path folder = temp.Path();
    for (const char* name : {"backupCOM003_02031200.txt", "backupCOM003_02101200.txt",
                             "backupCOM003_0203 my.txt", "notes.txt"}) {
        // The stream is a temporary that closes at the end of the statement, so each file is
        // finished before pruning starts.
        std::ofstream(folder / name) << "QX7150\n";
    }
    // A folder whose name has the form and age of an old backup: pruning must leave it, since it
    // deletes files alone.
    fs::create_directory(folder / "backupCOM004_02031200.txt");

    FakeRigHost rigHost;
    RigCore rig(&rigHost);
    FakeTransferHost host;
    // On 14 March the day limit is 4, so of the two well-formed file names 0203 goes and 0210
    // stays.
    MemoryBackup backup(rig, host, [] { return Day(3, 14); });
    backup.PruneBackupFiles(folder.string() + "/");

    // A set, because directory_iterator promises no order.
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder)) {
        left.insert(entry.path().filename().string());
    }
    EXPECT_EQ(left, (std::set<std::string>{"backupCOM003_02101200.txt", "backupCOM003_0203 my.txt",
                                           "notes.txt", "backupCOM004_02031200.txt"}));
}

// ---------------------------------------------------------------------------------------------
// Against the stand-in receiver
// ---------------------------------------------------------------------------------------------

TEST(MemoryBackupFileTest, BackupHoldsTheModelLineAndTheReadBackOfEachModel)
{
    struct Case
    {
        int model;
        const char* firstLine;
    };
    // The first line does not follow the model one to one: a QX9350 is expected to write QX7150.
    for (const Case& c :
         {Case{QX7150, "QX7150"}, Case{QX8250E, "QX8250E"}, Case{QX9350, "QX7150"}}) {
        SCOPED_TRACE(c.firstLine);
        MainPanelRig link(c.model);
        // The entries are given to the simulator directly, so the receiver holds them without the
        // rig code having sent them.
        link.Sim([](SimReceiver& rx) {
            rx.Exchange("MX0001 GA0 MP0 MF0145.000000 MD24 AT1 AN1 MTTower\r");
            rx.Exchange("MW05 MC50 TTMarine\r");
        });
        FakeTransferHost host;
        MemoryBackup backup(link.Rig(), host, [] { return Day(12, 14, 15, 30); });
        RestoreTarget target;
        EXPECT_TRUE(backup.BackupReceiverMemory(ProgramFolder(), target));

        // The three models share this path, and the content is compared whole, so each pass must
        // replace the file of the pass before rather than append to it.
        const std::string path = ProgramFolder() + "backupCOM007_12141530.txt";
        EXPECT_EQ(target.path, path);
        EXPECT_TRUE(target.isConnectBackup);
        EXPECT_TRUE(target.backupComplete);
        EXPECT_EQ(host.progress, std::vector<std::string>{"Backup Memory... " + path});

        std::vector<std::string> expected = {c.firstLine};
        // The expected lines come from a second read-back after the backup. That works because
        // nothing changes the simulator in between.
        for (const std::string& line : link.Rig().ReadBack().ReadAllForBackup()) {
            expected.push_back(line);
        }
        const std::vector<std::string> lines = FileLines(path);
        EXPECT_EQ(lines, expected);
        // Both sides of the comparison above use the same read-back, so an entry it missed would
        // go unnoticed there. These two searches name the entries outright.
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            "MX0001 GA0 MP0 MF0145.000000 MD24 AT1 AN1 MTTower"),
                  lines.end());
        EXPECT_NE(std::find(lines.begin(), lines.end(), "MW05 MC50 TTMarine"), lines.end());
    }
}

TEST(MemoryBackupFileTest, AReadBackCutShortIsMarkedIncomplete)
{
    MainPanelRig link(QX7150);
    link.Sim([](SimReceiver& rx) {
        for (const char* bank : {"00", "01", "02"}) {
            rx.Exchange(std::string("SE") + bank +
                        " SL0118.000000 SU0137.000000 ST025.000 AU0 MD02 AT0 AN1 TTAIR\r");
        }
        rx.Exchange("MX0001 GA0 MP0 MF0145.000000 MD24 AT1 AN1 MTTower\r");
        // Refuses the fourth search bank, after 00, 01 and 02 have been read. The memory channel
        // entered above comes later in the read-back and so does not reach the file.
        rx.Faults().Add(SimFaultKind::Refuse, "SR03");
    });
    FakeTransferHost host;
    MemoryBackup backup(link.Rig(), host, [] { return Day(6, 1); });
    RestoreTarget target;
    // A refusal is reported through the result and the target, not by an exception, and what was
    // read so far is kept.
    EXPECT_FALSE(backup.BackupReceiverMemory(ProgramFolder(), target));
    EXPECT_TRUE(target.isConnectBackup);
    EXPECT_FALSE(target.backupComplete);
    EXPECT_EQ(target.path, ProgramFolder() + "backupCOM007_06011200_incomplete.txt");
    // Nothing may stand under the normal name, or a partial backup could pass for a full one.
    EXPECT_FALSE(fs::exists(ProgramFolder() + "backupCOM007_06011200.txt"));
    EXPECT_TRUE(MemoryBackup::IsIncompleteBackup(target.path));
    const std::vector<std::string> lines = FileLines(target.path);
    // The mark, the model line and three search banks: 1 + 1 + 3 = 5, with SE02 as the last line.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], MemoryBackup::kIncompleteMark);
    EXPECT_EQ(lines[1], "QX7150");
    EXPECT_EQ(lines[4].substr(0, 4), "SE02");
}

// A receiver gone in the middle of the read-back leaves no file at all.
TEST(MemoryBackupFileTest, ALostLinkWritesNoFile)
{
    MainPanelRig link(QX7150);
    link.Sim([](SimReceiver& rx) { rx.Faults().Add(SimFaultKind::Drop, "PR03"); });
    FakeTransferHost host;
    MemoryBackup backup(link.Rig(), host, [] { return Day(6, 2); });
    RestoreTarget target;
    // EXPECT_THROW checks the type alone, so the inner handler compares the code and then throws
    // the same error on for the outer check.
    EXPECT_THROW(
        {
            try {
                backup.BackupReceiverMemory(ProgramFolder(), target);
            } catch (const RigError& error) {
                EXPECT_EQ(error.code, RIGERR_LINK_LOST);
                throw;
            }
        },
        RigError);
    EXPECT_FALSE(target.backupComplete);
    // Both names are looked for, since a refused read does leave an incomplete file. No other test
    // here uses 2 June, so a file found would come from this one.
    EXPECT_FALSE(fs::exists(ProgramFolder() + "backupCOM007_06021200.txt"));
    EXPECT_FALSE(fs::exists(ProgramFolder() + "backupCOM007_06021200_incomplete.txt"));
}

} // namespace
