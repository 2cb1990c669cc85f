#pragma once

class SimCommandTable;

// Status, level and spectrum: "RX", "LM", "FD", the spectrum bounds "FP", "EF", "CF", VFO
// selection "VF", and "SF" and "@21" of the connect.
void RegisterLinkCommands(SimCommandTable& table);
