#pragma once

#include <string>
#include <string_view>

class SimCommandTable;
struct SimSdCard;

// "SD PST", "SD INF", "SD DIR", "SD REC", "SD PLY", "SD DEL", "SD RSQ", "SD MMR", "SD MMW".
void RegisterSdCommands(SimCommandTable& table);

// Control lines that set the card (false and why in *error when a line is not one of them):
//   sd inserted | sd removed          sd state N (0 idle, 1 or 3 recording, 2 playing)
//   sd files [NAME[:INFO]]...         sd unloadable NAME (a clone whose load never completes)
bool IsSdControl(std::string_view line);
bool ApplySdControl(SimSdCard& card, std::string_view line, std::string* error);
