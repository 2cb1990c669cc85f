#pragma once

class SimCommandTable;

// Stored data: memory channels "MX"/"MA"/"MZ", bank titles "MW", memory and search groups
// "MG"/"SG", search banks "SE"/"SR", pass lists "PW"/"PR"/"PD", the antenna program "AP"/"AD"
// and the deletes "DE". Register it after the family that answers "PW" alone.
void RegisterStoredCommands(SimCommandTable& table);
