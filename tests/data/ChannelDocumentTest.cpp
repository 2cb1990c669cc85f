/*
 * Drives a ChannelDocument through new, load, open, save and the questions asked before data is
 * lost, using real files in a scratch folder. Text written to a file is parsed into the ViewLists
 * that the document and the test share, so a test can plant rows beforehand and inspect tables,
 * flags and the saved text afterwards. One untidy file and the clean text it must turn into serve
 * several of the tests. The others pin down which files are refused, what a failed load or save
 * leaves untouched, and when the user has to be asked.
 */
#include "data/ChannelDocument.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "data/ListColumns.h"
#include "data/ViewLists.h"
#include "platform/text/NumberText.h"
#include "tests/data/DataTestSupport.h"

namespace {

using Row = DataTable::Row;

// Gives each test its own folder, lists and document, so no rows, flags or paths carry over from
// one test to the next.
class ChannelDocumentTest : public ::testing::Test
{
protected:
    ChannelDocumentTest() : doc(lists)
    {
        lists.InitTableColumns();
        // The untitled path is built from this folder, which keeps untitle.qxc inside the scratch
        // folder.
        doc.SetProgramFolder(folder.Path());
        // Stands in for the receiver side: the values are kept in call order, so a test can check
        // both how many calls a load makes and their sequence.
        doc.setPriority = [this](int on) { priorityCalls.push_back(on); };
    }

    TempFolder folder;
    ViewLists lists;
    // Declared after lists because it is constructed with them: members are built in declaration
    // order and destroyed in reverse, so the lists outlive the document.
    ChannelDocument doc;
    std::vector<int> priorityCalls;
};

// Malformed rows, comments, CR LF line ends, a frequency without leading zeros, missing
// Scramble fields and a last section without its end line.
const char* const kMessyFile =
    "/ saved by hand\r\n"
    "<MEMORY>\r\n"
    "145,05,7,FM,OFF,ATT0,ANT1,ON,OFF,OFF,Tower,OFF,OFF,\r\n"
    "/0100.000000,00,000,FM,,,,,,,,,,,,\r\n"
    "0430.5,01,001,AM,,,,ON,,,memo,,,ON,1234,\r\n"
    "bad\r\n"
    ".\r\n"
    "<LOG>\r\n"
    "0145.000000,FM,ATT0,ANT1,-50,2024/01/01 10:00,3,\r\n"
    ".\r\n"
    "<SCHEDULE>\r\n"
    "01,LOCAL,,Jan,1,Mon,10,30,VFO,0145.000000,NONE,One Time,5,m,Ready,\r\n"
    ".\r\n"
    "<REC>\r\n"
    "2024/01/01,0145.000000,-40,10:00,OFF,a.wav,\r\n"
    ".\r\n"
    "<BANKTITLE>\r\n"
    "05,Air,\r\n"
    "06, ,\r\n"
    ".\r\n"
    "<MGROUP>\r\n"
    "00,2.0,00,ON,05->,\r\n"
    ".\r\n"
    "<SEARCHPASS>\r\n"
    "00,00,0145.000000,0,ON,\r\n"
    ".\r\n"
    "<SEARCHBANK>\r\n"
    "00,0118.000000,0136.000000,25.0,ON,AM,ATT0,ANT1,Airband,\r\n"
    ".\r\n"
    "<SEARCHGROUP>\r\n"
    "00,2.0,00,OFF,ON,00->,\r\n"
    ".\r\n"
    "<ANTPRG>\r\n"
    "0000.100000,0030.000000,01,\r\n";

// What kMessyFile must become after a load and a save. Frequencies are padded to four and six
// digits (145 gives 0145.000000, 0430.5 gives 0430.500000), while the channel "7" stays as typed.
// The first row has 13 cells and gains OFF,2000; the second keeps its own ON,1234. "bad" is kept
// as a row with frequency 0000.000000 and the same two defaults. Comment lines disappear, and the
// last section gets its end line.
const char* const kMessyFileSaved =
    "<MEMORY>\n"
    "0145.000000,05,7,FM,OFF,ATT0,ANT1,ON,OFF,OFF,Tower,OFF,OFF,OFF,2000,\n"
    "0430.500000,01,001,AM,,,,ON,,,memo,,,ON,1234,\n"
    "0000.000000,,,,,,,,,,,,,OFF,2000,\n"
    ".\n"
    "<LOG>\n"
    "0145.000000,FM,ATT0,ANT1,-50,2024/01/01 10:00,3,\n"
    ".\n"
    "<SCHEDULE>\n"
    "01,LOCAL,,Jan,1,Mon,10,30,VFO,0145.000000,NONE,One Time,5,m,Ready,\n"
    ".\n"
    "<REC>\n"
    "2024/01/01,0145.000000,-40,10:00,OFF,a.wav,\n"
    ".\n"
    "<BANKTITLE>\n"
    "05,Air,\n"
    "06, ,\n"
    ".\n"
    "<MGROUP>\n"
    "00,2.0,00,ON,05->,\n"
    ".\n"
    "<SEARCHPASS>\n"
    "00,00,0145.000000,0,ON,\n"
    ".\n"
    "<SEARCHBANK>\n"
    "00,0118.000000,0136.000000,25.0,ON,AM,ATT0,ANT1,Airband,\n"
    ".\n"
    "<SEARCHGROUP>\n"
    "00,2.0,00,OFF,ON,00->,\n"
    ".\n"
    "<ANTPRG>\n"
    "0000.100000,0030.000000,01,\n"
    ".\n";

TEST_F(ChannelDocumentTest, NewDocumentSavedGivesTheDefaultFile)
{
    doc.New();
    EXPECT_TRUE(doc.untitled);
    EXPECT_EQ(doc.channelFilePath, folder.File("untitle.qxc"));
    const std::string path = folder.File("new.qxc");
    ASSERT_TRUE(doc.SaveAs(path));
    // The whole default file is compared with a stored one, so a change to a default list or to
    // the section format has to be made in that file too.
    EXPECT_EQ(ReadText(path),
              ReadText(std::string(RXDESK_SOURCE_DIR) + "/tests/data/golden/new_document.qxc"));
    EXPECT_FALSE(doc.untitled);
    // A successful Save As adopts the new path and ends the untitled state.
    EXPECT_EQ(doc.channelFilePath, path);
}

TEST_F(ChannelDocumentTest, LoadNormalisesAndSaveWritesTheCleanFile)
{
    // Planted before the load, because the load fills the database cells of the Memory and Log
    // rows by looking up their frequency in this list.
    lists.Table(LIST_DATABASE).RawAppendRow({"0145.000000", "FM", "Tower memo"}, {0, 1, 2});
    const std::string path = folder.File("messy.qxc");
    WriteText(path, kMessyFile);

    ASSERT_TRUE(doc.LoadChannelFile(path));
    EXPECT_FALSE(doc.untitled);
    // Padding frequencies and filling in cells during a load must not count as a change, or the
    // user would be asked to save a file just opened.
    EXPECT_FALSE(lists.AnyModified());
    EXPECT_EQ(priorityCalls, (std::vector<int>{0, 1, 1}));

    const DataTable& memory = lists.Table(LIST_MEMORY);
    ASSERT_EQ(memory.RowCount(), 3);
    EXPECT_EQ(memory.RowAt(0)[MEMORY_FREQUENCY], "0145.000000");
    EXPECT_EQ(memory.RowAt(0)[MEMORY_SCRAMBLE_ENABLE], "OFF");
    EXPECT_EQ(memory.RowAt(0)[MEMORY_SCRAMBLE_FREQ], "2000");
    // The file says 145 and the database row 0145.000000, and the two have to match. The row's own
    // memo is "Tower", so "Tower memo" can only come from the database list.
    EXPECT_EQ(memory.RowAt(0)[MEMORY_DATABASE], "Tower memo");
    // Row 0 has bank 05, and the line "05,Air" stands in a section after <MEMORY>, so the title
    // cannot be settled while the Memory rows are being read.
    EXPECT_EQ(memory.RowAt(0)[MEMORY_BANK_TITLE], "Air");
    EXPECT_EQ(memory.RowAt(1)[MEMORY_SCRAMBLE_FREQ], "1234");
    EXPECT_EQ(lists.Table(LIST_LOG).RowAt(0)[LOG_DATABASE], "Tower memo");
    EXPECT_EQ(lists.Table(LIST_SCHEDULE).RowAt(0)[SCHEDULE_WEEK], "Mon");
    EXPECT_EQ(lists.Table(LIST_RECORDING).RowAt(0)[RECORDING_FREQUENCY], "0145.000000");
    // <ANTPRG> ends with the file and has no "." line; its row must be kept all the same.
    EXPECT_EQ(lists.Table(LIST_ANTENNA).RowCount(), 1);

    const std::string out = folder.File("clean.qxc");
    ASSERT_TRUE(doc.SaveAs(out));
    EXPECT_EQ(ReadText(out), kMessyFileSaved);
}

// Lines ending in CR alone were one line to the reader: the lists came up empty and the next
// save wrote empty sections over the file. Mixed line ends lost rows and joined others.
TEST_F(ChannelDocumentTest, EveryLineEndKeepsEveryRowThroughALoadAndASave)
{
    const std::string path = folder.File("ends.qxc");
    const std::string out = folder.File("saved.qxc");
    for (const LineEndStyle& style : LineEndStyles()) {
        SCOPED_TRACE(style.name);
        WriteText(path, WithLineEnds(kMessyFile, style.ends));
        // The recorder keeps adding to the same vector, so without this the second style would be
        // compared with the calls of two loads.
        priorityCalls.clear();
        ASSERT_TRUE(doc.LoadChannelFile(path));
        EXPECT_EQ(priorityCalls, (std::vector<int>{0, 1, 1}));
        ASSERT_TRUE(doc.SaveAs(out));
        // The expected text is the same for each style: a save writes LF whatever the loaded file
        // used.
        EXPECT_EQ(ReadText(out), kMessyFileSaved);
    }
}

// Bytes that hold no section (another encoding, another kind of file) loaded as empty lists and
// counted as the file's, so the next save replaced all it held.
TEST_F(ChannelDocumentTest, BytesWithoutASectionAreRefusedAndTheListsAreNotTheFile)
{
    // A zero byte after each character, as UTF-16 stores plain ASCII with the low byte first.
    // "<MEMORY>" is then no longer found as eight bytes in a row.
    std::string utf16;
    for (const char c : std::string(kMessyFile))
        utf16 += std::string{c, '\0'};
    const struct
    {
        const char* name;
        // A std::string, as the contents may hold zero bytes. The PNG-like case passes its length
        // of 10 for that reason: from a plain literal the string would end at the first zero.
        std::string bytes;
        bool refused;
    } cases[] = {
        {"the file in UTF-16", utf16, true},
        {"a CSV export", "\"Log File. Vintrel, LTD.\"\r\nFrequency,Mode\r\n", true},
        {"bytes of no text", std::string("\x89PNG\r\n\x1A\n\0\0", 10), true},
        {"one section alone", "<ANTPRG>\r.\r", false},
        {"an empty file, which holds nothing to lose", "", false},
    };
    const std::string path = folder.File("rcvdata.qxc");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(path, c.bytes);
        // Puts a row in and sets the modified flag before each load, so the checks below show that
        // old rows and flags go even when the file is refused.
        lists.Table(LIST_MEMORY).AppendRow({"0145.000000", "01"}, {0, 1});
        priorityCalls.clear();
        std::string message;
        EXPECT_EQ(doc.LoadChannelFile(path, &message), !c.refused);
        // Follows the result of the load: true also for the empty file, which is accepted, and
        // false once the contents have been refused.
        EXPECT_EQ(doc.holdsFile, !c.refused);
        EXPECT_EQ(lists.Table(LIST_MEMORY).RowCount(), 0);
        EXPECT_FALSE(lists.AnyModified());
        if (c.refused) {
            EXPECT_EQ(message, "Read Error: " + path +
                                   " (it holds no section of a channel data file and is kept as "
                                   "it is)");
            EXPECT_TRUE(doc.untitled);
            EXPECT_EQ(lists.Table(LIST_BANK_TITLE).RowCount(), 40) << "the default lists";
            EXPECT_TRUE(priorityCalls.empty()) << "nothing is sent for a file not read";
        }
        // Loading never rewrites the file, whether it was accepted or refused.
        EXPECT_EQ(ReadText(path), c.bytes);
    }
}

// An empty line inside <MEMORY> used to come in as a row, which the load filled up with a zero
// frequency and the Scramble defaults: a channel no list shows, saved with the file.
TEST_F(ChannelDocumentTest, EmptyLinesAreNoRows)
{
    const std::string path = folder.File("blank.qxc");
    WriteText(path, "<MEMORY>\r\n"
                    "\r\n"
                    "0145.000000,05,007,FM,OFF,ATT0,ANT1,OFF,OFF,OFF,Tower,OFF,OFF,OFF,2000,\r\n"
                    "\r\n"
                    ".\r\n"
                    "<LOG>\r\n"
                    "\r\n"
                    ".\r\n");
    ASSERT_TRUE(doc.LoadChannelFile(path));
    // Three lines stand between <MEMORY> and its end line, but just one is a row. Only empty lines
    // are skipped: a line with unusable text, such as "bad" in kMessyFile, still becomes a row.
    EXPECT_EQ(lists.Table(LIST_MEMORY).RowCount(), 1);
    EXPECT_EQ(lists.Table(LIST_LOG).RowCount(), 0);

    const std::string out = folder.File("saved.qxc");
    ASSERT_TRUE(doc.SaveAs(out));
    const std::string saved = ReadText(out);
    // Only the part before <LOG> is compared. If that section were missing, find would give npos
    // and the comparison would cover the whole text and fail.
    EXPECT_EQ(saved.substr(0, saved.find("<LOG>")),
              "<MEMORY>\n"
              "0145.000000,05,007,FM,OFF,ATT0,ANT1,OFF,OFF,OFF,Tower,OFF,OFF,OFF,2000,\n"
              ".\n");
}

// A file used to keep "Edit" (a save while the Schedule dialog was open) and "RUNNING" (a save
// while an entry ran), and an entry read back with either never started again.
TEST_F(ChannelDocumentTest, ScheduleRunsAreSavedAndLoadedAsStatesThatComeBack)
{
    struct Case
    {
        const char* name;
        const char* period;
        const char* run;      // in the list
        const char* saved;    // in the file; nullptr: not written
        const char* reloaded; // from a file of an older save that held run
    };
    const Case cases[] = {
        {"under edit, was stopped", "Day", "Edit", "Stop", "Ready"},
        {"running, repeats", "Week", "RUNNING", "Ready", "Ready"},
        {"running, runs once: its end deletes it", "One Time", "RUNNING", nullptr, "Ready"},
        {"failed", "Day", "ERROR", "ERROR", "ERROR"},
        {"stopped", "Hour", "Stop", "Stop", "Stop"},
        {"waiting", "Month", "Ready", "Ready", "Ready"},
    };
    // Builds one schedule line exactly as the file holds it. Number 0 with "Day" and "Edit" gives
    // "00,LOCAL,,,,,10,30,VFO,0145.000000,NONE,Day,5,m,Edit,". The cells must stay the same as
    // those of the row appended below, since the saved text is searched for these lines.
    const auto line = [](int number, const char* period, const char* run) {
        return NumberText::ZeroPadded(number, 2) + ",LOCAL,,,,,10,30,VFO,0145.000000,NONE," +
               period + ",5,m," + run + ",";
    };
    DataTable& schedule = lists.Table(LIST_SCHEDULE);
    std::string older = "<LOG>\n.\n<SCHEDULE>\n";
    int number = 0;
    for (const Case& c : cases) {
        schedule.RawAppendRow({NumberText::ZeroPadded(number, 2), "LOCAL", "", "", "", "", "10",
                               "30", "VFO", "0145.000000", "NONE", c.period, "5", "m", c.run},
                              {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
        older += line(number++, c.period, c.run) + "\n";
    }
    older += ".\n";
    // The state the entry under edit had before it was marked "Edit". The save writes this word in
    // its place, which is why the first case expects "Stop".
    lists.scheduleRunBeforeEdit = "Stop";
    // A copy taken before formatting, to show that the replaced words and the left-out entry
    // affect only the text and not the list on screen.
    const DataTable before = schedule;

    const std::string saved = doc.FormatChannelFile();
    number = 0;
    for (const Case& c : cases) {
        // Trying all five words proves that the right line is there and that no line with another
        // state is. For the one-time running entry, saved is nullptr, so all five must be absent.
        for (const char* word : {"Edit", "RUNNING", "Ready", "ERROR", "Stop"}) {
            const bool expected = c.saved != nullptr && std::string(word) == c.saved;
            // The line breaks on both sides make this a match of a whole line, not of a part of
            // one.
            EXPECT_EQ(saved.find("\n" + line(number, c.period, word) + "\n") != std::string::npos,
                      expected)
                << c.name << ": " << word;
        }
        ++number;
    }
    EXPECT_EQ(schedule.Rows(), before.Rows()) << "the list itself is left as it is";

    const std::string path = folder.File("older.qxc");
    WriteText(path, older);
    // With no remembered state, the load has only the file to go by, so "Edit" comes back as
    // "Ready" here although the save above turned it into "Stop".
    lists.scheduleRunBeforeEdit.reset();
    ASSERT_TRUE(doc.LoadChannelFile(path));
    // The running one-time entry is left out by a save, but is loaded when an older file holds it,
    // so all six rows are expected.
    ASSERT_EQ(schedule.RowCount(), static_cast<int>(std::size(cases)));
    for (int row = 0; row < schedule.RowCount(); ++row) {
        // Rows are matched to cases by position, which relies on the load keeping the order of the
        // file.
        EXPECT_EQ(schedule.GetCell(row, SCHEDULE_RUN), cases[row].reloaded) << cases[row].name;
    }
    EXPECT_FALSE(lists.AnyModified());
}

TEST_F(ChannelDocumentTest, LoadingAgainNeverDoublesRows)
{
    const std::string path = folder.File("messy.qxc");
    WriteText(path, kMessyFile);
    ASSERT_TRUE(doc.LoadChannelFile(path));
    ASSERT_TRUE(doc.LoadChannelFile(path)); // an Open while disconnected, then the connect
    // Each load replaces the lists: 3 rows, the "bad" one included, and not the 6 that adding to
    // them would give.
    EXPECT_EQ(lists.Table(LIST_MEMORY).RowCount(), 3);
    EXPECT_EQ(lists.Table(LIST_LOG).RowCount(), 1);
    EXPECT_EQ(lists.Table(LIST_SCHEDULE).RowCount(), 1);
    EXPECT_EQ(lists.Table(LIST_RECORDING).RowCount(), 1);
    EXPECT_EQ(lists.Table(LIST_SEARCH_PASS).RowCount(), 1);
}

TEST_F(ChannelDocumentTest, MissingFileGivesDefaultListsAndStaysUntitled)
{
    // Leaves a row and a modified flag behind, so the checks below show that the default lists
    // replace what was there even though there is no file to read.
    lists.Table(LIST_LOG).AppendRow({"x", "y"}, {0, 1});
    std::string message;
    const std::string path = folder.File("rcvdata.qxc");
    EXPECT_FALSE(doc.LoadChannelFile(path, &message));
    // A missing file has a message of its own, unlike the "Read Error" for contents that cannot be
    // used, though the result is false in both cases.
    EXPECT_EQ(message, "Create File " + path + ".");
    EXPECT_TRUE(doc.untitled);
    EXPECT_FALSE(lists.AnyModified());
    EXPECT_EQ(lists.Table(LIST_LOG).RowCount(), 0);
    EXPECT_EQ(lists.Table(LIST_BANK_TITLE).RowCount(), 40);
}

TEST_F(ChannelDocumentTest, OpenRefusesAFileWithoutLogAndChangesNothing)
{
    doc.New();
    const std::string path = folder.File("nolog.qxc");
    // Open is stricter than LoadChannelFile: it insists on <LOG>, while the load accepts a file
    // with any one section, such as <ANTPRG> alone.
    WriteText(path, "<MEMORY>\n0145.000000,00,000,\n.\n");
    std::string message;
    EXPECT_FALSE(doc.Open(path, &message));
    EXPECT_EQ(message, "Open Error: " + path);
    EXPECT_EQ(lists.Table(LIST_MEMORY).RowCount(), 0);
    // The 20 groups come from New() above. Were the file read before being refused, its Memory row
    // would show up and the default groups could be gone.
    EXPECT_EQ(lists.Table(LIST_MEMORY_GROUP).RowCount(), 20);
    EXPECT_EQ(doc.channelFilePath, folder.File("untitle.qxc"));

    // A file that does not exist gets the same wording as one without <LOG>.
    EXPECT_FALSE(doc.Open(folder.File("absent.qxc"), &message));
    EXPECT_EQ(message, "Open Error: " + folder.File("absent.qxc"));
}

TEST_F(ChannelDocumentTest, OpenOfAFileWithoutAGroupSectionLeavesThatListEmpty)
{
    const std::string path = folder.File("nogroups.qxc");
    // <LOG> comes first here, while a save writes <MEMORY> first: a load does not depend on the
    // order of the sections.
    WriteText(path, "<LOG>\n.\n<MEMORY>\n0145.000000,00,000,FM,\n.\n");
    // A successful Open must clear the text, or a caller that reuses the string would show an old
    // error.
    std::string message = "stale";
    ASSERT_TRUE(doc.Open(path, &message));
    EXPECT_EQ(message, "");
    EXPECT_EQ(doc.channelFilePath, path);
    // A section the file lacks gives an empty list, not the defaults: New() would have given 20
    // groups and 40 bank titles.
    EXPECT_EQ(lists.Table(LIST_MEMORY_GROUP).RowCount(), 0);
    EXPECT_EQ(lists.Table(LIST_BANK_TITLE).RowCount(), 0);
    EXPECT_EQ(lists.Table(LIST_MEMORY).RowCount(), 1);
}

TEST_F(ChannelDocumentTest, FailedSaveKeepsFlagsPathAndOldFile)
{
    const std::string path = folder.File("kept.qxc");
    WriteText(path, "<LOG>\n.\n");
    ASSERT_TRUE(doc.LoadChannelFile(path));
    // Save() below writes to this path, and the failed Save As in between must not change it.
    doc.channelFilePath = path;
    lists.Table(LIST_MEMORY).AppendRow({"0145.000000", "00"}, {0, 1});

    std::string message;
    // The parent folder does not exist, so nothing can be created there and the write fails.
    const std::string bad = folder.File("missing-folder/x.qxc");
    EXPECT_FALSE(doc.SaveAs(bad, &message));
    // rfind from position 0 tests only the beginning; the text after the path is left open and is
    // printed if the check fails.
    EXPECT_EQ(message.rfind("Save Error: " + bad, 0), 0u) << message;
    EXPECT_EQ(doc.channelFilePath, path);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ReadText(path), "<LOG>\n.\n");

    // The row is still in the list and the old path still set, so a plain Save succeeds after the
    // failure.
    ASSERT_TRUE(doc.Save());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ChannelDocumentTest, SaveLeavesTheDatabaseFlagAlone)
{
    doc.New();
    lists.Table(LIST_DATABASE).AppendRow({"0145.000000", "FM", "x"}, {0, 1, 2});
    lists.Table(LIST_MEMORY).AppendRow({"0145.000000", "00"}, {0, 1});
    ASSERT_TRUE(doc.SaveAs(folder.File("a.qxc")));
    EXPECT_FALSE(lists.Table(LIST_MEMORY).IsModified());
    // The channel file has no section for the Database list, so saving it must not mark that list
    // as saved. The document therefore still counts as modified.
    EXPECT_TRUE(lists.Table(LIST_DATABASE).IsModified());
    EXPECT_TRUE(doc.IsModified());
}

// Save As over a channel data file the lists were not read from replaced all it held, and the
// question did not say the file held channels the lists did not show.
TEST_F(ChannelDocumentTest, TheReplaceQuestionCountsTheChannelsTheFileLoses)
{
    const std::string path = folder.File("rcvdata.qxc");
    // Three channels, the second with empty Scramble cells. The cases below are counted against
    // these rows.
    WriteText(path, "<MEMORY>\r\n"
                    "0145.000000,00,000,FM,,,,,,,Tower,,,OFF,2000,\r\n"
                    "0146.000000,00,001,FM,,,,,,,Ferry,,,,,\r\n"
                    "0433.920000,05,007,FM,,,,,,,Gate,,,OFF,2000,\r\n"
                    ".\r\n<LOG>\r\n.\r\n");
    const std::string asked = "rcvdata.qxc already exists.\n";
    const std::string replace = "Do you want to replace it?";
    struct Case
    {
        const char* name;
        std::vector<Row> channels; // the lists' Memory rows (Frequency, Bank, Channel, Mode, Memo)
        bool readFromTheFile;
        std::string question;
    };
    // Channels are compared by content, not by spelling: 433.92 with empty Scramble cells equals
    // 0433.920000 with OFF,2000, so the import loses 2 of 3. A changed memo (Boat for Ferry) makes
    // a different channel, so the third case loses 1 and switches to the singular wording. Nothing
    // is counted for the file the lists were read from.
    const Case cases[] = {
        {"default lists: every channel is lost",
         {},
         false,
         asked + "It holds 3 channels that the lists do not have; they will be lost.\n" + replace},
        {"an import that holds one of them, its scramble cells empty",
         {{"433.92", "05", "007", "FM", "Gate"}, {"0150.000000", "01", "001", "AM", "New"}},
         false,
         asked + "It holds 2 channels that the lists do not have; they will be lost.\n" + replace},
        {"two of them, one changed",
         {{"0145.000000", "00", "000", "FM", "Tower"},
          {"0146.000000", "00", "001", "FM", "Boat"},
          {"0433.920000", "05", "007", "FM", "Gate"}},
         false,
         asked + "It holds 1 channel that the lists do not have; it will be lost.\n" + replace},
        {"the lists were read from it", {}, true, asked + replace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with no Memory rows; channels from the case before would otherwise
        // lower the count.
        doc.New();
        if (c.readFromTheFile) {
            ASSERT_TRUE(doc.LoadChannelFile(path));
        }
        for (const Row& channel : c.channels) {
            lists.Table(LIST_MEMORY)
                .AppendRow(channel, {MEMORY_FREQUENCY, MEMORY_BANK, MEMORY_CHANNEL, MEMORY_MODE,
                                     MEMORY_MEMO});
        }
        EXPECT_EQ(doc.ReplaceQuestion(path), c.question);
    }
    // With no file to replace, no channel can be lost.
    EXPECT_EQ(doc.ChannelsNotKept(folder.File("none.qxc")), 0);
}

TEST_F(ChannelDocumentTest, SaveModifiedDecisions)
{
    using A = ChannelDocument::Answer;
    struct Case
    {
        bool untitled;
        bool modified;
        A answer;
        bool saveSucceeds;
        // 1 means the caller may go on, -1 that it must stop. Answering No gives 1 because the
        // changes are given up on purpose; a save that did not succeed gives -1, so nothing is
        // thrown away.
        int result;
        bool asked;
        // Whether the save callback was called, not whether it succeeded: the last case has true
        // here and still gives -1.
        bool saved;
    };
    const Case cases[] = {
        {false, false, A::Yes, true, 1, false, false}, // nothing to ask
        {true, false, A::No, true, 1, true, false},    // untitled counts as modified
        {false, true, A::No, true, 1, true, false},
        {false, true, A::Cancel, true, -1, true, false},
        {false, true, A::Yes, true, 1, true, true},
        {true, true, A::Yes, false, -1, true, true}, // Save As cancelled or failed
    };
    // Only appears in the question. The save callback is a stub, so nothing is written to this
    // path.
    doc.channelFilePath = "/x/rcv.qxc";
    for (const Case& c : cases) {
        doc.untitled = c.untitled;
        // Removes the flag set by the case before; a single modified list is enough for the
        // question to be asked.
        lists.ClearModified();
        if (c.modified)
            lists.Table(LIST_SCHEDULE).SetModified(true);
        std::string question;
        bool saved = false;
        const int result = doc.SaveModified(
            [&](const std::string& text) {
                question = text;
                return c.answer;
            },
            [&] {
                saved = true;
                return c.saveSucceeds;
            });
        EXPECT_EQ(result, c.result);
        // The question callback is the only place that fills this string, so an empty one means
        // that nobody was asked.
        EXPECT_EQ(!question.empty(), c.asked);
        if (c.asked) {
            EXPECT_EQ(question, "Save changes to /x/rcv.qxc ?");
        }
        EXPECT_EQ(saved, c.saved);
    }
}

} // namespace
