#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "controllers/ScanSteps.h"
#include "controllers/TransferWindows.h"
#include "data/ListColumns.h"
#include "data/ViewLists.h"
#include "tests/common/FakeDeskServices.h"
#include "tests/common/MainPanelRig.h"

// Records what the transfers ask of the services, the windows and the run modes' scan steps;
// message boxes answer from a queue.
class FakeTransferHost : public TransferWindows, public ScanSteps, public AnsweringDeskServices
{
public:
    void SetProgressText(const std::string& text) override
    {
        progress.push_back(text);
        events.push_back("progress " + text);
    }
    void HideProgress() override { events.push_back("hide"); }
    int MessageBox(const std::string& text, int kind, const std::string& caption) override
    {
        events.push_back("box " + text);
        return AnsweringDeskServices::MessageBox(text, kind, caption);
    }
    void Beep() override { events.push_back("beep"); }
    void PostCloseMainWindow() override { events.push_back("close"); }
    std::optional<std::string> ChooseRestoreFile() override
    {
        events.push_back("choose");
        return chosenFile;
    }
    std::optional<std::string> ChooseCloneFile(const std::vector<std::string>& names) override
    {
        offeredClones = names;
        events.push_back("choose clone");
        return chosenClone;
    }
    void BeginWaitCursor() override { events.push_back("wait"); }
    void EndWaitCursor() override { events.push_back("end wait"); }
    void PumpMessages(int count) override { events.push_back("pump " + std::to_string(count)); }
    void LeaveDualBandAndOffset() override { events.push_back("leave dual band"); }
    void StopPollAndSchedule() override { events.push_back("stop timers"); }
    void FallBackToVfo() override { events.push_back("vfo"); }
    void EnterScanMode(int runMode) override
    {
        events.push_back("scan " + std::to_string(runMode));
    }

    bool Saw(const std::string& event) const
    {
        for (const std::string& e : events) {
            if (e == event) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> progress;
    std::vector<std::string> events;
    std::optional<std::string> chosenFile;
    std::optional<std::string> chosenClone;
    std::vector<std::string> offeredClones;
};

// A connected receiver object on the stand-in receiver, the view's lists with their columns and
// no rows, and a host that records what the transfers ask.
class TransferFixture : public ::testing::Test
{
protected:
    explicit TransferFixture(int model = 0) : rig_(model)
    {
        lists.InitTableColumns();
        for (int list = 0; list < kListCount; ++list) {
            lists.Table(list).RawClear();
        }
    }

    RigCore& Rig() { return rig_.Rig(); }
    MainPanelRig& Link() { return rig_; }

    // Sends one command to the stand-in receiver directly (to set up its stored data).
    std::string Preset(const std::string& command)
    {
        std::string reply;
        rig_.Sim([&](SimReceiver& rx) { reply = rx.Exchange(command + "\r"); });
        return reply;
    }

    // The frequency (Hz) of a channel in the stand-in's memory; 0 for an empty channel.
    std::int64_t ChannelHz(int bank, int channel)
    {
        std::int64_t hz = 0;
        rig_.Sim([&](SimReceiver& rx) {
            const auto& stored = rx.State().stored.memory[static_cast<std::size_t>(bank)]
                                                         [static_cast<std::size_t>(channel)];
            hz = stored ? stored->frequencyHz : 0;
        });
        return hz;
    }

    // How many channels the stand-in's memory holds.
    int ChannelCount()
    {
        int count = 0;
        rig_.Sim([&](SimReceiver& rx) {
            for (const auto& bank : rx.State().stored.memory) {
                for (const auto& channel : bank) {
                    count += channel ? 1 : 0;
                }
            }
        });
        return count;
    }

    // Appends rows to a list without marking it modified.
    void AddRows(int list, const std::vector<std::vector<std::string>>& rows)
    {
        DataTable& table = lists.Table(list);
        DataTable::ColumnList all;
        for (int c = 0; c < table.ColumnCount(); ++c) {
            all.push_back(c);
        }
        for (const auto& row : rows) {
            table.RawAppendRow(row, all);
        }
    }

    // Shows every row of a list in table order, as the list control would unfiltered.
    void ShowAll(int list)
    {
        std::vector<int>& map = lists.display[static_cast<std::size_t>(list)].rowIndexMap;
        map.clear();
        for (int row = 0; row < lists.Table(list).RowCount(); ++row) {
            map.push_back(row);
        }
    }

    // A Memory row of 17 cells.
    static std::vector<std::string> MemoryRow(const std::string& frequency, const std::string& bank,
                                              const std::string& channel,
                                              const std::string& mode = "FM")
    {
        std::vector<std::string> row(17);
        row[MEMORY_FREQUENCY] = frequency;
        row[MEMORY_BANK] = bank;
        row[MEMORY_CHANNEL] = channel;
        row[MEMORY_MODE] = mode;
        return row;
    }

    MainPanelRig rig_;
    ViewLists lists;
    FakeTransferHost host;
};
