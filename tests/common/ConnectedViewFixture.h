#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim/SimPtyServer.h"
#include "sim/SimReceiver.h"
#include "tests/common/SimLink.h"
#include "tests/common/SimLogCount.h"
#include "tests/common/TempFolder.h"
#include "tests/common/ViewFixture.h"
#include "tests/common/WaitFor.h"

// The view in its main window against the stand-in receiver on a pseudo-terminal linked as COM1
// of the program folder, with the constant test source in place of the sound card and a runtime
// folder of its own for the remote tuning socket.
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
        ViewFixture::TearDown();
    }

    // A fresh stand-in on COM1; the one before goes first, as both take the same link.
    void StartSim()
    {
        sim.reset();
        sim = std::make_unique<SimPtyServer>(home.File("ports/COM1"));
    }

    // Starts the stand-in (unless a test started its own) and the view, whose start-up posts the
    // connect; true once the view is connected.
    bool Connect()
    {
        if (!sim) {
            StartSim();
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

    // How often the stand-in received a command, escaped as its log writes it.
    int SimCount(const std::string& command)
    {
        return sim->WithReceiver(
            [&](SimReceiver& rx) { return SimLogCount(rx.Log().Text(), command); });
    }

    // Every command the stand-in received, in order, escaped as its log writes them.
    std::vector<std::string> Sent()
    {
        return sim->WithReceiver([](SimReceiver& rx) { return SimLink::LoggedCommands(rx); });
    }

    TempFolder runtime{"rxdesk-run"}; // made private to its owner, as the remote tuning socket asks
    std::unique_ptr<SimPtyServer> sim;
};
