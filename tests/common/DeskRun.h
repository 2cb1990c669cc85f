#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "controllers/Desk.h"
#include "controllers/RunMode.h"
#include "data/EnvironmentFile.h"
#include "platform/ui/UiConstants.h"
#include "receiver/RigError.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/FakeDeskServices.h"
#include "tests/common/FakeDeskWindows.h"
#include "tests/common/FakeRigHost.h"
#include "tests/common/SimLink.h"

// What the program around the desk does, on the fake clock: boxes and the status bar recorded,
// pauses taken on the clock, the view timers kept for the test to run.
class DeskSurroundings : public FakeDeskWindows, public FakeDeskServices
{
public:
    explicit DeskSurroundings(FakeRigHost& host) : host_(host)
    {
        bandScopeHeight = 100;
        workArea = {1024, 768};
    }

    int MessageBox(const std::string& text, int, const std::string&) override
    {
        boxes.push_back(text);
        return IDOK;
    }
    void Sleep(int ms) override
    {
        sleeps.push_back(ms);
        host_.Sleep(ms);
    }
    void SetTimer(int id, int periodMs) override { timers[id] = periodMs; }
    void KillTimer(int id) override { timers.erase(id); }
    void BeginWaitCursor() override { ++waitCursors; }
    void EndWaitCursor() override { --waitCursors; }
    void TitleChanged() override { lastTitleMs = host_.nowMs; }

    std::vector<std::string> boxes;
    int waitCursors = 0; // shown and not yet ended
    std::vector<int> sleeps;
    std::map<int, int> timers; // id -> period
    std::int64_t lastTitleMs = -1;

private:
    FakeRigHost& host_;
};

// The desk as the view runs it, against the stand-in receiver on COM1 in memory, on the fake
// clock: the timers tick when they are due, every handler the event loop calls ends receiver
// errors as the view's guard does, a click is handled once the handler running when it was made
// is over, and a link the receiver object took for lost is handed to the desk after the handler
// that noticed it (when only the polls met the loss, after the clicks that waited behind it).
class DeskRun
{
public:
    static constexpr int kPort = 1;
    static constexpr int kProgramReadTimeoutMs = 80;
    static constexpr int kWaterfallTickMs = 10; // the view runs its 1 ms waterfall ticks in batches

    DeskRun() : around(host), desk(host, around, around)
    {
        link.Attach(desk.Rig());
        RigStatePreset::Of(desk.Rig()).link.readTimeoutMs = kProgramReadTimeoutMs;
        desk.Lists().InitTableColumns();
        desk.Lists().ResetTables();
        const std::string folder = link.Home().string() + "/";
        desk.State().programFolder = folder;
        EnvironmentFile::SetDefaultPaths(folder, desk.Env(), desk.Doc());
    }

    bool Connect()
    {
        if (!desk.Rig().Link().OpenPort(kPort) || !desk.Rig().Connect()) {
            return false;
        }
        desk.State().runMode = RUN_VFO; // where the connect leaves it
        desk.SetRunMode(RUN_VFO);
        return desk.State().runMode == RUN_VFO;
    }

    // One call from the event loop; the longest stretch in it that let no message through
    // (between its start, the pumps inside it and its end) is kept.
    void Handle(const std::function<void()>& handler)
    {
        const std::int64_t start = host.nowMs;
        const std::size_t pumpsBefore = host.pumpedAtMs.size();
        try {
            handler();
        } catch (const RigError&) {
            desk.Rig().Link().CountFailedPoll();
        }
        std::int64_t since = start;
        for (std::size_t k = pumpsBefore; k < host.pumpedAtMs.size(); ++k) {
            longestBlockMs = std::max(longestBlockMs, host.pumpedAtMs[k] - since);
            since = host.pumpedAtMs[k];
        }
        longestBlockMs = std::max(longestBlockMs, host.nowMs - since);
        DropLinkIfLost();
    }

    // What the view does once the handler that noticed a lost link has ended.
    void DropLinkIfLost()
    {
        if (host.linksLost > linksHandled) {
            linksHandled = host.linksLost;
            if (!desk.Rig().Link().LossMetByUser()) {
                HandleClicksDue();
            }
            const std::int64_t dropStart = host.nowMs;
            EXPECT_TRUE(desk.DropLostLink());
            dropMs = host.nowMs - dropStart;
        }
    }

    // A click the user makes at atMs.
    void ClickAt(std::int64_t atMs, std::function<void()> click)
    {
        clicks.emplace_back(atMs, std::move(click));
    }

    void HandleClicksDue()
    {
        while (!clicks.empty() && clicks.front().first <= host.nowMs) {
            const std::function<void()> click = std::move(clicks.front().second);
            clicks.erase(clicks.begin());
            Handle(click);
        }
    }

    // The view's timers, each when it is due, and the clicks, until the connection ends or the
    // clock passes untilMs.
    void RunTimers(std::int64_t untilMs)
    {
        std::map<int, std::int64_t> due;
        while (host.nowMs < untilMs && desk.State().runMode != RUN_OFF) {
            HandleClicksDue();
            if (desk.State().runMode == RUN_OFF) {
                return;
            }
            int next = -1;
            for (const auto& [id, period] : around.timers) {
                if (id != IDT_POLL && id != IDT_WATERFALL) {
                    continue;
                }
                if (due.count(id) == 0) {
                    due[id] = host.nowMs + (id == IDT_POLL ? period : kWaterfallTickMs);
                }
                if (next < 0 || due[id] < due[next]) {
                    next = id;
                }
            }
            if (next < 0) {
                return;
            }
            if (!clicks.empty() && clicks.front().first < due[next]) {
                host.nowMs = std::max(host.nowMs, clicks.front().first);
                continue;
            }
            host.nowMs = std::max(host.nowMs, due[next]);
            due[next] =
                host.nowMs + (next == IDT_POLL ? around.timers[IDT_POLL] : kWaterfallTickMs);
            Handle([&] {
                if (!desk.Polling().CheckSleepTimerAndConnection(next)) {
                    return;
                }
                if (next == IDT_POLL) {
                    desk.Polling().PollTick();
                } else {
                    desk.Polling().WaterfallTick();
                }
            });
        }
    }

    // When the stand-in last took a command; -1 when it took none.
    double LastCommandMs() { return link.LastMarkedMs("> "); }

    SimLink link{kPort};
    FakeRigHost host;
    DeskSurroundings around;
    Desk desk;
    std::vector<std::pair<std::int64_t, std::function<void()>>> clicks; // by time
    std::int64_t longestBlockMs = 0;
    std::int64_t dropMs = -1;
    int linksHandled = 0;
};
