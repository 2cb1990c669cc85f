#pragma once

class SimCommandTable;

// Identification and power: "VR", "QP" and "ZP" while on.
void RegisterCoreCommands(SimCommandTable& table);
