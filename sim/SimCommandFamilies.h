#pragma once

class SimCommandTable;

// Fills a fresh receiver's table with every command family.
void RegisterAllSimCommands(SimCommandTable& table);
