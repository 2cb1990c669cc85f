#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class DeskServices;
class RigCore;

// What the SD card pane's actions need around them besides the shared services.
class SdCardHost
{
public:
    // Asks the view for VFO; the run mode changes later, after the action has gone on.
    virtual void PostRunModeVfo() = 0;
    // The name a recording gets, from the proposed one (the file-name dialog, not shown).
    virtual std::string ConfirmRecordingName(const std::string& proposed) = 0;

protected:
    ~SdCardHost() = default;
};

// Which of the SD card pane's controls can be used.
struct SdCardEnables
{
    bool record = false;
    bool stop = true;
    bool play = false;
    bool remove = false;
    bool squelchSkip = false;
    bool operator==(const SdCardEnables&) const = default;
};

// The SD card pane's actions on the receiver's card: the order of the receiver's SD calls and
// the file each one names. The rows the pane shows are kept here, so a name always comes from
// what the user saw, even after the receiver object listed the card again behind the list.
class SdCardActions
{
public:
    using Rows = std::vector<std::pair<std::string, std::string>>; // (file name, information)

    SdCardActions(RigCore& rig, DeskServices& services, SdCardHost& host)
        : rig_(rig), services_(services), host_(host)
    {
    }

    // The longest name the card's file-name step takes.
    static constexpr std::size_t kMaxNameLength = 12;

    // Printable ASCII only (32 to 126); an empty name passes.
    static bool IsValidSdFileName(const std::string& name);
    static SdCardEnables EnablesFor(const std::string& sdStatusText);

    // Reads the card's information and listing; the rows to show become the listing.
    void Update();
    const Rows& ShownRows() const { return shown_; }
    void SetShownRows(Rows rows) { shown_ = std::move(rows); }

    void StopWhateverRuns();
    // row: the list's selection mark, -1 for none.
    void Play(int row);
    // Refused with a message, before anything runs is stopped, when the next free name is
    // longer than a card name can be (after 99999999.WAV).
    void Record(bool squelchSkip);
    // rows: the selected rows in list order. True when files were deleted and the card read
    // again; false when nothing was selected or the user cancelled.
    bool Delete(const std::vector<int>& rows);

private:
    // The shown row's file name, or nothing for a row the list does not have.
    const std::string* NameOf(int row) const;
    // A name the receiver takes as a file of its card: valid, not empty, not its "stop" word.
    static bool PlayableName(const std::string& name);

    RigCore& rig_;
    DeskServices& services_;
    SdCardHost& host_;
    Rows shown_;
};
