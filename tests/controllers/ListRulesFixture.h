#pragma once

#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "controllers/ListHost.h"
#include "controllers/RunMode.h"
#include "controllers/ViewState.h"
#include "tests/common/FakeDeskServices.h"
#include "tests/common/ListTransferFixture.h"

// Records what the list rules ask of the services and the windows.
class FakeListHost : public ListHost, public AnsweringDeskServices
{
public:
    void Beep() override { ++beeps; }
    void RefreshList() override { ++refreshes; }
    void SetRunMode(int mode) override { runModes.push_back(mode); }
    void PostToPane(int slot, unsigned message) override { posted.emplace_back(slot, message); }
    void InvalidateBandScope() override { ++bandScopeUpdates; }
    void OpenRecording(const std::string& path) override { opened.push_back(path); }
    void KillTimer(int id) override { killedTimers.push_back(id); }

    int beeps = 0;
    int refreshes = 0;
    std::vector<int> runModes;
    std::vector<std::pair<int, unsigned>> posted;
    int bandScopeUpdates = 0;
    std::vector<std::string> opened;
    std::vector<int> killedTimers;
};

// The lists, a connected receiver object on the stand-in receiver, the view's state in VFO and
// a recording list host.
class ListRulesFixture : public TransferFixture
{
protected:
    explicit ListRulesFixture(int model = 0) : TransferFixture(model) { state.runMode = RUN_VFO; }

    // A Memory row of 17 cells with every switch "OFF".
    static std::vector<std::string> Channel(const std::string& frequency, const std::string& bank,
                                            const std::string& channel,
                                            const std::string& mode = "FM")
    {
        std::vector<std::string> row = MemoryRow(frequency, bank, channel, mode);
        row[MEMORY_ATTENUATOR] = "RF Amp:OFF Att:0dB";
        row[MEMORY_ANTENNA] = "Ant 1";
        for (const int column : {MEMORY_PRIORITY, MEMORY_SELECT, MEMORY_RECORDING, MEMORY_PASS,
                                 MEMORY_VOICE_SQL, MEMORY_SCRAMBLE_ENABLE}) {
            row[static_cast<std::size_t>(column)] = "OFF";
        }
        row[MEMORY_SCRAMBLE_FREQ] = "2000";
        return row;
    }

    // The commands with the prefixes the stand-in received, a command repeated at once (a
    // retry on a slow line) counted once.
    std::vector<std::string> Sent(const std::vector<std::string>& prefixes)
    {
        std::vector<std::string> sent = Link().Received(prefixes);
        sent.erase(std::unique(sent.begin(), sent.end()), sent.end());
        return sent;
    }

    EditContext Cell(int list, int row, int column)
    {
        return EditContext{&lists.Table(list), row, column};
    }

    ViewState state;
    FakeListHost listHost;
};
