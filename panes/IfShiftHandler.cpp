/*
 * Turns a slider move into a shift command or, in the FM family, into a refusal and the position
 * of the stored shift.
 */
#include "panes/IfShiftHandler.h"

#include "panes/AfRfSqlRules.h"
#include "panes/ModeFamily.h"
#include "receiver/RigCore.h"

std::optional<int> IfShiftHandler::Moved(RigCore& rig, int position, const MessageBox& messageBox)
{
    if (busy_) {
        return std::nullopt;
    }
    struct Busy
    {
        bool& flag;
        explicit Busy(bool& f) : flag(f) { flag = true; }
        // Clearing the flag in the destructor frees the guard on every return and when a receiver
        // call throws.
        ~Busy() { flag = false; }
    } busy(busy_);
    const int code = rig.State().SelectedSide().modeCode;
    if (ModeFamily(rig, code) == "FM") {
        if (messageBox) {
            messageBox(kFmRefused);
        }
        return AfRfSqlRules::ShiftPosition(rig.State().mainBand.ifShift);
    }
    rig.Tuning().SetIfShift(position * AfRfSqlRules::kShiftUnit);
    return std::nullopt;
}
