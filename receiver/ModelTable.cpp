#include "receiver/ModelTable.h"

#include <array>

namespace {

constexpr std::array<ModelInfo, 3> kModels{{
    {QX7150, "C7150", "QX7150", 0.04, 3150.0, "", 0, 11, "VS", "SC", 2, false, "QX7150"},
    {QX8250E, "C8250E", "QX8250E", 0.04, 3150.0, "@21\r", 3000, 12, "TV", "SCW", 4, true,
     "QX8250E"},
    {QX9350, "C9350", "QX9350", 0.009, 6000.0, "@21\r", 3000, 12, "TV", "SCW", 4, true, "QX7150"},
}};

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
    return nullptr;
}
