/*
 * Builds one table that maps command ids to handlers and answers three questions from it: can the
 * command be chosen, run it, and is it ticked. The constructor fills the table once, with a row
 * per id or per range of ids. Each row holds closures that reach the objects doing the work.
 * Handles, Run and Ticked all look the row up through Find, so they agree on which row an id
 * belongs to. The enabled and ticked states are computed anew at each query, never stored.
 */
#include "shell/ViewCommands.h"

#include "controllers/CommandIds.h"
#include "controllers/Desk.h"
#include "shell/ChannelFileCommands.h"
#include "shell/CsvCommands.h"
#include "shell/ListArea.h"
#include "shell/MainView.h"
#include "shell/PaneSet.h"
#include "shell/SessionCommands.h"

// The closures keep references to the objects named in parts, not to parts itself. Those objects
// must therefore outlive this table, while the Parts value may go once the constructor returns.
ViewCommands::ViewCommands(const Parts& parts)
{
    // Local references make the captures below refer to the objects themselves, so they remain
    // valid after these names go out of scope.
    ChannelFileCommands& files = parts.files;
    SessionCommands& session = parts.session;
    PaneSet& panes = parts.panes;
    ListArea& area = parts.area;
    CsvCommands& csv = parts.csv;
    MainView& view = parts.view;
    Desk& desk = parts.desk;
    // Adds a row for a single id, with first and last equal. The wrapper drops the id because the
    // handler needs none. The two empty functions mean that the command can always be chosen and
    // never shows a tick.
    const auto one = [this](unsigned id, std::function<void()> run) {
        commands_.push_back({id, id, [run = std::move(run)](unsigned) { run(); }, {}, {}});
    };
    // Adds a row for a range with both ends included. The handler receives the id, from which it
    // tells the entries of the range apart.
    const auto block = [this](unsigned first, unsigned last, std::function<void(unsigned)> run) {
        commands_.push_back({first, last, std::move(run), {}, {}});
    };

    // File.
    one(ID_FILE_NEW, [&files] { files.OnFileNew(); });
    one(ID_FILE_OPEN, [&files] { files.OnFileOpen(); });
    one(ID_FILE_SAVE, [&files] { files.OnFileSave(); });
    one(ID_FILE_SAVE_AS, [&files] { files.OnFileSaveAs(); });
    one(ID_FILE_SELECT_DEVICE, [&session] { session.OnFileSelectDevice(); });
    one(ID_FILE_EXPORT_DATABASE, [&csv] { csv.OnExportDatabase(); });
    one(ID_FILE_IMPORT_DATABASE, [&csv] { csv.OnImportDatabase(); });
    one(ID_FILE_EXPORT_MEMORY, [&csv] { csv.OnExportMemory(); });
    one(ID_FILE_IMPORT_MEMORY, [&csv] { csv.OnImportMemory(); });
    one(ID_FILE_EXPORT_LOG, [&csv] { csv.OnExportLog(); });
    one(ID_FILE_IMPORT_LOG, [&csv] { csv.OnImportLog(); });
    one(ID_FILE_SD_CARD, [&session] { session.OnFileSdCard(); });
    // AfterExit() is called when the command runs, not while the table is built; the same goes for
    // the other accessors called inside closures.
    one(ID_FILE_SEND_MEMORY_AFTER_EXIT, [&desk] { desk.AfterExit().OnFileSendMemoryAfterExit(); });
    one(ID_FILE_SEND_BACKUP_AFTER_EXIT, [&desk] { desk.AfterExit().OnFileSendBackupAfterExit(); });
    one(ID_FILE_SEND_SD_CLONE_AFTER_EXIT, [&desk] { desk.SdClone().OnFileSendSdCloneAfterExit(); });

    // View: what the band scope area shows.
    commands_.push_back({ID_WINDOW_FFT,
                         ID_WINDOW_FFT,
                         [&view](unsigned) { view.OnViewFft(); },
                         {},
                         [&desk] { return desk.State().waterfallShown == 0; }});
    // Tests for 1 where the FFT row tests for 0, so the two entries tick like a pair of radio
    // buttons.
    commands_.push_back({ID_WINDOW_WATERFALL,
                         ID_WINDOW_WATERFALL,
                         [&view](unsigned) { view.OnViewWaterFall(); },
                         {},
                         [&desk] { return desk.State().waterfallShown == 1; }});

    // Power, ticked by the connection.
    commands_.push_back({ID_POWER_ON,
                         ID_POWER_ON,
                         [&session](unsigned) { session.OnPowerOn(); },
                         {},
                         [&desk] { return desk.Rig().State().link.connected; }});
    // Ticked while there is no connection, the exact opposite of Power On, so one of the two shows
    // a tick at any time.
    commands_.push_back({ID_POWER_OFF,
                         ID_POWER_OFF,
                         [&session](unsigned) { session.OnPowerOff(); },
                         {},
                         [&desk] { return !desk.Rig().State().link.connected; }});

    // Window: the panes' show/hide toggles are offered once a pane draws something.
    one(ID_WINDOW_GATHER, [&panes] { panes.Gather(); });
    one(ID_WINDOW_DEFAULT_SIZE, [&panes] { panes.DefaultSizes(); });
    // No menu entry: nothing posts it.
    one(ID_WINDOW_SHOW_ALL, [&panes] { panes.ShowAll(); });
    // The main panel's and the SD card pane's toggles have no menu entry; the SD card pane
    // posts its own when it closes.
    for (const PaneSet::PaneToggle& toggle : PaneSet::kToggles) {
        // Copied so that the closures hold the number by value and do not depend on the loop
        // variable.
        const int slot = toggle.slot;
        // The rows made here are the ones with an enabled test. Handles obeys it and Run does not,
        // so a toggle posted by a pane still works while its menu entry is greyed. The tick
        // follows whether the pane is shown.
        commands_.push_back({toggle.command, toggle.command,
                             [&panes, slot](unsigned) { panes.Toggle(slot); },
                             [&panes, slot] { return panes.DrawsSomething(slot); },
                             [&panes, slot] { return panes.Shown(slot); }});
    }

    // Setting, the receiver's toggles and the commands on no menu.
    one(ID_SETTING_OPTION, [&session] { session.OnSettingOption(); });
    one(ID_SETTING_LINE_IN, [&session] { session.OnSettingLineIn(); });
    one(ID_OFFSET, [&desk] { desk.ToggleOffsetBand(); });
    // Shares its handler with ID_DUAL_BAND_TOGGLE below, so both ids switch dual band on or off
    // according to the present state.
    one(ID_DUAL_BAND, [&session] { session.OnDualBand(); });
    // No menu entry: the mode pane's DUAL and VFO buttons and the HF panel's close post it.
    one(ID_DUAL_BAND_TOGGLE, [&session] { session.OnDualBand(); });
    // No menu entry: nothing posts it.
    one(ID_BAND_SCOPE_CALC_MODE_CLEAR, [&session] { session.OnBandScopeCalcModeClear(); });
    // No menu entry: nothing posts it.
    one(ID_COMMAND_TERMINAL, [&session] { session.OnCommandTerminal(); });
    // No menu entry: nothing posts them; the option pane arms the recording by message.
    one(ID_AUTO_REC_ON, [&session] { session.OnAutoRecOn(); });
    one(ID_AUTO_REC_OFF, [&session] { session.OnAutoRecOff(); });

    // The lists: copy, the context menus' row commands and choices, the column toggles.
    one(ID_EDIT_COPY, [&area] { area.OnEditCopy(); });
    // Commands that open an editing dialog go through Dialogs(), while deletions and other direct
    // actions on rows go to the list area itself.
    one(ID_MEMORYGROUP_EDIT, [&area] { area.Dialogs().OnMemoryGroupEdit(); });
    one(ID_SEARCHGROUP_EDIT, [&area] { area.Dialogs().OnSearchGroupEdit(); });
    one(ID_BANKTITLE_EDIT, [&area] { area.Dialogs().OnBankTitleEdit(); });
    one(ID_BANKTITLE_DELETE, [&area] { area.OnBankTitleDelete(); });
    one(ID_SEARCHBANK_ADD, [&area] { area.Dialogs().OnSearchBankAdd(); });
    one(ID_SEARCHBANK_EDIT, [&area] { area.Dialogs().OnSearchBankEdit(); });
    one(ID_SEARCHBANK_DELETE, [&area] { area.OnSearchBankDelete(); });
    one(ID_SEARCHPASS_DELETE, [&area] { area.DeleteSelectedSearchPass(); });
    one(ID_LOG_DELETE, [&area] { area.DeleteSelectedLog(); });
    one(ID_LOG_DELETE_ALL, [&area] { area.OnLogDeleteAll(); });
    one(ID_SCHEDULE_ADD, [&area] { area.Dialogs().OnScheduleAdd(); });
    one(ID_SCHEDULE_EDIT, [&area] { area.Dialogs().OnScheduleEdit(); });
    one(ID_SCHEDULE_DELETE, [&area] { area.OnScheduleDelete(); });
    one(ID_SCHEDULE_RUN, [&area] { area.OnScheduleRun(); });
    one(ID_SCHEDULE_STOP, [&area] { area.OnScheduleStop(); });
    one(ID_MEMORY_NEW, [&area] { area.Dialogs().OnMemoryNew(); });
    one(ID_MEMORY_EDIT_ITEM, [&area] { area.Dialogs().OnMemoryEditItem(); });
    one(ID_MEMORY_DELETE_CHANNEL, [&area] { area.OnMemoryDelete(); });
    one(ID_MEMORY_ADD_CHANNEL, [&area] { area.Dialogs().OnMemoryAddChannel(); });
    one(ID_REC_PROTECT, [&area] { area.OnRecordingProtect(); });
    one(ID_REC_DELETE, [&area] { area.OnRecordingDelete(); });
    one(ID_REC_DELETE_ALL, [&area] { area.OnRecordingDeleteAll(); });
    one(ID_ANTENNA_NEW_ITEM, [&area] { area.Dialogs().OnAntennaNew(); });
    one(ID_ANTENNA_EDIT, [&area] { area.Dialogs().OnAntennaEdit(); });
    one(ID_ANTENNA_DELETE_ITEM, [&area] { area.OnAntennaDelete(); });
    one(ID_LIST_SET_OFFSET_FREQ, [&area] { area.SetOffsetFromRow(); });
    // From here on one row serves several ids, and the menu code works out the choice from the id
    // it is handed.
    block(ID_CHOICE_FIRST, ID_CHOICE_LAST,
          [&area](unsigned id) { area.Menus().OnChooseValue(id); });
    block(ID_COLUMN_TOGGLE_FIRST, ID_COLUMN_TOGGLE_LAST,
          [&area](unsigned id) { area.OnColumnToggle(id); });
    block(ID_CHOOSE_TONE_FIRST, ID_CHOOSE_TONE_LAST,
          [&area](unsigned id) { area.Menus().OnChooseTone(id); });
    // The switches' submenus: a pair each, the first "ON".
    block(ID_CHOOSE_PRIORITY, ID_CHOOSE_PRIORITY + 1,
          [&area](unsigned id) { area.Menus().OnChoosePriority(id); });
    // The range is exactly two ids, so the id after it stays free for another command.
    block(ID_CHOOSE_SELECT, ID_CHOOSE_SELECT + 1,
          [&area](unsigned id) { area.Menus().OnChooseSelect(id); });
    block(ID_CHOOSE_RECORDING, ID_CHOOSE_RECORDING + 1,
          [&area](unsigned id) { area.Menus().OnChooseRecording(id); });
    block(ID_CHOOSE_PASS, ID_CHOOSE_PASS + 1,
          [&area](unsigned id) { area.Menus().OnChoosePass(id); });
    block(ID_CHOOSE_VOICE_SQUELCH, ID_CHOOSE_VOICE_SQUELCH + 1,
          [&area](unsigned id) { area.Menus().OnChooseVoiceSquelch(id); });
}

// Searches in the order the rows were added and returns the first match, so where ranges overlap
// the earlier row wins. ID_CHOOSE_PASS + 1, for example, lies within the row whose first is
// ID_CHOOSE_PASS. The pointer stays valid because the table does not change after construction.
const ViewCommands::Command* ViewCommands::Find(unsigned id) const
{
    for (const Command& command : commands_) {
        if (id >= command.first && id <= command.last) {
            return &command;
        }
    }
    return nullptr;
}

bool ViewCommands::Handles(unsigned id) const
{
    const Command* command = Find(id);
    // The emptiness test must come first: calling an empty std::function throws.
    return command != nullptr && (!command->enabled || command->enabled());
}

bool ViewCommands::Run(unsigned id) const
{
    const Command* command = Find(id);
    if (command == nullptr) {
        return false;
    }
    // The id is passed on as received, which matters for ranges; the rows for single commands
    // ignore it.
    command->run(id);
    return true;
}

// Separates three cases: no value for an unknown id or a command without a tick, false for an
// unticked entry and true for a ticked one. A caller must not read a missing value as false if it
// decides from it whether an entry is checkable.
std::optional<bool> ViewCommands::Ticked(unsigned id) const
{
    const Command* command = Find(id);
    if (command == nullptr || !command->ticked) {
        return std::nullopt;
    }
    return command->ticked();
}
