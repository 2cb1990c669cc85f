#pragma once

// The words of the Schedule list that the files, the runner, the list's commands and the
// Schedule dialog must spell alike: the states of an entry's "Run" cell, and the "Activate
// Period" of an entry that runs once.
struct ScheduleWords
{
    static constexpr const char* kReady = "Ready";     // waits for its minute
    static constexpr const char* kRunning = "RUNNING"; // started, its run timer going
    static constexpr const char* kError = "ERROR";     // its start failed
    static constexpr const char* kStopped = "Stop";    // stopped by the user; never starts
    static constexpr const char* kEditing = "Edit";    // open in the Schedule dialog
    static constexpr const char* kOneTime = "One Time";
};
