#pragma once

class SimCommandTable;

// Status, level and spectrum: "RX", "LM", "FD", the spectrum bounds "FP", "EF", "CF", VFO
// selection "VF" and "SF" of the connect.
void RegisterLinkCommands(SimCommandTable& table);
