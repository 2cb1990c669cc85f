#pragma once

class SimCommandTable;

// Status, level and band scope: "RX", "LM", "FD", the band scope bounds "FP", "EF", "CF", VFO
// selection "VF", and "SF" and "@21" of the connect.
void RegisterLinkCommands(SimCommandTable& table);
