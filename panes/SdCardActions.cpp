/*
 * Carries out the card commands of the SD pane: it turns a selected row into a file name, checks
 * that name, and makes the receiver calls in the order they need. Play and Record first stop what
 * is running, and Delete ends by reading the card again. The rows in shown_ are the only source of
 * names for Play and Delete, and the pane must show them in the same order for row numbers to
 * match.
 */
#include "panes/SdCardActions.h"

#include <algorithm>

#include "controllers/DeskServices.h"
#include "platform/ui/UiConstants.h"
#include "receiver/RigCore.h"

namespace {

constexpr const char* kStatusIdle = "SD";
constexpr const char* kNameError = "File Name Error";

} // namespace

bool SdCardActions::IsValidSdFileName(const std::string& name)
{
    return std::all_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 32 && byte <= 126;
    });
}

SdCardEnables SdCardActions::EnablesFor(const std::string& sdStatusText)
{
    // The status text must match exactly; with any other text only stop remains usable.
    const bool idle = sdStatusText == kStatusIdle;
    return SdCardEnables{
        .record = idle, .stop = true, .play = idle, .remove = idle, .squelchSkip = idle};
}

bool SdCardActions::PlayableName(const std::string& name)
{
    // "/" is the receiver's word for stop, and an empty name names no file.
    return IsValidSdFileName(name) && !name.empty() && name.front() != '/';
}

const std::string* SdCardActions::NameOf(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= shown_.size()) {
        return nullptr;
    }
    // The pointer is good only until shown_ is replaced by Update or SetShownRows.
    return &shown_[static_cast<std::size_t>(row)].first;
}

void SdCardActions::Update()
{
    // A receiver gone in the middle is the view's to tell; the cursor must not stay busy.
    const WaitCursor busy(services_);
    rig_.SdCard().ListFiles();
    shown_ = rig_.State().sd.files;
}

void SdCardActions::StopWhateverRuns()
{
    if (rig_.State().sd.playState == 1 || rig_.State().sd.playState == 3) {
        rig_.SdCard().StopRecording();
    }
    // The state is read afresh here, so a change made by StopRecording counts.
    if (rig_.State().sd.playState == 2) {
        rig_.SdCard().StopPlayback();
    }
}

void SdCardActions::Play(int row)
{
    // Without a selection nothing is stopped, so a running recording goes on.
    if (row < 0) {
        return;
    }
    StopWhateverRuns();
    const std::string* name = NameOf(row);
    if (name == nullptr) {
        return;
    }
    if (!PlayableName(*name)) {
        services_.MessageBox(kNameError, MB_OK);
        return;
    }
    if (rig_.State().status.operatingState != STATE_VFO) {
        host_.PostRunModeVfo();
    }
    if (rig_.SdCard().StartPlayback(*name)) {
        // The status is asked for only once playback has started.
        rig_.SdCard().GetStatus();
    } else {
        services_.MessageBox("File Error.", MB_OK);
    }
}

void SdCardActions::Record(bool squelchSkip)
{
    const std::string proposed = rig_.SdCard().NextWavName();
    // Cut to a card name it would record under another name, or over another file.
    if (proposed.size() > kMaxNameLength) {
        services_.MessageBox("Can not record: the next file name " + proposed + " is longer than " +
                                 std::to_string(kMaxNameLength) + " characters.",
                             MB_OK);
        return;
    }
    const std::string name = host_.ConfirmRecordingName(proposed);
    StopWhateverRuns();
    if (!IsValidSdFileName(name)) {
        services_.MessageBox(kNameError, MB_OK);
        return;
    }
    // The setting goes out before the start so that it is in place when recording begins.
    rig_.SdCard().SetSquelchSkip(squelchSkip);
    if (!rig_.SdCard().StartRecording(name)) {
        services_.MessageBox("File Error", MB_OK);
    }
}

bool SdCardActions::Delete(const std::vector<int>& rows)
{
    // The names are copied before the question is asked, so the answer applies to the files
    // selected then, and the list may change meanwhile. Rows outside the list are skipped.
    std::vector<std::string> names;
    for (const int row : rows) {
        if (const std::string* name = NameOf(row)) {
            names.push_back(*name);
        }
    }
    if (names.empty()) {
        services_.MessageBox("No file(s) selected.", MB_OK);
        return false;
    }
    if (services_.MessageBox(" Do you want to delete really?", MB_OKCANCEL) != IDOK) {
        return false;
    }
    for (const std::string& name : names) {
        if (!PlayableName(name)) {
            services_.MessageBox(kNameError, MB_OK);
            // One bad name does not stop the rest from being deleted.
            continue;
        }
        rig_.SdCard().DeleteFile(name);
    }
    Update();
    return true;
}
