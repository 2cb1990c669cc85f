#pragma once

class SimCommandTable;

// Identification, power and reset: "VR", "QP", "ZP" while on, "RS!".
void RegisterCoreCommands(SimCommandTable& table);
