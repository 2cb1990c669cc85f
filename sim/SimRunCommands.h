#pragma once

class SimCommandTable;

// The operating states and what runs in them: "LC" (back to VFO), "LT", "MR" (memory),
// "MS" (scan bank; bank 38 in RAPIX: the channels it found), "SS" (search bank), "FL", "FF"
// and "FM" (RAPIX), and the ticker that moves a running search or scan on the clock.
void RegisterRunCommands(SimCommandTable& table);
