#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

// One row of the mode table: what the panels show, the IF band it fixes ("-" when the receiver
// chooses) and the family that decides which settings apply.
struct ModeInfo
{
    std::string name;
    std::string ifText;
    std::string family;
};

inline constexpr int kModeTableSize = 40;
inline constexpr int kAssignedModeCount = 24;
inline constexpr int kIfBandCount = 10;
inline constexpr int kCtcssCodeCount = 60;
inline constexpr int kDcsCodeCount = 108;
inline constexpr int kAttenuatorCount = 9;
inline constexpr int kAntennaCount = 9;
inline constexpr int kAgcCount = 4;
inline constexpr int kOperatingStateCount = 10;
inline constexpr int kRapixStepCount = 11;
inline constexpr int kStepMenuCount = 17;

// The constant name tables of the receiver and the lookups derived from them. Built once; every
// RigCore refers to the same instance.
class RigTables
{
public:
    static const RigTables& Instance();

    std::array<ModeInfo, kModeTableSize> modeTable;
    // The assigned modes (codes 0-8, then 21-35) in list order: (code, name).
    std::vector<std::pair<int, std::string>> modeNames;
    std::map<std::string, std::string> modeCodeTextByName;
    std::map<std::string, int> modeIndexByName;
    std::map<int, int> modeIndexByCode;

    std::array<std::string, kIfBandCount> ifBandNames;
    std::map<std::string, int> ifBandIndexByName;

    std::map<std::string, std::string> ctcssToneByCode;
    std::map<std::string, std::string> ctcssCodeByTone;

    std::vector<std::string> dcsCodes;

    std::array<std::string, kAttenuatorCount> attenuatorNames;
    std::map<std::string, int> attenuatorIndexByName;

    std::map<std::string, std::string> antennaNameByCode;
    std::map<int, std::string> antennaNameByIndex;
    std::map<std::string, int> antennaIndexByName;

    std::array<std::string, kAgcCount> agcNames;
    std::array<std::string, kOperatingStateCount> operatingStateNames;

    // StepTable: the RAPIX start steps and the frequency panels' step menu, in kHz.
    std::array<double, kRapixStepCount> stepTableKhz;
    std::array<double, kStepMenuCount> stepMenuKhz;

private:
    RigTables();
};
