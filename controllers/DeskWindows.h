#pragma once

#include "controllers/ConnectWindows.h"
#include "controllers/PollingWindows.h"
#include "controllers/RunModeWindows.h"
#include "controllers/ScheduleWindows.h"
#include "controllers/TransferWindows.h"
#include "data/EnvironmentSettings.h"

// The windows as the desk sees them: what each of its controllers needs of them, and what the
// desk needs itself around the environment file and the title. The shell gives one object for
// all of it.
class DeskWindows : public RunModeWindows,
                    public ConnectWindows,
                    public TransferWindows,
                    public PollingWindows,
                    public ScheduleWindows
{
public:
    // The desktop's work area, which the environment file's places must lie in.
    virtual WorkArea DesktopWorkArea() = 0;
    // The main window's place, the panes' scales and the IQ pane's folder into the settings,
    // before the environment file is written; the IQ pane's folder from them, after it was read.
    virtual void RecordWindowPlaces() = 0;
    virtual void RestoreIqFolder() = 0;
    // A private message to the view, acted on once the present handler has finished.
    virtual void PostToView(unsigned message) = 0;
};
