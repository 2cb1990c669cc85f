#pragma once

#include <ctime>
#include <string>

class RigCore;

// What the Option dialog's OK reads from its controls.
struct OptionDialogEntries
{
    std::string interval; // seconds, as typed
    int hysteresis = -1;  // list index; -1 none selected
    int area = -1;
    bool run = false; // sleep timer
    std::string minutes;
};

// The dialog's outcome, and the sleep timer the caller takes over.
struct OptionDialogOutcome
{
    enum class Kind
    {
        IntervalRefused, // nothing sent; the dialog stays open
        SleepRefused,    // the receiver settings were sent; the dialog stays open
        Close,
    };
    Kind kind = Kind::Close;
    bool sleepRunning = false;
    int sleepMinutes = 0;
    bool operator==(const OptionDialogOutcome&) const = default;
};

// The Option dialog's rules, apart from its controls.
class OptionDialogRules
{
public:
    static constexpr const char* kIntervalMessage = "Priority interval time : 1sec ~ 99sec";
    static constexpr const char* kSleepMessage = "Sleep Timer: 1min ~ 99min";
    static constexpr int kLow = 1;
    static constexpr int kHigh = 99;

    // Checks the interval, sends the receiver settings (only while connected: a dead link would
    // retry every command) and reads the sleep timer.
    static OptionDialogOutcome Ok(RigCore& rig, const OptionDialogEntries& entries);
    // The clone file's name for a local time: "%y%m%d%H".
    static std::string CloneFileName(const std::tm& local);
};
