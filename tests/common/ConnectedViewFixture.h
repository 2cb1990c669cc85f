#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sim/SimPtyServer.h"
#include "sim/SimReceiver.h"
#include "tests/common/MemoryStandIn.h"
#include "tests/common/SimLink.h"
#include "tests/common/SimLogCount.h"
#include "tests/common/TempFolder.h"
#include "tests/common/ViewFixture.h"
#include "tests/common/WaitFor.h"

// The view in its main window against the stand-in receiver on a pseudo-terminal linked as COM1
// of the program folder (or on a line in memory), with the constant test source in place of the
// sound card and a runtime folder of its own for the remote tuning socket.
class ConnectedViewFixture : public ViewFixture<>
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        SetEnvironment("XDG_RUNTIME_DIR", runtime.Path());
        SetEnvironment("RXDESK_TEST_LINE_IN", "128");
        std::filesystem::create_directories(home.File("ports"));
    }

    void TearDown() override
    {
        frame.reset();
        sim.reset();
        memory.reset();
        ViewFixture::TearDown();
    }

    // A fresh stand-in on COM1; the one before goes first, as both take the same link.
    void StartSim()
    {
        sim.reset();
        sim = std::make_unique<SimPtyServer>(home.File("ports/COM1"));
    }

    // The stand-in on a line in memory instead, for tests whose reads must never time out on a
    // busy machine: the view's exchanges then wait for no other thread. COM1 is still listed
    // by its link in the program folder.
    void StartInMemory()
    {
        sim.reset();
        memory = std::make_unique<MemoryStandIn>();
        home.LinkPort(1, "memory");
    }

    // Starts the stand-in (unless a test started its own) and the view, whose start-up posts the
    // connect; true once the view is connected.
    bool Connect()
    {
        if (!sim && !memory) {
            StartSim();
        }
        if (memory) {
            if (!frame) {
                Open();
            }
            memory->Attach(view->Desk().Rig());
        }
        StartUp(3);
        const auto connected = [&] { return view->Desk().Rig().State().link.connected; };
        return connected() || Until(connected);
    }

    // Lets the event loop run until the condition holds.
    static bool Until(const std::function<bool()>& done)
    {
        return WaitFor([&] {
            QCoreApplication::processEvents();
            return done();
        });
    }

    // f(SimReceiver&) on whichever stand-in runs.
    template <class F> decltype(auto) WithReceiver(F&& f)
    {
        return memory ? f(memory->Receiver()) : sim->WithReceiver(std::forward<F>(f));
    }

    // How often the stand-in received a command, escaped as its log writes it.
    int SimCount(const std::string& command)
    {
        return WithReceiver([&](SimReceiver& rx) { return SimLogCount(rx.Log().Text(), command); });
    }

    // Every command the stand-in received, in order, escaped as its log writes them.
    std::vector<std::string> Sent()
    {
        return WithReceiver([](SimReceiver& rx) { return SimLink::LoggedCommands(rx); });
    }

    TempFolder runtime{"rxdesk-run"}; // made private to its owner, as the remote tuning socket asks
    std::unique_ptr<SimPtyServer> sim;
    std::unique_ptr<MemoryStandIn> memory; // outlives the view's hold on its line
};
