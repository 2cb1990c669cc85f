/*
 * Lets the user pick a clone file from the receiver's SD card and has the receiver read it into
 * its memory. It needs a connected receiver and a card status of "SD"; after a successful read it
 * asks the main window to close.
 */
#include "controllers/SdCloneLoad.h"

#include "controllers/DeskServices.h"
#include "controllers/TransferWindows.h"
#include "controllers/ViewState.h"
#include "receiver/RigCore.h"

std::vector<std::string>
SdCloneLoad::CloneNames(const std::vector<std::pair<std::string, std::string>>& files)
{
    constexpr std::size_t kKindAt = 9; // the extension's first letter of an 8.3 name
    std::vector<std::string> names;
    for (const auto& file : files) {
        // With eight characters before the dot, the extension starts at index 9: "CLONE001.MEM" is
        // listed, "AB.MEM" is not. The size test keeps the index in range.
        if (file.first.size() > kKindAt && file.first[kKindAt] == 'M') {
            names.push_back(file.first);
        }
    }
    return names;
}

void SdCloneLoad::OnFileSendSdCloneAfterExit()
{
    if (!rig_.State().link.connected) {
        services_.MessageBox("Connect reciver.", MB_OK);
        return;
    }
    if (rig_.State().sd.statusText != "SD") {
        services_.MessageBox("No SD Card", MB_OK);
        return;
    }
    {
        // The block ends the wait cursor before the file chooser opens.
        const WaitCursor busy(services_);
        rig_.SdCard().ListFiles();
    }
    const std::optional<std::string> chosen =
        windows_.ChooseCloneFile(CloneNames(rig_.State().sd.files));
    if (!chosen) {
        return;
    }
    services_.PumpMessages(kPumpedMessages);
    services_.BeginWaitCursor();
    services_.SetProgressText(kProgressText);
    bool loaded = false;
    // Cursor and progress window must be put back on both ways out, before the error travels on or
    // a message box shows.
    try {
        loaded = rig_.SdCard().ReadMemoryFile(*chosen);
    } catch (const RigError&) {
        // A receiver gone in the middle is the desk's to tell.
        services_.EndWaitCursor();
        services_.HideProgress();
        throw;
    }
    services_.EndWaitCursor();
    services_.HideProgress();
    if (loaded) {
        // Set before the close is posted, so that it already holds when the window handles it.
        state_.restoreSkip = true;
        windows_.PostCloseMainWindow();
    } else {
        services_.MessageBox("SD Card Error", MB_OK);
    }
}
