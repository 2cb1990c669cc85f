/*
 * Tests what is sent to the receiver when a connection ends. A RestoreTarget, reached through
 * send.Target(), links the steps: the backup at connect fills it in, the two File commands replace
 * it with a written list file or a chosen file and then close the program, and
 * RestoreReceiverMemory acts on whatever it holds at that point. The tests take those steps in
 * that order against the simulated receiver, then compare the files, the messages and the commands
 * received. A refused or cancelled command must leave the earlier target as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "controllers/ListTransfer.h"
#include "controllers/MemoryBackup.h"
#include "controllers/SendAfterExit.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/ListTransferFixture.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps carriage returns visible to the comparison. A missing file reads as an empty
// string, so the tests ask fs::exists where absence matters.
std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fixed clock for MemoryBackup. Because it returns the same time on each call, a test can pass
// it to BackupFileName and get the very name the backup will use. tm_year counts from 1900 and
// tm_mon from 0.
std::tm SomeDay()
{
    std::tm at{};
    at.tm_year = 125;
    at.tm_mon = 6;
    at.tm_mday = 20;
    at.tm_hour = 8;
    at.tm_min = 15;
    return at;
}

class SendAfterExitTest : public TransferFixture
{
protected:
    // The trailing slash is needed because file names are appended to this string directly.
    std::string Folder() const { return fs::current_path().string() + "/"; }
    std::string PcData() const { return Folder() + "pcdata.txt"; }

    void WriteFile(const std::string& path, const std::string& text)
    {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before a test goes on to read it.
        std::ofstream(path, std::ios::binary) << text;
    }

    // The commands that clear the receiver before a restore.
    bool RestoreStarted() { return !Link().Received({"DE27"}).empty(); }

    SendAfterExit send{Rig(), lists, host, host};
    MemoryBackup backup{Rig(), host, SomeDay};
};

// ---------------------------------------------------------------------------------------------
// Restore at the end of a connection
// ---------------------------------------------------------------------------------------------

TEST_F(SendAfterExitTest, ConnectBackupScanAndRestoreGiveTheReceiverItsMemoryBack)
{
    Preset("SE04 SL0118.000000 SU0137.000000 ST025.000 AU0 MD02 AT0 AN1 TTAIR");
    Preset("PW04 0121.500000");
    Preset("AP1 0030.000000 0100.000000");
    Preset("MW05 MC50 TTMarine");
    Preset("MG03 DL20 FR05 BK0507");
    Preset("SG02 DL30 FR00 BK04");
    for (int channel = 0; channel < 12; ++channel) {
        char command[80];
        // %011.6f pads to the receiver's form of four digits, a point and six decimals. Channel 1
        // gives MX0504 with MF0156.025000, and the twelve channels occupy every fourth number from
        // 00 to 44 of bank 05.
        std::snprintf(command, sizeof command, "MX05%02d GA0 MP0 MF%011.6f MD24 AT1 AN1 MTch%d",
                      channel * 4, 156.0 + 0.025 * channel, channel);
        Preset(command);
    }
    // Bank 39, channel 49 is the last valid address, so a backup or restore that stops one short
    // would lose this channel.
    Preset("MX3949 GA0 MP1 MF0430.000000 MD24 AT0 AN2 MTLast");
    // Taken through the same read-back the backup uses, so the comparison at the end covers the
    // groups, titles and pass frequencies as well as the channels.
    const std::vector<std::string> before = Rig().ReadBack().ReadAllForBackup();

    ASSERT_TRUE(backup.BackupReceiverMemory(Folder(), send.Target()));
    ListTransfer transfer(Rig(), lists, host, host);
    AddRows(LIST_MEMORY, {MemoryRow("0145.000000", "00", "000")});
    // WriteScanChannels with kSelectScan works from the rows marked here; this test marks its
    // single row.
    lists.Table(LIST_MEMORY).RawSetCell(0, MEMORY_SELECT, "ON");
    ASSERT_TRUE(transfer.WriteScanChannels(ListTransfer::kSelectScan));
    // Writing the scan channels has replaced the thirteen preset channels with one. This is the
    // loss that the restore has to undo.
    ASSERT_EQ(ChannelCount(), 1);

    send.RestoreReceiverMemory();
    // Twelve channels of bank 05 plus the one in bank 39; the scan channel must be gone.
    EXPECT_EQ(ChannelCount(), 13);
    EXPECT_EQ(Rig().ReadBack().ReadAllForBackup(), before);
    EXPECT_TRUE(host.messages.empty());
}

// A receiver that refuses one bank title has answered for it: the backup is whole, and the
// connection's end gives the receiver its channels back.
TEST_F(SendAfterExitTest, ARefusedTitleStillLeavesTheFullRestoreAtClose)
{
    Preset("MX0001 GA0 MP0 MF0145.000000 MD24 AT1 AN1 MTTower");
    Preset("MX0002 GA0 MP0 MF0146.000000 MD24 AT1 AN1 MTHill");
    Link().Sim([](SimReceiver& rx) { rx.Faults().Add(SimFaultKind::Refuse, "MW07", 0, 1); });
    ASSERT_TRUE(backup.BackupReceiverMemory(Folder(), send.Target()));
    EXPECT_TRUE(send.Target().backupComplete);
    const std::string file = ReadWhole(send.Target().path);
    // The refusal is stored as an ordinary answer: a line with "?" stands where the title of bank
    // 07 would be, and the reading continues with bank 08.
    EXPECT_NE(file.find("\nMW06 MC50 TT\n?\nMW08 MC50 TT\n"), std::string::npos);

    ListTransfer transfer(Rig(), lists, host, host);
    AddRows(LIST_MEMORY, {MemoryRow("0145.000000", "00", "000")});
    lists.Table(LIST_MEMORY).RawSetCell(0, MEMORY_SELECT, "ON");
    ASSERT_TRUE(transfer.WriteScanChannels(ListTransfer::kSelectScan));
    // Drops the traffic of the backup and the scan write, so that the MX commands compared below
    // can only come from the restore.
    Link().Forget();

    send.RestoreReceiverMemory();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(RestoreStarted());
    EXPECT_EQ(Link().Received({"MX0001", "MX0002"}),
              (std::vector<std::string>{"MX0001 GA0 MP0 MF0145.000000 MD24 AT1 AN1 MTTower\\r",
                                        "MX0002 GA0 MP0 MF0146.000000 MD24 AT1 AN1 MTHill\\r"}));
    EXPECT_EQ(ChannelCount(), 2);
}

// A read-back cut short never passes for a backup: it is not restored at the end, it does not
// take the backup's name, and Send Backup File After Exit refuses it, also renamed.
TEST_F(SendAfterExitTest, AnIncompleteBackupIsNeverSent)
{
    Preset("SE00 SL0118.000000 SU0137.000000 ST025.000 AU0 MD02 AT0 AN1 TTAIR");
    Preset("MX0001 GA0 MP0 MF0145.000000 MD24 AT1 AN1 MTTower");
    const std::string usualName =
        MemoryBackup::BackupFileName(Folder(), Rig().State().link.comPort, SomeDay());
    // An earlier good backup under the usual name, there to show that a failed one does not
    // overwrite it.
    WriteFile(usualName, "QX7150\nMW00 MC50 TTEarlier\n");
    // Refusing SR01 cuts the read-back short, whereas the refused bank title in the test above
    // still left a complete backup.
    Link().Sim([](SimReceiver& rx) { rx.Faults().Add(SimFaultKind::Refuse, "SR01", 0, 1); });
    EXPECT_FALSE(backup.BackupReceiverMemory(Folder(), send.Target()));
    Link().Forget();
    EXPECT_EQ(ReadWhole(usualName), "QX7150\nMW00 MC50 TTEarlier\n");
    const std::string incomplete = send.Target().path;
    EXPECT_EQ(incomplete, MemoryBackup::IncompleteFileName(usualName));
    // The mark is the first line, ahead of the model name. It is part of the content, so it stays
    // with the file when it is copied under another name.
    EXPECT_EQ(ReadWhole(incomplete).substr(0, ReadWhole(incomplete).find("SE00")),
              std::string(MemoryBackup::kIncompleteMark) + "\nQX7150\n");

    send.RestoreReceiverMemory();
    EXPECT_EQ(host.messages, std::vector<std::string>{SendAfterExit::kIncompleteBackup});
    // The restore gives up before sending anything. Clearing the receiver first would lose the one
    // channel it still has.
    EXPECT_TRUE(Link().Received().empty());
    EXPECT_EQ(ChannelCount(), 1);

    const std::string renamed = Folder() + "my_backup.txt";
    fs::copy_file(incomplete, renamed, fs::copy_options::overwrite_existing);
    for (const std::string& chosen : {incomplete, renamed}) {
        SCOPED_TRACE(chosen);
        host.messages.clear();
        // Pointing the target at a different file lets the check below tell whether the refused
        // choice replaced it.
        send.Target() = RestoreTarget{usualName, true, true, false};
        host.chosenFile = chosen;
        send.OnFileSendBackupAfterExit();
        EXPECT_EQ(host.messages,
                  std::vector<std::string>{SendAfterExit::kIncompleteChoice + chosen});
        EXPECT_EQ(send.Target().path, usualName);
        EXPECT_FALSE(host.Saw("close"));
    }
    // Even when the end of the connection comes to it, nothing of it goes out.
    send.Target() = RestoreTarget{renamed, false, false, false};
    // The target was set directly, bypassing the check made by the File command, so the restore
    // has to recognise the incomplete file by itself.
    send.RestoreReceiverMemory();
    EXPECT_TRUE(Link().Received().empty());
    EXPECT_EQ(ChannelCount(), 1);
}

// A backup that could not be written (a full disk, a folder that is read-only or gone) used to
// fail without a word, and the restore at the end named it "incomplete". Now one message at the
// connect names the file, and the end of the connection adds no second one.
TEST_F(SendAfterExitTest, ABackupThatCannotBeWrittenIsToldOnceNamingItsFile)
{
    struct Case
    {
        const char* name;
        bool cutShort;
        bool complete;
    };
    for (const Case& c : {Case{"whole read-back", false, true}, Case{"cut short", true, false}}) {
        SCOPED_TRACE(c.name);
        host.messages.clear();
        Link().Sim([&](SimReceiver& rx) {
            // Both cases share one receiver, so the faults are cleared before each one sets up its
            // own.
            rx.Faults().Clear();
            if (c.cutShort) {
                rx.Faults().Add(SimFaultKind::Refuse, "SR01", 0, 1);
            }
        });
        // This folder is never created, so opening the backup file in it fails.
        const std::string folder = Folder() + "gone/";
        const std::string usualName =
            MemoryBackup::BackupFileName(folder, Rig().State().link.comPort, SomeDay());
        // The message must name the file that was actually attempted, which depends on whether the
        // read-back was complete.
        const std::string written =
            c.complete ? usualName : MemoryBackup::IncompleteFileName(usualName);

        EXPECT_FALSE(backup.BackupReceiverMemory(folder, send.Target()));
        ASSERT_EQ(host.messages.size(), 1u);
        // rfind with position 0 tests for a prefix. What follows the opening bracket is left out
        // of the comparison.
        EXPECT_EQ(host.messages[0].rfind("Backup Error: " + written + " (", 0), 0u)
            << host.messages[0];
        EXPECT_FALSE(fs::exists(written));

        Link().Forget();
        send.RestoreReceiverMemory();
        // The count is still the one message from the connect: the restore neither reports the
        // failure again nor starts clearing.
        EXPECT_EQ(host.messages.size(), 1u) << "the end of the connection says it again";
        EXPECT_FALSE(RestoreStarted());
    }
}

TEST_F(SendAfterExitTest, RestoreFileMustNameTheConnectedModel)
{
    struct Case
    {
        const char* firstLine;
        int model;
        bool restored;
    };
    // A file is accepted by the model it names, and a QX7150 file also by the QX9350. A QX8250E
    // file fits no other model here, and an empty first line is refused.
    for (const Case& c : {Case{"QX8250E", QX7150, false}, Case{"QX8250E", QX9350, false},
                          Case{"QX8250E", QX8250E, true}, Case{"QX7150", QX9350, true},
                          Case{"QX7150", QX8250E, false}, Case{"", QX7150, false}}) {
        SCOPED_TRACE(std::string(c.firstLine) + " on model " + std::to_string(c.model));
        WriteFile(Folder() + "chosen.txt", std::string(c.firstLine) + "\nMW05 MC50 TTMarine\n");
        host.chosenFile = Folder() + "chosen.txt";
        send.OnFileSendBackupAfterExit();
        // The model changes only after the file has been chosen, so the decision tested is the one
        // the restore makes against the model connected at that moment.
        RigStatePreset::Of(Rig()).link.model = c.model;
        Link().Forget();
        send.RestoreReceiverMemory();
        EXPECT_EQ(RestoreStarted(), c.restored);
        // Puts the model back so that the next case again chooses its file as a QX7150.
        RigStatePreset::Of(Rig()).link.model = QX7150;
    }
    // A model mismatch skips the restore without a message.
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SendAfterExitTest, CrLfLinesAreSentWithOneCarriageReturn)
{
    WriteFile(Folder() + "windows.txt", "QX7150\r\nMW05 MC50 TTMarine\r\n\r\nMW06 MC50 TTAir\r\n");
    host.chosenFile = Folder() + "windows.txt";
    send.OnFileSendBackupAfterExit();
    Link().Forget();
    send.RestoreReceiverMemory();
    const std::vector<std::string> sent = Link().Received();
    const auto titles = Link().Received({"MW"});
    // The carriage return of a CR LF line has to be removed before the command's own is added;
    // otherwise these texts would end in two.
    EXPECT_EQ(titles, (std::vector<std::string>{"MW05 MC50 TTMarine\\r", "MW06 MC50 TTAir\\r"}));
    // The empty line goes out as a lone "\r"; no line adds a second one.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "\\r"), 1);
}

TEST_F(SendAfterExitTest, MissingRestoreFileIsReported)
{
    send.Target() = RestoreTarget{Folder() + "gone.txt", false, false, false};
    send.RestoreReceiverMemory();
    EXPECT_EQ(host.messages, std::vector<std::string>{"No Backup File:" + Folder() + "gone.txt"});
    // The file must be opened before the clearing commands go out, or a missing file would leave
    // the receiver empty with nothing to restore.
    EXPECT_FALSE(RestoreStarted());
}

// ---------------------------------------------------------------------------------------------
// The two File commands
// ---------------------------------------------------------------------------------------------

TEST_F(SendAfterExitTest, BothCommandsNeedAConnection)
{
    RigStatePreset::Of(Rig()).link.connected = false;
    // With a file ready to be chosen, a command that ignored the missing connection would change
    // the target and be caught by the last check.
    host.chosenFile = Folder() + "chosen.txt";
    send.OnFileSendMemoryAfterExit();
    send.OnFileSendBackupAfterExit();
    EXPECT_EQ(host.messages, (std::vector<std::string>{"Connect reciver.", "Connect reciver."}));
    EXPECT_FALSE(host.Saw("choose"));
    EXPECT_FALSE(host.Saw("close"));
    EXPECT_TRUE(send.Target().path.empty());
}

TEST_F(SendAfterExitTest, SendMemoryWritesTheListsAsPcDataAndCloses)
{
    // The delay goes out in tenths, so 2.0 becomes DL20, and the bank chain 01->02-> is packed
    // into BK0102.
    AddRows(LIST_SEARCH_GROUP, {{"03", "2.0", "00", "", "ON", "01->02->"}});
    const std::vector<std::string> bank = {
        "00", "0118.000000",        "0137.000000", "025.000", "OFF",
        "AM", "RF Amp:OFF Att:0dB", "Ant 1",       "AIR",     ""};
    AddRows(LIST_SEARCH_BANK, {bank});
    AddRows(LIST_BANK_TITLE, {{"05", "Marine", "00"}});
    std::vector<std::string> memory = MemoryRow("0145.000000", "00", "001");
    memory[MEMORY_ATTENUATOR] = "RF Amp:OFF Att:0dB";
    memory[MEMORY_ANTENNA] = "Ant 1";
    memory[MEMORY_MEMO] = "Tower";
    memory[MEMORY_PASS] = "OFF";
    AddRows(LIST_MEMORY, {memory});
    AddRows(LIST_MEMORY_GROUP, {{"00", "2.0", "00", "ON", "01->02->"}});
    AddRows(LIST_SEARCH_PASS, {{"05", "1", "0145.500000", "", "ON"}});
    AddRows(LIST_ANTENNA, {{"0030.000000", "0100.000000", "Ant 1"}});

    send.OnFileSendMemoryAfterExit();
    EXPECT_EQ(host.messages, std::vector<std::string>{"Overwrite Memory?"});
    // The file starts with the model name, which the restore checks. The lists follow in a fixed
    // order: search groups, search banks, bank titles, memory channels, memory groups, search
    // pass, antennas. The bank line is built with the receiver's own command builder, so this test
    // checks its place and not its format.
    EXPECT_EQ(ReadWhole(PcData()), "QX7150\n"
                                   "SG03 DL20 FR00 BK0102\n" +
                                       Rig().Stored().BuildSearchBankCommand(bank) +
                                       "\n"
                                       "MW05 MC50 TTMarine\n"
                                       "MX0001 GA0 MP0 MF0145.000000 MD24 AT1 AN1 MTTower\n"
                                       "MG00 DL20 FR00 BK0102\n"
                                       "PW05 0145.500000\n"
                                       "AP1 0030.000000 0100.000000\n");
    EXPECT_EQ(send.Target().path, PcData());
    EXPECT_FALSE(send.Target().isConnectBackup);
    EXPECT_EQ(host.events.back(), "close");
}

TEST_F(SendAfterExitTest, RefusedRowsAreShownAndCancelKeepsEverything)
{
    AddRows(LIST_BANK_TITLE, {{"05", "", "00"}, {"06", "Air", "00"}});
    AddRows(LIST_SEARCH_PASS, {{"05", "1", "0145.500000", "", "OFF"}});
    send.Target() = RestoreTarget{"kept.txt", true, true, false};

    // The first answer accepts overwriting the memory; the second cancels at the list of refused
    // rows.
    host.answers = {IDOK, IDCANCEL};
    send.OnFileSendMemoryAfterExit();
    ASSERT_EQ(host.messages.size(), 2u);
    // Refused rows from different lists are collected into one message, a line for each.
    EXPECT_EQ(host.messages[1],
              "Bank Title No05 ERROR:no title\n0145.500000 MHz disenable search pass");
    EXPECT_FALSE(fs::exists(PcData()));
    EXPECT_EQ(send.Target().path, "kept.txt");

    host.answers = {IDOK, IDOK};
    send.OnFileSendMemoryAfterExit();
    // A refused row leaves an empty line in its place: one before the title of bank 06 and one for
    // the search pass row. The restore sends such a line as a lone carriage return.
    EXPECT_EQ(ReadWhole(PcData()), "QX7150\n\nMW06 MC50 TTAir\n\n");
    EXPECT_EQ(host.events.back(), "close");
}

TEST_F(SendAfterExitTest, MemoryRowsOutsideTheReceiverOrRepeatedStopTheCommand)
{
    struct Case
    {
        std::vector<std::vector<std::string>> rows;
        std::string message;
    };
    // The bank is checked before the channel, so the row with both empty reports the bank. For a
    // repeated address the message names the second row, the one that collides. The values are
    // printed as they stand in the table, even when empty or negative.
    const std::vector<Case> cases = {
        {{MemoryRow("0145.000000", "40", "000")},
         "バンク範囲エラー(00~39): Bank:40,Ch:000, Freq:0145.000000"},
        {{MemoryRow("0145.000000", "-1", "000")},
         "バンク範囲エラー(00~39): Bank:-1,Ch:000, Freq:0145.000000"},
        {{MemoryRow("0145.000000", "", "")},
         "バンク範囲エラー(00~39): Bank:,Ch:, Freq:0145.000000"},
        {{MemoryRow("0145.000000", "05", "")},
         "チャンネル範囲エラー(000~049): Bank:05,Ch:, Freq:0145.000000"},
        {{MemoryRow("0146.000000", "02", "050")},
         "チャンネル範囲エラー(000~049): Bank:02,Ch:050, Freq:0146.000000"},
        {{MemoryRow("0145.000000", "03", "007"), MemoryRow("0146.000000", "03", "007")},
         "重複エラー: Bank:03,Ch:007, Freq:0146.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        lists.Table(LIST_MEMORY).RawClear();
        AddRows(LIST_MEMORY, c.rows);
        host.messages.clear();
        send.OnFileSendMemoryAfterExit();
        // Unlike the refused rows above, these errors end the command without a chance to
        // continue: nothing is written and the target stays empty.
        EXPECT_EQ(host.messages, (std::vector<std::string>{"Overwrite Memory?", c.message}));
        EXPECT_FALSE(fs::exists(PcData()));
        EXPECT_TRUE(send.Target().path.empty());
    }
    host.answers = {IDCANCEL};
    // With the faulty rows gone, the cancelled question is the only thing left that can stop the
    // command.
    lists.Table(LIST_MEMORY).RawClear();
    send.OnFileSendMemoryAfterExit();
    EXPECT_FALSE(fs::exists(PcData()));
    EXPECT_FALSE(host.Saw("close"));
}

TEST_F(SendAfterExitTest, SendBackupFileTakesTheChosenFileOrNothing)
{
    send.Target() = RestoreTarget{"connect.txt", true, true, false};
    send.OnFileSendBackupAfterExit(); // the dialog was cancelled
    EXPECT_EQ(send.Target().path, "connect.txt");
    EXPECT_FALSE(host.Saw("close"));

    // No such file is created here, yet the command takes the choice and closes. A missing file is
    // reported later, when the restore tries to read it.
    host.chosenFile = "/somewhere/old.txt";
    send.OnFileSendBackupAfterExit();
    EXPECT_EQ(send.Target().path, "/somewhere/old.txt");
    // A chosen file must not keep the mark of the connect backup that it replaces.
    EXPECT_FALSE(send.Target().isConnectBackup);
    EXPECT_EQ(host.events.back(), "close");
}

} // namespace
