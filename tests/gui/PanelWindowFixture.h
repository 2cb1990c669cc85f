#pragma once

// The stand-in receiver first: Qt's keyword macros would rename its members.
#include "tests/common/MainPanelRig.h"

#include <gtest/gtest.h>

#include <memory>

#include "controllers/RunMode.h"
#include "data/ViewLists.h"
#include "tests/common/FakePaneContext.h"
#include "tests/gui/GuiTestApp.h"

class QPaintEvent;

// A frequency panel that counts its paints and lets a test run its timers.
template <class Panel> class CountingPanel : public Panel
{
public:
    using Panel::OnTimer;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        Panel::paintEvent(event);
    }
};

// A frequency panel window of a slot, initialised, on a receiver object that talks to the
// stand-in receiver, with a fake view in VFO.
template <class Panel> class PanelWindowFixture : public ::testing::Test
{
protected:
    explicit PanelWindowFixture(int slot, int readTimeoutMs = MainPanelRig::kReadTimeoutMs)
        : slot_(slot), rig_(0, readTimeoutMs)
    {
    }

    void SetUp() override
    {
        GuiTestApp();
        lists_.InitTableColumns();
        context_ = std::make_unique<FakePaneContext>(rig_.Rig(), lists_.listTables.data());
        context_->state.runMode = RUN_VFO;
        panel_ = std::make_unique<CountingPanel<Panel>>();
        panel_->SetContext(context_.get(), slot_);
        panel_->InitPanel();
        rig_.Forget();
    }

    void TearDown() override { panel_.reset(); }

    int slot_;
    MainPanelRig rig_;
    ViewLists lists_;
    std::unique_ptr<FakePaneContext> context_;
    std::unique_ptr<CountingPanel<Panel>> panel_;
};
