/*
 * Checks what picking a row in a list does to the receiver and to the program around it. Rows go
 * into the list tables, ShowAll puts them on display, and RowRecall turns a picked row into
 * commands, which Sent reads back by their prefixes. The list host records messages, run modes,
 * posts, opened files and beeps. These records add up, so the tests clear them, or call
 * Link().Forget(), before a step whose output is compared as a whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controllers/RowRecall.h"
#include "controllers/ViewMessages.h"
#include "data/PaneSlot.h"
#include "receiver/RigStatePreset.h"
#include "tests/controllers/ListRulesFixture.h"

namespace {

class RowRecallTest : public ListRulesFixture
{
protected:
    // Rows 0 and 1 can be recalled without complaint; row 2, at 10 MHz, is there for the antenna
    // warning.
    RowRecallTest()
    {
        AddRows(LIST_MEMORY,
                {Channel("0145.120000", "01", "000"), Channel("0120.000000", "01", "001"),
                 Channel("0010.000000", "01", "002", "AM(IF6k)")});
        ShowAll(LIST_MEMORY);
    }

    // The tuning commands, without the polls and queries between them.
    std::vector<std::string> Tuning()
    {
        std::vector<std::string> sent =
            Sent({"RF", "MD", "AT", "AN", "CN", "VQ", "PO", "SC", "WF", "SS"});
        // The strings hold the ending as two characters, a backslash and an r, so a bare query
        // such as RF counts 4 and the shortest setting, such as AT1, counts 5.
        std::erase_if(sent, [](const std::string& command) { return command.size() <= 4; });
        return sent;
    }

    // One host serves as both of the last arguments, so everything RowRecall reports lands in the
    // same record.
    RowRecall recall{Rig(), lists, state, listHost, listHost};
};

} // namespace

TEST_F(RowRecallTest, AMemoryRowIsSentSettingBySetting)
{
    Link().Forget();
    EXPECT_TRUE(recall.RecallRow(LIST_MEMORY, 0));
    EXPECT_EQ(Tuning(), (std::vector<std::string>{"RF0145.120000\\r", "MD00\\r", "AT1\\r", "AN1\\r",
                                                  "CN00\\r", "VQ0\\r", "PO0\\r", "SC000\\r"}));
    EXPECT_FALSE(state.autoRecArmed);

    // Every switch on: tone, voice squelch, priority, recording and scrambling follow.
    DataTable& memory = lists.Table(LIST_MEMORY);
    memory.RawSetCell(1, MEMORY_TONE, " 88.5");
    for (const int column :
         {MEMORY_VOICE_SQL, MEMORY_PRIORITY, MEMORY_RECORDING, MEMORY_SCRAMBLE_ENABLE}) {
        memory.RawSetCell(1, column, "ON");
    }
    // The scrambler command carries a tenth of this value: 3000 is sent as SC300.
    memory.RawSetCell(1, MEMORY_SCRAMBLE_FREQ, "3000");
    Link().Forget();
    EXPECT_TRUE(recall.RecallRow(LIST_MEMORY, 1));
    const std::vector<std::string> sent = Tuning();
    EXPECT_EQ(sent.front(), "RF0120.000000\\r");
    EXPECT_NE(std::find(sent.begin(), sent.end(), "VQ1\\r"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "PO1\\r"), sent.end());
    EXPECT_EQ(sent.back(), "SC300\\r");
    EXPECT_NE(std::find(sent.begin(), sent.end(), "CN10\\r"), sent.end());
    // Row 0 left this off, so it was the row's recording switch that armed it.
    EXPECT_TRUE(state.autoRecArmed);
}

TEST_F(RowRecallTest, RefusalsStopOrWarnAsEachListSays)
{
    // Antenna 1 cannot serve 10 MHz: a warning, and the rest is still sent.
    Link().Forget();
    EXPECT_TRUE(recall.RecallRow(LIST_MEMORY, 2));
    EXPECT_EQ(listHost.messages, std::vector<std::string>{"Illegal Antenna"});
    EXPECT_TRUE(Sent({"AN"}).empty());
    // The scrambler setting comes last in a recall, so finding it shows that the sequence ran on
    // past the refused antenna.
    EXPECT_FALSE(Sent({"SC000"}).empty());

    // The two rows differ only in mode: at 10 MHz FM is refused, while AM(IF6k) passes and gets as
    // far as the antenna.
    AddRows(LIST_LOG, {{"0010.000000", "FM", "RF Amp:OFF Att:0dB", "Ant 1"},
                       {"0010.000000", "AM(IF6k)", "RF Amp:OFF Att:0dB", "Ant 1"}});
    ShowAll(LIST_LOG);
    listHost.messages.clear();
    Link().Forget();
    EXPECT_FALSE(recall.RecallRow(LIST_LOG, 0));
    EXPECT_EQ(listHost.messages, std::vector<std::string>{"Illegal Mode"});
    // The frequency goes out before the mode is judged, so it has already been sent when the
    // recall stops.
    EXPECT_EQ(Tuning(), std::vector<std::string>{"RF0010.000000\\r"});
    listHost.messages.clear();
    EXPECT_TRUE(recall.RecallRow(LIST_LOG, 1));
    EXPECT_EQ(listHost.messages, std::vector<std::string>{"Antenna Error"});

    // A frequency the receiver refuses.
    lists.Table(LIST_MEMORY).RawSetCell(0, MEMORY_FREQUENCY, "5000.000000");
    listHost.messages.clear();
    Link().Forget();
    EXPECT_FALSE(recall.RecallRow(LIST_MEMORY, 0));
    EXPECT_EQ(listHost.messages, std::vector<std::string>{"Freq Error"});
    EXPECT_TRUE(Tuning().empty());

    // Row 1 is a valid row, so the false result comes from the lost connection alone.
    RigStatePreset::Of(Rig()).link.connected = false;
    EXPECT_FALSE(recall.RecallRow(LIST_MEMORY, 1));
}

TEST_F(RowRecallTest, DoubleClicksActByTheCurrentList)
{
    lists.ResetTables();
    AddRows(LIST_MEMORY,
            {Channel("0145.120000", "01", "000"), Channel("0120.000000", "01", "001")});
    ShowAll(LIST_MEMORY);
    ShowAll(LIST_MEMORY_GROUP);
    lists.currentTab = LIST_MEMORY_GROUP;
    recall.OnDblclkList(5);
    const DataTable& groups = lists.Table(LIST_MEMORY_GROUP);
    // A double click selects one group alone: row 5 is switched on and all others off, without
    // marking the table as changed.
    for (int row = 0; row < groups.RowCount(); ++row) {
        EXPECT_EQ(groups.GetCell(row, MGROUP_ENABLE), row == 5 ? "ON" : "OFF") << row;
    }
    EXPECT_FALSE(groups.IsModified());
    EXPECT_EQ(listHost.runModes, std::vector<int>{RUN_SCAN});

    // A filtered Search Bank list: display row 0 stands for table row 1.
    AddRows(LIST_SEARCH_BANK, {{"03", "0118.000000", "0137.000000", "025.000", "OFF", "AM",
                                "RF Amp:OFF Att:0dB", "Ant 1", "AIR", ""},
                               {"07", "0144.000000", "0146.000000", "012.500", "OFF", "FM",
                                "RF Amp:OFF Att:0dB", "Ant 1", "2M", ""}});
    lists.display[LIST_SEARCH_BANK].rowIndexMap = {1};
    // These values repeat those of table row 1, bank 07, the row the double click should reach.
    Preset("SE07 SL0144.000000 SU0146.000000 ST012.500 AU0 MD00 AT1 AN1 TT2M");
    lists.currentTab = LIST_SEARCH_BANK;
    listHost.runModes.clear();
    Link().Forget();
    recall.OnDblclkList(0);
    EXPECT_EQ(listHost.runModes, std::vector<int>{RUN_SEARCH});
    // Taking the display row for the table row would have picked bank 03 instead.
    EXPECT_EQ(Sent({"SS"}), std::vector<std::string>{"SS07\\r"});

    // Memory while a scan runs: VFO first, then the row.
    state.runMode = RUN_SCAN;
    lists.currentTab = LIST_MEMORY;
    listHost.runModes.clear();
    Link().Forget();
    recall.OnDblclkList(1);
    EXPECT_EQ(listHost.runModes, std::vector<int>{RUN_VFO});
    EXPECT_EQ(Tuning().front(), "RF0120.000000\\r");

    // The panels refresh after every double click.
    EXPECT_EQ(listHost.posted.back(), (std::pair<int, unsigned>{SLOT_HF_PANEL, UM_REFRESH}));

    RigStatePreset::Of(Rig()).link.connected = false;
    listHost.runModes.clear();
    recall.OnDblclkList(1);
    EXPECT_TRUE(listHost.runModes.empty());
}

TEST_F(RowRecallTest, ARecordingOpensOnlyAsAPlainWavFileOfTheWorkingFolder)
{
    const std::filesystem::path folder = std::filesystem::current_path();
    // The temporary stream closes at the end of this statement, so the file is complete before any
    // row is opened.
    std::ofstream(folder / "rec0001.wav") << "RIFF";
    // Only the first row is a plain name of an existing file; the others have a folder part, no
    // file behind them, or another extension.
    AddRows(LIST_RECORDING, {{"0145.000000", "", "", "", "OFF", "rec0001.wav"},
                             {"0145.000000", "", "", "", "OFF", "../rec0001.wav"},
                             {"0145.000000", "", "", "", "OFF", "missing.wav"},
                             {"0145.000000", "", "", "", "OFF", "notes.txt"}});
    ShowAll(LIST_RECORDING);
    lists.currentTab = LIST_RECORDING;
    for (int row = 0; row < 4; ++row) {
        recall.OnDblclkList(row);
    }
    EXPECT_EQ(listHost.opened, std::vector<std::string>{(folder / "rec0001.wav").string()});
    std::filesystem::remove(folder / "rec0001.wav");
}

TEST_F(RowRecallTest, TheOffsetIsSetOnlyCloseToTheMainFrequency)
{
    AddRows(LIST_SEARCH_PASS,
            {{"05", "00", "0149.900000", "", "ON"}, {"05", "01", "0150.000000", "", "ON"}});
    ShowAll(LIST_SEARCH_PASS);
    lists.currentTab = LIST_SEARCH_PASS;
    RigStatePreset::Of(Rig()).mainBand.frequencyText = "0145.000000";
    RigStatePreset::Of(Rig()).status.offsetBand = true;
    Link().Forget();
    EXPECT_TRUE(recall.SetOffsetFromRow(0));
    // 149.9 - 145.0 MHz gives +4.9, sent with its sign and four digits before the point.
    EXPECT_EQ(Sent({"WF"}), std::vector<std::string>{"WF+0004.900000\\r"});
    // True does not mean that an offset was set: a row that is too far off also returns true, with
    // a beep in place of a command.
    EXPECT_TRUE(recall.SetOffsetFromRow(1));
    EXPECT_EQ(listHost.beeps, 1) << "5.0 MHz above is too far";
    RigStatePreset::Of(Rig()).status.offsetBand = false;
    EXPECT_TRUE(recall.SetOffsetFromRow(0));
    EXPECT_EQ(listHost.beeps, 2) << "offset band off";
    EXPECT_FALSE(recall.SetOffsetFromRow(-1));
    lists.currentTab = LIST_SCHEDULE;
    EXPECT_TRUE(recall.SetOffsetFromRow(0));
    // The row of -1 and the schedule list add one beep between them, and neither sends an offset:
    // the single WF command is still the one from the first call.
    EXPECT_EQ(listHost.beeps, 3);
    EXPECT_EQ(Sent({"WF"}).size(), 1u);
}
