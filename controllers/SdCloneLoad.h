#pragma once

#include <string>
#include <utility>
#include <vector>

class RigCore;
class DeskServices;
class TransferWindows;
struct ViewState;

// File "Send Clone File on SD Card After Exit": the receiver loads its memory from a clone file
// on its SD card, then the program closes without sending its restore file, so the loaded
// memory stays.
class SdCloneLoad
{
public:
    static constexpr int kPumpedMessages = 100;
    static inline const char* const kProgressText = "Please Wait... ";

    SdCloneLoad(RigCore& rig, ViewState& state, DeskServices& services, TransferWindows& windows)
        : rig_(rig), state_(state), services_(services), windows_(windows)
    {
    }

    // The clone files of a card listing: "M" as the tenth character, in listing order.
    static std::vector<std::string>
    CloneNames(const std::vector<std::pair<std::string, std::string>>& files);

    void OnFileSendSdCloneAfterExit();

private:
    RigCore& rig_;
    ViewState& state_;
    DeskServices& services_;
    TransferWindows& windows_;
};
