#pragma once

// What the schedule runner needs of the windows. The shell gives them; tests give a recording
// fake.
class ScheduleWindows
{
public:
    virtual ~ScheduleWindows() = default;

    // UM_REFRESH to the option setting pane.
    virtual void PostOptionPaneRefresh() = 0;
    virtual void RefreshList() = 0;
};
