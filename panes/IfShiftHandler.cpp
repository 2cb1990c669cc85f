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
        ~Busy() { flag = false; }
    } busy(busy_);
    const int code = rig.SelectedSide().modeCode;
    if (ModeFamily(rig, code) == "FM") {
        if (messageBox) {
            messageBox(kFmRefused);
        }
        return AfRfSqlRules::ShiftPosition(rig.ifShiftMain);
    }
    rig.SetIfShift(position * AfRfSqlRules::kShiftUnit);
    return std::nullopt;
}
