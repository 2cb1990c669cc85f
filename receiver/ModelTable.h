#pragma once

#include <string_view>

// The lowest frequency every model reaches: the band scope shows nothing below it and a new
// search bank starts no lower, whatever the model's own lower limit.
inline constexpr double kCommonLowerMhz = 0.04;

// RigModel values.
inline constexpr int QX7150 = 0;
inline constexpr int QX8250E = 1;
inline constexpr int QX9350 = 2;

// Everything that differs between the receiver models, one row per model.
struct ModelInfo
{
    int model;
    const char* identification; // text the version reply contains
    const char* name;
    double lowerLimitMhz; // the range the tuning commands and every frequency cell accept
    double upperLimitMhz;
    const char* extraCommand; // sent after identification; empty for none
    int settleMs;             // pause after identification before the read-back
    int levelReplyLength;     // length of the "LM" reply
    const char* videoQueryKey;
    const char* channelScrambleCommand; // prefix of the per-channel scramble frequency command
    int highestAntenna;                 // higher antenna numbers mean the antenna program
    bool groupLinkExtensions;           // group commands carry " BQ1" / " XMFF ML.."
    const char* restoreFileModel;       // first line of the restore file
};

class ModelTable
{
public:
    // The row of a model number; an unknown number gives model 0's row.
    static const ModelInfo& Row(int model);
    // The first row, in table order, whose identification text occurs in the reply.
    static const ModelInfo* FindByIdentification(std::string_view reply);
};
