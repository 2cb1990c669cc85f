#pragma once

#include <string>

// The program's own folder: the channel data, environment, backups and logs live there.
class ProgramPaths
{
public:
    // $RXDESK_HOME when set, else $XDG_DATA_HOME/rxdesk, else ~/.local/share/rxdesk; created
    // when missing. The path is returned even when it could not be created.
    static std::string ProgramFolder();
    // Creates the program folder and makes it the working folder; false when either fails.
    static bool EnterProgramFolder();
};
