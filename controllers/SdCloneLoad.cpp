#include "controllers/SdCloneLoad.h"

#include "receiver/RigCore.h"
#include "controllers/TransferHost.h"
#include "controllers/ViewState.h"

std::vector<std::string>
SdCloneLoad::CloneNames(const std::vector<std::pair<std::string, std::string>>& files)
{
    constexpr std::size_t kKindAt = 9; // the extension's first letter of an 8.3 name
    std::vector<std::string> names;
    for (const auto& file : files) {
        if (file.first.size() > kKindAt && file.first[kKindAt] == 'M') {
            names.push_back(file.first);
        }
    }
    return names;
}

void SdCloneLoad::OnFileSendSdCloneAfterExit()
{
    if (!rig_.State().link.connected) {
        host_.MessageBox("Connect reciver.", MB_OK);
        return;
    }
    if (rig_.State().sd.statusText != "SD") {
        host_.MessageBox("No SD Card", MB_OK);
        return;
    }
    host_.BeginWaitCursor();
    try {
        rig_.SdCard().ListFiles();
    } catch (const RigError&) {
        host_.EndWaitCursor();
        throw;
    }
    host_.EndWaitCursor();
    const std::optional<std::string> chosen =
        host_.ChooseCloneFile(CloneNames(rig_.State().sd.files));
    if (!chosen) {
        return;
    }
    host_.PumpMessages(kPumpedMessages);
    host_.BeginWaitCursor();
    host_.SetProgressText(kProgressText);
    bool loaded = false;
    try {
        loaded = rig_.SdCard().ReadMemoryFile(*chosen);
    } catch (const RigError&) {
        // A receiver gone in the middle is the view's to tell.
        host_.EndWaitCursor();
        host_.HideProgress();
        throw;
    }
    host_.EndWaitCursor();
    host_.HideProgress();
    if (loaded) {
        state_.restoreSkip = true;
        host_.PostCloseMainWindow();
    } else {
        host_.MessageBox("SD Card Error", MB_OK);
    }
}
