/*
 * Stands in for the window behind the panel's input logic: requests are counted or stored in call
 * order, and nothing is drawn or shown.
 */
#pragma once

#include <utility>
#include <vector>

#include "panes/MainPanelInput.h"

// Records what the input logic asks of its window.
class RecordingSink : public PanelInputSink
{
public:
    void Beep() override { ++beeps; }
    void PostToView(unsigned message, WParam wParam) override
    {
        posted.emplace_back(message, wParam);
    }
    void LookUpMemoryText() override { ++lookUps; }
    void RedrawNow() override { ++redraws; }
    void Invalidate() override { ++invalidations; }
    void PumpOneMessage() override { ++pumps; }
    unsigned TrackMenu(const PanelMenu& menu) override
    {
        menus.push_back(menu);
        // The answer comes back at once, so a test sets menuAnswer before the input that opens the
        // menu; otherwise it is 0.
        return menuAnswer;
    }
    void OpenAfBalance() override { ++afBalance; }

    int beeps = 0;
    int lookUps = 0;
    int redraws = 0;
    int invalidations = 0;
    int pumps = 0;
    int afBalance = 0;
    unsigned menuAnswer = 0;
    std::vector<std::pair<unsigned, WParam>> posted;
    std::vector<PanelMenu> menus;
};
