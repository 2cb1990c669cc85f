#pragma once

// Words of the Schedule list that more than one part of the program must spell alike: the
// states of an entry's "Run" cell that the files and the Schedule dialog deal in, and the
// "Activate Period" of an entry that runs once.
struct ScheduleWords
{
    static constexpr const char* kReady = "Ready";     // waits for its minute
    static constexpr const char* kRunning = "RUNNING"; // started, its run timer going
    static constexpr const char* kEditing = "Edit";    // open in the Schedule dialog
    static constexpr const char* kOneTime = "One Time";
};
