/*
 * Sets up a receiver object with a simulated receiver at the other end of its line, and reports
 * the commands that arrived there. The constructor makes a temporary folder, enters it, names it
 * in RXDESK_HOME and starts the server on ports/COM7 before it opens port 7, so the number and the
 * name must agree. A test acts on Rig(), reads Received() and calls Forget() between steps.
 * Current directory and environment belong to the whole process, so two objects at once would
 * disturb each other.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "receiver/FakeRigHost.h"
#include "receiver/RigCore.h"
#include "sim/SimPtyServer.h"

// A connected receiver object on the stand-in receiver over a real pseudo-terminal, in a
// program folder of its own, with a fake clock.
class MainPanelRig
{
public:
    static constexpr int kPort = 7;
    static constexpr int kReadTimeoutMs = 20;

    explicit MainPanelRig(int model = 0)
    {
        namespace fs = std::filesystem;
        // A writable array, because mkdtemp replaces the six X in place.
        char pattern[] = "/tmp/mainpanel-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            throw std::runtime_error("no temporary folder");
        }
        home_ = pattern;
        fs::create_directories(home_ / "ports");
        oldDir_ = fs::current_path();
        fs::current_path(home_); // the serial error log lands here
        setenv("RXDESK_HOME", home_.c_str(), 1);
        server_ = std::make_unique<SimPtyServer>((home_ / "ports" / "COM7").string(), model);
        rig_ = std::make_unique<RigCore>(&host_);
        EXPECT_EQ(rig_->Open(kPort, 512, 512), 0);
        EXPECT_EQ(rig_->SetConfig(kPort, kConfigReceiver), 0);
        EXPECT_EQ(rig_->SetReadTimeouts(kPort, kReadTimeoutMs), 0);
        rig_->comPort = kPort;
        rig_->readTimeoutMs = kReadTimeoutMs;
        rig_->model = model;
        rig_->connected = true;
        rig_->interactive = true;
        rig_->operatingState = STATE_VFO;
    }

    ~MainPanelRig()
    {
        // The receiver object goes before the server it talks to, and the old directory is
        // restored before the folder is deleted.
        rig_.reset();
        server_.reset();
        std::filesystem::current_path(oldDir_);
        unsetenv("RXDESK_HOME");
        std::filesystem::remove_all(home_);
    }

    MainPanelRig(const MainPanelRig&) = delete;
    MainPanelRig& operator=(const MainPanelRig&) = delete;

    RigCore& Rig() { return *rig_; }
    FakeRigHost& Host() { return host_; }
    SimPtyServer& Server() { return *server_; }

    // The commands the stand-in received since the last Forget, escaped as its log writes them.
    std::vector<std::string> Received()
    {
        std::vector<std::string> commands;
        server_->WithReceiver([&](SimReceiver& rx) {
            for (const std::string& line : rx.Log().Lines()) {
                const auto from = line.find("> ");
                const auto to = line.find("  <");
                if (from != std::string::npos && to != std::string::npos) {
                    // The command stands between the two marks: in "> RX\r  <", with \r written as
                    // two characters, from is 0 and to is 6, which leaves the 4 characters of the
                    // command. Lines lacking either mark are skipped.
                    commands.push_back(line.substr(from + 2, to - from - 2));
                }
            }
        });
        return commands;
    }

    // The received commands that start with one of the prefixes.
    std::vector<std::string> Received(const std::vector<std::string>& prefixes)
    {
        std::vector<std::string> chosen;
        for (const std::string& c : Received()) {
            for (const std::string& p : prefixes) {
                if (c.rfind(p, 0) == 0) {
                    chosen.push_back(c);
                    // Without the break a command that matches two prefixes would be listed twice.
                    break;
                }
            }
        }
        return chosen;
    }

    void Forget()
    {
        server_->WithReceiver([](SimReceiver& rx) { rx.Log().ClearLines(); });
        host_.beeps = 0;
    }

private:
    std::filesystem::path home_;
    std::filesystem::path oldDir_;
    std::unique_ptr<SimPtyServer> server_;
    FakeRigHost host_;
    std::unique_ptr<RigCore> rig_;
};
