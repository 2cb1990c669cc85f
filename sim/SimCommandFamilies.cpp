#include "sim/SimCommandFamilies.h"

#include "sim/SimCoreCommands.h"
#include "sim/SimLinkCommands.h"
#include "sim/SimRunCommands.h"
#include "sim/SimSdCommands.h"
#include "sim/SimSettingCommands.h"
#include "sim/SimStoredCommands.h"

// Each family lives in its own file pair with one Register function; add its call here.
void RegisterAllSimCommands(SimCommandTable& table)
{
    RegisterCoreCommands(table);
    RegisterLinkCommands(table);
    RegisterSettingCommands(table);
    RegisterRunCommands(table);
    RegisterSdCommands(table);
    RegisterStoredCommands(table); // after the settings: it extends their "PW"
}
