#pragma once

class SimCommandTable;

// "SD PST", "SD INF", "SD DIR", "SD REC", "SD PLY", "SD DEL", "SD RSQ", "SD MMR", "SD MMW".
void RegisterSdCommands(SimCommandTable& table);
