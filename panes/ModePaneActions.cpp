/*
 * Turns a button id into calls on the receiver, messages to the view or changes in the memory and
 * search pass lists. Press is the single entry: it tries the mode table, then the fixed ids, then
 * the antenna range. Run mode changes are requested from the view, while stepping to the next VFO
 * or memory goes straight to the receiver's tuning. Between presses the object remembers only the
 * monitor switch and the squelch it replaced.
 */
#include "panes/ModePaneActions.h"

#include <cstdio>

#include "controllers/RunMode.h"
#include "data/DataTable.h"
#include "data/ListColumns.h"
#include "data/ListIndex.h"
#include "panes/PaneContext.h"
#include "receiver/RigCore.h"

// True means that the id belongs to a button, not that something changed: WSP during dual band is
// ignored and still returns true.
bool ModePaneActions::Press(PaneContext& context, int id)
{
    RigCore& rig = context.Rig();
    // A mode button needs no case of its own; its table row supplies the code, so id 1085 sends
    // 21.
    for (const ModeButton& mode : kModeButtons) {
        if (mode.id == id) {
            rig.Tuning().SetMode(mode.code);
            Refresh(context);
            return true;
        }
    }
    switch (id) {
    case IDC_AUTO:
        rig.Tuning().SetAutoMode();
        Refresh(context);
        return true;
    case IDC_VFO:
        Vfo(context);
        return true;
    case IDC_SEARCH:
        Search(context);
        return true;
    case IDC_SCAN:
        context.PostToView(UM_SET_RUN_MODE, RUN_SCAN);
        return true;
    case IDC_LIST_SCAN:
        context.PostToView(UM_SET_RUN_MODE, RUN_LIST);
        return true;
    case IDC_SSCAN:
        context.PostToView(UM_SET_RUN_MODE, RUN_SSCAN);
        return true;
    case IDC_MEM:
        Memory(context);
        return true;
    case IDC_WSP:
        if (!rig.State().status.dualBand) {
            context.PostToView(UM_SET_RUN_MODE, RUN_WSP);
        }
        return true;
    case IDC_RAPIX:
        Rapix(context);
        return true;
    case IDC_MONI:
        Monitor(context);
        return true;
    case IDC_PRIO:
        Priority(context);
        return true;
    case IDC_PLUS_MEM:
        // The view's New of the Memory list: the dialog on the present frequency, then the
        // list refreshed.
        context.PostCommand(ID_MEMORY_NEW);
        return true;
    case IDC_PLUS_PASS:
        PassCurrent(context);
        return true;
    case IDC_OFFSET:
        context.PostCommand(ID_OFFSET);
        return true;
    case IDC_DUAL:
        context.PostCommand(ID_DUAL_BAND_TOGGLE);
        return true;
    case IDC_ANTENNA_PROGRAM:
        // Antenna 0 stands for the PRG button; the numbered antennas start at 1.
        rig.Service().SetAntenna(0);
        return true;
    default:
        break;
    }
    // Relies on the four antenna ids being consecutive: 1163 gives 1163 - 1161 + 1 = antenna 3,
    // and 1165 is rejected.
    if (id >= IDC_ANTENNA_1 && id < IDC_ANTENNA_1 + 4) {
        rig.Service().SetAntenna(id - IDC_ANTENNA_1 + 1);
        return true;
    }
    return false;
}

void ModePaneActions::Refresh(PaneContext& context)
{
    context.PostToPane(SLOT_MAIN_PANEL, UM_REFRESH);
}

// The two conditions are tested independently, so both messages can go out. Search and Rapix call
// this first, which puts the requests to leave ahead of their own run mode or bank message.
void ModePaneActions::LeaveDualAndOffset(PaneContext& context)
{
    const RigCore& rig = context.Rig();
    if (rig.State().status.dualBand) {
        context.PostToView(UM_DUAL_BAND_OFF, 0);
    }
    if (rig.State().status.offsetBand) {
        context.PostToView(UM_OFFSET_OFF, 0);
    }
}

// The first press asks for VFO mode; a press while already in it steps to the next VFO. Both paths
// end with the same two refreshes.
void ModePaneActions::Vfo(PaneContext& context)
{
    RigCore& rig = context.Rig();
    if (rig.State().status.operatingState == STATE_VFO) {
        if (rig.State().status.dualBand) {
            // The view leaves dual band before the next VFO is chosen.
            context.RunCommand(ID_DUAL_BAND_TOGGLE);
        }
        rig.Tuning().SelectNext();
    } else {
        context.PostToView(UM_SET_RUN_MODE, RUN_VFO);
    }
    context.PostToView(UM_REFRESH_PANE, kRefreshPaneBandScopeControl);
    Refresh(context);
}

// Pressing again during a search moves on to the next search bank instead of restarting the
// search.
void ModePaneActions::Search(PaneContext& context)
{
    LeaveDualAndOffset(context);
    if (context.Rig().State().status.operatingState != STATE_SEARCH) {
        context.PostToView(UM_SET_RUN_MODE, RUN_SEARCH);
    } else {
        context.PostToView(UM_NEXT_SEARCH_BANK, 0);
    }
    Refresh(context);
}

void ModePaneActions::Rapix(PaneContext& context)
{
    LeaveDualAndOffset(context);
    const int state = context.Rig().State().status.operatingState;
    // Both RAPIX states count as already running, so a press in either one asks for the next bank.
    if (state == STATE_RAPIX || state == STATE_RAPIX_SCAN) {
        context.PostToView(UM_NEXT_SEARCH_BANK, 0);
    } else {
        context.PostToView(UM_SET_RUN_MODE, RUN_RAPIX);
    }
    Refresh(context);
}

void ModePaneActions::Memory(PaneContext& context)
{
    RigCore& rig = context.Rig();
    // Dual band blocks the button completely: no mode change, no step and no refresh.
    if (rig.State().status.dualBand) {
        return;
    }
    if (rig.State().status.operatingState == STATE_MEMORY) {
        rig.Tuning().SelectNext();
    } else {
        context.PostToView(UM_SET_RUN_MODE, RUN_MEM);
    }
    Refresh(context);
}

// Opens the squelch on one press and puts it back on the next. With a squelch of 12, the first
// press saves 12 and sets 0, the second sets 12 again.
void ModePaneActions::Monitor(PaneContext& context)
{
    RigCore& rig = context.Rig();
    if (!monitorOn_) {
        // Must be read before the squelch is set to 0, or the level to restore would be lost.
        savedSquelch_ = rig.Gains().GetSquelch();
        rig.Gains().SetSquelch(0);
        monitorOn_ = true;
    } else {
        rig.Gains().SetSquelch(static_cast<unsigned>(savedSquelch_));
        monitorOn_ = false;
    }
}

void ModePaneActions::Priority(PaneContext& context)
{
    DataTable* memory = context.Tables()[LIST_MEMORY];
    if (memory == nullptr) {
        return;
    }
    // Clearing the whole column first leaves the present frequency as the one marked "ON"; done
    // afterwards, the loop would wipe the new mark as well.
    for (int row = 0; row < memory->RowCount(); ++row) {
        memory->RawSetCell(row, MEMORY_PRIORITY, "OFF");
    }
    memory->SetCellByKey(context.Rig().State().mainBand.frequencyText, MEMORY_PRIORITY, "ON");
}

void ModePaneActions::PassCurrent(PaneContext& context)
{
    RigCore& rig = context.Rig();
    // The receiver's state picks the list: memory and scan toggle the memory list, search and
    // RAPIX scan the search pass list. In other states, plain STATE_RAPIX included, the button
    // does nothing.
    switch (rig.State().status.operatingState) {
    case STATE_MEMORY:
    case STATE_SCAN: {
        DataTable* memory = context.Tables()[LIST_MEMORY];
        if (memory == nullptr) {
            return;
        }
        const std::string& frequency = rig.State().mainBand.frequencyText;
        // Anything but an exact "ON", an empty result included, counts as not passed and is
        // switched on. The receiver and the list are changed together so that they agree.
        if (memory->Lookup(MEMORY_FREQUENCY, MEMORY_PASS, frequency) == "ON") {
            rig.Service().PassCurrent(0);
            memory->SetCellByKey(frequency, MEMORY_PASS, "OFF");
        } else {
            rig.Service().PassCurrent(1);
            memory->SetCellByKey(frequency, MEMORY_PASS, "ON");
        }
        return;
    }
    case STATE_SEARCH:
    case STATE_RAPIX_SCAN:
        PassSearchFrequency(context);
        return;
    default:
        return;
    }
}

void ModePaneActions::PassSearchFrequency(PaneContext& context)
{
    RigCore& rig = context.Rig();
    DataTable* pass = context.Tables()[LIST_SEARCH_PASS];
    if (pass == nullptr) {
        return;
    }
    const std::string& frequency = rig.State().mainBand.frequencyText;
    std::string enabled = pass->Lookup(SEARCHPASS_FREQUENCY, SEARCHPASS_ENABLE, frequency);
    // An empty result makes the band column the second place to look; if that is empty too, the
    // frequency is treated as not passed.
    if (enabled.empty()) {
        enabled = pass->Lookup(SEARCHPASS_FREQUENCY_BAND, SEARCHPASS_ENABLE, frequency);
    }
    char bank[16];
    // Bank 7 becomes "07". The same text is written to the list and used to find the bank's rows,
    // so the format must match in both uses.
    std::snprintf(bank, sizeof bank, "%02d", rig.State().status.searchBank);
    // Written keyed by "Frequency" also after a "Frequency(band)" match, as the lists expect.
    const auto write = [&](const char* value) {
        pass->PutCellByKey(SEARCHPASS_FREQUENCY, SEARCHPASS_ENABLE, frequency, value);
        pass->PutCellByKey(SEARCHPASS_FREQUENCY, SEARCHPASS_BANK_NO, frequency, bank);
    };
    // Switching off skips the count, so it still works when the bank is full.
    if (enabled == "ON") {
        write("OFF");
        rig.Service().PassCurrent(0);
    } else {
        int count = 0;
        for (const DataTable::Row& row : pass->FindRows(SEARCHPASS_BANK_NO, bank)) {
            // The size test comes first because a row may be too short to have the enable column.
            // Each match adds 1.
            count += row.size() > SEARCHPASS_ENABLE && row[SEARCHPASS_ENABLE] == "ON";
        }
        // With 29 enabled entries one more is accepted; with 30 the user gets the message, and
        // neither the list nor the receiver is changed.
        if (count >= kPassListLimit) {
            char text[64];
            std::snprintf(text, sizeof text, "Bank%d: pass channel are full.",
                          rig.State().status.searchBank);
            if (messageBox_) {
                messageBox_(text);
            }
        } else {
            rig.Service().PassCurrent(1);
            write("ON");
        }
    }
    // Posted after either toggle and also when the bank was full, but not when the list is absent.
    context.PostToView(UM_REFRESH, 0);
}
