/*
 * Checks the option dialog's entries and sends them to the receiver, without touching any control.
 * A refused interval stops everything, while refused minutes are found only after the settings
 * went out, so a second OK sends them again.
 */
#include "panes/OptionDialogRules.h"

#include "platform/text/NumberText.h"
#include "receiver/RigCore.h"

namespace {

bool InRange(int value)
{
    return value >= OptionDialogRules::kLow && value <= OptionDialogRules::kHigh;
}

} // namespace

OptionDialogOutcome OptionDialogRules::Ok(RigCore& rig, const OptionDialogEntries& entries)
{
    using Kind = OptionDialogOutcome::Kind;
    const int interval = NumberText::LeadingInt(entries.interval);
    if (!InRange(interval)) {
        return OptionDialogOutcome{Kind::IntervalRefused};
    }
    // Offline, the commands are skipped but the sleep timer is still evaluated below.
    if (rig.State().link.connected) {
        rig.Service().SetPriorityInterval(static_cast<unsigned>(interval));
        // The new interval takes effect when the priority watch starts again.
        if (rig.Service().GetPriority()) {
            rig.Service().SetPriority(0);
            rig.Service().SetPriority(1);
        }
        // A list without a selection has nothing to set.
        if (entries.hysteresis >= 0) {
            rig.Gains().SetSquelchHysteresis(entries.hysteresis);
        }
        if (entries.area >= 0) {
            rig.Service().SetArea(entries.area);
        }
    }
    if (!entries.run) {
        return OptionDialogOutcome{Kind::Close};
    }
    // The minutes are looked at only when the timer is to run, so leftovers in the field do no
    // harm otherwise.
    const int minutes = NumberText::LeadingInt(entries.minutes);
    if (!InRange(minutes)) {
        return OptionDialogOutcome{Kind::SleepRefused};
    }
    return OptionDialogOutcome{Kind::Close, true, minutes};
}

// Year, month, day and hour take two digits each: tm_year 124, tm_mon 2, tm_mday 5 and tm_hour 14
// give "24030514". Two clones within one hour share a name.
std::string OptionDialogRules::CloneFileName(const std::tm& local)
{
    char name[32];
    if (std::strftime(name, sizeof name, "%y%m%d%H", &local) == 0) {
        return {};
    }
    return name;
}
