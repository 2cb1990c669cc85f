/*
 * Keeps the receiver models' fixed differences in one constant table and finds a row by model
 * number or by the text of a version reply. Both lookups hand out rows of the table itself, which
 * lives as long as the program, so a caller may keep the reference or pointer.
 */
#include "receiver/ModelTable.h"

#include <array>

namespace {

constexpr std::array<ModelInfo, 3> kModels{{
    {.model = QX7150,
     .identification = "C7150",
     .name = "QX7150",
     .lowerLimitMhz = 0.04,
     .upperLimitMhz = 3150.0,
     .extraCommand = "",
     .settleMs = 0,
     .levelReplyLength = 11,
     .videoQueryKey = "VS",
     .channelScrambleCommand = "SC",
     .highestAntenna = 2,
     .groupLinkExtensions = false,
     .restoreFileModel = "QX7150"},
    {.model = QX8250E,
     .identification = "C8250E",
     .name = "QX8250E",
     .lowerLimitMhz = 0.04,
     .upperLimitMhz = 3150.0,
     .extraCommand = "@21\r",
     .settleMs = 3000,
     .levelReplyLength = 12,
     .videoQueryKey = "TV",
     .channelScrambleCommand = "SCW",
     .highestAntenna = 4,
     .groupLinkExtensions = true,
     .restoreFileModel = "QX8250E"},
    {.model = QX9350,
     .identification = "C9350",
     .name = "QX9350",
     .lowerLimitMhz = 0.009,
     .upperLimitMhz = 6000.0,
     .extraCommand = "@21\r",
     .settleMs = 3000,
     .levelReplyLength = 12,
     .videoQueryKey = "TV",
     .channelScrambleCommand = "SCW",
     .highestAntenna = 4,
     .groupLinkExtensions = true,
     .restoreFileModel = "QX7150"},
}};

// Runs at compile time for the assertion below: 0.04 passes as the highest lower limit in the
// table is 0.04, and a new row starting at 0.1 would stop the build.
constexpr bool EveryModelReaches(double mhz)
{
    for (const ModelInfo& row : kModels) {
        if (row.lowerLimitMhz > mhz || row.upperLimitMhz < mhz) {
            return false;
        }
    }
    return true;
}
static_assert(EveryModelReaches(kCommonLowerMhz));

} // namespace

const ModelInfo& ModelTable::Row(int model)
{
    for (const ModelInfo& row : kModels) {
        if (row.model == model) {
            return row;
        }
    }
    return kModels[0];
}

const ModelInfo* ModelTable::FindByIdentification(std::string_view reply)
{
    for (const ModelInfo& row : kModels) {
        if (reply.find(row.identification) != std::string_view::npos) {
            return &row;
        }
    }
    // No row matched: the caller must test for null before using the result.
    return nullptr;
}
